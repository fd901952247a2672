/*
 * A flag with a single-shot timer: turning it on emits changed(true), and the timeout goes through
 * the same setter to emit changed(false).
 */
#include "ui/kit/CopiedMoment.h"

#include "ui/kit/AccessibleControl.h"

#include <QWidget>

CopiedMoment::CopiedMoment(std::chrono::milliseconds duration, QObject* parent) : QObject(parent)
{
    m_reset.setSingleShot(true);
    m_reset.setInterval(duration);
    connect(&m_reset, &QTimer::timeout, this, [this] { set(false); });
}

void CopiedMoment::trigger()
{
    set(true);
}

void CopiedMoment::set(bool on)
{
    // Returning before start() matters, since starting a running timer would restart it.
    if (on == m_on)
        return;
    m_on = on;
    if (on) {
        m_reset.start();
        announceAlert(qobject_cast<QWidget*>(parent()), QStringLiteral("Copied"));
    }
    emit changed(on);
}
