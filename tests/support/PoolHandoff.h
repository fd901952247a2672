#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QPaintEvent>
#include <QPointer>
#include <QRegion>
#include <QSemaphore>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QWidget>

#include <atomic>
#include <functional>

// Whether `paint()` does all its work on the calling thread. Qt's raster
// engine hands large fills to its global pool and waits for them; here every
// thread of that pool is held while `paint()` runs, so a share handed to it
// waits until the holders give up (after `holdMs`, which must be longer than
// `paint()` takes) and the answer is false.
inline bool paintsWithoutPoolHandoff(const std::function<void()>& paint, int holdMs = 10000)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->waitForDone();
    const int threads = pool->maxThreadCount();
    QSemaphore started, release;
    std::atomic<bool> gaveUp = false;
    for (int i = 0; i < threads; ++i) {
        pool->start([&] {
            started.release();
            if (!release.tryAcquire(1, holdMs))
                gaveUp = true;
        });
    }
    started.acquire(threads);
    paint();
    release.release(threads);
    pool->waitForDone();
    return !gaveUp;
}

// The widgets of `window` that repaint while it stays untouched for `ms`
// (after as long to settle),
// leaving out those `skip` names, and of those the ones whose own painting
// (of the parts that repainted, children and background left out) hands
// work to Qt's pool, by object name or class. Each is painted for `ms`
// again, so an animation shows its phases.
inline QStringList idleRepaintsHandingOff(QWidget* window, int ms, const std::function<bool(QWidget*)>& skip)
{
    // Settled first: a page that has just loaded repaints whole once.
    QTest::qWait(ms);
    QHash<QWidget*, QList<QRegion>> repainted;
    struct Recorder : QObject
    {
        QHash<QWidget*, QList<QRegion>>* seen;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint) {
                QList<QRegion>& regions = (*seen)[static_cast<QWidget*>(watched)];
                const QRegion region = static_cast<QPaintEvent*>(event)->region();
                if (!regions.contains(region))
                    regions.append(region);
            }
            return false;
        }
    } recorder;
    recorder.seen = &repainted;
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets)
        w->installEventFilter(&recorder);
    QTest::qWait(ms);
    for (QWidget* w : widgets)
        w->removeEventFilter(&recorder);

    QList<std::pair<QPointer<QWidget>, QList<QRegion>>> painters;
    for (auto it = repainted.cbegin(); it != repainted.cend(); ++it) {
        if (!skip(it.key()) && !it.value().isEmpty())
            painters.append({it.key(), it.value()});
    }
    // Each part as it repainted, one paint each.
    auto paintFor = [](const QList<std::pair<QPointer<QWidget>, QList<QRegion>>>& which, int duration) {
        QElapsedTimer clock;
        clock.start();
        do {
            for (const auto& [w, regions] : which) {
                for (const QRegion& region : regions) {
                    if (!w)
                        break;
                    QImage picture(w->size(), QImage::Format_ARGB32_Premultiplied);
                    picture.fill(Qt::transparent);
                    w->render(&picture, QPoint(), region, QWidget::RenderFlags());
                }
            }
            QThread::msleep(10);
        } while (clock.elapsed() < duration);
    };
    // Once to make the pictures later paints reuse.
    paintFor(painters, 0);
    QStringList handing;
    // The pool is held well past the painting, however slow the machine.
    const int hold = ms + 10000;
    if (paintsWithoutPoolHandoff([&] { paintFor(painters, ms); }, hold))
        return handing;
    for (const auto& one : std::as_const(painters)) {
        const QPointer<QWidget>& w = one.first;
        if (w && !paintsWithoutPoolHandoff([&] { paintFor({one}, ms); }, hold))
            handing.append(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    }
    return handing;
}
