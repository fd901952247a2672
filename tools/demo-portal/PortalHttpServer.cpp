#include "PortalHttpServer.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>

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

// How much more body a cut-short reply announces than it sends.
constexpr qsizetype missingBytes = 512;

// Whether the client asked to close the connection after the reply
// ("Connection: close"); clients that read to the end of the connection
// (PHP's sockets, say) wait for that.
bool closeAfterReply(const QHttpServerRequest& request)
{
    const QList<QByteArray> tokens = request.value("Connection").split(',');
    return std::any_of(tokens.begin(), tokens.end(),
                       [](const QByteArray& token) { return token.trimmed().toLower() == "close"; });
}

void send(QHttpServerResponder& responder, const PortalReply& reply, bool close)
{
    QTcpSocket* socket = responder.socket();
    // A held-back reply may find its client gone.
    if (socket->state() != QAbstractSocket::ConnectedState)
        return;
    const qsizetype announced = reply.body.size() + (reply.cutShort ? missingBytes : 0);
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
    responder.writeHeader("Content-Type", reply.contentType);
    responder.writeHeader("Content-Length", QByteArray::number(announced));
    responder.writeHeader("Cache-Control", "no-store");
    responder.writeHeader("X-Content-Type-Options", "nosniff");
    for (const auto& [key, value] : reply.extraHeaders)
        responder.writeHeader(key, value);
    if (close)
        responder.writeHeader("Connection", "close");
    responder.writeBody(reply.body);
    if (reply.cutShort || close)
        socket->disconnectFromHost();   // after what is written has gone out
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

    const bool close = closeAfterReply(request);
    QHttpServerResponder responder = makeResponder(request, socket);
    if (reply.delay <= std::chrono::milliseconds::zero()) {
        send(responder, reply, close);
        return true;
    }
    // The responder writes to the socket only; the timer goes with the socket.
    // The reply counts as held until the timer's call is gone, sent or not.
    auto held = std::make_shared<QHttpServerResponder>(std::move(responder));
    ++*m_held;
    const std::shared_ptr<void> counted(nullptr, [count = m_held](void*) { --*count; });
    QTimer::singleShot(reply.delay, socket, [held, reply, counted, close] { send(*held, reply, close); });
    return true;
}

void PortalHttpServer::missingHandler(const QHttpServerRequest&, QTcpSocket*)
{
    // handleRequest answers every request itself.
}
