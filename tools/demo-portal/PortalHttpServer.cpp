#include "PortalHttpServer.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>

namespace {

QString methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return QStringLiteral("GET");
    case QHttpServerRequest::Method::Put: return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Delete: return QStringLiteral("DELETE");
    case QHttpServerRequest::Method::Post: return QStringLiteral("POST");
    case QHttpServerRequest::Method::Head: return QStringLiteral("HEAD");
    case QHttpServerRequest::Method::Options: return QStringLiteral("OPTIONS");
    case QHttpServerRequest::Method::Patch: return QStringLiteral("PATCH");
    default: return QStringLiteral("UNKNOWN");
    }
}

} // namespace

PortalHttpServer::PortalHttpServer(Handler handler, QObject* parent)
    : QAbstractHttpServer(parent)
    , m_handler(std::move(handler))
{
}

bool PortalHttpServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    PortalRequest portalRequest;
    portalRequest.method = methodName(request.method());
    portalRequest.path = request.url().path(QUrl::FullyDecoded).mid(1);
    portalRequest.query = request.query();
    portalRequest.headers = request.headers();
    portalRequest.body = request.body();

    const PortalReply reply = m_handler(portalRequest);

    QHttpServerResponder responder = makeResponder(request, socket);
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
    responder.writeHeader("Content-Type", reply.contentType);
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    responder.writeHeader("Cache-Control", "no-store");
    responder.writeHeader("X-Content-Type-Options", "nosniff");
    for (const auto& [key, value] : reply.extraHeaders)
        responder.writeHeader(key, value);
    responder.writeBody(reply.body);
    return true;
}

void PortalHttpServer::missingHandler(const QHttpServerRequest&, QTcpSocket*)
{
    // handleRequest answers every request itself.
}
