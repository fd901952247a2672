#include "api/ReplyAbort.h"

#include <QEvent>
#include <QNetworkReply>

namespace {

// Installed on an aborted reply: Qt's network thread reaches it only through
// queued calls, and there is nothing left for them to do.
class QueuedCallsDropped : public QObject
{
public:
    explicit QueuedCallsDropped(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::MetaCall; }
};

} // namespace

void abortReply(QNetworkReply* reply)
{
    if (reply->isFinished())
        return;
    reply->installEventFilter(new QueuedCallsDropped(reply));
    reply->abort();
}
