/*
 * Shows a symbol and a wrapping text on a rounded, outlined amber box. The text is empty until
 * setProgramEnabled() picks it; that call also copies it into the accessible name, so both change
 * together.
 */
#include "pages/referral/ProgramNotice.h"

#include "pages/referral/ReferralTexts.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace {
const QColor noticeText(0x92, 0x40, 0x0E);
} // namespace

ProgramNotice::ProgramNotice(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("programNotice"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(8);
    // Top alignment keeps the symbol beside the first line when the text wraps.
    row->addWidget(new SymbolLabel(QStringLiteral("info.circle"), noticeText, 13, QFont::Normal, this), 0, Qt::AlignTop);
    m_text = new PlainLabel(QString(), uiFont(13), noticeText, this);
    m_text->setObjectName(QStringLiteral("programNoticeText"));
    m_text->setWordWrap(true);
    row->addWidget(m_text, 1);
}

void ProgramNotice::setProgramEnabled(bool programEnabled)
{
    m_text->setText(ReferralTexts::programNotice(programEnabled));
    setAccessibleName(m_text->text());
}

QString ProgramNotice::text() const
{
    return m_text->text();
}

void ProgramNotice::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset keeps the 1-wide outline, which is centred on its path, inside the
    // widget instead of cut off at the edges.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    painter.fillPath(shape, QColor(0xFF, 0xFB, 0xEB));
    painter.setPen(QPen(QColor(0xFD, 0xE6, 0x8A), 1));
    painter.drawPath(shape);
}
