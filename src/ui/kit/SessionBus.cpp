#include "ui/kit/SessionBus.h"

#include <QDBusConnection>
#include <QThreadPool>

void connectSessionBusAhead()
{
    // Qt keeps the connection for the process, made or failed.
    QThreadPool::globalInstance()->start([] { QDBusConnection::sessionBus(); });
}
