/*
 * Exercises the animated backdrop scenes with Qt Test, from the bare camera and ring arithmetic up
 * to widgets in real windows. The lowest tests call the renderers on a QImage; others hand a size
 * and a time to a scene's paintFrame and read the pixels; the rest show a window, wait for its
 * exposure, then look at the scene's state or grab the screen. Painting a frame also eases the
 * model's tilt or rotation by a step, so a picture depends on the frames before it as well as on
 * the time. Tests that expect two frames to match therefore start both from the same eased values.
 * Where the exposure is fixed, it is installed before the window is shown, since the first paint
 * can depend on it.
 */
#include "ui/scenes/AuthBackdrop.h"
#include "ui/scenes/BackdropSprites.h"
#include "ui/scenes/CommNetworkRenderer.h"
#include "ui/scenes/CommNetworkScene.h"
#include "ui/scenes/CoreRenderer.h"
#include "ui/scenes/CoreScene.h"
#include "ui/scenes/BackdropCompositions.h"
#include "ui/scenes/ProjectedCircle.h"
#include "ui/kit/Palette.h"
#include "ui/kit/ReducedMotion.h"
#include "ui/kit/WindowExposure.h"
#include "support/PaintLog.h"

#include <QAccessible>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <atomic>
#include <cmath>
#include <memory>
#include <numbers>

using Variant = CommNetworkVariant;
using Style = CoreStyle;

// Lets Variant be a column of test data, as networkInkHoldsEveryPaintedPixel_data uses it. The
// macro specialises a template, so it has to stand at global scope, outside the unnamed namespace
// below.
Q_DECLARE_METATYPE(Variant)
Q_DECLARE_METATYPE(Style)

namespace {

// The tolerance is absolute and inclusive. If either value is NaN the comparison is false, so a
// calculation that breaks down fails its check.
bool near(double a, double b, double tolerance)
{
    return std::abs(a - b) <= tolerance;
}

// The size is in logical points: 400 × 300 at a ratio of 2 gives 800 × 600 pixels, and fractional
// products are rounded to whole pixels. The ratio is also set on the image, so a painter on it
// keeps working in points while pixel reads need device coordinates.
QImage blankImage(QSize size, qreal dpr = 1)
{
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    // A new QImage has undefined contents. Without this fill isBlank and the pixel comparisons
    // would read whatever the memory held.
    image.fill(Qt::transparent);
    return image;
}

// Reads rows as raw QRgb words, so the image must have 32 bits a pixel, as those of blankImage do.
// One nonzero word is enough to end the search; an image without pixels counts as blank.
bool isBlank(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] != 0)
                return false;
        }
    }
    return true;
}

// Calls paintFrame directly with the time t, past the widget's timer and its own frameTime, so the
// scene need not be shown or have this size. The call still eases the model by a step: two calls
// with the same t can differ unless resetEasing runs before each.
QImage renderFrame(AnimatedScene& scene, QSize size, double t, qreal dpr = 1)
{
    QImage image = blankImage(size, dpr);
    QPainter painter(&image);
    scene.paintFrame(painter, size, t);
    return image;
}

// Every scene kind in its widget, with motion allowed unless told otherwise.
std::unique_ptr<AnimatedScene> makeScene(const QString& kind, ReducedMotion* motion)
{
    std::unique_ptr<AnimatedScene> scene;
    if (kind == QLatin1String("whatsapp"))
        scene = std::make_unique<CoreScene>(Style::whatsapp);
    else if (kind == QLatin1String("tech"))
        scene = std::make_unique<CoreScene>(Style::tech);
    else {
        // A kind that matches none of the names, "dark" among them, ends in the dark variant.
        const Variant variant = kind == QLatin1String("light")     ? Variant::light
                                : kind == QLatin1String("sidebar") ? Variant::sidebar
                                                                   : Variant::dark;
        auto network = std::make_unique<CommNetworkScene>(variant);
        // A fixed pointer in place of the real cursor, so the tilt the network eases towards does
        // not depend on where the mouse happens to be during the run.
        network->setMouseSource([] { return QPointF(0.4, -0.7); });
        scene = std::move(network);
    }
    // The scene gets a plain pointer. Callers declare the ReducedMotion before the scene, so that
    // it is destroyed after it.
    scene->setReducedMotion(motion);
    return scene;
}

// A scene whose animation washes its whole canvas, drawn straight, and counts
// its frames.
class CountingScene : public AnimatedScene
{
public:
    explicit CountingScene(QWidget* parent) : AnimatedScene(30, parent) {}
    std::atomic<int> drawn = 0;

protected:
    // The green channel follows the time, 40 levels a second, so at t = 1 it is 40 and frames a
    // thirtieth of a second apart differ by a level or two. Returning the full canvas as the
    // painted area is what makes each frame count as changed all over, the case
    // frameDrawnInPlaceIsShownNotDrawnAgain needs.
    std::optional<QRectF> drawAnimation(QPainter& painter, QSizeF size, double t) override
    {
        ++drawn;
        painter.fillRect(QRectF(QPointF(), size), QColor(255, int(t * 40) % 256, 0, 128));
        return QRectF(QPointF(), size);
    }
};

// Puts the eased angles back to zero so that the next frame starts from a known state. Frames to
// be compared need this before each of them, since the first would otherwise leave the second one
// easing step ahead. A scene of another class, such as CountingScene, is left as it is.
void resetEasing(AnimatedScene& scene)
{
    if (auto* network = qobject_cast<CommNetworkScene*>(&scene)) {
        network->model().tiltX = 0;
        network->model().tiltZ = 0;
    } else if (auto* core = qobject_cast<CoreScene*>(&scene)) {
        core->model().rotX = 0;
        core->model().rotY = 0;
    }
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills a table first,
// and the slot of the same name without the ending then runs once for each row, fetching the
// columns by their names and types; a QFETCH type has to match its addColumn type exactly.
class TestBackdropScenes : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row. The shared
    // network models outlive the single test, so without it the tilt left by one test would shift
    // the pictures of the next.
    void init()
    {
        for (Variant v : {Variant::dark, Variant::sidebar, Variant::light}) {
            CommNetworkModel::shared(v).tiltX = 0;
            CommNetworkModel::shared(v).tiltZ = 0;
        }
    }

    // Checks one node by numbers worked out beforehand, first through the camera and the
    // projection alone, then in the painted frame. A failure in the first half points to the
    // geometry, one in the second half only to the drawing.
    void workedProjection()
    {
        // t = 0, no tilt, a 1000 × 800 canvas: the dark look's first node.
        const ScenePerspective cam = CommNetworkRenderer::camera(QSizeF(1000, 800));
        QVERIFY(near(cam.focal, 768.393, 1e-3));
        QCOMPARE(cam.distance, 9.0);
        CommNetworkModel model(Variant::dark);
        // The three zero angles leave the node where the model has it, so the expected depth and
        // position depend on the camera alone.
        const ProjectedPoint q = cam.project(rotate3D(model.nodes().front().pos, 0, 0, 0));
        QVERIFY(q.visible);
        QVERIFY(near(q.depth, 8.0704, 1e-4));
        QVERIFY(near(q.pos.x(), 740.39, 1e-2));
        QVERIFY(near(q.pos.y(), 342.82, 1e-2));

        // The frame draws its glow there: diameter ≈ 7.43, node colour at the centre.
        QImage image = blankImage({1000, 800});
        {
            QPainter painter(&image);
            // With the pointer at the centre the tilt has nothing to ease towards and stays zero,
            // which the check after the block confirms. Any tilt would move the glow off the
            // position calculated above. The painter's block ends before the pixels are read.
            CommNetworkRenderer().paint(painter, QSizeF(1000, 800), 0, model, {0, 0});
        }
        QCOMPARE(model.tiltX, 0.0);
        // The projected point (740.39, 342.82) lies in the pixel (740, 342). It is a little off
        // the middle of the glow and blended, hence the tolerance of 0.08 on the colour.
        const QColor centre = image.pixelColor(740, 342);
        const QColor node = model.nodes().front().color;
        QVERIFY2(centre.alphaF() > 0.9f, qPrintable(centre.name(QColor::HexArgb)));
        QVERIFY(near(centre.redF(), node.redF(), 0.08));
        QVERIFY(near(centre.greenF(), node.greenF(), 0.08));
        // The glow's radius is about 7.43 / 2 = 3.7. The middle of this pixel is at y = 348.5,
        // about 5.7 below the node, so it must have stayed empty.
        QCOMPARE(image.pixelColor(740, 342 + 6).alpha(), 0);
    }

    // A circle of the scene, turned and seen in perspective, is an ellipse:
    // every projected point of the circle lies on the one worked out.
    void projectedCircleIsTheRingsOutline_data()
    {
        QTest::addColumn<double>("rx");
        QTest::addColumn<double>("ry");
        QTest::addColumn<double>("rz");
        QTest::addColumn<double>("radius");
        QTest::newRow("face on") << 0.0 << 0.0 << 0.0 << 1.2;
        QTest::newRow("turned") << 0.1 << 0.9 << -0.05 << 1.4;
        QTest::newRow("nearly edge on") << -0.08 << 1.45 << 0.08 << 1.0;
        QTest::newRow("tilted, near") << 0.6 << 2.4 << 0.3 << 2.5;
    }

    // projectedCircle takes the turned centre and two turned radius vectors at right angles that
    // span the circle's plane. The test walks the same circle in 24 steps of 15°, projects each
    // point by itself and puts it into the ellipse's equation.
    void projectedCircleIsTheRingsOutline()
    {
        QFETCH(double, rx);
        QFETCH(double, ry);
        QFETCH(double, rz);
        QFETCH(double, radius);
        const ScenePerspective cam = CommNetworkRenderer::camera(QSizeF(1440, 900));
        const Rotation3D rotation(rx, ry, rz);
        const Vec3 centre{2.4, 2.6, -1.4};
        const auto ellipse = projectedCircle(cam, rotation(centre), rotation({radius, 0, 0}), rotation({0, radius, 0}));
        QVERIFY(ellipse);
        QVERIFY(ellipse->minor <= ellipse->major);
        // The angle is that of the major axis, which is why minor may not exceed major.
        const double c = std::cos(ellipse->angle), s = std::sin(ellipse->angle);
        for (int k = 0; k < 24; ++k) {
            const double a = k * 2 * std::numbers::pi / 24;
            const ProjectedPoint q =
                cam.project(rotation({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), centre.z}));
            QVERIFY(q.visible);
            // Distances are taken from the ellipse's own centre, not from the projected centre of
            // the circle: in perspective the two differ, because the nearer half of the circle
            // appears larger.
            const QPointF d = q.pos - ellipse->centre;
            const double along = d.x() * c + d.y() * s, across = -d.x() * s + d.y() * c;
            // The point is turned into the axes of the ellipse, where (along / major)² + (across /
            // minor)² is 1 on the outline, below 1 inside and above 1 outside.
            const double level = std::pow(along / ellipse->major, 2) + std::pow(across / ellipse->minor, 2);
            QVERIFY2(near(level, 1, 1e-6), qPrintable(QString::number(level)));
        }
    }

    void projectedCircleBehindTheCameraIsNone()
    {
        const ScenePerspective cam = CommNetworkRenderer::camera(QSizeF(1000, 800));
        // This canvas puts the camera at distance 9. The circle has its centre at z = 8.5 and a
        // radius of 1 along z, so it reaches z = 9.5: part of it lies in front of the camera and
        // part behind, and no ellipse can stand for it. The second circle, at z = 20, is behind it
        // entirely.
        QVERIFY(!projectedCircle(cam, {0, 0, 8.5}, {1, 0, 0}, {0, 0, 1}));
        QVERIFY(!projectedCircle(cam, {0, 0, 20}, {1, 0, 0}, {0, 1, 0}));
    }

    // The hero's pulse ring filled as a band covers what the stroke of its
    // outline covers: the same pixels inside, a few apart along the inner
    // edge, where Qt's stroke fills overlapping pieces at each corner.
    void ringBandMatchesTheStroke_data()
    {
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("squash");
        QTest::addColumn<double>("width");
        QTest::newRow("large, faint") << 330.0 << 0.97 << 45.0;
        QTest::newRow("middle") << 220.0 << 0.99 << 31.0;
        QTest::newRow("young") << 110.0 << 0.96 << 16.0;
        // Uses the renderer's own limit, so the narrowest width that still gets a band is compared
        // as well, even if the constant changes.
        QTest::newRow("narrowest banded") << 58.0 << 1.0 << CoreRenderer::minBandWidth;
    }

    // Draws the same ring twice, as a stroke of the outline and as the filled band, and compares
    // the two images in two ways: how many pixels differ visibly, and whether the total coverage
    // agrees. The second finds a slight bias in width that stays below the limit of the first at
    // each pixel.
    void ringBandMatchesTheStroke()
    {
        QFETCH(double, radius);
        QFETCH(double, squash);
        QFETCH(double, width);
        // Turned and tilted a little, as the camera shows the rings.
        QPolygonF corners;
        QPainterPath outline;
        // The path runs to j = 40, which comes back to the first corner and closes the stroke,
        // while the polygon gets the 40 corners without the repeated one. The fractional centre
        // makes the edges fall between pixels. The largest ring reaches about 353 from the centre
        // and so stays inside the 760 × 720 image.
        for (int j = 0; j <= 40; ++j) {
            const double a = j * 2 * std::numbers::pi / 40;
            const QPointF corner(380.3 + radius * std::cos(a) + 2 * std::sin(a), 360.6 + squash * radius * std::sin(a));
            if (j < 40)
                corners.append(corner);
            j == 0 ? outline.moveTo(corner) : outline.lineTo(corner);
        }
        const QColor color = Palette::withAlpha(QColor(0x25D366), 0.4);
        QImage stroked = blankImage({760, 720}), filled = blankImage({760, 720});
        {
            QPainter p(&stroked);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(BackdropSprites::strokePen(color, width));
            p.drawPath(outline);
        }
        const QPainterPath band = CoreRenderer::ringBand(corners, width);
        // An empty band is how ringBand refuses a ring. Without this check a refusal would only
        // show up as a coverage of zero further down.
        QVERIFY(!band.isEmpty());
        {
            QPainter p(&filled);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            p.drawPath(band);
        }
        qint64 painted = 0, apart = 0;
        double strokedCover = 0, filledCover = 0;
        for (int y = 0; y < stroked.height(); ++y) {
            for (int x = 0; x < stroked.width(); ++x) {
                const QRgb a = stroked.pixel(x, y), b = filled.pixel(x, y);
                painted += qAlpha(a) > 0;
                strokedCover += qAlpha(a);
                filledCover += qAlpha(b);
                // A pixel counts as different when its worst channel is more than 2 levels off,
                // which leaves room for rounding in the antialiasing.
                apart += std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                   std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))}) > 2;
            }
        }
        // Also keeps the coverage ratio below from dividing by zero.
        QVERIFY(painted > 0);
        // At most one pixel in fifty may differ: of 10,000 painted pixels, 200. The total coverage
        // must agree within half a percent.
        QVERIFY2(apart * 50 <= painted, qPrintable(QStringLiteral("%1 of %2").arg(apart).arg(painted)));
        QVERIFY2(near(filledCover / strokedCover, 1, 0.005), qPrintable(QString::number(filledCover / strokedCover)));
    }

    // Where a stroke would bevel a corner, or is narrow, the band is not
    // drawn.
    void ringBandOnlyOfGentleCorners()
    {
        // The same square is refused at 7.9 and accepted at 10 below, so here the width decides
        // and not the right angles. The triangle in the next line is wide enough, but at (100, 0)
        // its sides meet at about 6°, far too sharp for a stroke's mitre. Two points enclose no
        // ring at all.
        QVERIFY(CoreRenderer::ringBand(QPolygonF({{0, 0}, {100, 0}, {100, 100}, {0, 100}}), 7.9).isEmpty());
        QVERIFY(CoreRenderer::ringBand(QPolygonF({{0, 0}, {100, 0}, {0, 10}}), 10).isEmpty());
        QVERIFY(CoreRenderer::ringBand(QPolygonF({{0, 0}, {100, 0}}), 10).isEmpty());
        QVERIFY(!CoreRenderer::ringBand(QPolygonF({{0, 0}, {100, 0}, {100, 100}, {0, 100}}), 10).isEmpty());
    }

    // Thin lines stroked through the clipped route show the pixels Qt's
    // plain stroke shows: one-pixel lines (cosmetic or not), wider ones at
    // 2×, inside a clip already set, and under a turned transform.
    void thinLinesMatchThePlainStroke_data()
    {
        QTest::addColumn<qreal>("dpr");
        QTest::addColumn<bool>("cosmetic");
        QTest::addColumn<double>("width");
        QTest::addColumn<QString>("setting");
        QTest::newRow("cosmetic hairlines") << qreal(1) << true << 1.0 << QString();
        QTest::newRow("one-pixel pen") << qreal(1) << false << 1.0 << QString();
        QTest::newRow("one-point pen at 2x") << qreal(2) << false << 1.0 << QString();
        QTest::newRow("wider pen") << qreal(1) << false << 2.5 << QString();
        QTest::newRow("inside a clip") << qreal(1) << true << 1.0 << QStringLiteral("clip");
        QTest::newRow("moved and scaled") << qreal(1) << false << 1.0 << QStringLiteral("scale");
        QTest::newRow("turned") << qreal(1) << false << 1.0 << QStringLiteral("turn");
    }

    // Strokes the same random lines through strokeThinLines and through QPainter::strokePath,
    // under identical painter settings, and demands identical pixels. No tolerance is allowed, so
    // a clip that cuts off even one faint antialiased pixel fails.
    void thinLinesMatchThePlainStroke()
    {
        QFETCH(qreal, dpr);
        QFETCH(bool, cosmetic);
        QFETCH(double, width);
        QFETCH(QString, setting);
        // Lines in every direction, crossing, some running off the image.
        QPainterPath lines;
        quint32 seed = 7;
        // A linear congruential generator with a fixed seed, so each run draws the same lines. The
        // 32-bit unsigned product wraps by definition of the language. The top 24 bits are scaled
        // to 0 ≤ value < 1: the first state is 1025555898, which gives about 0.2388.
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return double(seed >> 8) / double(1u << 24);
        };
        for (int i = 0; i < 60; ++i) {
            // Coordinates run from -20 to 260 across and from -20 to 200 down, around an image of
            // 240 × 180 points, so that some ends lie outside.
            lines.moveTo(-20 + 280 * next(), -20 + 220 * next());
            lines.lineTo(-20 + 280 * next(), -20 + 220 * next());
        }
        QPen pen = BackdropSprites::strokePen(QColor(120, 160, 255, 90), width);
        pen.setCosmetic(cosmetic);
        auto draw = [&](bool thin) {
            QImage image = blankImage(QSize(240, 180), dpr);
            // An opaque ground under the translucent pen: a pixel painted twice by one route and
            // once by the other comes out in a different colour.
            image.fill(QColor(20, 24, 60));
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            if (setting == QLatin1String("clip"))
                painter.setClipRect(QRectF(30.5, 20, 150, 120));
            else if (setting == QLatin1String("scale"))
                painter.setTransform(QTransform::fromTranslate(12.25, -7).scale(0.8, 0.9));
            else if (setting == QLatin1String("turn"))
                painter.setTransform(QTransform().translate(120, 90).rotate(17).translate(-120, -90));
            if (thin)
                BackdropSprites::strokeThinLines(painter, lines, pen);
            else
                painter.strokePath(lines, pen);
            // Ends the painting before the image is handed back, as the lambda returns it while
            // the painter is still in scope.
            painter.end();
            return image;
        };
        const QImage plain = draw(false);
        QVERIFY(plain != blankImage(QSize(240, 180), dpr));
        QVERIFY(draw(true) == plain);
    }

    void cameraDistance_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<double>("distance");
        QTest::newRow("narrow column") << QSizeF(288, 900) << 10.5;
        QTest::newRow("just below 0.6") << QSizeF(59.9, 100) << 10.5;
        // The limit belongs to the nearer camera: 60 / 100 is 0.6 and gives 9.0, while 59.9 / 100
        // = 0.599 is below it and gives 10.5.
        QTest::newRow("exactly 0.6") << QSizeF(60, 100) << 9.0;
        QTest::newRow("window") << QSizeF(1440, 900) << 9.0;
    }

    void cameraDistance()
    {
        QFETCH(QSizeF, size);
        QTEST(CommNetworkRenderer::camera(size).distance, "distance");
    }

    void tinyCanvasDrawsNothing_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("one wide") << QSizeF(1, 200);
        QTest::newRow("one high") << QSizeF(200, 1);
        QTest::newRow("half a point") << QSizeF(0.5, 0.5);
    }

    // The image is much larger than the canvas passed to paint, so a stray mark beyond the tiny
    // canvas would be found too. The pointer at (1, 1) would tilt the network if the frame were
    // processed; angles that stay zero show that paint gives up before easing, not merely before
    // drawing.
    void tinyCanvasDrawsNothing()
    {
        QFETCH(QSizeF, size);
        QImage image = blankImage({200, 200});
        CommNetworkModel network(Variant::dark);
        CoreModel core(Style::whatsapp);
        {
            QPainter painter(&image);
            CommNetworkRenderer().paint(painter, size, 3, network, {1, 1});
            CoreRenderer().paint(painter, size, 3, core);
        }
        QVERIFY(isBlank(image));
        QCOMPARE(network.tiltX, 0.0);
        QCOMPARE(network.tiltZ, 0.0);
        QCOMPARE(core.rotX, 0.0);
        QCOMPARE(core.rotY, 0.0);
    }

    void easingPerFrame()
    {
        // Pointer in the top-right corner at t = 0: targets 0.18 and 0.08,
        // each approached by 5 % per painted frame.
        QImage image = blankImage({400, 300});
        QPainter painter(&image);
        CommNetworkModel network(Variant::dark);
        CommNetworkRenderer renderer;
        // One step from zero: 0.18 × 0.05 = 0.009 for tiltX and 0.08 × 0.05 = 0.004 for tiltZ. The
        // second call goes 5 % of what is left, 0.009 + 0.171 × 0.05 = 0.01755. The easing counts
        // painted frames and not time, since t is 0 in both calls.
        renderer.paint(painter, QSizeF(400, 300), 0, network, {1, 1});
        QVERIFY(near(network.tiltX, 0.009, 1e-12));
        QVERIFY(near(network.tiltZ, 0.004, 1e-12));
        renderer.paint(painter, QSizeF(400, 300), 0, network, {1, 1});
        QVERIFY(near(network.tiltX, 0.009 + (0.18 - 0.009) * 0.05, 1e-12));

        CoreModel core(Style::tech);
        // At t = 0 the core's targets are 0 for rotX and 0.1 for rotY, so one frame gives 0 and
        // 0.005. The core takes no pointer.
        CoreRenderer().paint(painter, QSizeF(400, 300), 0, core);
        QVERIFY(near(core.rotX, 0, 1e-12));
        QVERIFY(near(core.rotY, 0.1 * 0.05, 1e-12));
    }

    void pulsePhase_data()
    {
        QTest::addColumn<double>("speed");
        QTest::addColumn<double>("t0");
        QTest::addColumn<double>("t");
        QTest::addColumn<double>("phase");
        QTest::newRow("start of its link at t = 2") << 0.25 << 0.5 << 2.0 << 0.0;
        QTest::newRow("t = 0 is t0") << 0.2 << 0.3 << 0.0 << 0.3;
        QTest::newRow("wraps") << 0.25 << 0.5 << 3.0 << 0.25;
        // The expected value is the fractional part of t0 + speed × t, here of 0.99 + 29376. After
        // a day of running the phase must still be exact enough for the tolerance of 1e-9.
        QTest::newRow("long after") << 0.34 << 0.99 << 86400.0 << 0.99 + 0.34 * 86400 - std::floor(0.99 + 0.34 * 86400);
    }

    // The range is checked apart from the value: a phase of exactly 1 would be past the end of its
    // link. In the first row 0.5 + 0.25 × 2 = 1 has to come out as 0.
    void pulsePhase()
    {
        QFETCH(double, speed);
        QFETCH(double, t0);
        QFETCH(double, t);
        QFETCH(double, phase);
        const double p = CommNetworkRenderer::phase(speed, t0, t);
        QVERIFY(p >= 0 && p < 1);
        QVERIFY2(near(p, phase, 1e-9), qPrintable(QString::number(p)));
    }

    void mousePosition_data()
    {
        QTest::addColumn<QPointF>("cursor");
        QTest::addColumn<QRectF>("frame");
        QTest::addColumn<QPointF>("expected");
        const QRectF window(100, 50, 800, 600);
        QTest::newRow("centre") << QPointF(500, 350) << window << QPointF(0, 0);
        QTest::newRow("top left is up") << QPointF(100, 50) << window << QPointF(-1, 1);
        QTest::newRow("bottom right") << QPointF(900, 650) << window << QPointF(1, -1);
        // Across, (300 - 100) / 800 = 0.25 of the width becomes 2 × 0.25 - 1 = -0.5. Down, (500 -
        // 50) / 600 = 0.75 becomes 1 - 2 × 0.75 = -0.5, because y points up in the result while
        // screen coordinates grow downwards.
        QTest::newRow("quarter") << QPointF(300, 500) << window << QPointF(-0.5, -0.5);
        QTest::newRow("outside clamps") << QPointF(-4000, 9000) << window << QPointF(-1, -1);
        // A frame without width would mean a division by zero; the answer is the centre, which
        // causes no tilt.
        QTest::newRow("empty frame") << QPointF(10, 10) << QRectF(0, 0, 0, 600) << QPointF(0, 0);
    }

    void mousePosition()
    {
        QFETCH(QPointF, cursor);
        QFETCH(QRectF, frame);
        QFETCH(QPointF, expected);
        const QPointF p = CommNetworkScene::normalizedMousePosition(cursor, frame);
        QVERIFY(near(p.x(), expected.x(), 1e-12) && near(p.y(), expected.y(), 1e-12));
    }

    void stillFrameIsRepeatable_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qreal>("dpr");
        for (const char* kind : {"dark", "sidebar", "light", "whatsapp", "tech"}) {
            QTest::newRow(kind) << QString::fromLatin1(kind) << qreal(1);
            QTest::newRow(qPrintable(QStringLiteral("%1 at 2x").arg(QLatin1String(kind))))
                << QString::fromLatin1(kind) << qreal(2);
        }
    }

    // Renders the still frame twice from the same eased state and expects equal pixels, which also
    // rules out random or clock-driven drawing. The scene is never shown; reduced motion is what
    // makes frameTime answer 6.
    void stillFrameIsRepeatable()
    {
        QFETCH(QString, kind);
        QFETCH(qreal, dpr);
        ReducedMotion still(true);
        auto scene = makeScene(kind, &still);
        QCOMPARE(scene->frameTime(), 6.0);
        const QSize size(640, 400);
        resetEasing(*scene);
        const QImage first = renderFrame(*scene, size, scene->frameTime(), dpr);
        resetEasing(*scene);
        const QImage second = renderFrame(*scene, size, scene->frameTime(), dpr);
        // Guards the comparison after it: two empty images would be equal as well.
        QVERIFY(!isBlank(first));
        QVERIFY(first == second);
        // A moment later the animated picture differs.
        resetEasing(*scene);
        // The time is passed in directly, so reduced motion does not hold this frame at 6. It
        // shows that the equality above does not come from a picture that ignores the time.
        QVERIFY(renderFrame(*scene, size, 7.0, dpr) != first);
    }

    void timerFollowsVisibilityAndMotion_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("maxFps");
        QTest::newRow("network") << QStringLiteral("dark") << 30.0;
        QTest::newRow("core") << QStringLiteral("tech") << CoreScene::maxFramesPerSecond;
    }

    // Takes one scene through the conditions that start and stop its timer: shown or hidden by
    // itself, by its window or by minimising, and reduced motion on or off. Changes made within
    // the program are checked at once with QVERIFY, while those that go through the windowing
    // system are waited for with QTRY_VERIFY.
    void timerFollowsVisibilityAndMotion()
    {
        QFETCH(QString, kind);
        QFETCH(double, maxFps);
        ReducedMotion motion(false);
        QWidget window;
        window.resize(400, 300);
        auto scene = makeScene(kind, &motion);
        // The window becomes the parent while the unique_ptr keeps ownership. That works because
        // the scene is declared after the window and so is destroyed first, taking itself off the
        // window's list of children.
        scene->setParent(&window);
        scene->setGeometry(window.rect());
        QCOMPARE(scene->maxFps(), maxFps);
        // The interval is a whole number of milliseconds, rounded up so that the cap is not
        // exceeded: 30 frames a second means 33.3 ms, and the two checks together leave 34 as the
        // only value.
        QVERIFY(scene->frameInterval() >= 1000 / maxFps);
        QVERIFY(scene->frameInterval() < 1000 / maxFps + 1);

        QVERIFY(!scene->isAnimating());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, PellixTest::patienceMs));
        QVERIFY(scene->isAnimating());
        QVERIFY(scene->frameTime() != AnimatedScene::stillTime);

        motion.setOn(true);
        QVERIFY(!scene->isAnimating());
        QCOMPARE(scene->frameTime(), AnimatedScene::stillTime);
        motion.setOn(false);
        QVERIFY(scene->isAnimating());

        scene->hide();
        QVERIFY(!scene->isAnimating());
        scene->show();
        QVERIFY(scene->isAnimating());
        window.hide();
        QVERIFY(!scene->isAnimating());
        window.show();
        QTRY_VERIFY(scene->isAnimating());
        window.setWindowState(Qt::WindowMinimized);
        QTRY_VERIFY(!scene->isAnimating());
        window.setWindowState(Qt::WindowNoState);
        QTRY_VERIFY(scene->isAnimating());
    }

    // What the windowing system says of the window (exposed, covered by
    // other windows, minimised) comes through the exposure seam.
    void timerFollowsTheWindowsExposure()
    {
        ReducedMotion motion(false);
        QWidget window;
        window.resize(400, 300);
        auto* exposure = new FixedExposure(true);
        WindowExposure::setFor(&window, exposure);
        auto scene = makeScene(QStringLiteral("dark"), &motion);
        scene->setParent(&window);
        scene->setGeometry(window.rect());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, PellixTest::patienceMs));
        QVERIFY(scene->isAnimating());

        exposure->setVisible(false);
        QVERIFY(!scene->isAnimating());
        // Switching reduced motion on and off asks the scene to reconsider its timer. With the
        // window still covered the answer must stay no, or a change of that setting would start
        // animating a window nobody sees.
        motion.setOn(true);
        motion.setOn(false);
        QVERIFY(!scene->isAnimating());
        exposure->setVisible(true);
        QVERIFY(scene->isAnimating());
    }

    // An opaque widget over part of the scene: nothing new can be shown, so
    // the scene stops drawing frames (its timer only looks now and then)
    // and takes them up again when uncovered.
    void partlyCoveredSceneDrawsNoFrames()
    {
        ReducedMotion motion(false);
        QWidget window;
        window.resize(400, 300);
        WindowExposure::setFor(&window, new FixedExposure(true));
        auto scene = makeScene(QStringLiteral("light"), &motion);
        scene->setParent(&window);
        scene->setGeometry(window.rect());
        // Owned by the window, and added after the scene, so it lies above it. It starts hidden to
        // give the scene a time of undisturbed frames, whose interval is noted for the comparison
        // at the end.
        auto* cover = new QWidget(&window);
        cover->setAttribute(Qt::WA_OpaquePaintEvent);
        cover->setGeometry(0, 0, 100, 100);
        cover->hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, PellixTest::patienceMs));
        QTRY_VERIFY(scene->isDrawingFrames());
        const int frameInterval = scene->frameInterval();

        cover->show();
        QTRY_VERIFY(!scene->isDrawingFrames());
        // Covered is not the same as stopped: isAnimating stays true and the timer runs on at the
        // slower coveredCheckInterval. That slow tick is how the scene finds out that it has been
        // uncovered, so stopping the timer here would leave it frozen.
        QVERIFY(scene->isAnimating());
        QCOMPARE(scene->frameInterval(), AnimatedScene::coveredCheckInterval);

        cover->hide();
        QTRY_VERIFY(scene->isDrawingFrames());
        QCOMPARE(scene->frameInterval(), frameInterval);
    }

    // The window's backdrop under the pages: while it draws frames it keeps
    // its frame and the fading image; once covered, only the frame on
    // screen. Its plain canvas colour and its sheen keep no picture at all.
    void coveredSceneKeepsOnlyItsFrame()
    {
        ReducedMotion motion(false);
        QWidget window;
        window.resize(400, 300);
        WindowExposure::setFor(&window, new FixedExposure(true));
        // Lives on the stack with the window as its parent. It has to be declared after the
        // window, so that it is gone before the window deletes its children.
        CommNetworkScene scene(Variant::light, 30, &window);
        scene.setReducedMotion(&motion);
        composeWindowBackdrop(scene);
        scene.setGeometry(window.rect());
        auto* cover = new QWidget(&window);
        cover->setAttribute(Qt::WA_OpaquePaintEvent);
        cover->setGeometry(0, 0, 100, 100);
        cover->hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, PellixTest::patienceMs));
        scene.repaint();
        const QImage shown = scene.grab().toImage();
        // Four bytes for each device pixel: 400 × 300 at a ratio of 1 is 480,000 bytes, so 960,000
        // are expected while frames are drawn and 480,000 once covered. Taking the size from the
        // grabbed image keeps this right at other ratios.
        const qsizetype frame = qsizetype(shown.width()) * shown.height() * 4;
        QTRY_VERIFY(scene.isDrawingFrames());
        QCOMPARE(scene.keptBytes(), 2 * frame);
        // The canvas shows where the animation leaves it bare.
        QCOMPARE(shown.pixelColor(shown.width() - 1, shown.height() / 2).alpha(), 255);

        cover->show();
        QTRY_VERIFY(!scene.isDrawingFrames());
        QCOMPARE(scene.keptBytes(), frame);
        cover->hide();
        QTRY_VERIFY(scene.isDrawingFrames());
        // The image given up while covered is made again when a frame is drawn, so a repaint is
        // forced before the memory is counted.
        scene.repaint();
        QCOMPARE(scene.keptBytes(), 2 * frame);
    }

    // The window's first frame shows the still layers only, drawn straight
    // with no picture kept; the whole picture follows once that frame has
    // gone out.
    void firstFrameShowsTheLayersOnly_data()
    {
        QTest::addColumn<bool>("reduced");
        QTest::newRow("moving") << false;
        QTest::newRow("still") << true;
    }

    // Holds the exposure in its first-frame state to examine what is normally on screen for an
    // instant, then lets go and waits for the whole picture. With reduced motion there is no
    // running animation to bring the next frame, so that row shows the scene asks for the repaint
    // itself.
    void firstFrameShowsTheLayersOnly()
    {
        QFETCH(bool, reduced);
        ReducedMotion motion(reduced);
        QWidget window;
        window.resize(300, 200);
        auto* exposure = new FixedExposure(true);
        // Set before the window is shown, since the scene's first paint asks for it.
        exposure->setPaintingFirstFrame(true);
        WindowExposure::setFor(&window, exposure);
        CommNetworkScene scene(Variant::dark, 30, &window);
        scene.setReducedMotion(&motion);
        scene.setMouseSource([] { return QPointF(0, 0); });
        scene.setBackgroundLayer([](QPainter& p, QSizeF s) { p.fillRect(QRectF(QPointF(), s), Qt::black); }, true);
        scene.setOverlayLayer([](QPainter& p, QSizeF s) { p.fillRect(QRectF(0, 0, s.width(), 10), Qt::red); });
        scene.setGeometry(window.rect());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, PellixTest::patienceMs));

        // What the window shows: the scene's first paint made no picture.
        QCOMPARE(scene.keptBytes(), 0);
        const QImage first = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        // The expected screen, built by hand from the two layers: black with a red strip of 10
        // points. Both images are RGB32, so the alpha channel has no say in the comparison, and
        // the device pixel ratio scales the strip as on the screen.
        QImage layers(first.size(), QImage::Format_RGB32);
        layers.setDevicePixelRatio(first.devicePixelRatio());
        layers.fill(Qt::black);
        QPainter(&layers).fillRect(QRectF(0, 0, scene.width(), 10), Qt::red);
        QVERIFY(first == layers);

        exposure->setPaintingFirstFrame(false);
        QTRY_VERIFY(scene.keptBytes() > 0);
        QVERIFY(window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32) != layers);
    }

    // A scene partly covered from the start draws no frames on the beat;
    // after a first frame of layers only it still draws its whole picture
    // once, or a later partial repaint would show the animation in one
    // region and bare layers around it.
    void partlyCoveredSceneDrawsItsPictureAfterTheFirstFrame()
    {
        ReducedMotion motion(false);
        QWidget window;
        window.resize(300, 200);
        auto* exposure = new FixedExposure(true);
        exposure->setPaintingFirstFrame(true);
        WindowExposure::setFor(&window, exposure);
        CommNetworkScene scene(Variant::light, 30, &window);
        scene.setReducedMotion(&motion);
        scene.setBackgroundColor(Qt::white);
        scene.setGeometry(window.rect());
        auto* cover = new QWidget(&window);
        cover->setAttribute(Qt::WA_OpaquePaintEvent);
        cover->setGeometry(0, 0, 60, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, PellixTest::patienceMs));
        QTRY_VERIFY(!scene.isDrawingFrames());
        // The first frame left no picture behind and the covered scene draws none, so the picture
        // waited for below can only come from the end of the first frame.
        QCOMPARE(scene.keptBytes(), 0);

        exposure->setPaintingFirstFrame(false);
        QTRY_VERIFY(scene.keptBytes() > 0);
        const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
        bool drawn = false;
        // The background is plain white, so a single pixel of another colour proves that the
        // animation was drawn. The search stops at the first one.
        for (int y = 0; y < shown.height() && !drawn; y += 2)
            for (int x = 70; x < shown.width() && !drawn; x += 2)
                drawn = shown.pixelColor(x, y) != QColor(Qt::white);
        QVERIFY(drawn);
    }

    void partialRepaintShowsTheLastFrame()
    {
        // A widget over the scene repaints: the region under it shows the
        // frame already on screen, and the scene does not move on.
        ReducedMotion motion(false);
        QWidget window;
        window.resize(300, 200);
        CommNetworkScene scene(Variant::dark, 30, &window);
        scene.setReducedMotion(&motion);
        // A pointer in the corner keeps the tilt's target away from zero, so each frame drawn
        // moves tiltX a little. That makes tiltX a counter of frames for the checks below.
        scene.setMouseSource([] { return QPointF(1, 1); });
        scene.setGeometry(window.rect());
        auto* label = new QLabel(QStringLiteral("over"), &window);
        label->move(20, 20);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, PellixTest::patienceMs));
        scene.repaint();
        const double tilt = scene.model().tiltX;
        QVERIFY(tilt != 0);
        // The label is not opaque, so its repaint also paints the part of the scene under it.
        // repaint works at once and the event loop does not run in between, so no tick of the
        // timer can change tiltX here; a change would mean that the scene drew a new frame for a
        // partial repaint.
        label->repaint();
        QCOMPARE(scene.model().tiltX, tilt);
        scene.repaint();
        QVERIFY(scene.model().tiltX != tilt);
    }

    void reducedMotionFromTheStart()
    {
        ReducedMotion still(true);
        auto paintBlack = [](QPainter& p, QSizeF s) { p.fillRect(QRectF(QPointF(), s), Qt::black); };
        CoreScene scene(Style::whatsapp);
        scene.setReducedMotion(&still);
        scene.setBackgroundLayer(paintBlack, true);
        scene.resize(300, 200);
        scene.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scene, PellixTest::patienceMs));
        QVERIFY(!scene.isAnimating());

        // The widget shows the picture of t = 6 (after one eased frame).
        scene.model().rotX = 0;
        scene.model().rotY = 0;
        const QImage shown = scene.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        CoreScene reference(Style::whatsapp);
        reference.setBackgroundLayer(paintBlack, true);
        // Uses the size and ratio of what was really shown, so the comparison holds on a
        // high-density screen too.
        const QImage expected = renderFrame(reference, scene.size(), 6.0, shown.devicePixelRatio());
        QCOMPARE(shown.size(), expected.size());
        QVERIFY(shown == expected);
    }

    void opacityFadesOnlyTheAnimation()
    {
        ReducedMotion still(true);
        CommNetworkScene scene(Variant::light);
        scene.setReducedMotion(&still);
        scene.setMouseSource([] { return QPointF(); });
        scene.setBackgroundLayer([](QPainter& p, QSizeF s) { p.fillRect(QRectF(QPointF(), s), Qt::red); }, true);
        // The true passed with the background layer declares it opaque, and the widget then
        // promises Qt to paint all of its area.
        QVERIFY(scene.testAttribute(Qt::WA_OpaquePaintEvent));
        // At opacity 0 the background must still be there in full. If the fade were applied to the
        // whole scene, the red would go as well.
        scene.setOpacity(0);
        const QImage hidden = renderFrame(scene, {320, 200}, 6);
        QCOMPARE(hidden.pixelColor(0, 0), QColor(Qt::red));
        for (int y = 0; y < hidden.height(); y += 7)
            for (int x = 0; x < hidden.width(); x += 7)
                QCOMPARE(hidden.pixel(x, y), QColor(Qt::red).rgba());

        // At 0.6 the network shows, and the overlay lies over all of it.
        scene.setOpacity(0.6);
        scene.setOverlayLayer([](QPainter& p, QSizeF s) { p.fillRect(QRectF(QPointF(), s), Qt::blue); });
        const QImage covered = renderFrame(scene, {320, 200}, 6);
        for (int y = 0; y < covered.height(); y += 7)
            for (int x = 0; x < covered.width(); x += 7)
                QCOMPARE(covered.pixel(x, y), QColor(Qt::blue).rgba());
        // An empty function takes the overlay away again. What remains differs from the first
        // image only by the network at 0.6, so a difference proves that it was drawn.
        scene.setOverlayLayer({});
        QVERIFY(renderFrame(scene, {320, 200}, 6) != hidden);
    }

    void roundedCorners()
    {
        ReducedMotion still(true);
        CoreScene scene(Style::tech);
        scene.setReducedMotion(&still);
        const QColor background = CoreScene::background(Style::tech);
        scene.setBackgroundLayer([background](QPainter& p, QSizeF s) { p.fillRect(QRectF(QPointF(), s), background); },
                                 true);
        QVERIFY(scene.testAttribute(Qt::WA_OpaquePaintEvent));
        scene.resize(400, 300);
        scene.setCornerRadius(24);
        // Opaque within its corners, which it leaves out.
        QVERIFY(scene.isOpaqueInside());
        // The mask is what the scene declares as its opaque inside, in widget coordinates. The
        // middle of the top edge belongs to it, the corner pixels do not: the rounding takes
        // nothing from the straight edges.
        QVERIFY(!scene.mask().contains(QPoint(0, 0)) && !scene.mask().contains(QPoint(399, 299)));
        QVERIFY(scene.mask().contains(QPoint(200, 150)) && scene.mask().contains(QPoint(200, 0)));
        const QImage image = renderFrame(scene, {400, 300}, 6);
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(image.pixelColor(399, 299).alpha(), 0);
        QCOMPARE(image.pixelColor(3, 150), background);
        QCOMPARE(image.pixelColor(200, 1), background);
        // A radius of 0 has to undo the rounding completely: an empty mask means that the widget
        // is not masked, and the corner pixel is painted again.
        scene.setCornerRadius(0);
        QVERIFY(!scene.isOpaqueInside());
        QVERIFY(scene.mask().isEmpty());
        QCOMPARE(renderFrame(scene, {400, 300}, 6).pixelColor(0, 0), background);
    }

    // A rounded scene on an opaque background paints its inside opaquely
    // and its corners apart, over what lies beneath: the window shows what
    // the whole scene laid over it shows, and a frame repaints nothing under
    // the scene but its corners.
    void roundedSceneRepaintsOnlyItsCornersBeneath_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("radius");
        QTest::addColumn<bool>("apart");
        QTest::newRow("hero") << QSize(400, 300) << 24.0 << true;
        QTest::newRow("fractional radius") << QSize(301, 207) << 16.5 << true;
        // Two corners of 24 need 48 points, more than either side offers. The corners then cannot
        // be painted apart, and the scene repaints what lies beneath all of it.
        QTest::newRow("smaller than two corners") << QSize(40, 30) << 24.0 << false;
    }

    // Shows two windows that differ only in whether the scene's background is declared opaque, and
    // compares them pixel by pixel on the screen. Afterwards the first one moves, and the widget
    // beneath records which regions it was asked to paint again.
    void roundedSceneRepaintsOnlyItsCornersBeneath()
    {
        QFETCH(QSize, size);
        QFETCH(double, radius);
        QFETCH(bool, apart);
        const QColor background = CoreScene::background(Style::whatsapp);
        // Beneath: a picture of a gradient (copied, so the same pixels
        // however it is clipped), which shows whether the corners blend on it.
        struct Beneath : QWidget
        {
            QRegion painted;
            QImage picture;
            void paintEvent(QPaintEvent* event) override
            {
                // Adds up the regions over several paint events until the test clears them, so a
                // large repaint cannot hide behind a small one that follows.
                painted += event->region();
                if (picture.size() != size()) {
                    picture = QImage(size(), QImage::Format_RGB32);
                    QLinearGradient gradient(0, 0, width(), height());
                    gradient.setColorAt(0, Qt::white);
                    gradient.setColorAt(1, QColor(0x3B82F6));
                    QPainter(&picture).fillRect(rect(), gradient);
                }
                QPainter(this).drawImage(0, 0, picture);
            }
        };
        // The same scene the old way: its background said not to be opaque,
        // so all of it is laid over what lies beneath.
        auto showScene = [&](Beneath& window, bool opaqueBackground, ReducedMotion* motion) {
            window.resize(size + QSize(40, 40));
            WindowExposure::setFor(&window, new FixedExposure(true));
            auto* scene = new CoreScene(Style::whatsapp, &window);
            scene->setReducedMotion(motion);
            if (opaqueBackground)
                scene->setBackgroundColor(background);
            else
                scene->setBackgroundLayer([background](QPainter& p, QSizeF s) { p.fillRect(QRectF(QPointF(), s), background); },
                                          false);
            scene->setCornerRadius(radius);
            // A margin of 20 points on each side leaves the window's own picture visible around
            // the scene. The label lies over the scene, so a child above it belongs to the
            // comparison.
            scene->setGeometry(QRect(QPoint(20, 20), size));
            auto* label = new QLabel(QStringLiteral("over"), &window);
            label->move(24, 24 + size.height() / 2);
            window.show();
            return scene;
        };
        auto shown = [](Beneath& window, CoreScene* scene) {
            // Each window has painted a number of frames of its own by now. Equal angles are
            // needed for equal pictures, as the still time alone does not settle the rotation.
            resetEasing(*scene);
            window.repaint();
            return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        };

        ReducedMotion still(true);
        Beneath window, reference;
        CoreScene* scene = showScene(window, true, &still);
        CoreScene* old = showScene(reference, false, &still);
        QVERIFY(QTest::qWaitForWindowExposed(&window, PellixTest::patienceMs));
        QVERIFY(QTest::qWaitForWindowExposed(&reference, PellixTest::patienceMs));
        QCOMPARE(scene->isOpaqueInside(), apart);
        QVERIFY(!old->isOpaqueInside());
        const QImage now = shown(window, scene), before = shown(reference, old);
        QCOMPARE(now.size(), before.size());
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                QVERIFY2(now.pixel(x, y) == before.pixel(x, y), qPrintable(QStringLiteral("%1, %2: %3 %4").arg(x).arg(y).arg(now.pixel(x, y), 0, 16).arg(before.pixel(x, y), 0, 16)));

        // Moving: each frame repaints beneath the scene only its corners.
        ReducedMotion moving(false);
        scene->setReducedMotion(&moving);
        QTRY_VERIFY(scene->isDrawingFrames());
        // Cleared before waiting, so that only repaints caused by moving frames are counted. The
        // change of rotX shows that a new frame has been drawn, the filled region that something
        // beneath was repainted.
        window.painted = QRegion();
        const double rotation = scene->model().rotX;
        QTRY_VERIFY(scene->model().rotX != rotation);
        QTRY_VERIFY(!window.painted.isEmpty());
        QVERIFY(scene->isDrawingFrames());
        const QRegion underScene = window.painted & scene->geometry();
        // The corner square, with a point of room for the antialiased edge: a radius of 24 gives
        // 25, and 16.5 gives ceil(17.5) = 18.
        const int side = int(std::ceil(radius + 1));
        if (apart) {
            QVERIFY(!underScene.isEmpty());
            // For the 400 × 300 scene a part may be at most 26 points wide and high, and its
            // middle must be at least 174 across and 124 down from the scene's middle. A strip
            // along an edge would fail by its length.
            for (const QRect& part : underScene) {
                const QPoint centre = scene->geometry().center();
                // Within a corner square, no deeper than the corner reaches.
                QVERIFY2(std::abs(part.center().x() - centre.x()) >= size.width() / 2 - side - 1 &&
                             std::abs(part.center().y() - centre.y()) >= size.height() / 2 - side - 1 &&
                             part.width() <= side + 1 && part.height() <= side + 1,
                         qPrintable(QStringLiteral("%1,%2 %3x%4").arg(part.x()).arg(part.y()).arg(part.width()).arg(part.height())));
            }
        } else {
            QCOMPARE(underScene, QRegion(scene->geometry()));
        }
    }

    // The window's backdrop under a page with an opaque scene on it (the
    // coming-soon hero): its repaints leave out what the hero paints over,
    // and the window shows the same pixels.
    void sceneBeneathAnOpaqueSceneLeavesItsPartOut()
    {
        ReducedMotion still(true);
        QWidget window;
        window.resize(400, 300);
        WindowExposure::setFor(&window, new FixedExposure(true));
        auto* backdrop = new CommNetworkScene(Variant::light, 30, &window);
        backdrop->setReducedMotion(&still);
        backdrop->setMouseSource([] { return QPointF(); });
        composeWindowBackdrop(*backdrop);
        backdrop->setGeometry(window.rect());
        auto* page = new QWidget(&window);
        page->setGeometry(window.rect());
        auto* hero = new CoreScene(Style::tech, page);
        hero->setReducedMotion(&still);
        hero->setBackgroundColor(CoreScene::background(Style::tech));
        hero->setCornerRadius(24);
        hero->setGeometry(50, 40, 300, 220);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, PellixTest::patienceMs));

        // The hero's mask is in its own coordinates and is moved to those of the window. The
        // backdrop fills the window from its origin, so they are the backdrop's coordinates too.
        const QRegion heroInside = hero->mask().translated(hero->mapTo(&window, QPoint()));
        QCOMPARE(backdrop->coveredByScenesAbove(), heroInside);
        QVERIFY(hero->coveredByScenesAbove().isEmpty());

        auto shown = [&] {
            resetEasing(*backdrop);
            resetEasing(*hero);
            window.repaint();
            return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QImage now = shown();
        // Two repaints must already agree with each other, or the comparison with the other way of
        // drawing below would prove nothing.
        QVERIFY(now == shown());
        // The old way: the hero said not to be opaque, laid whole over the backdrop.
        const QColor background = CoreScene::background(Style::tech);
        hero->setBackgroundLayer([background](QPainter& p, QSizeF s) { p.fillRect(QRectF(QPointF(), s), background); }, false);
        QVERIFY(backdrop->coveredByScenesAbove().isEmpty());
        const QImage before = shown();
        QCOMPARE(now.size(), before.size());
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                QVERIFY2(now.pixel(x, y) == before.pixel(x, y), qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
        // Opaque again, so that the empty regions below come from the stacking and the hiding and
        // not from the background.
        hero->setBackgroundColor(background);

        // Stacked under the backdrop, or hidden, it covers nothing (and
        // under it, it is covered).
        page->stackUnder(backdrop);
        QVERIFY(backdrop->coveredByScenesAbove().isEmpty());
        // The region is in the hero's own coordinates. The backdrop is not rounded, so the hero
        // counts as covered with its corners.
        QCOMPARE(hero->coveredByScenesAbove(), QRegion(QRect(QPoint(), hero->size())));
        backdrop->stackUnder(page);
        hero->hide();
        QVERIFY(backdrop->coveredByScenesAbove().isEmpty());
    }

    // What the network says it painted holds every pixel it painted: a
    // frame drawn in place redraws that much of the last one.
    void networkInkHoldsEveryPaintedPixel_data()
    {
        QTest::addColumn<Variant>("variant");
        QTest::addColumn<QSize>("size");
        QTest::newRow("sign-in panel") << Variant::dark << QSize(380, 1000);
        QTest::newRow("small dark") << Variant::dark << QSize(300, 200);
        QTest::newRow("dark 380x700") << Variant::dark << QSize(380, 700);
        QTest::newRow("sidebar") << Variant::sidebar << QSize(288, 1000);
        QTest::newRow("window") << Variant::light << QSize(1200, 700);
    }

    // Paints 80 frames spread over more than two minutes of scene time and checks each pixel
    // against the area that paint returned. A pixel outside that area would be left standing when
    // the next frame redraws only what it is told.
    void networkInkHoldsEveryPaintedPixel()
    {
        QFETCH(Variant, variant);
        QFETCH(QSize, size);
        CommNetworkModel& model = CommNetworkModel::shared(variant);
        CommNetworkRenderer renderer;
        int smaller = 0;
        for (int k = 0; k < 80; ++k) {
            const double t = 3.1 + 1.7 * k;
            QImage image = blankImage(size);
            QPainter painter(&image);
            // The pointer goes round -0.3, 0 and 0.3 across, and the shared model keeps its tilt
            // from one frame to the next, so the network is seen from slightly different angles.
            const QRectF ink = renderer.paint(painter, size, t, model, QPointF(0.3 * (k % 3 - 1), 0.5));
            painter.end();
            // The area is fractional: it is widened to whole pixels and then by one more on each
            // side, to allow for the antialiased rim.
            const QRect holds = ink.toAlignedRect().adjusted(-1, -1, 1, 1);
            if (!holds.contains(image.rect()))
                ++smaller;
            for (int y = 0; y < image.height(); ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = 0; x < image.width(); ++x) {
                    if (line[x] != 0 && !holds.contains(x, y)) {
                        image.save(QStringLiteral("/tmp/me/ink-fail.png"));
                        qDebug() << ink << holds;
                        QFAIL(qPrintable(QStringLiteral("t %1: %2, %3 outside").arg(t).arg(x).arg(y)));
                    }
                }
            }
        }
        // An area that always spans the whole canvas would pass the pixel check without being of
        // use. In the dark variant at least one frame must report less.
        if (variant == Variant::dark)
            QVERIFY(smaller > 0);
    }

    // A scene drawn straight on its background draws each frame in place,
    // over the part the last one drew: frame after frame, what a whole frame
    // shows. Two scenes' frames may differ by one level where Qt's vector
    // code starts at another place in an image of another alignment; in one
    // scene, drawing in place and whole give the same pixels.
    void framesDrawnInPlaceMatchWholeFrames()
    {
        auto make = [] {
            auto scene = std::make_unique<CommNetworkScene>(Variant::dark);
            scene->setMouseSource([] { return QPointF(-0.4, 0.6); });
            scene->setBackgroundLayer(&AuthBackdrop::paintBackground, true);
            scene->resize(380, 700);
            return scene;
        };
        // The sink is thrown away; the result is read from the scene's frame(), which paintFrame
        // fills on the way.
        auto paintWhole = [](AnimatedScene& scene, double t) {
            QImage sink = blankImage(scene.size());
            QPainter painter(&sink);
            scene.paintFrame(painter, scene.size(), t);
        };
        auto inPlace = make(), whole = make();
        CommNetworkModel& model = inPlace->model();
        model.tiltX = model.tiltZ = 0;
        // advanceFrame needs a frame of the scene's size to build on, so the first one is painted
        // whole.
        paintWhole(*inPlace, 4.0);
        int partial = 0;
        double t = 4.0, lastTiltX = 0, lastTiltZ = 0;
        for (int k = 1; k <= 45; ++k) {
            // Steps vary with k: for k = 7 only 1/15 s passes, for k = 6 it is almost 5.5 s. So
            // both small movements and large jumps have to clear the previous frame properly.
            t += 1 / 15.0 + (k % 7) * 0.9;
            // Noted before the frame is drawn, because drawing eases the model. The other scene
            // gets these values back and takes the same step, after which the model stands where
            // one frame would have left it.
            const double tiltX = model.tiltX, tiltZ = model.tiltZ;
            lastTiltX = tiltX;
            lastTiltZ = tiltZ;
            const std::optional<QRect> changed = inPlace->advanceFrame(t);
            QVERIFY(changed);
            QVERIFY(QRect(QPoint(), inPlace->size()).contains(*changed) || changed->isEmpty());
            if (changed->height() < inPlace->height())
                ++partial;
            model.tiltX = tiltX;
            model.tiltZ = tiltZ;
            paintWhole(*whole, t);
            const QImage& a = inPlace->frame();
            const QImage& b = whole->frame();
            for (int y = 0; y < a.height(); ++y) {
                for (int x = 0; x < a.width(); ++x) {
                    const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                    if (std::abs(qRed(p) - qRed(q)) > 1 || std::abs(qGreen(p) - qGreen(q)) > 1 ||
                        std::abs(qBlue(p) - qBlue(q)) > 1)
                        QFAIL(qPrintable(QStringLiteral("frame %1: %2, %3").arg(k).arg(x).arg(y)));
                }
            }
        }
        // Without a frame that changed less than the full height, the whole comparison would have
        // run on full redraws.
        QVERIFY(partial > 0);
        // The last frame again, whole, in the same scene: the same pixels.
        const QImage drawnInPlace = inPlace->frame().copy();
        model.tiltX = lastTiltX;
        model.tiltZ = lastTiltZ;
        paintWhole(*inPlace, t);
        QVERIFY(inPlace->frame() == drawnInPlace);
    }

    // A frame drawn in place is shown by the repaint it asks for, not drawn
    // once more, even when all of it changed.
    void frameDrawnInPlaceIsShownNotDrawnAgain()
    {
        ReducedMotion motion(false);
        QWidget window;
        window.resize(200, 150);
        WindowExposure::setFor(&window, new FixedExposure(true));
        auto* scene = new CountingScene(&window);
        scene->setReducedMotion(&motion);
        scene->setBackgroundColor(Qt::black);
        scene->setGeometry(window.rect());
        PaintLog log(scene);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, PellixTest::patienceMs));
        QTRY_VERIFY(log.regions.size() >= 8);
        // With 8 repaints at most 9 frames may have been drawn. If each repaint drew its frame a
        // second time, the count would be near 16.
        const int paints = int(log.regions.size()), drawn = scene->drawn;
        // One frame per repaint, give or take the one under way.
        QVERIFY2(drawn <= paints + 1, qPrintable(QStringLiteral("%1 frames for %2 repaints").arg(drawn).arg(paints)));
    }

    // Faded, overlaid, rounded, of unknown drawing, or with no frame of its
    // size yet: painted whole.
    void sceneThatCannotDrawInPlace_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("faded") << QStringLiteral("faded");
        QTest::newRow("overlay") << QStringLiteral("overlay");
        QTest::newRow("rounded") << QStringLiteral("rounded");
        QTest::newRow("see-through background") << QStringLiteral("see-through");
        QTest::newRow("core") << QStringLiteral("core");
        QTest::newRow("resized") << QStringLiteral("resized");
        QTest::newRow("new background") << QStringLiteral("background");
    }

    // In each of these cases advanceFrame has to decline with an empty result, which tells the
    // caller to paint the whole scene. Drawing in place regardless would blend new pixels onto old
    // ones or build on a frame that no longer fits.
    void sceneThatCannotDrawInPlace()
    {
        QFETCH(QString, kind);
        std::unique_ptr<AnimatedScene> scene;
        if (kind == QLatin1String("core"))
            scene = std::make_unique<CoreScene>(Style::tech);
        else
            scene = std::make_unique<CommNetworkScene>(Variant::dark);
        scene->setBackgroundColor(Qt::black);
        if (kind == QLatin1String("faded"))
            scene->setOpacity(0.5);
        else if (kind == QLatin1String("overlay"))
            scene->setOverlayLayer([](QPainter& p, QSizeF) { p.fillRect(0, 0, 4, 4, Qt::red); });
        else if (kind == QLatin1String("rounded"))
            scene->setCornerRadius(8);
        else if (kind == QLatin1String("see-through"))
            scene->setBackgroundColor(QColor(0, 0, 0, 128));
        scene->resize(300, 200);
        QImage sink = blankImage(scene->size());
        {
            QPainter painter(&sink);
            // Leaves a kept frame behind wherever the scene keeps one, so that the lack of a first
            // frame is not the reason for declining. The resize and the new background come after
            // it, because they are meant to make this frame out of date.
            scene->paintFrame(painter, scene->size(), 4.0);
        }
        if (kind == QLatin1String("resized"))
            scene->resize(310, 200);
        else if (kind == QLatin1String("background"))
            scene->setBackgroundColor(Qt::darkBlue);
        QVERIFY(!scene->advanceFrame(4.1));
    }

    // Moving, the scene shows again only what changed from frame to frame.
    void movingSceneRepaintsWhatChanged()
    {
        ReducedMotion motion(false);
        QWidget window;
        window.resize(380, 900);
        WindowExposure::setFor(&window, new FixedExposure(true));
        CommNetworkScene scene(Variant::dark, 30, &window);
        scene.setReducedMotion(&motion);
        scene.setBackgroundLayer(&AuthBackdrop::paintBackground, true);
        scene.setGeometry(window.rect());
        // Attached before the window is shown and declared after the scene, so it is also taken
        // down first.
        PaintLog log(&scene);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, PellixTest::patienceMs));
        // The first paint covers the whole scene, so the test waits for one that does not. A
        // single region of less than the full height is enough, since some frames may well change
        // from top to bottom.
        QTRY_VERIFY(std::any_of(log.regions.cbegin(), log.regions.cend(), [&](const QRegion& region) {
            return !region.isEmpty() && region.boundingRect().height() < scene.height();
        }));
    }

    // Only the corners are cut, each as a rounded rectangle of the scene's
    // size would cut it, at any pixel ratio and in a scene smaller than two
    // corners.
    void cornersAreCutLikeARoundedRectangle_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("dpr");
        QTest::addColumn<double>("radius");
        QTest::newRow("1x") << QSize(400, 300) << qreal(1) << 24.0;
        QTest::newRow("2x") << QSize(400, 300) << qreal(2) << 24.0;
        QTest::newRow("1.5x, odd size") << QSize(301, 207) << qreal(1.5) << 16.5;
        QTest::newRow("smaller than two corners") << QSize(40, 30) << qreal(1) << 24.0;
    }

    // Compares alpha only, because the reference is a plain black shape. Two levels of difference
    // are allowed, for the two ways of antialiasing the edge.
    void cornersAreCutLikeARoundedRectangle()
    {
        QFETCH(QSize, size);
        QFETCH(qreal, dpr);
        QFETCH(double, radius);
        ReducedMotion still(true);
        CoreScene scene(Style::tech);
        scene.setReducedMotion(&still);
        scene.setBackgroundColor(CoreScene::background(Style::tech));
        scene.setCornerRadius(radius);
        // At 1.5 a size of 301 × 207 is 451.5 × 310.5 pixels and is rounded to whole ones. The
        // scene and the reference both go through blankImage, so they are rounded alike.
        const QImage image = renderFrame(scene, size, 6, dpr);

        QImage reference = blankImage(size, dpr);
        {
            QPainter p(&reference);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            // Qt limits the radii to half of each side, so the 40 × 30 row is cut with 20 across
            // and 15 down. The scene has to follow the same rule to match.
            p.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), radius, radius);
        }
        QCOMPARE(image.size(), reference.size());
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QVERIFY2(std::abs(qAlpha(image.pixel(x, y)) - qAlpha(reference.pixel(x, y))) <= 2,
                         qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
    }

    void hiddenFromAccessibility()
    {
        ReducedMotion still(true);
        CommNetworkScene scene(Variant::sidebar);
        scene.setReducedMotion(&still);
        QCOMPARE(scene.objectName(), QStringLiteral("commNetworkScene"));
        // The scene is decoration only: mouse events pass through it to whatever lies behind.
        QVERIFY(scene.testAttribute(Qt::WA_TransparentForMouseEvents));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&scene);
        QVERIFY(iface);
        QVERIFY(iface->state().invisible);
    }

    // Uses the backdrop as a page would, with a layout and a card of its own, and checks that the
    // scene fills it from behind without getting into the layout.
    void authBackdropHostsContent()
    {
        ReducedMotion still(true);
        AuthBackdrop backdrop;
        backdrop.scene()->setReducedMotion(&still);
        auto* layout = new QVBoxLayout(&backdrop);
        auto* card = new QLabel(QStringLiteral("card"));
        card->setObjectName(QStringLiteral("card"));
        card->setAutoFillBackground(true);
        // The layout is already set on the backdrop, so this also makes the card its child, and
        // the backdrop deletes it.
        layout->addWidget(card, 0, Qt::AlignCenter);
        backdrop.resize(900, 600);
        backdrop.show();
        QVERIFY(QTest::qWaitForWindowExposed(&backdrop, PellixTest::patienceMs));

        QCOMPARE(backdrop.scene()->geometry(), backdrop.rect());
        QCOMPARE(backdrop.scene()->variant(), Variant::dark);
        // At most 30 frames a second, the cap of every backdrop.
        QCOMPARE(backdrop.scene()->maxFps(), AuthBackdrop::sceneFps);
        QVERIFY(AuthBackdrop::sceneFps <= 30);
        QCOMPARE(backdrop.childAt(backdrop.rect().center()), card);
        QVERIFY(backdrop.scene()->testAttribute(Qt::WA_OpaquePaintEvent));

        // Dark everywhere, the red glow at the leading edge.
        const QImage image = backdrop.grab().toImage();
        const QColor corner = image.pixelColor(image.width() - 2, 2);
        QVERIFY(corner.lightnessF() < 0.2f);
        // pixelColor counts device pixels, so the point (64, 260) is multiplied by the ratio. It
        // lies near the left edge, a little above the middle of the 600 points of height, where
        // red must outweigh blue.
        const QColor glow = image.pixelColor(int(64 * image.devicePixelRatio()),
                                             int((300 - 40) * image.devicePixelRatio()));
        QVERIFY2(glow.red() > glow.blue(), qPrintable(glow.name()));
    }
};

QTEST_MAIN(TestBackdropScenes)
#include "tst_backdropscenes.moc"
