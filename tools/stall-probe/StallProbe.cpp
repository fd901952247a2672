// A measuring probe loaded into the application with LD_PRELOAD (see
// scripts/measure-stall): a heartbeat timer on the window's thread records
// the longest gap between its beats, which is the longest time the event
// loop did not answer; a list of steps drives the window meanwhile. Nothing
// of the application knows it is there.
//
// Environment:
//   PELLIX_PROBE_OUT    file the figures are written to (key=value lines)
//   PELLIX_PROBE_SHOTS  folder for the screenshots of "shot" steps
//   PELLIX_PROBE_STEPS  steps separated by ";":
//     click:<objectName>  waits for a visible widget of that name, clicks it
//     mark                starts the measurement: the longest stall and the
//                         resident memory are counted from here
//     wait:<ms>           waits that long
//     idle                waits until the process used under 15 % of a core
//                         for two seconds in a row (a page's animations
//                         take a few per cent; loading takes whole cores)
//     end:<objectName>    scrolls that scroll area (or the list inside it) to its end
//     shot:<name>         saves the window as <name>.png
//     quit                writes the figures and quits
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QPointer>
#include <QSaveFile>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <algorithm>

namespace {

constexpr int beatMs = 5;

qint64 statusKib(const char* field)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
         + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

QWidget* visibleWidget(const QString& name)
{
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->objectName() == name && w->isVisible() && w->window()->isVisible())
            return w;
    }
    return nullptr;
}

class Probe : public QObject
{
public:
    Probe()
    {
        m_steps = qEnvironmentVariable("PELLIX_PROBE_STEPS").split(QLatin1Char(';'), Qt::SkipEmptyParts);
        m_out = qEnvironmentVariable("PELLIX_PROBE_OUT");
        m_shots = qEnvironmentVariable("PELLIX_PROBE_SHOTS");
        m_clock.start();
        m_last = m_clock.elapsed();
        m_beat.setTimerType(Qt::PreciseTimer);
        m_beat.setInterval(beatMs);
        connect(&m_beat, &QTimer::timeout, this, &Probe::beat);
        m_beat.start();
        m_stepTimer.setInterval(100);
        connect(&m_stepTimer, &QTimer::timeout, this, &Probe::step);
        m_stepTimer.start();
    }

private:
    void beat()
    {
        const qint64 now = m_clock.elapsed();
        const qint64 gap = now - m_last;
        m_last = now;
        if (m_marked && gap > m_longest) {
            m_longest = gap;
            m_longestAt = now - m_markedAt;
        }
    }

    // The probe's own work on the window's thread (writing its figures, a
    // screenshot) is not the application's: the gap up to it counts, the
    // time it takes does not, and the next beat counts from its end.
    template<class Work>
    void ownWork(Work work)
    {
        beat();
        work();
        m_last = m_clock.elapsed();
    }

    void log(const QString& line)
    {
        m_log += line + QLatin1Char('\n');
        writeFigures();
    }

    // Also every second: a run stopped from outside leaves its latest
    // figures. The file's sync and rename can hold the thread for hundreds of
    // milliseconds on a busy disk.
    void writeFigures()
    {
        m_writtenAt = m_clock.elapsed();
        if (m_out.isEmpty())
            return;
        ownWork([this] {
            QSaveFile file(m_out);
            if (file.open(QIODevice::WriteOnly)) {
                file.write(m_log.toUtf8());
                file.write(figures().toUtf8());
                file.commit();
            }
        });
    }

    QString figures() const
    {
        return QStringLiteral("longest_stall_ms=%1\nlongest_stall_at_ms=%2\nrss_at_mark_kib=%3\npeak_rss_kib=%4\n"
                              "rss_kib=%5\nelapsed_since_mark_ms=%6\n")
            .arg(m_longest)
            .arg(m_longestAt)
            .arg(m_rssAtMark)
            .arg(statusKib("VmHWM:"))
            .arg(statusKib("VmRSS:"))
            .arg(m_marked ? m_clock.elapsed() - m_markedAt : 0);
    }

    // Runs the next step when it can; called every 100 ms.
    void step()
    {
        if (m_clock.elapsed() - m_writtenAt >= 1000)
            writeFigures();
        if (m_next >= m_steps.size())
            return;
        const QString step = m_steps.at(m_next);
        const QString verb = step.section(QLatin1Char(':'), 0, 0);
        const QString arg = step.section(QLatin1Char(':'), 1);
        bool done = true;
        if (verb == QLatin1String("click")) {
            done = click(arg);
        } else if (verb == QLatin1String("mark")) {
            m_marked = true;
            m_markedAt = m_clock.elapsed();
            m_longest = 0;
            m_rssAtMark = statusKib("VmRSS:");
        } else if (verb == QLatin1String("wait")) {
            done = m_clock.elapsed() - m_stepStarted >= arg.toLongLong();
        } else if (verb == QLatin1String("idle")) {
            done = isIdle();
        } else if (verb == QLatin1String("end")) {
            done = scrollToEnd(arg);
        } else if (verb == QLatin1String("shot")) {
            shoot(arg);
        } else if (verb == QLatin1String("quit")) {
            log(QStringLiteral("step %1 quit at %2 ms").arg(m_next).arg(m_clock.elapsed()));
            QCoreApplication::quit();
            m_next = m_steps.size();
            return;
        }
        if (!done) {
            if (m_clock.elapsed() - m_stepStarted > 600'000) {
                log(QStringLiteral("step %1 %2 timed out").arg(m_next).arg(step));
                QCoreApplication::exit(3);
            }
            return;
        }
        log(QStringLiteral("step %1 %2 done at %3 ms").arg(m_next).arg(step).arg(m_clock.elapsed()));
        ++m_next;
        m_stepStarted = m_clock.elapsed();
        m_idleSince = -1;
    }

    bool click(const QString& name)
    {
        QWidget* target = visibleWidget(name);
        if (!target || !target->isEnabled())
            return false;
        if (auto* button = qobject_cast<QAbstractButton*>(target)) {
            button->click();
            return true;
        }
        const QPointF centre = QRectF(target->rect()).center();
        QMouseEvent press(QEvent::MouseButtonPress, centre, target->mapToGlobal(centre), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, centre, target->mapToGlobal(centre), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &release);
        return true;
    }

    // Under 15 % of one core over each of the last two seconds.
    bool isIdle()
    {
        const qint64 now = m_clock.elapsed();
        const double cpu = cpuSeconds();
        if (m_idleSince < 0 || now - m_idleSampleAt >= 1000) {
            const bool quiet = m_idleSince >= 0 && (cpu - m_idleCpu) / ((now - m_idleSampleAt) / 1000.0) < 0.15;
            m_quietSeconds = quiet ? m_quietSeconds + 1 : 0;
            m_idleSince = now;
            m_idleSampleAt = now;
            m_idleCpu = cpu;
        }
        return m_quietSeconds >= 2;
    }

    // A list that does not show within 5 s is left alone (a page without it).
    bool scrollToEnd(const QString& name)
    {
        QWidget* target = visibleWidget(name);
        if (!target)
            return m_clock.elapsed() - m_stepStarted > 5000;
        auto* area = qobject_cast<QAbstractScrollArea*>(target);
        if (!area)
            area = target->findChild<QAbstractScrollArea*>();
        if (!area)
            return true;
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        return true;
    }

    void shoot(const QString& name)
    {
        if (m_shots.isEmpty())
            return;
        QWidget* window = QApplication::activeWindow();
        if (!window) {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->isVisible() && (!window || w->width() * w->height() > window->width() * window->height()))
                    window = w;
            }
        }
        if (window)
            ownWork([&] { window->grab().save(QDir(m_shots).filePath(name + QStringLiteral(".png"))); });
    }

    QStringList m_steps;
    QString m_out;
    QString m_shots;
    QString m_log;
    QElapsedTimer m_clock;
    QTimer m_beat;
    QTimer m_stepTimer;
    qint64 m_last = 0;
    bool m_marked = false;
    qint64 m_markedAt = 0;
    qint64 m_longest = 0;
    qint64 m_longestAt = 0;
    qint64 m_rssAtMark = -1;
    qsizetype m_next = 0;
    qint64 m_stepStarted = 0;
    qint64 m_writtenAt = 0;
    qint64 m_idleSince = -1;
    qint64 m_idleSampleAt = 0;
    double m_idleCpu = 0;
    int m_quietSeconds = 0;
};

void startProbe()
{
    // Runs while the application object is being made: the probe starts
    // with its event loop, and only in a widget application.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            if (qobject_cast<QApplication*>(QCoreApplication::instance()))
                new Probe;
        },
        Qt::QueuedConnection);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startProbe)
