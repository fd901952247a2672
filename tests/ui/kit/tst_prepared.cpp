#include "ui/kit/Prepared.h"
#include "ui/kit/SoftShadow.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QThreadPool>

namespace {

// The card's shadow on a canvas, its patch made as given.
QImage shadowed(qreal ratio, QImage patch)
{
    QImage canvas((QSizeF(300, 200) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    const bool painted = paintRoundedShadow(painter, QRectF(40, 30, 220, 140), 18, QColor(10, 20, 60, 20), 24,
                                            QPointF(0, 4), patch);
    painter.end();
    return painted ? canvas : QImage();
}

} // namespace

class TestPrepared : public QObject
{
    Q_OBJECT

private slots:
    // The value is made on another thread while the caller goes on; value()
    // waits for it, and every copy sees the same value.
    void madeAsideAndWaitedFor()
    {
        QSemaphore release;
        QThread* maker = nullptr;
        Prepared<int> answer([&] {
            maker = QThread::currentThread();
            release.acquire();
            return 42;
        });
        QVERIFY(answer.isValid());
        const Prepared<int> copy = answer;
        // The caller is not held up: the value waits for this release.
        release.release();
        QCOMPARE(answer.value(), 42);
        QCOMPARE(copy.value(), 42);
        QVERIFY(maker && maker != QThread::currentThread());
        QVERIFY(!Prepared<int>().isValid());
    }

    // Waited for on a thread of a full pool (a frame drawn on the pool), the
    // making still gets a thread.
    void waitedForOnTheFullPool()
    {
        QThreadPool* pool = QThreadPool::globalInstance();
        const int before = pool->maxThreadCount();
        pool->setMaxThreadCount(1);
        QSemaphore done;
        int seen = 0;
        pool->start([&] {
            const Prepared<int> inner([] { return 7; });
            seen = inner.value();
            done.release();
        });
        const bool finished = done.tryAcquire(1, 10000);
        pool->setMaxThreadCount(before);
        QVERIFY(finished);
        QCOMPARE(seen, 7);
    }

    // A shadow patch made ahead draws the shadow paintRoundedShadow makes
    // itself; one of another pixel ratio is made again.
    void shadowPatchMadeAheadDrawsTheSameShadow_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("2x") << 2.0;
    }

    void shadowPatchMadeAheadDrawsTheSameShadow()
    {
        QFETCH(qreal, ratio);
        const QImage itself = shadowed(ratio, QImage());
        QVERIFY(!itself.isNull());
        const Prepared<QImage> ahead([=] { return roundedShadowPatch(18, QColor(10, 20, 60, 20), 24, ratio); });
        QCOMPARE(shadowed(ratio, ahead.value()), itself);
        QCOMPARE(shadowed(ratio, roundedShadowPatch(18, QColor(10, 20, 60, 20), 24, 3 - ratio)), itself);
    }
};

QTEST_MAIN(TestPrepared)
#include "tst_prepared.moc"
