#pragma once

#include "PortalReply.h"
#include "PortalRequest.h"

#include <QAbstractHttpServer>

#include <functional>
#include <memory>

// The HTTP side: turns each request into a PortalRequest, hands it to the
// portal and writes back its reply.
class PortalHttpServer : public QAbstractHttpServer
{
    Q_OBJECT

public:
    using Handler = std::function<PortalReply(const PortalRequest&)>;
    explicit PortalHttpServer(Handler handler, QObject* parent = nullptr);

    // Replies held back by a slow fault that have not gone out yet (nor been
    // dropped with their connection).
    int heldReplies() const { return *m_held; }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    Handler m_handler;
    // Shared with the held replies, which may outlive the server.
    std::shared_ptr<int> m_held = std::make_shared<int>(0);
};
