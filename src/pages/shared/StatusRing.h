#pragma once

#include "ui/blocks/DeliveryStatus.h"
#include "ui/kit/PaintCache.h"

#include <QImage>
#include <QMap>
#include <QWidget>

#include <optional>
#include <utility>

class GlowDrift;
class PlainLabel;
class RingChart;
class RollingNumber;

// The dark card at the head of the delivery-status section: a ring of the
// period's statuses around the delivered percentage, how many messages were
// delivered, a two-column legend of every status with its share, and the
// server's delivered rate among the reported messages. A soft green glow
// drifts slowly across it while it is shown (it stands still when the
// desktop asks for reduced motion, or nobody can see the window); the card's
// background is kept as a picture and made again only when the glow has
// moved a step (GlowDrift), from a kept picture of the card without it.
//
// The pointer resting on a legend entry highlights that status: its sector
// grows inwards, the others fade, and the centre shows its share and count.
// For screen readers the card is one element that reads its texts.
//
// Object names: "statusRing", the ring "statusRingChart", the legend entries
// "ringLegend:<raw value>".
class StatusRing : public QWidget
{
    Q_OBJECT
public:
    explicit StatusRing(QWidget* parent = nullptr);

    void setFigures(const QMap<QString, qint64>& totals, qint64 total, qint64 reported, double reportedRate);

    std::optional<DeliveryStatus> hovered() const { return m_hover; }
    // The pointer entering and leaving a legend entry.
    void entryEntered(DeliveryStatus status);
    void entryLeft(DeliveryStatus status);

    // The texts as they read now (the centre's percentage at its final value).
    QString centreValueText() const;
    QString centreCaptionText() const;
    // The caption's font in the ring's hole (smaller for a long count) and
    // the width it has there.
    QFont centreCaptionFont() const;
    static qreal centreHoleWidth();
    QString captionText() const;
    QString footerText() const;
    QString legendShare(DeliveryStatus status) const;
    RingChart* chart() const { return m_chart; }
    // Whether the centre's percentage is still rolling to its value.
    bool isRolling() const;
    // The glow's drift, 0 at rest … 1 at its far point.
    qreal drift() const;
    GlowDrift* glow() const { return m_glow; }
    // The card's background with the glow drifted `drift`, as it is painted.
    QImage backgroundAt(qreal drift) const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    class Centre;
    class LegendEntry;
    void refresh();
    void refreshCentre();
    void paintBackground(QPainter& painter, qreal drift) const;
    void setHover(std::optional<DeliveryStatus> status);

    QMap<QString, qint64> m_totals;
    qint64 m_total = 0;
    qint64 m_reported = 0;
    double m_reportedRate = 0;
    std::optional<DeliveryStatus> m_hover;
    bool m_shown = false;

    RingChart* m_chart;
    Centre* m_centre;
    PlainLabel* m_caption;
    PlainLabel* m_footer;
    QList<LegendEntry*> m_entries;
    RollingNumber* m_delivered;
    GlowDrift* m_glow;
    // The card with the glow at the step it was made for; opaque within its
    // edge, so it is drawn whole rather than searched for painted parts.
    QImage m_background;
    int m_backgroundStep = -1;
    int m_backgroundSteps = -1;
    mutable QImage m_card;
};
