/*
 * Lays a symbol and a title out in one row without margins, and passes reads and writes of the
 * text on to the title label.
 */
#include "ui/blocks/TightLabel.h"

#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>

TightLabel::TightLabel(const QString& symbol, const QString& title, const QFont& font,
                       const QColor& color, QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // pixelSize() is -1 for a font sized in points, so the point size is taken then.
    const qreal points = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
    m_symbol = new SymbolLabel(symbol, color, points, QFont::Weight(font.weight()), this);
    m_title = new PlainLabel(title, font, color, this);
    row->addWidget(m_symbol, 0, Qt::AlignVCenter);
    row->addWidget(m_title, 0, Qt::AlignVCenter);
}

QString TightLabel::text() const
{
    return m_title->text();
}

void TightLabel::setText(const QString& text)
{
    m_title->setText(text);
}
