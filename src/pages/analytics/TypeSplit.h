#pragma once

#include "model/AnalyticsRecords.h"

#include <QColor>
#include <QWidget>

class PlainLabel;
class QStackedLayout;
class RingChart;

// How all messages divide between transactional and promotional: a donut
// with the total in its hole, and a legend line per type with its count,
// whole-percent share and cost. No messages (costs aside): "No messages sent
// yet." instead.
//
// Object names: "typeSplitEmpty", "typeSplitRing", "typeSplitTotal",
// "typeLegend:Transactional" and "typeLegend:Promotional", each holding
// "typeLegendCount" and "typeLegendCost".
class TypeSplit : public QWidget
{
    Q_OBJECT
public:
    static inline const QString emptyText = QStringLiteral("No messages sent yet.");
    static QColor transactionalColor();
    static QColor promotionalColor();

    explicit TypeSplit(QWidget* parent = nullptr);

    void setBreakdown(const AnalyticsOverview::TypeBreakdown& breakdown);
    AnalyticsOverview::TypeBreakdown breakdown() const { return m_breakdown; }
    bool isEmptyState() const;
    RingChart* ring() const { return m_ring; }

private:
    QWidget* legendRow(const QString& title, const QColor& color, PlainLabel** count, PlainLabel** cost);

    AnalyticsOverview::TypeBreakdown m_breakdown;
    QStackedLayout* m_stack;
    QWidget* m_chartPage;
    PlainLabel* m_empty;
    RingChart* m_ring;
    PlainLabel* m_total;
    PlainLabel* m_transactionalCount;
    PlainLabel* m_transactionalCost;
    PlainLabel* m_promotionalCount;
    PlainLabel* m_promotionalCost;
};
