/*
 * Sets a symbol and a wrapping text side by side on a rounded panel. The text starts empty and
 * comes through setText(), which also makes it the banner's accessible name.
 */
#include "pages/billing/NoticeBanner.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>

NoticeBanner::NoticeBanner(const QString& systemImage, const QColor& textColor, const QColor& fill,
                           qreal textPoints, QWidget* parent)
    : RoundedPanel(12, {fill}, QColor(), parent)
{
    m_symbol = new SymbolLabel(systemImage, textColor, textPoints, QFont::Normal, this);
    m_text = new PlainLabel(QString(), uiFont(textPoints), textColor, this);
    m_text->setWordWrap(true);
    m_text->setObjectName(QStringLiteral("noticeText"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(8);
    // Keeps the symbol beside the first line when the text wraps onto several.
    row->addWidget(m_symbol, 0, Qt::AlignTop);
    row->addWidget(m_text, 1);
    // Takes the full width, while the height may follow the wrapped text.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QString NoticeBanner::text() const
{
    return m_text->text();
}

void NoticeBanner::setText(const QString& text)
{
    m_text->setText(text);
    setAccessibleName(text);
}
