#include "ui/kit/WindowExposure.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace {

// Notes, at every paint, whether the window said it was painting its first frame.
class PaintLog : public QWidget
{
public:
    QList<bool> firstFrameAtPaint;

protected:
    void paintEvent(QPaintEvent*) override
    {
        firstFrameAtPaint.append(WindowExposure::of(this)->isPaintingFirstFrame());
        QPainter(this).fillRect(rect(), Qt::gray);
    }
};

} // namespace

class TestWindowExposure : public QObject
{
    Q_OBJECT

private slots:
    // The window's own watcher knows the first frame it paints on screen:
    // only that paint is the first frame, and it is reported shown once.
    void knowsTheFirstFrame()
    {
        QWidget window;
        window.resize(200, 100);
        auto* log = new PaintLog;
        log->setParent(&window);
        log->setGeometry(window.rect());
        WindowExposure* exposure = WindowExposure::of(&window);
        QSignalSpy shown(exposure, &WindowExposure::firstFrameShown);
        QVERIFY(!exposure->isPaintingFirstFrame());

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, PellixTest::patienceMs));
        QTRY_COMPARE(shown.count(), 1);
        QVERIFY(!log->firstFrameAtPaint.isEmpty());
        QCOMPARE(log->firstFrameAtPaint.first(), true);
        QVERIFY(!exposure->isPaintingFirstFrame());

        log->repaint();
        QCOMPARE(log->firstFrameAtPaint.last(), false);
        window.hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, PellixTest::patienceMs));
        log->repaint();
        QCOMPARE(log->firstFrameAtPaint.last(), false);
        QTest::qWait(20);
        QCOMPARE(shown.count(), 1);
    }

    // A widget painted off screen (grabbed) before the window is shown is
    // not a first frame.
    void grabBeforeShowIsNotTheFirstFrame()
    {
        QWidget window;
        window.resize(200, 100);
        auto* log = new PaintLog;
        log->setParent(&window);
        log->setGeometry(window.rect());
        WindowExposure::of(&window);
        window.grab();
        QCOMPARE(log->firstFrameAtPaint, QList<bool>{false});
    }
};

QTEST_MAIN(TestWindowExposure)
#include "tst_windowexposure.moc"
