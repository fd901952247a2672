/*
 * Shows one symbol in a widget of fixed size, leaving the drawing to drawSymbol(). The frame size
 * alone decides the widget's size, so a new symbol or colour needs a repaint but no new layout.
 */
#include "ui/kit/SymbolLabel.h"

#include "ui/kit/Symbols.h"

#include <QPainter>

SymbolLabel::SymbolLabel(const QString& symbol, const QColor& color, qreal points,
                         QFont::Weight weight, QWidget* parent)
    : QWidget(parent), m_symbol(symbol), m_color(color), m_points(points), m_weight(weight)
{
    // The frame starts as the symbol's own box, rounded up to whole pixels by sizeHint(): 13
    // points give 15.6, so the widget is 16 by 16.
    const qreal box = symbolBoxSize(points);
    m_frame = QSizeF(box, box);
    // Clicks on the symbol go to the widget underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(sizeHint());
}

void SymbolLabel::setSymbol(const QString& symbol)
{
    if (symbol == m_symbol)
        return;
    m_symbol = symbol;
    update();
}

void SymbolLabel::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

// Changes the room around the symbol and not its size, which stays at m_points. A frame smaller
// than the box cuts the symbol off at the widget's edge.
void SymbolLabel::setFrameSize(const QSizeF& size)
{
    m_frame = size;
    setFixedSize(sizeHint());
    update();
}

QSize SymbolLabel::sizeHint() const
{
    return QSize(int(std::ceil(m_frame.width())), int(std::ceil(m_frame.height())));
}

void SymbolLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawSymbol(painter, QRectF(rect()), m_symbol, m_color, m_points, m_weight);
}
