/*
 * Checks the geometry behind a backdrop: a sphere of triangles made by splitting an icosahedron,
 * with orbits and dust around it, all derived from a style. The expected values are fixed numbers,
 * so the model must come out the same on every run, down to the order of vertices and lines. The
 * sphere is tested first as a static function, then as part of the finished model, and last the
 * depth order in which the renderer sorts its markers. Nothing here needs a window or an
 * application object.
 */
#include "ui/scenes/CoreModel.h"
#include "ui/scenes/CoreRenderer.h"
#include "ui/scenes/CoreScene.h"

#include <QTest>

#include <set>

using Style = CoreStyle;
using Line = CoreModel::Line;

// Lets the style travel in a QVariant, which is how Qt Test stores the values of a data column.
Q_DECLARE_METATYPE(Style)

namespace {

// The tolerance is absolute and its limit counts as near. A NaN fails, because comparing with it
// gives false.
bool near(double a, double b, double tolerance)
{
    return std::abs(a - b) <= tolerance;
}

} // namespace

class TestBackdropCoreModel : public QObject
{
    Q_OBJECT

private slots:
    void icosphere_data()
    {
        QTest::addColumn<int>("subdivisions");
        QTest::addColumn<double>("radius");
        QTest::addColumn<int>("vertices");
        QTest::addColumn<int>("edges");
        // A pass adds a vertex in the middle of each edge and cuts each face into four. Vertices
        // become V + E and edges 2E + 3F: from 12, 30 and 20 faces come 12 + 30 = 42 and 60 + 60 =
        // 120; with 80 faces the next pass gives 42 + 120 = 162 and 240 + 240 = 480.
        QTest::newRow("none") << 0 << 0.9 << 12 << 30;
        QTest::newRow("one pass") << 1 << 1.5 << 42 << 120;
        QTest::newRow("two passes") << 2 << 1.0 << 162 << 480;
    }

    void icosphere()
    {
        QFETCH(int, subdivisions);
        QFETCH(double, radius);
        const auto sphere = CoreModel::icosphere(subdivisions, radius);
        QTEST(int(sphere.verts.size()), "vertices");
        QTEST(int(sphere.lines.size()), "edges");
        // The middle of a straight edge lies inside the sphere, so this fails if new vertices are
        // not pushed out to the radius.
        for (const Vec3& v : sphere.verts)
            QVERIFY(near(v.length(), radius, 1e-12));
        std::set<Line> unique;
        for (const auto& [a, b] : sphere.lines) {
            QVERIFY(a != b);
            // The smaller index goes first, so 3-7 and 7-3 count as the same edge. insert()
            // reports false for one already there, which catches an edge added once for each of
            // its two faces.
            QVERIFY(unique.insert({std::min(a, b), std::max(a, b)}).second);
        }
    }

    void firstEdgesAndMidpoint()
    {
        const auto sphere = CoreModel::icosphere(1, 1.5);
        // Corners keep indices 0 to 11 and midpoints follow from 12 in the order they are made.
        // The first small triangle is corner 0 with midpoints 12 and 14; the second starts at
        // corner 11.
        const std::vector<Line> first(sphere.lines.begin(), sphere.lines.begin() + 4);
        QCOMPARE(first, (std::vector<Line>{{0, 12}, {12, 14}, {14, 0}, {11, 13}}));
        // Edges keep the direction of the face where they first appear.
        QCOMPARE(sphere.lines[4], Line(13, 12));
        const Vec3 v = sphere.verts[12];
        // The three coordinates give a length of 1.5, the radius asked for: 1.4726 + 0.5625 +
        // 0.2148 is about 2.25.
        QVERIFY(near(v.x, -1.2135, 1e-4));
        QVERIFY(near(v.y, 0.75, 1e-4));
        QVERIFY(near(v.z, 0.4635, 1e-4));
    }

    void midpointCache()
    {
        std::vector<Vec3> verts{{2, 0, 0}, {0, 2, 0}};
        std::map<Line, int> cache;
        // Halfway between the two points is (1, 1, 0), of length √2. Scaled to radius 2 it becomes
        // (√2, √2, 0) and is appended as index 2.
        const int m = CoreModel::midpoint(0, 1, verts, cache, 2);
        QCOMPARE(m, 2);
        // The reversed pair has to find the cached vertex. Neighbouring faces run along their
        // common edge in opposite directions, and without this the edge would get two midpoints.
        QCOMPARE(CoreModel::midpoint(1, 0, verts, cache, 2), 2);
        QCOMPARE(verts.size(), 3u);
        QVERIFY(near(verts[2].x, std::sqrt(2.0), 1e-12));
        QVERIFY(near(verts[2].y, std::sqrt(2.0), 1e-12));
    }

    void styles_data()
    {
        QTest::addColumn<Style>("style");
        QTest::addColumn<int>("orbits");
        QTest::addColumn<int>("dust");
        QTest::addColumn<int>("innerVerts");
        QTest::addColumn<int>("innerLines");
        QTest::addColumn<double>("firstRadius");
        QTest::addColumn<double>("firstSpeed");
        QTest::addColumn<QColor>("firstColor");
        QTest::addColumn<double>("thirdRadius");
        QTest::addColumn<QColor>("thirdColor");
        QTest::addColumn<double>("outerRadius");
        QTest::addColumn<double>("dustX");
        QTest::addColumn<double>("dustY");
        QTest::addColumn<double>("dustZ");
        QTest::newRow("whatsapp") << Style::whatsapp << 6 << 100 << 0 << 0 << 2.5 << 0.1223
                                  << QColor(0x25D366) << 3.3 << QColor(0x34B7F1) << 1.5 << 4.607
                                  << -0.6425 << -4.7211;
        QTest::newRow("tech") << Style::tech << 8 << 120 << 12 << 30 << 2.6 << 0.1529
                              << QColor(0x6366F1) << 3.3 << QColor(0x6366F1) << 1.6 << -1.2574
                              << 4.7784 << -1.5244;
    }

    void styles()
    {
        QFETCH(Style, style);
        const CoreModel model(style);
        QCOMPARE(model.style(), style);
        // These are the counts of one subdivision pass, the same for both styles; the styles
        // differ in radius and in the inner shape.
        QCOMPARE(model.verts().size(), 42u);
        QCOMPARE(model.lines().size(), 120u);
        QFETCH(double, outerRadius);
        QVERIFY(near(model.verts().front().length(), outerRadius, 1e-12));
        QTEST(int(model.innerVerts().size()), "innerVerts");
        QTEST(int(model.innerLines().size()), "innerLines");
        QTEST(int(model.orbits().size()), "orbits");
        QTEST(int(model.dust().size()), "dust");

        // Both styles draw the same numbers for the first orbit's tilt and phase.
        const auto& first = model.orbits().front();
        QFETCH(double, firstRadius);
        QFETCH(double, firstSpeed);
        QVERIFY(near(first.radius, firstRadius, 1e-12));
        QVERIFY(near(first.speed, firstSpeed, 1e-4));
        QVERIFY(near(first.tilt, -1.3761, 1e-4));
        QVERIFY(near(first.phase, 6.1381, 1e-4));
        QTEST(first.color, "firstColor");
        QFETCH(double, thirdRadius);
        // The first and third radius together pin the spacing: 2.5 to 3.3 is 0.4 per orbit if
        // evenly spaced, 2.6 to 3.3 is 0.35.
        QVERIFY(near(model.orbits()[2].radius, thirdRadius, 1e-12));
        QTEST(model.orbits()[2].color, "thirdColor");

        QFETCH(double, dustX);
        QFETCH(double, dustY);
        QFETCH(double, dustZ);
        const Vec3 d = model.dust().front();
        QVERIFY2(near(d.x, dustX, 1e-3) && near(d.y, dustY, 1e-3) && near(d.z, dustZ, 1e-3),
                 qPrintable(QStringLiteral("%1 %2 %3").arg(d.x).arg(d.y).arg(d.z)));
        for (const Vec3& p : model.dust()) {
            // Dust lies in a shell around (0, 0, -2), not around the origin. The first row's point
            // is about 5.39 from there, between 4.5 and 7.5. The small allowance absorbs rounding
            // at the inner limit.
            const double r = (p - Vec3{0, 0, -2}).length();
            QVERIFY(r >= 4.5 - 1e-9 && r < 7.5);
        }
        QCOMPARE(model.rotX, 0.0);
        QCOMPARE(model.rotY, 0.0);
    }

    void backgrounds()
    {
        QCOMPARE(CoreScene::background(Style::whatsapp), QColor(0x0B1A12));
        QCOMPARE(CoreScene::background(Style::tech), QColor(0x0B0D1A));
    }

    void sortByDepthIsStable()
    {
        // The third value is the depth, and two pairs share one. The markers at -2 come first, and
        // within a pair the given order stays; otherwise markers of equal depth could swap places
        // when drawn.
        std::vector<CoreRenderer::Marker> markers{
            {{0, 0}, 1, 0.5, Qt::red}, {{1, 0}, 1, -2, Qt::green}, {{2, 0}, 1, 0.5, Qt::blue},
            {{3, 0}, 1, -2, Qt::black}};
        CoreRenderer::sortByDepth(markers);
        QCOMPARE(markers[0].color, QColor(Qt::green));
        QCOMPARE(markers[1].color, QColor(Qt::black));
        QCOMPARE(markers[2].color, QColor(Qt::red));
        QCOMPARE(markers[3].color, QColor(Qt::blue));
    }
};

QTEST_APPLESS_MAIN(TestBackdropCoreModel)
#include "tst_backdropcoremodel.moc"
