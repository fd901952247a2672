#pragma once

#include <QHash>
#include <QObject>
#include <QTimer>

#include <functional>

// One beat for every animation at a rate. Scenes and decorations that move
// at the same rate update in the same turn of the event loop, so the window
// is painted and sent to the screen once per frame, not once per animation.
// The clock runs only while something has joined it.
class FrameClock : public QObject
{
    Q_OBJECT

public:
    // The clock beating at most `fps` times a second, one per interval and
    // application (a child of the application object).
    static FrameClock* shared(double fps);

    // Milliseconds between beats.
    static int intervalFor(double fps);
    int interval() const { return m_timer.interval(); }
    bool isRunning() const { return m_timer.isActive(); }

    // Calls `onBeat` on every beat (in `member`'s thread) until `member`
    // leaves or is destroyed; joining again while a member changes nothing.
    void join(QObject* member, std::function<void()> onBeat);
    void leave(QObject* member);
    bool hasMember(QObject* member) const { return m_members.contains(member); }

signals:
    void beat();

private:
    explicit FrameClock(int interval, QObject* parent);
    void membersChanged();

    QTimer m_timer;
    struct Member
    {
        QMetaObject::Connection beat;
        QMetaObject::Connection gone;
    };
    QHash<QObject*, Member> m_members;
};
