/*
 * Checks a backdrop of linked nodes from its number generator and rotation up to the finished
 * model and the tower and satellite drawn over it. The generator gives the same draws for the same
 * seed, so the models can be compared with fixed numbers, and a look with fewer nodes equals the
 * start of a look with more. The landmark tests turn model points, project them through the
 * camera, and compare the result or the painted pixels with the areas the landmarks must keep to.
 * shared() hands out one changeable model per look; the tests that need no sharing build their
 * own.
 */
#include "ui/scenes/CommNetworkModel.h"
#include "ui/scenes/CommNetworkRenderer.h"
#include "ui/scenes/Mulberry32.h"
#include "ui/scenes/NetworkLandmarks.h"
#include "ui/scenes/Vec3.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <numbers>

using Variant = CommNetworkVariant;
using Edge = CommNetworkModel::Edge;

// Needed so that looks and lists of draws can be stored in the QVariants behind the data columns.
Q_DECLARE_METATYPE(Variant)
Q_DECLARE_METATYPE(QList<double>)

namespace {

// The limit itself counts as near, and a NaN on either side fails.
bool near(double a, double b, double tolerance)
{
    return std::abs(a - b) <= tolerance;
}

// The links among nodes below the count, in order.
std::vector<Edge> linksBelow(const std::vector<Edge>& edges, int count)
{
    std::vector<Edge> out;
    // Testing the second index is enough, since a link's first index is the smaller one; counts()
    // checks that. Copying keeps the order, so the result can be compared with another model's
    // list directly.
    std::copy_if(edges.begin(), edges.end(), std::back_inserter(out),
                 [count](const Edge& e) { return e.second < count; });
    return out;
}

} // namespace

class TestBackdropNetworkModel : public QObject
{
    Q_OBJECT

private slots:
    void generatorSequence_data()
    {
        QTest::addColumn<uint>("seed");
        QTest::addColumn<QList<double>>("draws");
        QTest::newRow("seed 46") << 46u
                                 << QList<double>{0.0600740369, 0.9152473542, 0.4421768168, 0.7943283978};
        QTest::newRow("seed 7") << 7u << QList<double>{0.0117047532, 0.0619582576, 0.9769076328};
    }

    void generatorSequence()
    {
        QFETCH(uint, seed);
        QFETCH(QList<double>, draws);
        Mulberry32 rng(seed);
        for (double expected : draws) {
            const double u = rng.next();
            // The expected draws are written to ten decimals, so they may be off by half a unit in
            // the last one, which is the tolerance. A failure prints as many digits.
            QVERIFY2(near(u, expected, 5e-11), qPrintable(QString::number(u, 'f', 10)));
        }
    }

    void generatorWrapsAndStaysBelowOne()
    {
        // The state wraps modulo 2^32; every draw is in [0, 1).
        Mulberry32 rng(0xFFFFFFFFu);
        // The start is the largest 32-bit value, so adding to the state overflows early on. A draw
        // of exactly 1 must not occur: scaled to the size of a list it would point past the last
        // element.
        for (int i = 0; i < 10000; ++i) {
            const double u = rng.next();
            QVERIFY(u >= 0 && u < 1);
        }
        // Two fresh generators agree, so a draw depends on the seed alone and not on state kept
        // outside the object.
        QCOMPARE(Mulberry32(0xFFFFFFFFu).next(), Mulberry32(0xFFFFFFFFu).next());
    }

    void rotationOrder()
    {
        // A quarter turn maps axes onto axes, which makes the expected results plain zeros and
        // ones. The angles are passed in the order x, y, z.
        const double q = std::numbers::pi / 2;
        // Each axis alone, with y up and the camera on +z.
        const Vec3 a = rotate3D({1, 0, 0}, 0, 0, q);
        QVERIFY(near(a.x, 0, 1e-12) && near(a.y, 1, 1e-12) && near(a.z, 0, 1e-12));
        const Vec3 b = rotate3D({1, 0, 0}, 0, q, 0);
        QVERIFY(near(b.x, 0, 1e-12) && near(b.y, 0, 1e-12) && near(b.z, -1, 1e-12));
        const Vec3 c = rotate3D({0, 1, 0}, q, 0, 0);
        QVERIFY(near(c.x, 0, 1e-12) && near(c.y, 0, 1e-12) && near(c.z, 1, 1e-12));
        // Order matters: z, then y, then x.
        const Vec3 d = rotate3D({1, 0, 0}, q, q, q);
        // The turn about z takes (1, 0, 0) to (0, 1, 0), the one about y leaves that alone, and
        // the one about x takes it to (0, 0, 1). In the opposite order the result would be (0, 0,
        // -1), so the sign gives a wrong order away.
        QVERIFY(near(d.x, 0, 1e-12) && near(d.y, 0, 1e-12) && near(d.z, 1, 1e-12));
        // The object form has to agree with the free function. Uneven angles and a vector off the
        // axes make a swapped sign or axis show up.
        const Rotation3D r(0.3, -1.1, 2.2);
        const Vec3 e = r({0.5, -2, 3}), f = rotate3D({0.5, -2, 3}, 0.3, -1.1, 2.2);
        QVERIFY(near(e.x, f.x, 1e-12) && near(e.y, f.y, 1e-12) && near(e.z, f.z, 1e-12));
    }

    void config_data()
    {
        QTest::addColumn<Variant>("variant");
        QTest::addColumn<int>("nodeCount");
        QTest::addColumn<double>("spreadY");
        QTest::addColumn<QColor>("lineColor");
        QTest::addColumn<QColor>("messageColor");
        QTest::addColumn<double>("towerY");
        QTest::addColumn<double>("satelliteX");
        QTest::addColumn<double>("landmarkScale");
        QTest::newRow("dark") << Variant::dark << 46 << 0.6 << QColor(0xF8A24A) << QColor(Qt::white)
                              << -2.6 << 2.4 << 0.85;
        QTest::newRow("sidebar") << Variant::sidebar << 34 << 1.55 << QColor(0xFBBF77)
                                 << QColor(Qt::white) << -4.7 << 0.95 << 0.7;
        QTest::newRow("light") << Variant::light << 50 << 0.65 << QColor(0xF59E4A) << QColor(0x6366F1)
                               << -2.6 << 6.2 << 0.9;
    }

    void config()
    {
        QFETCH(Variant, variant);
        // The settings are read without building a model, so a failure here points at the settings
        // themselves and not at the draws made from them.
        const auto cfg = CommNetworkModel::Config::forVariant(variant);
        QTEST(cfg.nodeCount, "nodeCount");
        QTEST(cfg.spread.y, "spreadY");
        QTEST(cfg.lineColor, "lineColor");
        QTEST(cfg.messageColor, "messageColor");
        QTEST(cfg.tower.y, "towerY");
        QTEST(cfg.satellite.x, "satelliteX");
        QTEST(cfg.landmarkScale, "landmarkScale");
    }

    void counts_data()
    {
        QTest::addColumn<Variant>("variant");
        QTest::addColumn<int>("nodes");
        QTest::addColumn<int>("links");
        QTest::addColumn<int>("messages");
        QTest::newRow("dark") << Variant::dark << 46 << 120 << 10;
        QTest::newRow("sidebar") << Variant::sidebar << 34 << 57 << 7;
        QTest::newRow("light") << Variant::light << 50 << 141 << 10;
    }

    void counts()
    {
        QFETCH(Variant, variant);
        const CommNetworkModel model(variant);
        QTEST(int(model.nodes().size()), "nodes");
        QTEST(int(model.edges().size()), "links");
        QTEST(int(model.messages().size()), "messages");
        QCOMPARE(model.badges().size(), 2u);
        QVERIFY(model.badges()[0].isEmail);
        QVERIFY(!model.badges()[1].isEmail);
        QCOMPARE(model.badges()[0].speed, 0.09);
        QCOMPARE(model.badges()[1].speed, 0.075);
        // Holds for the three looks alike: nodes 0 and 9 exist in the smallest one, and the looks
        // agree on the links among the nodes they have in common.
        QCOMPARE(model.edges().front(), Edge(0, 9));
        QCOMPARE(model.tiltX, 0.0);
        QCOMPARE(model.tiltZ, 0.0);

        // Invariants: ordered links, pulses and badges on links, phases in [0, 1).
        for (const Edge& e : model.edges())
            QVERIFY(e.first < e.second);
        // Pairs sort by first index, then by second. The fixed order is what allows whole link
        // lists to be compared between looks.
        QVERIFY(std::is_sorted(model.edges().begin(), model.edges().end()));
        // A plain search is enough for lists of at most 141 links.
        auto isLink = [&](const Edge& e) {
            return std::find(model.edges().begin(), model.edges().end(), e) != model.edges().end();
        };
        for (const auto& m : model.messages()) {
            QVERIFY(isLink(m.edge));
            // t0 is a phase, a share of the way along the link, so 1 is left out: it would be the
            // same as the start of the next run.
            QVERIFY(m.t0 >= 0 && m.t0 < 1);
            QVERIFY(m.speed >= 0.12 && m.speed < 0.34);
        }
        for (const auto& b : model.badges()) {
            QVERIFY(isLink(b.edge));
            QVERIFY(b.t0 >= 0 && b.t0 < 1);
        }
    }

    void firstNodeAndPulses()
    {
        const CommNetworkModel dark(Variant::dark);
        const auto& node = dark.nodes().front();
        QVERIFY(near(node.pos.x, 2.5248, 1e-4));
        QVERIFY(near(node.pos.y, 0.6006, 1e-4));
        QVERIFY(near(node.pos.z, 0.9296, 1e-4));
        // Colour blend 0.7943 from warm yellow to orange-red.
        const double u = 0.7943283978;
        // The blend factor is the fourth draw listed for seed 46 in generatorSequence_data(), so
        // the colour depends on how many numbers are drawn before it. Red comes to 1.0 - 0.027 ×
        // 0.7943 = 0.9786, green to 0.4416 and blue to 0.2551.
        QVERIFY(near(node.color.redF(), 1.0 + (0.973 - 1.0) * u, 1e-4));
        QVERIFY(near(node.color.greenF(), 0.784 + (0.353 - 0.784) * u, 1e-4));
        QVERIFY(near(node.color.blueF(), 0.271 + (0.251 - 0.271) * u, 1e-4));
        QCOMPARE(node.color.alphaF(), 1.0f);

        const auto& message = dark.messages().front();
        // Node 44 does not exist in the sidebar look with its 34 nodes, so these expectations hold
        // for the dark look and not for all.
        QCOMPARE(message.edge, Edge(6, 44));
        QVERIFY(near(message.t0, 0.1966, 1e-4));
        QVERIFY(near(message.speed, 0.1805, 1e-4));
        QCOMPARE(dark.badges()[0].edge, Edge(33, 39));
        QVERIFY(near(dark.badges()[0].t0, 0.9728, 1e-4));
        QCOMPARE(dark.badges()[1].edge, Edge(13, 18));
        QVERIFY(near(dark.badges()[1].t0, 0.0607, 1e-4));
    }

    void looksShareNodesAndLinks()
    {
        const CommNetworkModel dark(Variant::dark), sidebar(Variant::sidebar), light(Variant::light);
        // The same draws for common node indices: unit-sphere positions agree
        // once each look's stretch is divided out.
        for (std::size_t i = 0; i < sidebar.nodes().size(); ++i) {
            // The loop ends with the smallest look, so the index is valid in both lists. The
            // divisors are the stretches along x and y: 1.0 and 0.6 for dark, 0.42 and 1.55 for
            // sidebar.
            const Vec3 a = dark.nodes()[i].pos, b = sidebar.nodes()[i].pos;
            QVERIFY(near(a.x / 1.0, b.x / 0.42, 1e-9));
            QVERIFY(near(a.y / 0.6, b.y / 1.55, 1e-9));
            QCOMPARE(dark.nodes()[i].color, sidebar.nodes()[i].color);
        }
        // This can hold only if a link does not depend on the look's stretch, which differs widely
        // here. The 57 links of the sidebar are the dark look's links among its first 34 nodes.
        QCOMPARE(sidebar.edges(), linksBelow(dark.edges(), 34));
        QCOMPARE(dark.edges(), linksBelow(light.edges(), 46));
    }

    void sharedModelPerLook()
    {
        CommNetworkModel& a = CommNetworkModel::shared(Variant::light);
        CommNetworkModel& b = CommNetworkModel::shared(Variant::light);
        QCOMPARE(&a, &b);
        QVERIFY(&a != &CommNetworkModel::shared(Variant::dark));
        // Written through one reference and read through the other, which shows that callers share
        // state and not just equal values.
        a.tiltX = 0.25;
        QCOMPARE(b.tiltX, 0.25);
        // The shared model outlives this test, so the tilt is put back for whoever asks for it
        // next.
        a.tiltX = 0;
    }

    // The sidebar's menu labels run down the middle of its column: over a
    // whole turn of the camera, its satellite, tower and badges keep to the
    // lower part, under the nine sections of a full menu at the window's
    // default height (they end at two thirds of it).
    void sidebarLandmarksKeepBelowTheMenu_data()
    {
        QTest::addColumn<int>("height");
        QTest::newRow("default window") << 900;
        QTest::newRow("tall window") << 1400;
    }

    void sidebarLandmarksKeepBelowTheMenu()
    {
        QFETCH(int, height);
        const CommNetworkModel model(Variant::sidebar);
        const CommNetworkModel::Config& cfg = model.cfg();
        const QSizeF size(288, height);
        const ScenePerspective camera = CommNetworkRenderer::camera(size);
        // Screen y grows downward, so "below the menu" means a larger y: from 600 on in a window
        // 900 high, from about 933 on at 1400.
        const double menuEnd = height * 2.0 / 3.0;
        const double s = cfg.landmarkScale;
        // The last step is at t = 124.5, a yaw of 6.225 radians, just short of a whole turn at
        // 6.283.
        for (int step = 0; step < 250; ++step) {
            const double t = step * 0.5; // yaw 0.05·t: a whole turn in about 126 s
            // The tilt sways by up to 0.05 radians either way while the yaw grows steadily.
            const Rotation3D rotation(0.05 * std::sin(0.4 * t), 0.05 * t, 0);
            auto below = [&](Vec3 p, double margin, const char* what) {
                const ProjectedPoint q = camera.project(rotation(p));
                // A point that is not visible, or lies off the sides or under the bottom edge,
                // cannot cover the menu and passes. One above the top edge is not let off here.
                if (!q.visible || q.pos.x() < 0 || q.pos.x() > size.width() || q.pos.y() > height)
                    return true;
                // The margin is a size in the model; times focal over depth it becomes pixels.
                // With a focal length of 1000 and a depth of 10, a margin of 0.21 takes 21 pixels
                // off y, so the upper rim is tested and not the centre.
                if (q.pos.y() - margin * camera.focal / q.depth >= menuEnd)
                    return true;
                // QVERIFY prints just the expression, so the landmark, the moment and the height
                // are reported before it fails.
                qWarning("%s at t=%.1f: y=%.0f", what, t, q.pos.y());
                return false;
            };
            // The satellite's body and dish, the tower's beacon, the middle of
            // each badge (its disc may graze the last row's lower padding).
            QVERIFY(below(cfg.satellite, 0.3 * s, "satellite"));
            // The beacon stands above the tower's own position: with a scale of 0.7 it is 1.435
            // higher, at y = -3.265 in the model before turning.
            QVERIFY(below(cfg.tower + Vec3{0, 2.05 * s, 0}, 0.1 * s, "tower"));
            for (const auto& badge : model.badges()) {
                const Vec3 a = model.nodes()[std::size_t(badge.edge.first)].pos;
                const Vec3 b = model.nodes()[std::size_t(badge.edge.second)].pos;
                // Follows the badge along its link in twentieths, from the first node towards the
                // second. The 0.15 is added along the model's z axis before the point is turned.
                for (double p = 0; p <= 1.0; p += 0.05)
                    QVERIFY(below(a + (b - a) * p + Vec3{0, 0, 0.15}, 0.1,
                                  badge.isEmail ? "e-mail badge" : "chat badge"));
            }
        }
    }

    // bounds() holds every pixel the tower and the satellite draw.
    void landmarkBoundsHoldTheirPicture()
    {
        const CommNetworkModel model(Variant::sidebar);
        const QSize size(288, 900);
        const ScenePerspective camera = CommNetworkRenderer::camera(size);
        for (const double t : {0.0, 0.9, 7.3, 31.9, 64.2, 101.5}) {
            for (const double tilt : {-0.23, 0.1}) {
                const Rotation3D rotation(tilt, 0.05 * t, 0.08);
                const NetworkLandmarks landmarks{camera, rotation, t, model};
                QImage image(size, QImage::Format_ARGB32_Premultiplied);
                // A new QImage holds undefined pixels, so without the fill leftovers could count
                // as painted.
                image.fill(Qt::transparent);
                {
                    // The painter lives in this block, so painting has ended before the pixels are
                    // read.
                    QPainter painter(&image);
                    painter.setRenderHint(QPainter::Antialiasing);
                    landmarks.drawTower(painter);
                    landmarks.drawSatellite(painter);
                }
                // Starts as a null rectangle; uniting it with the first painted pixel gives just
                // that pixel, and later ones widen it.
                QRect painted;
                for (int y = 0; y < image.height(); ++y) {
                    // The format stores 32 bits per pixel with the alpha in the top byte, so a row
                    // can be read as QRgb. Premultiplying changes the colours but not the alpha.
                    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                    for (int x = 0; x < image.width(); ++x) {
                        // Traces of smoothing with an alpha of 8 or less out of 255 do not count
                        // as painted.
                        if (qAlpha(line[x]) > 8)
                            painted |= QRect(x, y, 1, 1);
                    }
                }
                // An empty rectangle would make the containment check meaningless, so drawing
                // nothing is a failure of its own.
                QVERIFY(!painted.isEmpty());
                // Two pixels on each side allow for line smoothing and for painted pixels being
                // counted whole.
                const QRectF bounds = landmarks.bounds().adjusted(-2, -2, 2, 2);
                QVERIFY2(bounds.contains(QRectF(painted)),
                         qPrintable(QStringLiteral("t=%1: painted %2,%3 %4x%5 outside %6,%7 %8x%9")
                                        .arg(t)
                                        .arg(painted.x()).arg(painted.y()).arg(painted.width()).arg(painted.height())
                                        .arg(bounds.x()).arg(bounds.y()).arg(bounds.width()).arg(bounds.height())));
            }
        }
    }

    // A canvas that shows only part of the landmarks (the sidebar's column,
    // with the network laid out taller) shows the same pixels as the whole
    // picture there: what is left out for lying outside never shows.
    void landmarksLeftOutsideTheCanvasNeverShow()
    {
        const CommNetworkModel model(Variant::sidebar);
        const QSize layout(288, 1300);
        // The camera follows the full layout and stays the same for both drawings. Taking it from
        // the shorter canvas would move the landmarks and make the pictures differ for another
        // reason.
        const ScenePerspective camera = CommNetworkRenderer::camera(layout);
        auto draw = [&](QSize size, double t, const Rotation3D& rotation, qreal dpr) {
            // The image is sized in device pixels while the painter works in layout units: 288 by
            // 1300 at a ratio of 2 becomes 576 by 2600.
            QImage image((QSizeF(size) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(dpr);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            const NetworkLandmarks landmarks{camera, rotation, t, model};
            landmarks.drawTower(painter);
            landmarks.drawSatellite(painter);
            return image;
        };
        for (const qreal dpr : {1.0, 2.0}) {
            for (const double t : {0.0, 1.3, 2.2, 17.5, 48.9, 88.0}) {
                const Rotation3D rotation(0.1, 0.05 * t, -0.04);
                const QRectF bounds = NetworkLandmarks{camera, rotation, t, model}.bounds();
                // The column ends across the landmarks.
                const int end = int(bounds.center().y());
                const QImage whole = draw(layout, t, rotation, dpr);
                // The shorter canvas ends at the middle of the landmarks, so some of their parts
                // lie inside, some outside and some across the edge, where leaving out too much
                // would show.
                const QImage shown = draw({layout.width(), end}, t, rotation, dpr);
                // copy() counts device pixels, as width() and height() of the shown image do. The
                // match must be exact, without a tolerance.
                QCOMPARE(shown, whole.copy(0, 0, shown.width(), shown.height()));
            }
        }
    }

    // The top of the landmarks' band holds at moments and leans between
    // those it was measured at.
    void landmarkTopHoldsBetweenItsSamples()
    {
        const CommNetworkModel model(Variant::sidebar);
        for (const double height : {900.0, 1400.0}) {
            const QSizeF size(288, height);
            // The function returns a share of the height, so it is multiplied back into pixels.
            // The next line expects it in the lower half: between 450 and 900 for a height of 900.
            const double top = CommNetworkRenderer::landmarkTopShare(model, size) * height;
            QVERIFY(top > height / 2 && top < height);
            const ScenePerspective camera = CommNetworkRenderer::camera(size);
            // A fixed seed makes the leans the same on every run, so a failure can be repeated.
            Mulberry32 rng(7);
            for (int k = 0; k < 400; ++k) {
                // The uneven step lands between round moments. The last one is t = 252.1, a yaw of
                // 12.6 radians, or about two whole turns.
                const double t = 0.37 + k * 0.631;
                // 2u - 1 maps a draw from [0, 1) to [-1, 1), so the lean stays within 0.23 about x
                // and 0.08 about z. A draw of 0.75 gives 0.5, which is 0.115 about x.
                const Rotation3D rotation(0.23 * (2 * rng.next() - 1), 0.05 * t, 0.08 * (2 * rng.next() - 1));
                const QRectF bounds = NetworkLandmarks{camera, rotation, t, model}.bounds();
                // y grows downward, so landmarks that rise above the band have a smaller top. Half
                // a pixel is allowed for the moments between samples.
                QVERIFY2(bounds.top() >= top - 0.5, qPrintable(QStringLiteral("t=%1: %2 above %3")
                                                                  .arg(t).arg(bounds.top()).arg(top)));
            }
        }
    }

    void noLinksMeansNoPulses_data()
    {
        QTest::addColumn<int>("nodeCount");
        QTest::newRow("no nodes") << 0;
        QTest::newRow("one node") << 1;
    }

    void noLinksMeansNoPulses()
    {
        QFETCH(int, nodeCount);
        auto cfg = CommNetworkModel::Config::forVariant(Variant::dark);
        cfg.nodeCount = nodeCount;
        // Built from the changed settings and not from the look, so the node count of 0 or 1 takes
        // effect.
        const CommNetworkModel model(cfg);
        QCOMPARE(int(model.nodes().size()), nodeCount);
        QVERIFY(model.edges().empty());
        // Pulses and badges run on links. With no link to pick from, the model has to leave them
        // out, even though the settings still ask for pulses.
        QVERIFY(model.messages().empty());
        QVERIFY(model.badges().empty());
    }

    void pulsesCappedByLinks()
    {
        // Fewer links than pulses asked for: one pulse per link.
        auto cfg = CommNetworkModel::Config::forVariant(Variant::dark);
        cfg.nodeCount = 10;
        cfg.messageCount = 1000;
        const CommNetworkModel model(cfg);
        // With 10 nodes, the links are those of the full look among its first 10. The link from 0
        // to 9 is one of them, so the list is not empty.
        QCOMPARE(model.edges(), linksBelow(CommNetworkModel(Variant::dark).edges(), 10));
        QVERIFY(!model.edges().empty());
        QCOMPARE(model.messages().size(), model.edges().size());
        // The cap applies to the pulses; both badges stay, although the network is small.
        QCOMPARE(model.badges().size(), 2u);
    }
};

// Runs without an application object. Drawing shapes into a QImage works that way, whereas a
// QPixmap or text would need one, so tests added here have to keep to images.
QTEST_APPLESS_MAIN(TestBackdropNetworkModel)
#include "tst_backdropnetworkmodel.moc"
