#pragma once

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>

// The main() of a bench that measures widgets or painting: Google Benchmark
// inside an offscreen application, so no display is needed and every run
// paints the same way. `prepare` runs once the application exists.
inline int runWidgetBenchmarks(int argc, char** argv, const std::function<void()>& prepare = {})
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (prepare)
        prepare();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
