/*
 * Paints one summary tile by hand and sizes it from the same font metrics, so that layout and
 * drawing agree. setFigures stores new texts and asks for a repaint; paintEvent then draws the
 * background, the badge and the three lines in that order. The font helpers and textHeight serve
 * both the size hints and the painter, so a font changed there moves both.
 */
#include "pages/messaging/HistoryStatTile.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/ShrinkingLabel.h"
#include "ui/kit/SurfaceShadow.h"
#include "ui/kit/Symbols.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr int padding = 16;
constexpr int badgeSize = 44;
constexpr int gap = 14;
constexpr int lineGap = 2;
constexpr qreal radius = 18;
constexpr qreal valuePoints = 20;
constexpr qreal smallestValueScale = 0.6;

QFont labelFont()
{
    return uiFont(12, QFont::Medium);
}

QFont valueFont()
{
    return uiFont(valuePoints, QFont::Bold);
}

QFont footnoteFont()
{
    return uiFont(11, QFont::Medium);
}

// The figure's line counts at its full size, so a figure that has shrunk to fit does not change
// the tile's height.
int textHeight()
{
    return QFontMetrics(labelFont()).height() + lineGap + QFontMetrics(valueFont()).height() + lineGap
        + QFontMetrics(footnoteFont()).height();
}

} // namespace

HistoryStatTile::HistoryStatTile(const QString& label, const QString& systemImage, const QColor& accent,
                                 QWidget* parent)
    : QWidget(parent), m_label(label), m_systemImage(systemImage), m_accent(accent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Until setFigures is first called with some text, the tile is announced by its caption alone.
    setAccessibleName(label);
    new SurfaceShadow(this, radius, {{Palette::withAlpha(Palette::slate900, 0.04), 6, QPointF(0, 3)}});
}

void HistoryStatTile::setFigures(const QString& value, const QString& footnote)
{
    if (value == m_value && footnote == m_footnote)
        return;
    m_value = value;
    m_footnote = footnote;
    setAccessibleName(m_label + QStringLiteral(": ") + m_value + QStringLiteral(", ") + m_footnote);
    update();
}

QSize HistoryStatTile::sizeHint() const
{
    const QFontMetricsF value(valueFont());
    const qreal text = std::max({QFontMetricsF(labelFont()).horizontalAdvance(m_label), value.horizontalAdvance(m_value),
                                 QFontMetricsF(footnoteFont()).horizontalAdvance(m_footnote)});
    // The width fits the widest line at full size: 2 * 16 + 44 + 14 = 90 pixels around the text,
    // so a text of 70.2 is rounded up to 71 and gives 161. Rounding down could cut its last
    // letter.
    return QSize(2 * padding + badgeSize + gap + int(std::ceil(text)),
                 2 * padding + std::max(badgeSize, textHeight()));
}

QSize HistoryStatTile::minimumSizeHint() const
{
    return QSize(2 * padding + badgeSize + gap + 40, sizeHint().height());
}

void HistoryStatTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Half a pixel inwards puts the one-pixel outline on whole pixels and inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    // The clip keeps the accent strip within the rounded corners. It is lifted before the outline
    // is drawn, which would otherwise lose its outer half.
    painter.save();
    painter.setClipPath(shape);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(QRectF(0, 0, width(), 3), m_accent);
    painter.restore();
    painter.setPen(QPen(Palette::slate200, 1));
    painter.drawPath(shape);

    const QRectF badge(padding, (height() - badgeSize) / 2.0, badgeSize, badgeSize);
    QPainterPath badgeShape;
    badgeShape.addRoundedRect(badge, 13, 13);
    painter.fillPath(badgeShape, Palette::withAlpha(m_accent, 0.12));
    drawSymbol(painter, badge, m_systemImage, m_accent, 16, QFont::DemiBold);

    const qreal left = badge.right() + gap;
    // Never negative: a tile 80 wide would give 80 - 16 - 74 = -10, taken as 0.
    const qreal available = std::max<qreal>(0, width() - padding - left);
    qreal y = (height() - textHeight()) / 2.0;

    // Draws one line and moves y below it, so the calls must run from top to bottom. A font lower
    // than its line is centred in it: height 20 in a line of 30 starts 5 pixels down.
    auto line = [&](const QString& text, const QFont& font, const QColor& color, qreal lineHeight) {
        const QFontMetricsF metrics(font);
        painter.setFont(font);
        painter.setPen(color);
        const qreal baseline = y + (lineHeight - metrics.height()) / 2 + metrics.ascent();
        painter.drawText(QPointF(left, baseline), metrics.elidedText(text, Qt::ElideRight, available));
        y += lineHeight + lineGap;
    };
    line(m_label, labelFont(), Palette::slate500, QFontMetrics(labelFont()).height());

    // The figure shrinks to fit before it is cut.
    line(m_value, fittingFont(valueFont(), m_value, available, smallestValueScale), Palette::slate900,
         QFontMetrics(valueFont()).height());
    line(m_footnote, footnoteFont(), Palette::slate400, QFontMetrics(footnoteFont()).height());
}
