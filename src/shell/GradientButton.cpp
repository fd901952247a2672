/*
 * Paints a fixed-size button whose width depends on whether its title is shown. setShowLabel()
 * changes that flag, sizeFor() turns it into a size for the layout, and paintEvent() places the
 * symbol and title by the same measures.
 */
#include "shell/GradientButton.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/GradientIconBadge.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/ToolTips.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal paddingX = 14;
constexpr qreal buttonHeight = 38;
constexpr qreal symbolPoints = 12;

QFont labelFont() { return uiFont(12, QFont::Bold); }

} // namespace

// The title is measured here and not again, in the font paintEvent() draws with; a later setText()
// would leave sizeFor() at the old width.
GradientButton::GradientButton(const QString& title, const QString& systemImage, const QList<QColor>& colors,
                               QWidget* parent)
    : HoverTracking(parent), m_symbol(systemImage), m_colors(colors),
      m_labelWidth(QFontMetricsF(labelFont()).horizontalAdvance(title))
{
    setText(title);
    setAccessibleName(title);
    setPlainToolTip(this, title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void GradientButton::setShowLabel(bool show)
{
    if (show == m_showLabel)
        return;
    m_showLabel = show;
    // The layout must learn of the new size hint; update() alone would repaint at the old width.
    updateGeometry();
    update();
}

QSize GradientButton::sizeFor(bool showLabel) const
{
    qreal width = paddingX * 2 + symbolBoxSize(symbolPoints);
    // The 6 is the gap paintEvent() leaves between symbol and title; both must change together.
    if (showLabel)
        width += 6 + m_labelWidth;
    return QSize(int(std::ceil(width)), int(buttonHeight));
}

void GradientButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(!isEnabled() ? 0.5 : isHovered() ? 0.88 : 1.0);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 10, 10);
    painter.fillPath(shape, makeGradient(m_colors, QPointF(0, 0), QPointF(width(), height())));

    const qreal box = symbolBoxSize(symbolPoints);
    // The hint less its padding is what gets drawn: a hint of 100 leaves 72, which in a width of
    // 120 starts at x = 24.
    const qreal contentWidth = sizeHint().width() - paddingX * 2;
    qreal x = (width() - contentWidth) / 2;
    drawSymbol(painter, QRectF(x, (height() - box) / 2, box, box), m_symbol, Qt::white, symbolPoints, QFont::Bold);
    if (m_showLabel) {
        painter.setFont(labelFont());
        painter.setPen(Qt::white);
        painter.drawText(QRectF(x + box + 6, 0, width() - x - box - 6, height()), Qt::AlignLeft | Qt::AlignVCenter,
                         text());
    }
}
