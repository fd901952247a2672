#include "pages/dashboard/BalanceHero.h"
#include "pages/dashboard/PulseDot.h"
#include "ui/kit/ReducedMotion.h"
#include "ui/kit/WindowExposure.h"
#include "ui/scenes/FrameClock.h"
#include "ui/scenes/FrameTicker.h"

#include <QTest>
#include <QVBoxLayout>

// The dashboard's pulsing dots and drifting glow move on the decorations'
// shared beat, and only while someone can see them: an idle dashboard left
// open behind other windows costs nothing.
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
        column->addWidget(dot);
        column->addWidget(hero);
        window.resize(500, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (ReducedMotion::shared()->isOn())
            QSKIP("the desktop asks for reduced motion");

        QVERIFY(dot->isPulsing());
        QVERIFY(hero->isGlowing());
        QVERIFY(FrameClock::shared(FrameTicker::decorationFps)->isRunning());

        exposure->setVisible(false);
        QVERIFY(!dot->isPulsing());
        QVERIFY(!hero->isGlowing());
        QVERIFY(!FrameClock::shared(FrameTicker::decorationFps)->isRunning());
        exposure->setVisible(true);
        QVERIFY(dot->isPulsing() && hero->isGlowing());
        dot->hide();
        QVERIFY(!dot->isPulsing());
    }
};

QTEST_MAIN(TestDashboardDecorations)
#include "tst_dashboarddecorations.moc"
