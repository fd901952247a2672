#include "ui/kit/ReducedMotion.h"
#include "ui/kit/WindowExposure.h"
#include "ui/scenes/GlowDrift.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

// A drifting glow moves in steps too small to see, and only a step change
// asks for a repaint.
class TestGlowDrift : public QObject
{
    Q_OBJECT

private slots:
    void stepAlongTheDrift_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("step");
        // 8 s across, 8 s back, 20 steps: at rest, halfway, far, back.
        QTest::newRow("start, at rest") << 0.0 << 0;
        QTest::newRow("halfway across") << 4.0 << 10;
        QTest::newRow("far point") << 8.0 << 20;
        QTest::newRow("halfway back") << 12.0 << 10;
        QTest::newRow("back at rest") << 16.0 << 0;
        QTest::newRow("the next loop") << 20.0 << 10;
        QTest::newRow("eased: slow near rest") << 0.5 << 0;
    }

    void stepAlongTheDrift()
    {
        QFETCH(double, seconds);
        QFETCH(int, step);
        QCOMPARE(GlowDrift::stepAt(seconds, 8000, 20), step);
    }

    void stepsForAGlow_data()
    {
        QTest::addColumn<qreal>("travel");
        QTest::addColumn<qreal>("falloff");
        QTest::addColumn<qreal>("alpha");
        QTest::addColumn<int>("contrast");
        QTest::addColumn<int>("steps");
        // One level per step: 100 points at 0.5 level a point.
        QTest::newRow("half a level a point") << 100.0 << 100.0 << 0.5 << 100 << 50;
        QTest::newRow("a fraction rounds up") << 10.0 << 300.0 << 0.35 << 127 << 2;
        QTest::newRow("no travel") << 0.0 << 100.0 << 0.5 << 100 << 1;
        QTest::newRow("no contrast") << 100.0 << 100.0 << 0.5 << 0 << 1;
        QTest::newRow("no falloff") << 100.0 << 0.0 << 0.5 << 100 << 1;
    }

    void stepsForAGlow()
    {
        QFETCH(qreal, travel);
        QFETCH(qreal, falloff);
        QFETCH(qreal, alpha);
        QFETCH(int, contrast);
        QFETCH(int, steps);
        QCOMPARE(GlowDrift::stepsFor(travel, falloff, alpha, contrast), steps);
    }

    void contrastIsTheLargestChannelGap()
    {
        QCOMPARE(GlowDrift::contrast(QColor(100, 150, 200), {QColor(90, 150, 200), QColor(100, 10, 250)}), 140);
    }

    // On the beat the drift follows its clock, and tells of a change only
    // when its step changes: a few times a second, not on every beat.
    void changesOnlyWithItsStep()
    {
        QList<double> times;
        QWidget window;
        WindowExposure::setFor(&window, new FixedExposure(true));
        auto* glow = new GlowDrift(&window, 8000);
        glow->setSteps(20);
        glow->setClock([&times] {
            // A beat of 15 a second, whatever the timer does.
            times.append(times.size() / 15.0);
            return times.last();
        });
        QSignalSpy changed(glow, &GlowDrift::changed);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, PellixTest::patienceMs));
        if (ReducedMotion::shared()->isOn())
            QSKIP("the desktop asks for reduced motion");
        QVERIFY(glow->isRunning());
        QTRY_VERIFY(times.size() >= 40);
        window.hide();
        QVERIFY(!glow->isRunning());

        int expected = 0;
        for (qsizetype i = 1; i < times.size(); ++i)
            expected += GlowDrift::stepAt(times[i], 8000, 20) != GlowDrift::stepAt(times[i - 1], 8000, 20);
        QCOMPARE(changed.size(), expected);
        QVERIFY(changed.size() < times.size() / 2);
        QCOMPARE(glow->step(), GlowDrift::stepAt(times.last(), 8000, 20));
    }
};

QTEST_MAIN(TestGlowDrift)
#include "tst_glowdrift.moc"
