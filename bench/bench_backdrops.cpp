// One frame of each backdrop scene drawn into an image, at a 1440 × 900
// window and at the same window on a 2× display.
#include "ui/AuthBackdrop.h"
#include "ui/CommNetworkScene.h"
#include "ui/CoreScene.h"
#include "ui/Palette.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

const QSize windowSize(1440, 900);

// Draws successive frames at 30 (or 40) a second of animation time, so the
// figures cover the whole picture moving, not one pose.
void runFrames(benchmark::State& state, AnimatedScene& scene, double fps)
{
    const double dpr = double(state.range(0));
    QImage image(windowSize * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    double t = 6;
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        scene.paintFrame(painter, windowSize, t);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
        t += 1 / fps;
    }
}

void networkFrame(benchmark::State& state, CommNetworkVariant variant)
{
    CommNetworkScene scene(variant);
    scene.setMouseSource([] { return QPointF(0.3, -0.2); });
    runFrames(state, scene, 30);
}

void coreFrame(benchmark::State& state, CoreStyle style)
{
    CoreScene scene(style);
    runFrames(state, scene, 40);
}

// The whole sign-in backdrop: cached gradient and glows under the dark scene.
void authBackdropFrame(benchmark::State& state)
{
    AuthBackdrop backdrop;
    backdrop.scene()->setMouseSource([] { return QPointF(0.3, -0.2); });
    runFrames(state, *backdrop.scene(), 30);
}

// The signed-in window's backdrop: canvas colour, the light scene at 60 %.
void windowBackdropFrame(benchmark::State& state)
{
    CommNetworkScene scene(CommNetworkVariant::light);
    scene.setMouseSource([] { return QPointF(0.3, -0.2); });
    scene.setBackgroundLayer([](QPainter& p, QSizeF s) { p.fillRect(QRectF(QPointF(), s), Palette::canvas); },
                             true);
    scene.setOpacity(0.6);
    runFrames(state, scene, 30);
}

} // namespace

BENCHMARK_CAPTURE(networkFrame, dark, CommNetworkVariant::dark)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(networkFrame, sidebar, CommNetworkVariant::sidebar)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(networkFrame, light, CommNetworkVariant::light)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(coreFrame, whatsapp, CoreStyle::whatsapp)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(coreFrame, tech, CoreStyle::tech)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(authBackdropFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(windowBackdropFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
