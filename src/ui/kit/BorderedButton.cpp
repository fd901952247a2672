/*
 * Paints a small button by hand in one of two forms that the constructor fixes: a title or a
 * symbol. An empty m_symbol marks the title form, and both sizeHint() and paintEvent() branch on
 * it. Hover, press, focus and enabled state are read at each paint.
 */
#include "ui/kit/BorderedButton.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/ToolTips.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int symbolPoints = 11;
}

BorderedButton::BorderedButton(const QString& title, QWidget* parent)
    : HoverTracking<QAbstractButton>(parent)
{
    setText(title);
    setAccessibleName(title);
    setFont(uiFont(12, QFont::Medium));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

BorderedButton::BorderedButton(const QString& symbol, const QString& accessibleName, QWidget* parent)
    : HoverTracking<QAbstractButton>(parent), m_symbol(symbol)
{
    setAccessibleName(accessibleName);
    setPlainToolTip(this, accessibleName);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

QSize BorderedButton::sizeHint() const
{
    if (!m_symbol.isEmpty())
        return {30, 26};
    const QFontMetrics metrics(font());
    // Leaves 12 pixels on either side of the title: one 40 pixels wide asks for 64 by 26.
    return {metrics.horizontalAdvance(text()) + 24, 26};
}

void BorderedButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.45);
    QPainterPath shape;
    // The half-pixel inset keeps the 1-pixel outline, which is centred on the path, inside the
    // widget; on the bare rectangle its outer half would be clipped.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    const bool lit = isEnabled() && (isHovered() || isDown());
    painter.fillPath(shape, isDown() ? Palette::slate200 : lit ? Palette::slate100 : QColor(Qt::white));
    painter.setPen(QPen(hasFocus() ? Palette::indigo500 : Palette::slate200, 1));
    painter.drawPath(shape);

    if (!m_symbol.isEmpty()) {
        drawSymbol(painter, QRectF(rect()), m_symbol, Palette::slate800, symbolPoints, QFont::DemiBold);
        return;
    }
    painter.setPen(Palette::slate800);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}
