/*
 * Paints a fixed-size gradient button by hand: a symbol, a gap and the title. sizeHint() and
 * paintEvent() work from the same padding, gap and font size constants, so a change to one of
 * these moves the measured size and the drawing together. The shadow is a separate object that the
 * button creates and deletes itself.
 */
#include "pages/integrations/DownloadPluginButton.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/GradientIconBadge.h"
#include "ui/kit/Palette.h"
#include "ui/kit/SurfaceShadow.h"
#include "ui/kit/Symbols.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
const QString title = QStringLiteral("Download Plugin");
const QColor purple(0x93, 0x33, 0xEA);
const QColor fuchsia(0xD9, 0x46, 0xEF);
constexpr int horizontalPadding = 18;
constexpr int verticalPadding = 10;
constexpr int gap = 6;
constexpr qreal points = 13;
// Shared by the painted shape and the shadow, so that their corners match.
constexpr qreal radius = 12;
} // namespace

DownloadPluginButton::DownloadPluginButton(QWidget* parent) : HoverTracking(parent)
{
    setObjectName(QStringLiteral("downloadPluginButton"));
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFont(uiFont(points, QFont::Bold));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QColor shadow = purple;
    shadow.setAlphaF(0.3f);
    m_shadow = new SurfaceShadow(this, radius, {{shadow, 10, QPointF(0, 6)}});
}

DownloadPluginButton::~DownloadPluginButton()
{
    // The QPointer is null if the shadow has already been destroyed, and deleting null does
    // nothing.
    delete m_shadow;
}

QSize DownloadPluginButton::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // With a symbol box of 16 and a title 100.2 wide this is 36 + 16 + 6 + 100.2 = 158.2, rounded
    // up below to 159 so that the title keeps its full width.
    const qreal width = horizontalPadding * 2 + symbolBoxSize(points) + gap + metrics.horizontalAdvance(title);
    const qreal height = verticalPadding * 2 + std::max(metrics.height(), symbolBoxSize(points));
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

void DownloadPluginButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(shape, makeGradient({purple, fuchsia}, QPointF(0, 0), QPointF(width(), 0)));
    // Pressed wins over hovered: a button held down gets the 0.18 veil, not the 0.1 one.
    if (isHovered() || isDown())
        painter.fillPath(shape, Palette::withAlpha(Qt::white, isDown() ? 0.18 : 0.1));
    if (hasFocus())
        painter.strokePath(shape, QPen(Palette::blue400, 1.5));

    const qreal symbol = symbolBoxSize(points);
    const QRectF symbolRect(horizontalPadding, (height() - symbol) / 2, symbol, symbol);
    drawSymbol(painter, symbolRect, u"arrow.down.circle.fill", Qt::white, points, QFont::Bold);
    painter.setPen(Qt::white);
    painter.setFont(font());
    // Only the left edge places the text, so the rectangle may run past the button's right side.
    painter.drawText(QRectF(symbolRect.right() + gap, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, title);
}
