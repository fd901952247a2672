#pragma once

#include "ui/charts/BandScale.h"
#include "ui/charts/ChartView.h"
#include "ui/charts/ValueScale.h"
#include "ui/kit/Palette.h"

#include <QColor>

// Horizontal bars, one per row (top to bottom in row order), each stacked
// from 0 rightwards out of one segment per series in series order. Row labels
// stand at the leading edge, centred on their bars; the value axis runs along
// the bottom with nice ticks and dashed grid lines. No legend: the series
// colours are the owner's to explain.
class StackedBarChart : public ChartView
{
    Q_OBJECT
public:
    struct Series
    {
        QString name;
        QColor color;

        friend bool operator==(const Series&, const Series&) = default;
    };

    struct Row
    {
        QString label;          // drawn at the leading edge (may be shortened by the owner)
        QString fullLabel;      // for screen readers; empty: the label
        QList<double> values;   // one per series; missing ones count as 0

        friend bool operator==(const Row&, const Row&) = default;
    };

    struct Style
    {
        qreal barThickness = 16;
        int desiredTicks = 5;
        QColor gridColor = Palette::slate200;
        QColor valueLabelColor = Palette::slate500;
        QColor rowLabelColor = Palette::slate900;
        qreal labelSize = 10;
    };

    StackedBarChart(const QString& rowTitle, QWidget* parent = nullptr);

    void setSeries(const QList<Series>& series);
    void setRows(const QList<Row>& rows);
    void setStyle(const Style& style);
    QList<Row> rows() const { return m_rows; }

    QRectF plotRect() const;
    ValueScale valueScale() const;
    // Per row, one rectangle per series (of no width for 0).
    QList<QList<QRectF>> segmentRects() const;

    ChartTable accessibleTable() const override;
    QSize sizeHint() const override { return QSize(400, 180); }
    QSize minimumSizeHint() const override { return QSize(120, 60); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QList<double>> values() const;
    BandScale rowScale(const QRectF& plot) const;

    QString m_rowTitle;
    QList<Series> m_series;
    QList<Row> m_rows;
    Style m_style;
};
