/*
 * Turns the contact counts into coloured lengths of one bar. setStatistics() keeps the figures and
 * queues a repaint when they differ, and paintEvent() asks segments() to lay them out for the
 * current width.
 */
#include "pages/contacts/NetworkBar.h"

#include "ui/kit/NetworkBadge.h"
#include "ui/kit/Palette.h"

#include <QPainter>
#include <QPainterPath>

NetworkBar::NetworkBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("networkBar"));
    setFixedHeight(barHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void NetworkBar::setStatistics(const ContactStatistics& statistics)
{
    if (statistics == m_statistics)
        return;
    m_statistics = statistics;
    update();
}

QList<QRectF> NetworkBar::segments(const ContactStatistics& statistics, qreal width)
{
    QList<QRectF> out;
    qreal x = 0;
    for (const MobileNetwork network : MobileNetwork::allCases()) {
        const qreal w = ContactStatistics::segmentWidth(statistics.count(network), statistics.total, width);
        if (w <= 0) {
            // A network without contacts still gets an entry, because paintEvent() pairs segments
            // and networks by index. It takes no gap: widths of 50, 0 and 30 start at 0, nowhere
            // and 52.
            out.append(QRectF());
            continue;
        }
        out.append(QRectF(x, 0, w, barHeight));
        x += w + gap;
    }
    return out;
}

QSize NetworkBar::sizeHint() const
{
    return QSize(200, barHeight);
}

void NetworkBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath track;
    track.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    painter.fillPath(track, Palette::slate100);
    // The clip gives the square-cornered segments the round ends of the track.
    painter.setClipPath(track);
    const QList<QRectF> parts = segments(m_statistics, width());
    const QList<MobileNetwork> networks = MobileNetwork::allCases();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (!parts[i].isEmpty())
            painter.fillRect(parts[i], NetworkBadge::color(networks[i]));
    }
}
