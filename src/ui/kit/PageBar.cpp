/*
 * Draws a fixed row of capsules, the lit ones first in the given colour and the rest grey.
 * setState() is the one method that changes count and colour, and it repaints only when one of
 * them differs.
 */
#include "ui/kit/PageBar.h"

#include "ui/kit/Palette.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr qreal segmentWidth = 16;
constexpr qreal segmentHeight = 5;
constexpr qreal gap = 3;
} // namespace

PageBar::PageBar(QWidget* parent) : QWidget(parent)
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PageBar::setState(int lit, const QColor& litColor)
{
    // Limited before the comparison, so going from 6 to 9 stays at 5 and causes no repaint.
    lit = std::clamp(lit, 0, segments);
    if (lit == m_lit && litColor == m_litColor)
        return;
    m_lit = lit;
    m_litColor = litColor;
    update();
}

QSize PageBar::sizeHint() const
{
    // Five segments and the four gaps between them: 5 * 16 + 4 * 3 = 92 wide and 5 high.
    return QSize(int(segments * segmentWidth + (segments - 1) * gap), int(segmentHeight));
}

void PageBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal top = (height() - segmentHeight) / 2;
    for (int i = 0; i < segments; ++i) {
        QPainterPath capsule;
        capsule.addRoundedRect(QRectF(i * (segmentWidth + gap), top, segmentWidth, segmentHeight),
                               segmentHeight / 2, segmentHeight / 2);
        painter.fillPath(capsule, i < m_lit ? m_litColor : Palette::slate200);
    }
}
