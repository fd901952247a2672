/*
 * A checkable button that draws itself as a capsule and measures itself with the same font and
 * gaps. Its count is part of the drawing, the size and the accessible name, so setCount brings all
 * three up to date. Choosing one chip among several is left to whoever groups them; here the
 * checked state only changes the colours.
 */
#include "pages/messaging/HistoryStatusChip.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/Palette.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
constexpr qreal padX = 12;
constexpr qreal padY = 6;
constexpr qreal gap = 6;
constexpr qreal dot = 7;

QFont chipFont()
{
    return uiFont(12, QFont::DemiBold);
}
} // namespace

HistoryStatusChip::HistoryStatusChip(const std::optional<QString>& status, const QString& title,
                                     const QColor& color, QWidget* parent)
    : QAbstractButton(parent), m_status(status), m_title(title), m_color(color)
{
    setObjectName(QStringLiteral("statusChip:") + status.value_or(QStringLiteral("All")));
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    // Focus comes with the Tab key and not with a click, so clicking a chip does not bring up the
    // focus ring.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFont(chipFont());
    refreshAccessibleName();
}

QString HistoryStatusChip::countText() const
{
    return formatInteger(m_count);
}

void HistoryStatusChip::refreshAccessibleName()
{
    setAccessibleName(m_title + QLatin1Char(' ') + countText());
}

void HistoryStatusChip::setCount(qsizetype count)
{
    if (count == m_count)
        return;
    // Stored first, because the accessible name and the size hint are both worked out from it.
    m_count = count;
    refreshAccessibleName();
    // The size policy is fixed, so the layout has to ask for the hint again when the count gains
    // or loses a digit.
    updateGeometry();
    update();
}

QSize HistoryStatusChip::sizeHint() const
{
    const QFontMetricsF metrics(chipFont());
    // Must add up the same pieces that paintEvent steps over. With a title of 40, a count of 20
    // and a dot: 40 + 6 + 20 + 13 = 79, and 103 with the padding.
    qreal width = metrics.horizontalAdvance(m_title) + gap + metrics.horizontalAdvance(countText());
    if (m_status)
        width += dot + gap;
    return QSize(int(std::ceil(width + 2 * padX)), int(std::ceil(metrics.height() + 2 * padY)));
}

void HistoryStatusChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool selected = isChecked();
    const QRectF box = rect();
    QPainterPath capsule;
    capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(capsule, selected ? m_color : Palette::slate100);
    if (hasFocus()) {
        painter.setPen(QPen(Palette::indigo500, 1.5));
        // Moved in by half the pen's width, so the whole ring stays inside the widget; the corner
        // radius shrinks by as much to follow the capsule.
        painter.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), box.height() / 2 - 0.75,
                                box.height() / 2 - 0.75);
    }

    const QFontMetricsF metrics(chipFont());
    qreal x = padX;
    if (m_status) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(selected ? QColor(Qt::white) : m_color);
        painter.drawEllipse(QRectF(x, box.center().y() - dot / 2, dot, dot));
        x += dot + gap;
    }
    painter.setFont(chipFont());
    const qreal baseline = (box.height() - metrics.height()) / 2 + metrics.ascent();
    painter.setPen(selected ? QColor(Qt::white) : Palette::slate800);
    painter.drawText(QPointF(x, baseline), m_title);
    x += metrics.horizontalAdvance(m_title) + gap;
    painter.setPen(selected ? Palette::withAlpha(Qt::white, 0.85) : Palette::slate400);
    painter.drawText(QPointF(x, baseline), countText());
}
