#pragma once

#include <QMap>
#include <QWidget>

class EmptyPanelText;
class PlainLabel;
class RingChart;

// The share of each status in the period: a donut of the statuses with
// messages around the period's total, beside a list of all six statuses with
// their counts and shares. With no message at all, "No SMS in this period".
//
// Object names: "statusDistributionChart", "statusDistributionEmpty", the
// list rows "distributionRow:<raw value>".
class StatusDistribution : public QWidget
{
    Q_OBJECT
public:
    explicit StatusDistribution(QWidget* parent = nullptr);

    void setFigures(const QMap<QString, qint64>& totals, qint64 total);

    bool isEmptyState() const;
    RingChart* chart() const { return m_chart; }
    // The count and share texts of a row, as shown.
    QStringList rowTexts(int index) const;

private:
    class Centre;

    QWidget* m_body;
    RingChart* m_chart;
    Centre* m_centre;
    QList<QPair<PlainLabel*, PlainLabel*>> m_rows;  // count and share per status
    EmptyPanelText* m_empty;
};
