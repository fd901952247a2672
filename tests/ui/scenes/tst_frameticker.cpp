/*
 * Checks when a FrameTicker runs and how tickers and scenes share one FrameClock per rate. The run
 * decision is tested as a plain truth table first; the later tests use real widgets, with a
 * FixedExposure and a local ReducedMotion in place of the desktop's own state. Most checks follow
 * a change directly, with no event loop between, so starting and stopping must take effect inside
 * the call that causes them. Shared clocks outlive a single test: the clock test expects the clock
 * for 30 to be idle at its start, so no earlier test may leave a member in it.
 */
#include "ui/kit/ReducedMotion.h"
#include "ui/kit/WindowExposure.h"
#include "ui/scenes/AnimatedScene.h"
#include "ui/scenes/CommNetworkScene.h"
#include "ui/scenes/FrameClock.h"
#include "ui/scenes/FrameTicker.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

class TestFrameTicker : public QObject
{
    Q_OBJECT

private slots:
    void decides_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("windowSeen");
        QTest::addColumn<bool>("motionReduced");
        QTest::addColumn<bool>("runs");
        // The one row that runs. The next three each change a single input from it, so a failure
        // names the condition that was ignored.
        QTest::newRow("seen, motion allowed") << true << true << false << true;
        QTest::newRow("hidden") << false << true << false << false;
        QTest::newRow("window covered or minimised") << true << false << false << false;
        QTest::newRow("reduced motion") << true << true << true << false;
        QTest::newRow("nothing") << false << false << true << false;
    }

    void decides()
    {
        QFETCH(bool, shown);
        QFETCH(bool, windowSeen);
        QFETCH(bool, motionReduced);
        QFETCH(bool, runs);
        QCOMPARE(FrameTicker::shouldRun(shown, windowSeen, motionReduced), runs);
    }

    // The ticker follows its widget, the window's exposure (through the
    // seam) and reduced motion, and draws a still frame when it stops.
    void followsWidgetWindowAndMotion()
    {
        // Declared before the window, so it is destroyed after the window and the ticker that was
        // given its address.
        ReducedMotion motion(false);
        QWidget window;
        window.resize(200, 100);
        // The pointer is kept because the test flips the exposure after handing it over.
        auto* exposure = new FixedExposure(true);
        WindowExposure::setFor(&window, exposure);
        auto* badge = new QWidget(&window);
        auto* ticker = new FrameTicker(badge, 30);
        ticker->setReducedMotion(&motion);
        QSignalSpy ticks(ticker, &FrameTicker::tick);
        // A child widget is not visible until its window is shown, so nothing may tick yet.
        QVERIFY(!ticker->isRunning());

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, PellixTest::patienceMs));
        QVERIFY(ticker->isRunning());
        // Running alone does not prove that ticks arrive; this lets the event loop turn until
        // three have come.
        QTRY_VERIFY(ticks.size() >= 3);

        exposure->setVisible(false);
        QVERIFY(!ticker->isRunning());
        QCOMPARE(ticker->frameTime(), AnimatedScene::stillTime);

        exposure->setVisible(true);
        QVERIFY(ticker->isRunning());
        // Each condition is restored before the next is taken away, so every stop has exactly one
        // cause.
        motion.setOn(true);
        QVERIFY(!ticker->isRunning());
        motion.setOn(false);
        QVERIFY(ticker->isRunning());
        // The window stays shown here: hiding the badge alone must be enough to stop its ticker.
        badge->hide();
        QVERIFY(!ticker->isRunning());
        badge->show();
        QVERIFY(ticker->isRunning());
    }

    // One clock per rate, beating only while something has joined it; a
    // member that is destroyed leaves by itself.
    void clockRunsWhileItHasMembers()
    {
        FrameClock* clock = FrameClock::shared(30);
        QCOMPARE(FrameClock::shared(30), clock);
        QVERIFY(FrameClock::shared(40) != clock);
        // 1000 ms / 30 is 33.3, and the expected interval is the next whole millisecond, 34.
        QCOMPARE(clock->interval(), 34);
        QVERIFY(!clock->isRunning());

        int beats = 0;
        auto* member = new QObject;
        clock->join(member, [&beats] { ++beats; });
        // Joining twice must change nothing. Had this callback replaced the first or been added to
        // it, a single beat would lift the count to 100 or more.
        clock->join(member, [&beats] { beats += 100; });
        QVERIFY(clock->isRunning());
        QTRY_VERIFY(beats >= 2);
        QVERIFY(beats < 100);
        delete member;
        QVERIFY(!clock->isRunning());
        const int seen = beats;
        // Three intervals, 102 ms, leave time for several beats if the clock were still going.
        QTest::qWait(3 * clock->interval());
        QCOMPARE(beats, seen);
    }

    // The sidebar's badge and its backdrop move on one beat: one repaint of
    // the window per frame, not one per animation.
    void decorationsAndScenesShareTheBeat()
    {
        ReducedMotion motion(false);
        QWidget window;
        window.resize(200, 100);
        WindowExposure::setFor(&window, new FixedExposure(true));
        // The scene is a stack object with a parent. Declared after the window, it is destroyed
        // first and leaves the parent's child list, so the window does not delete it again.
        CommNetworkScene scene(CommNetworkVariant::sidebar, 30, &window);
        scene.setReducedMotion(&motion);
        auto* badge = new QWidget(&window);
        auto* ticker = new FrameTicker(badge, 30);
        ticker->setReducedMotion(&motion);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, PellixTest::patienceMs));

        FrameClock* clock = FrameClock::shared(30);
        QVERIFY(clock->hasMember(&scene));
        QVERIFY(clock->hasMember(ticker));
        QVERIFY(scene.isAnimating() && ticker->isRunning());
        // One switch must make both members leave, as the clock stops only when it has none.
        motion.setOn(true);
        QVERIFY(!clock->isRunning());
    }
};

QTEST_MAIN(TestFrameTicker)
#include "tst_frameticker.moc"
