// One frame of each backdrop scene drawn into an image, at a 1440 × 900
// window and at the same window on a 2× display; and one paint of the texts
// laid over them.
#include "WidgetBenchMain.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/CapsuleBadge.h"
#include "ui/kit/PaintCache.h"
#include "ui/kit/PlainLabel.h"
#include "ui/scenes/AuthBackdrop.h"
#include "ui/scenes/BackdropCompositions.h"
#include "ui/scenes/BackdropSprites.h"
#include "ui/scenes/CommNetworkScene.h"
#include "ui/scenes/CoreScene.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

const QSize windowSize(1440, 900);

// Draws successive frames at 30 (or 40) a second of animation time, so the
// figures cover the whole picture moving, not one pose.
void runFrames(benchmark::State& state, AnimatedScene& scene, double fps, QSize size = windowSize)
{
    const double dpr = double(state.range(0));
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    double t = 6;
    for (auto _ : state) {
        QPainter painter(&image);
        scene.paintFrame(painter, size, t);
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

// The coming-soon hero as its page composes it, at its size in a 1600 × 1000
// window: colour, core, fade over it, rounded corners.
void heroFrame(benchmark::State& state, CoreStyle style)
{
    CoreScene scene(style);
    composeHeroBackdrop(scene, 24);
    runFrames(state, scene, 15, QSize(1270, 890));
}

// The whole sign-in backdrop: cached gradient and glows under the dark scene.
void authBackdropFrame(benchmark::State& state)
{
    AuthBackdrop backdrop;
    backdrop.scene()->setMouseSource([] { return QPointF(0.3, -0.2); });
    runFrames(state, *backdrop.scene(), 30);
}

// The signed-in window's backdrop as the window composes it: canvas colour,
// the light scene at 60 %, the sheen over it.
void windowBackdropFrame(benchmark::State& state)
{
    CommNetworkScene scene(CommNetworkVariant::light);
    scene.setMouseSource([] { return QPointF(0.3, -0.2); });
    composeWindowBackdrop(scene);
    runFrames(state, scene, 30);
}

// The sidebar's backdrop at the sidebar's size (its width, a 1000-point
// column), composed as the sidebar composes it.
void sidebarBackdropFrame(benchmark::State& state)
{
    CommNetworkScene scene(CommNetworkVariant::sidebar);
    scene.setMouseSource([] { return QPointF(0.3, -0.2); });
    composeSidebarBackdrop(scene);
    runFrames(state, scene, 30, QSize(288, 1000));
}

// The column of a 640-point window with a section of the menu open: the
// network is laid out for a taller column, and the landmarks lie below.
void sidebarBackdropFrameShortWindow(benchmark::State& state)
{
    CommNetworkScene scene(CommNetworkVariant::sidebar);
    scene.setMouseSource([] { return QPointF(0.3, -0.2); });
    composeSidebarBackdrop(scene);
    scene.setLayoutHeight(1300);
    runFrames(state, scene, 30, QSize(288, 640));
}

// The network's links alone: a path of one-pixel lines into an image, as
// Qt strokes it plainly and through the clipped route (argument 1).
void networkLinks(benchmark::State& state)
{
    QPainterPath links;
    // The same lines every run.
    QRandomGenerator random(11);
    for (int i = 0; i < 120; ++i) {
        const QPointF from(windowSize.width() * random.generateDouble(), windowSize.height() * random.generateDouble());
        links.moveTo(from);
        links.lineTo(from + QPointF(260 * (random.generateDouble() - 0.5), 260 * (random.generateDouble() - 0.5)));
    }
    QPen pen = BackdropSprites::strokePen(QColor(120, 160, 255, 90), 1);
    pen.setCosmetic(true);
    QImage image(windowSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        if (state.range(0))
            BackdropSprites::strokeThinLines(painter, links, pen);
        else
            painter.strokePath(links, pen);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The app's fonts, installed once for the benches that paint text.
void useAppFonts()
{
    static const bool installed = (installAppFonts(), true);
    Q_UNUSED(installed);
}

// Paints `widget` onto an opaque surface of its size at `dpr`, once a run.
void paintOntoOpaque(benchmark::State& state, QWidget& widget, qreal dpr)
{
    QImage image((QSizeF(widget.size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(QColor(0x0B1220));
    for (auto _ : state) {
        widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// How a text over an animated backdrop is painted on each of its frames.
enum class TextPaint { laidOutAnew, keptLayout, keptPicture };

// One paint of a label over the coming-soon hero, onto an opaque surface: the
// headline (two lines at the hero's width) or the one-line sparkle text.
void heroText(benchmark::State& state, bool headline)
{
    useAppFonts();
    const auto paint = TextPaint(state.range(0));
    const qreal dpr = qreal(state.range(1));
    PlainLabel label(headline ? QStringLiteral("WhatsApp API is coming soon") : QStringLiteral("Something new is on its way"),
                     headline ? uiFont(28, QFont::Bold) : uiFont(13, QFont::Medium), Qt::white);
    label.setAlignment(headline ? Qt::AlignHCenter : Qt::AlignLeft | Qt::AlignVCenter);
    label.setWordWrap(headline);
    label.resize(headline ? QSize(372, label.heightForWidth(372)) : label.sizeHint());
    label.setKeepsLayout(paint == TextPaint::keptLayout);
    label.setKeepsPicture(paint == TextPaint::keptPicture);
    paintOntoOpaque(state, label, dpr);
}

// The hero's badge drawn straight on each paint, as it was before it kept
// its capsule and text.
class StraightBadge : public QWidget
{
public:
    explicit StraightBadge(const CapsuleBadge& badge, const QMargins& padding) : m_badge(badge), m_padding(padding)
    {
        resize(badge.size());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        CapsuleBadge::paint(painter, QRectF(rect()), m_badge.text(), m_badge.font(), m_badge.foreground(),
                            m_badge.background(), m_padding, m_badge.symbol());
    }

private:
    const CapsuleBadge& m_badge;
    QMargins m_padding;
};

// One paint of the hero's "under construction" badge onto an opaque surface,
// drawn straight (argument 0) or from what the badge keeps (1).
void heroBadge(benchmark::State& state)
{
    useAppFonts();
    const qreal dpr = qreal(state.range(1));
    QFont font = uiFont(11, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    const QMargins padding(16, 6, 16, 6);
    CapsuleBadge badge(QStringLiteral("UNDER CONSTRUCTION"), font, QColor(0xFCD34D), QColor(255, 255, 255, 13),
                       padding, QStringLiteral("hammer"));
    badge.resize(badge.sizeHint());
    StraightBadge straight(badge, padding);
    paintOntoOpaque(state, state.range(0) ? static_cast<QWidget&>(badge) : straight, dpr);
}

// One frame of a pulsing ring like the sidebar logo's (an antialiased rounded
// square growing from 40 to 54 points and fading, in a 48-point widget) onto
// an opaque surface, filled whole (argument 0) or in bands (1). The whole
// fill is shared out to Qt's pool: the process's CPU time is the measure.
void pulseRing(benchmark::State& state)
{
    const bool banded = state.range(0) != 0;
    const qreal dpr = qreal(state.range(1));
    const QRect area(0, 0, 48, 48);
    QImage image((QSizeF(area.size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    int step = 0;
    for (auto _ : state) {
        const qreal phase = (step++ % 18) / 18.0;
        const qreal side = 40 * (1 + 0.35 * phase);
        QPainterPath ring;
        ring.addRoundedRect(QRectF(24 - side / 2, 24 - side / 2, side, side), 12 * side / 40, 12 * side / 40);
        const QColor colour(52, 211, 153, int(102 * (1 - phase)));
        image.fill(QColor(0x0B1220));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        if (banded)
            paintInBands(painter, area, [&] { painter.fillPath(ring, colour); }, bandLinesForShapes);
        else
            painter.fillPath(ring, colour);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

} // namespace

// The argument is the device pixel ratio. Frames are drawn on a thread of
// Qt's pool while the caller waits, so wall time is the measure.
#define FRAME_SIZES ->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMicrosecond)
BENCHMARK_CAPTURE(networkFrame, dark, CommNetworkVariant::dark) FRAME_SIZES;
BENCHMARK_CAPTURE(networkFrame, sidebar, CommNetworkVariant::sidebar) FRAME_SIZES;
BENCHMARK_CAPTURE(networkFrame, light, CommNetworkVariant::light) FRAME_SIZES;
BENCHMARK_CAPTURE(coreFrame, whatsapp, CoreStyle::whatsapp) FRAME_SIZES;
BENCHMARK_CAPTURE(coreFrame, tech, CoreStyle::tech) FRAME_SIZES;
BENCHMARK_CAPTURE(heroFrame, whatsapp, CoreStyle::whatsapp) FRAME_SIZES;
BENCHMARK_CAPTURE(heroFrame, tech, CoreStyle::tech) FRAME_SIZES;
BENCHMARK(authBackdropFrame) FRAME_SIZES;
BENCHMARK(windowBackdropFrame) FRAME_SIZES;
BENCHMARK(sidebarBackdropFrame) FRAME_SIZES;
BENCHMARK(networkLinks)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(sidebarBackdropFrameShortWindow) FRAME_SIZES;
// Arguments: how the text is painted (anew, kept layout, kept picture), pixel ratio.
BENCHMARK_CAPTURE(heroText, headline, true)->ArgsProduct({{0, 1}, {1, 2}})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(heroText, oneLine, false)->ArgsProduct({{0, 1, 2}, {1, 2}})->Unit(benchmark::kMicrosecond);
// Arguments: drawn straight or from what it keeps, pixel ratio.
BENCHMARK(heroBadge)->ArgsProduct({{0, 1}, {1, 2}})->Unit(benchmark::kMicrosecond);
// Arguments: filled whole or in bands, pixel ratio.
BENCHMARK(pulseRing)->ArgsProduct({{0, 1}, {1, 2}})->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
