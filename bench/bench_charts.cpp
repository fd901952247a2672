// One frame of the daily delivery chart (six status lines, the Sent line
// dashed) drawn into an image 1440 points wide, for 7, 30 and 90 days, and
// at 90 days with a day hovered (rule and tooltip).
#include "WidgetBenchMain.h"
#include "pages/shared/DailyStatusChart.h"
#include "ui/kit/AppFont.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

const QSize chartSize(1440, DailyStatusChart::chartHeight);

// Days shaped like the demo account's: many delivered, a few of the rest.
QList<StatusCountRow> days(int count)
{
    quint32 seed = 20240501;
    auto next = [&seed](int below) {
        seed = seed * 1664525u + 1013904223u;
        return qint64((seed >> 8) % quint32(below));
    };
    QList<StatusCountRow> rows;
    const QDate first(2025, 1, 1);
    for (int i = 0; i < count; ++i) {
        StatusCountRow row;
        row.text.insert(QStringLiteral("date"), first.addDays(i).toString(Qt::ISODate));
        row.counts = {{QStringLiteral("Delivered"), 15 + next(50)}, {QStringLiteral("Sent"), next(4)},
                      {QStringLiteral("Expired"), next(3)},         {QStringLiteral("Undelivered"), next(8)},
                      {QStringLiteral("Failed"), next(8)},          {QStringLiteral("Rejected"), next(7)}};
        rows.append(row);
    }
    return rows;
}

void drawFrames(benchmark::State& state, DailyStatusChart& chart)
{
    QImage image(chartSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        chart.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void dailyChartFrame(benchmark::State& state)
{
    DailyStatusChart chart;
    chart.setDaily(days(int(state.range(0))));
    chart.resize(chartSize);
    drawFrames(state, chart);
}

void dailyChartHoveredFrame(benchmark::State& state)
{
    DailyStatusChart chart;
    chart.setDaily(days(int(state.range(0))));
    chart.resize(chartSize);
    chart.setSelectedCategory(int(state.range(0)) / 3);
    drawFrames(state, chart);
}

} // namespace

BENCHMARK(dailyChartFrame)->Arg(7)->Arg(30)->Arg(90)->Unit(benchmark::kMicrosecond);
BENCHMARK(dailyChartHoveredFrame)->Arg(90)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv, installAppFonts);
}
