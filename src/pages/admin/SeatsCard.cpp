/*
 * Paints the whole card by hand from a single stored number, the user count. setUserCount() stores
 * it, renews the accessible name and asks for a repaint; paintEvent() then derives the ring, its
 * text and the headline from it. The wording comes from the shared figures functions, so the
 * painted text and the accessible name agree. The size hints are built from the same padding and
 * ring constants as the painting, and the two must change together.
 */
#include "pages/admin/SeatsCard.h"

#include "pages/admin/SystemUserFigures.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/GradientIconBadge.h"
#include "ui/kit/ShrinkingLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace {
constexpr int padding = 20;
constexpr qreal ring = 64;
constexpr qreal line = 8;

QString limitLine()
{
    return u"Up to %1 logins per customer account"_s.arg(seatLimit);
}
} // namespace

SeatsCard::SeatsCard(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"seatsCard"_s);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Goes through the setter so that the accessible name is filled in before a count arrives.
    setUserCount(0);
}

// No updateGeometry() is needed, because sizeHint() measures only texts that do not depend on the
// count.
void SeatsCard::setUserCount(qsizetype count)
{
    m_count = count;
    setAccessibleName(u"User accounts: "_s + ringText() + u", "_s + headline());
    update();
}

// The cap keeps the ring at one full turn when an account exceeds the limit: with a limit of 2, a
// count of 1 gives 0.5 and a count of 3 gives 1. Converting before dividing avoids integer
// division.
qreal SeatsCard::ringFraction() const
{
    return qreal(std::min(m_count, seatLimit)) / qreal(seatLimit);
}

QString SeatsCard::ringText() const
{
    return seatsRingText(m_count);
}

// The stroke takes its width from both sides of the ring: 64 - 2 * 8 leaves 48 for the text.
qreal SeatsCard::ringHoleWidth()
{
    return ring - 2 * line;
}

QFont SeatsCard::ringTextFont() const
{
    return fittingFont(uiFont(16, QFont::Bold), ringText(), ringHoleWidth(), 0.5);
}

QString SeatsCard::headline() const
{
    return seatsHeadline(m_count);
}

// Width is padding, ring, a gap of 16 and the wider of two fixed texts; the added 1 makes up for
// the fraction that int() drops. Height is 2 * 20 + 64 + 8 = 112.
QSize SeatsCard::sizeHint() const
{
    const QFontMetricsF big(uiFont(20, QFont::Bold));
    const QFontMetricsF small(uiFont(11));
    const qreal text = std::max(big.horizontalAdvance(u"All seats in use"_s), small.horizontalAdvance(limitLine()));
    return QSize(int(2 * padding + ring + 16 + text) + 1, int(2 * padding + ring) + 8);
}

QSize SeatsCard::minimumSizeHint() const
{
    // Narrow windows cut the texts short rather than the tiles beside it.
    return QSize(2 * padding + int(ring) + 16 + 110, sizeHint().height());
}

void SeatsCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    QPainterPath shape;
    shape.addRoundedRect(box, 20, 20);
    painter.fillPath(shape, makeGradient({QColor(0x31, 0x2E, 0x81), QColor(0x4F, 0x46, 0xE5), QColor(0x3B, 0x82, 0xF6)},
                                         box.topLeft(), box.bottomRight()));

    // The pen is centred on the circle, so the rectangle is inset by half the stroke, 4 on each
    // side, and the outer edge exactly fills the 64-wide ring square.
    const QRectF circle(padding + line / 2, (height() - ring) / 2 + line / 2, ring - line, ring - line);
    painter.setPen(QPen(QColor(255, 255, 255, 51), line, Qt::SolidLine, Qt::FlatCap));
    painter.drawEllipse(circle);
    const qreal fraction = ringFraction();
    if (fraction > 0) {
        painter.setPen(QPen(Qt::white, line, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
        // Starting at 90 * 16 puts the start at the top and the negative span runs clockwise: a
        // fraction of 0.5 gives -2880, half a turn. A count of 0 skips the arc and leaves the pale
        // track alone.
        painter.drawArc(circle, 90 * 16, -int(fraction * 360 * 16));
    }
    painter.setPen(Qt::white);
    const QFont ringFont = ringTextFont();
    painter.setFont(ringFont);
    painter.drawText(QRectF(padding, (height() - ring) / 2, ring, ring), Qt::AlignCenter,
                     QFontMetricsF(ringFont).elidedText(ringText(), Qt::ElideRight, ringHoleWidth()));

    const qreal x = padding + ring + 16;
    const QFont caption = uiFont(13, QFont::DemiBold);
    const QFont big = uiFont(20, QFont::Bold);
    const QFont small = uiFont(11);
    const qreal h1 = QFontMetricsF(caption).height();
    const qreal h2 = QFontMetricsF(big).height();
    const qreal h3 = QFontMetricsF(small).height();
    // The three lines and their two gaps of 4 are centred as one block, which is where the 8 comes
    // from. Each y step below must use the same heights and gaps or the block drifts off centre.
    qreal y = (height() - (h1 + h2 + h3 + 8)) / 2;
    // What is left after the ring and right padding; each text is elided to this width, so a
    // narrow card shortens the words instead of painting past its edge.
    const qreal w = width() - x - padding;
    painter.setFont(caption);
    painter.setPen(QColor(255, 255, 255, 217));
    painter.drawText(QRectF(x, y, w, h1), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(caption).elidedText(u"User accounts"_s, Qt::ElideRight, w));
    y += h1 + 4;
    painter.setFont(big);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(x, y, w, h2), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(big).elidedText(headline(), Qt::ElideRight, w));
    y += h2 + 4;
    painter.setFont(small);
    painter.setPen(QColor(255, 255, 255, 191));
    painter.drawText(QRectF(x, y, w, h3), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(small).elidedText(limitLine(), Qt::ElideRight, w));
}
