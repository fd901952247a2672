#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

// The moment after a copy in which a copy control says "Copied" (and
// assistive technology speaks it as an alert, when the moment's parent is a
// widget). It is counted from the copy that turned it on: a second copy
// meanwhile does not extend it.
class CopiedMoment : public QObject
{
    Q_OBJECT
public:
    CopiedMoment(std::chrono::milliseconds duration, QObject* parent);

    bool isOn() const { return m_on; }
    void trigger();

signals:
    void changed(bool on);

private:
    void set(bool on);

    bool m_on = false;
    QTimer m_reset;
};
