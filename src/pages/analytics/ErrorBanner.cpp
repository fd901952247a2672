/*
 * Shows an error as wrapped red text beside a warning symbol, on a rounded box the widget paints
 * itself behind its children. The message is held by the label alone, so reading it back asks the
 * label.
 */
#include "pages/analytics/ErrorBanner.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QPainter>

namespace {
const QColor textColor(0xB9, 0x1C, 0x1C);
const QColor fill(0xFE, 0xF2, 0xF2);
} // namespace

ErrorBanner::ErrorBanner(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("errorBanner"));
    setAccessibleName(QStringLiteral("Error"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(8);
    // Top alignment keeps the symbol beside the first line when the message wraps.
    row->addWidget(new SymbolLabel(QStringLiteral("exclamationmark.triangle.fill"), textColor, 13, QFont::Normal, this),
                   0, Qt::AlignTop);
    m_text = new PlainLabel(QString(), uiFont(13), textColor, this);
    m_text->setObjectName(QStringLiteral("errorBannerText"));
    m_text->setWordWrap(true);
    row->addWidget(m_text, 1);
}

QString ErrorBanner::text() const
{
    return m_text->text();
}

void ErrorBanner::setText(const QString& text)
{
    m_text->setText(text);
    // Screen readers get the message as the description next to the fixed name "Error", so it has
    // to change together with the label.
    setAccessibleDescription(text);
}

void ErrorBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), 12, 12);
}
