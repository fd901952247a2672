#include "pages/dashboard/BalanceHero.h"
#include "pages/dashboard/HeroPill.h"
#include "pages/dashboard/LiveBadge.h"
#include "pages/dashboard/PulseDot.h"
#include "pages/shared/StatusRing.h"
#include "support/PaintLog.h"
#include "ui/charts/RingChart.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/ReducedMotion.h"
#include "ui/kit/SurfaceShadow.h"
#include "ui/kit/WindowExposure.h"
#include "ui/scenes/FrameClock.h"
#include "ui/scenes/FrameTicker.h"
#include "ui/scenes/GlowDrift.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QRadialGradient>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

int largestChannelGap(const QImage& a, const QImage& b)
{
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            most = std::max({most, std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                             std::abs(qBlue(p[x]) - qBlue(q[x])), std::abs(qAlpha(p[x]) - qAlpha(q[x]))});
    }
    return most;
}

// A surface like the ones the decorations sit on: a corner-to-corner
// gradient between two colours with a soft glow over it, so that the pixels
// under a decoration differ from each other.
QImage surface(QSize size, const QColor& from, const QColor& to, const QColor& glow)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QLinearGradient gradient(QPointF(0, 0), QPointF(size.width(), size.height()));
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(image.rect(), gradient);
    QRadialGradient soft(QPointF(size.width() * 0.4, size.height() * 0.3), std::max(size.width(), size.height()) * 0.6);
    soft.setColorAt(0, glow);
    soft.setColorAt(1, Qt::transparent);
    painter.fillRect(image.rect(), soft);
    return image;
}

} // namespace

// The dashboard's pulsing dots and drifting glows move on the decorations'
// shared beat, and only while someone can see them: an idle dashboard left
// open behind other windows costs nothing. Each repaints no more than what
// changes on screen.
class TestDashboardDecorations : public QObject
{
    Q_OBJECT

private slots:
    void moveOnlyWhileSeen()
    {
        QWidget window;
        auto* exposure = new FixedExposure(true);
        WindowExposure::setFor(&window, exposure);
        auto* column = new QVBoxLayout(&window);
        auto* dot = new PulseDot({7, Qt::green, Qt::green, 2.2, 0.8, 1200}, &window);
        auto* hero = new BalanceHero([] {}, &window);
        auto* ring = new StatusRing(&window);
        column->addWidget(dot);
        column->addWidget(hero);
        column->addWidget(ring);
        window.resize(500, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, PellixTest::patienceMs));
        if (ReducedMotion::shared()->isOn())
            QSKIP("the desktop asks for reduced motion");

        QVERIFY(dot->isPulsing());
        QVERIFY(hero->isGlowing());
        QVERIFY(ring->glow()->isRunning());
        QVERIFY(FrameClock::shared(FrameTicker::decorationFps)->isRunning());

        exposure->setVisible(false);
        QVERIFY(!dot->isPulsing());
        QVERIFY(!hero->isGlowing());
        QVERIFY(!ring->glow()->isRunning());
        QVERIFY(!FrameClock::shared(FrameTicker::decorationFps)->isRunning());
        exposure->setVisible(true);
        QVERIFY(dot->isPulsing() && hero->isGlowing() && ring->glow()->isRunning());
        dot->hide();
        QVERIFY(!dot->isPulsing());
        ring->hide();
        QVERIFY(!ring->glow()->isRunning());
    }

    // A glow's steps are too small to see: from one step to the next no
    // pixel changes by more than a level or two (rounding), yet there are
    // fewer steps than beats on the way across.
    void glowStepsLookLikeAGlide_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("halfPeriodMs");
        QTest::newRow("balance hero, wide") << QStringLiteral("hero") << QSize(720, 320) << 8000;
        QTest::newRow("balance hero, narrow") << QStringLiteral("hero") << QSize(420, 300) << 8000;
        QTest::newRow("delivery ring") << QStringLiteral("ring") << QSize(340, 480) << 9000;
    }

    void glowStepsLookLikeAGlide()
    {
        QFETCH(QString, widget);
        QFETCH(QSize, size);
        QFETCH(int, halfPeriodMs);
        QWidget* surface = nullptr;
        GlowDrift* glow = nullptr;
        std::function<QImage(qreal)> pictureAt;
        if (widget == QLatin1String("hero")) {
            auto* hero = new BalanceHero([] {});
            glow = hero->glow();
            pictureAt = [hero](qreal drift) { return hero->panelAt(drift); };
            surface = hero;
        } else {
            auto* ring = new StatusRing;
            glow = ring->glow();
            pictureAt = [ring](qreal drift) { return ring->backgroundAt(drift); };
            surface = ring;
        }
        std::unique_ptr<QWidget> owner(surface);
        surface->setFixedSize(size);
        surface->show();
        QVERIFY(QTest::qWaitForWindowExposed(surface, PellixTest::patienceMs));
        const int steps = glow->steps();
        QVERIFY2(steps > 1, qPrintable(QString::number(steps)));
        QVERIFY2(steps < halfPeriodMs / 1000.0 * FrameTicker::decorationFps, qPrintable(QString::number(steps)));
        QImage previous = pictureAt(0);
        for (int step = 1; step <= steps; ++step) {
            const QImage next = pictureAt(qreal(step) / steps);
            QVERIFY2(largestChannelGap(previous, next) <= 2, qPrintable(QStringLiteral("step %1").arg(step)));
            previous = next;
        }
        QVERIFY(largestChannelGap(pictureAt(0), pictureAt(1)) > 10);
    }

    // A glow's every step repaints the texts over it: each one-line label
    // there keeps a picture of its text instead of laying it out again.
    void textsOverGlowsKeepPictures()
    {
        BalanceHero hero([] {});
        StatusRing ring;
        for (QWidget* surface : {static_cast<QWidget*>(&hero), static_cast<QWidget*>(&ring)}) {
            const QList<PlainLabel*> labels = surface->findChildren<PlainLabel*>();
            QVERIFY(labels.size() >= 3);
            for (PlainLabel* label : labels)
                QVERIFY2(label->wordWrap() || label->keepsPicture(), qPrintable(label->text()));
        }
    }

    // The hero's pills, its live badge and the delivery ring keep pictures
    // of themselves, made once and laid over what is under them at every
    // step of a glow or beat of a dot: laid over a surface, a picture shows
    // what painting the decoration straight onto it shows. The capsule is a
    // single layer and matches exactly; the chip's edge lies over its fill
    // and the ring's sectors over its track, and where two antialiased layers
    // overlap, blending them together first may round one level (of 255)
    // the other way, which no eye can see.
    void keptPicturesShowWhatPaintingShows_data()
    {
        QTest::addColumn<QString>("decoration");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("highlight");
        QTest::addColumn<int>("tolerance");
        QTest::newRow("live badge") << QStringLiteral("badge") << QSize() << QString() << 0;
        QTest::newRow("live badge, wider") << QStringLiteral("badge") << QSize(71, 23) << QString() << 0;
        QTest::newRow("pill, short value") << QStringLiteral("pill") << QSize() << QStringLiteral("1") << 1;
        QTest::newRow("pill, long value") << QStringLiteral("pill") << QSize() << QStringLiteral("LKR 1,234,567.89") << 1;
        QTest::newRow("ring at rest") << QStringLiteral("ring") << QSize(150, 150) << QString() << 1;
        QTest::newRow("ring, small") << QStringLiteral("ring") << QSize(97, 97) << QString() << 1;
        QTest::newRow("ring, a status highlighted") << QStringLiteral("ring") << QSize(150, 150)
                                                    << QStringLiteral("Failed") << 1;
    }

    void keptPicturesShowWhatPaintingShows()
    {
        QFETCH(QString, decoration);
        QFETCH(QSize, size);
        QFETCH(QString, highlight);
        QFETCH(int, tolerance);
        std::unique_ptr<QWidget> widget;
        std::function<void(QPainter&)> paintStraight;
        QImage under;
        if (decoration == QLatin1String("badge")) {
            auto* badge = new LiveBadge;
            widget.reset(badge);
            paintStraight = [badge](QPainter& painter) { badge->paintCapsule(painter); };
        } else if (decoration == QLatin1String("pill")) {
            auto* pill = new HeroPill(QStringLiteral("Spent today"), highlight);
            widget.reset(pill);
            paintStraight = [pill](QPainter& painter) { pill->paintChip(painter); };
        } else {
            auto* ring = new RingChart(QStringLiteral("Status"), QStringLiteral("Share"));
            RingChart::Style style;
            style.innerRatio = 0.81;
            style.highlightedInnerRatio = 0.76;
            style.inset = 1;
            style.trackWidth = 14;
            style.trackColor = Palette::withAlpha(Qt::white, 0.08);
            ring->setStyle(style);
            ring->setSlices({{QStringLiteral("Delivered"), QString(), 77.8, QString(), QColor(0x10B981)},
                             {QStringLiteral("Sent"), QString(), 3.3, QString(), QColor(0x3B82F6)},
                             {QStringLiteral("Failed"), QString(), 6.1, QString(), QColor(0xEF4444)},
                             {QStringLiteral("Rejected"), QString(), 12.8, QString(), QColor(0xF59E0B)}});
            if (!highlight.isEmpty())
                ring->setHighlighted(highlight);
            widget.reset(ring);
            paintStraight = [ring](QPainter& painter) { ring->paintRing(painter); };
        }
        widget->resize(size.isValid() ? size : widget->sizeHint());
        const bool dark = decoration == QLatin1String("ring");
        under = dark ? surface(widget->size(), Palette::slate900, Palette::slate800, QColor(5, 150, 105, 90))
                     : surface(widget->size(), Palette::navy, Palette::indigo600, QColor(96, 165, 250, 90));

        QImage straight = under;
        {
            QPainter painter(&straight);
            paintStraight(painter);
        }
        // Twice: the first makes the picture, the second only lays it.
        for (int round = 0; round < 2; ++round) {
            QImage kept = under;
            {
                QPainter painter(&kept);
                widget->render(&painter, QPoint(), QRegion(), {});
            }
            QVERIFY(largestChannelGap(kept, under) > 0);
            QVERIFY2(largestChannelGap(kept, straight) <= tolerance,
                     qPrintable(QString::number(largestChannelGap(kept, straight))));
        }
    }

    // The live badge's dot pulses many times a second over the balance
    // panel: each beat repaints the dot's own square, not the panel.
    void pulseRepaintsOnlyTheDot()
    {
        QWidget window;
        WindowExposure::setFor(&window, new FixedExposure(true));
        auto* column = new QVBoxLayout(&window);
        auto* hero = new BalanceHero([] {}, &window);
        column->addWidget(hero);
        window.resize(720, 340);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, PellixTest::patienceMs));
        if (ReducedMotion::shared()->isOn())
            QSKIP("the desktop asks for reduced motion");
        auto* dot = hero->findChild<LiveBadge*>()->findChild<PulseDot*>();
        QVERIFY(dot && dot->isPulsing());
        // The glow stands still for this test: one step over the drift.
        hero->glow()->setClock([] { return 0.0; });
        QApplication::processEvents();

        PaintLog heroPaints(hero);
        PaintLog dotPaints(dot);
        QTRY_VERIFY(dotPaints.regions.size() >= 5);
        const QRect square(dot->mapTo(hero, QPoint(0, 0)), dot->size());
        QVERIFY(!heroPaints.regions.isEmpty());
        for (const QRegion& region : std::as_const(heroPaints.regions))
            QVERIFY2(square.contains(region.boundingRect()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                          .arg(region.boundingRect().x())
                                                                          .arg(region.boundingRect().y())
                                                                          .arg(region.boundingRect().width())
                                                                          .arg(region.boundingRect().height())));
    }

    // A step of the balance panel's glow repaints and makes again only where
    // the glow was and is, and the panel then shows what it shows painted
    // whole.
    void glowStepRepaintsOnlyTheGlow()
    {
        QWidget window;
        WindowExposure::setFor(&window, new FixedExposure(true));
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        auto* hero = new BalanceHero([] {}, &window);
        column->addWidget(hero);
        window.resize(720, 340);
        double now = 0;
        hero->glow()->setClock([&now] { return now; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (ReducedMotion::shared()->isOn())
            QSKIP("the desktop asks for reduced motion");
        QTRY_VERIFY(!hero->shownPanel().isNull());
        // The panel covers its shadow: a step does not paint the shadow
        // again under it.
        auto* shadow = window.findChild<SurfaceShadow*>();
        QVERIFY(shadow && shadow->surface() == hero && shadow->isOpaqueInside());
        const QImage dotsOnly = hero->shownPanel();
        auto* dot = hero->findChild<LiveBadge*>()->findChild<PulseDot*>();
        const QRect square(dot->mapTo(hero, QPoint(0, 0)), dot->size());

        for (const double seconds : {1.0, 3.5, 8.0}) {
            const int before = hero->glow()->step();
            const QRect was = hero->glowRect(hero->glow()->value());
            PaintLog heroPaints(hero);
            now = seconds;
            QTRY_VERIFY(hero->glow()->step() != before);
            const QRect changed = was | hero->glowRect(hero->glow()->value());
            QVERIFY(changed.width() < hero->width() / 2 + hero->width() / 4);
            QTRY_VERIFY(std::any_of(heroPaints.regions.cbegin(), heroPaints.regions.cend(),
                                    [&](const QRegion& r) { return !square.contains(r.boundingRect()); }));
            for (const QRegion& region : std::as_const(heroPaints.regions)) {
                const QRect r = region.boundingRect();
                QVERIFY2(changed.contains(r) || square.contains(r),
                         qPrintable(QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
            }
            QCOMPARE(largestChannelGap(hero->shownPanel(), hero->panelAt(hero->glow()->value())), 0);
        }
        QVERIFY(largestChannelGap(dotsOnly, hero->shownPanel()) > 0);
    }
};

QTEST_MAIN(TestDashboardDecorations)
#include "tst_dashboarddecorations.moc"
