#pragma once

#include "PortalReply.h"
#include "PortalRequest.h"

#include <QAbstractHttpServer>

#include <functional>

// The HTTP side: turns each request into a PortalRequest, hands it to the
// portal and writes back its reply.
class PortalHttpServer : public QAbstractHttpServer
{
    Q_OBJECT

public:
    using Handler = std::function<PortalReply(const PortalRequest&)>;
    explicit PortalHttpServer(Handler handler, QObject* parent = nullptr);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    Handler m_handler;
};
