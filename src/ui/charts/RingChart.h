#pragma once

#include "ui/charts/ChartView.h"
#include "ui/charts/RingGeometry.h"
#include "ui/kit/PaintCache.h"

#include <QColor>
#include <QVariantAnimation>

#include <optional>

// A donut chart filling the widget's largest centred square: one sector per
// slice with a value above 0, clockwise from twelve o'clock in slice order,
// each sector's edges inset so neighbours stand apart (a single sector closes
// the ring without a gap). Optionally a track, a full ring behind the sectors.
//
// One slice can be highlighted: its sector grows inwards (its own inner
// radius) while the others fade; changes animate over 0.2 s. The sectors do
// not follow the pointer themselves; the owner highlights (from a legend).
// The ring is kept as a picture between changes.
class RingChart : public ChartView
{
    Q_OBJECT
public:
    struct Slice
    {
        QString key;        // names the slice for highlighting
        QString label;      // first column of the accessible table
        double value = 0;   // the sector's share
        QString valueText;  // second column of the accessible table
        QColor color;

        friend bool operator==(const Slice&, const Slice&) = default;
    };

    struct Style
    {
        qreal innerRatio = 0.68;             // inner radius ÷ outer radius
        qreal highlightedInnerRatio = 0.68;  // for the highlighted slice
        qreal dimmedOpacity = 0.35;          // other slices while one is highlighted
        qreal inset = 0;                     // points each radial edge moves in
        qreal trackWidth = 0;                // 0: no track
        QColor trackColor;
    };

    explicit RingChart(const QString& keyTitle, const QString& valueTitle, QWidget* parent = nullptr);

    void setSlices(const QList<Slice>& slices);
    QList<Slice> slices() const { return m_slices; }
    void setStyle(const Style& style);

    std::optional<QString> highlighted() const { return m_highlighted; }
    void setHighlighted(const std::optional<QString>& key);

    // The sectors as laid out (indices are slice positions), and the ring's
    // centre and outer radius.
    QList<RingSector> sectors() const;
    QPointF center() const;
    qreal outerRadius() const;
    bool isAnimating() const { return m_fade.state() == QAbstractAnimation::Running; }

    // Paints the ring as it looks now straight onto `painter`, as the kept
    // picture shows it.
    void paintRing(QPainter& painter) const;

    ChartTable accessibleTable() const override;
    QSize sizeHint() const override { return QSize(150, 150); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // How far slice i is from its resting look towards highlighted (1) or
    // dimmed (−1), as drawn now.
    qreal emphasis(int index, const std::optional<QString>& key) const;

    QString m_keyTitle;
    QString m_valueTitle;
    QList<Slice> m_slices;
    Style m_style;
    std::optional<QString> m_highlighted;
    std::optional<QString> m_previous;  // highlighted before the running fade
    qreal m_progress = 1;
    QVariantAnimation m_fade;
    // The ring as drawn, kept until something it shows changes: a glow
    // drifting behind it repaints it at every step.
    PaintCache<bool> m_picture;
    void redraw();
};
