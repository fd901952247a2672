#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

// What a chart tells someone who cannot see it: the same figures as a table,
// one row per mark (a day, a sector, a sender) and one column per value, the
// first column naming the mark. Screen readers read it through the chart's
// accessible table interface.
struct ChartTable
{
    struct Row
    {
        QStringList cells;  // one text per column
        QRectF rect;        // where the row's marks stand, in the chart's coordinates

        friend bool operator==(const Row&, const Row&) = default;
    };

    QStringList columns;  // headers, the naming column first
    QList<Row> rows;

    friend bool operator==(const ChartTable&, const ChartTable&) = default;
};
