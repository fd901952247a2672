#pragma once

#include <QObject>
#include <QVariantAnimation>

// A figure that rolls to a new value instead of jumping: value() runs from
// the old value to the new one over 0.5 s after setTarget(), and changed()
// fires on every step. Before the first animated change (and while
// `animated` is false) it jumps.
class RollingNumber : public QObject
{
    Q_OBJECT
public:
    explicit RollingNumber(QObject* parent = nullptr);

    double value() const { return m_value; }
    double target() const { return m_target; }
    void setTarget(double target, bool animated);
    bool isRolling() const { return m_roll.state() == QAbstractAnimation::Running; }

signals:
    void changed();

private:
    double m_value = 0;
    double m_target = 0;
    QVariantAnimation m_roll;
};
