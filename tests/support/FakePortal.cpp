/*
 * Parses HTTP requests by hand from loopback sockets and plays back scripted replies. accept()
 * gives a socket its entry in m_connections, and readFrom() gathers bytes there until head and
 * body are complete. replyFor() then picks a route, else the next queued reply, else a 404, and
 * answer() writes it or passes a stream on to startStream(). Everything is driven by socket
 * signals and timers, so the thread's event loop must turn, and a reply must be scripted before
 * its request is complete.
 */
#include "support/FakePortal.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <zlib.h>

#include <algorithm>
#include <memory>

namespace {

constexpr char basePath[] = "/api/pulse";

// Builds the key for both storing and looking up, such as "GET /api/pulse/me". The match is exact
// and case-sensitive.
QByteArray routeKey(const QByteArray& method, const QByteArray& path)
{
    return method + ' ' + path;
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 422: return "Unprocessable Content";
    case 500: return "Internal Server Error";
    default: return "Scripted";
    }
}

} // namespace

QByteArray FakePortal::Request::header(QByteArrayView name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool FakePortal::Request::hasHeader(QByteArrayView name) const
{
    for (const auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QList<QByteArray> FakePortal::Request::headerNames() const
{
    QList<QByteArray> names;
    for (const auto& header : headers)
        names.append(header.first.toLower());
    return names;
}

FakePortal::Reply FakePortal::Reply::json(int status, QByteArray body)
{
    Reply reply;
    reply.status = status;
    reply.headers = {{"Content-Type", "application/json"}};
    reply.body = std::move(body);
    return reply;
}

FakePortal::Reply FakePortal::Reply::redirect(int status, QByteArray location)
{
    Reply reply;
    reply.status = status;
    reply.headers = {{"Location", std::move(location)}};
    return reply;
}

FakePortal::Reply FakePortal::Reply::raw(QByteArray bytes)
{
    Reply reply;
    reply.kind = Kind::Raw;
    reply.body = std::move(bytes);
    return reply;
}

FakePortal::Reply FakePortal::Reply::closeMidBody(int status, QByteArray body)
{
    Reply reply = json(status, std::move(body));
    reply.kind = Kind::CloseMidBody;
    return reply;
}

FakePortal::Reply FakePortal::Reply::noReply()
{
    Reply reply;
    reply.kind = Kind::NoReply;
    return reply;
}

FakePortal::Reply FakePortal::Reply::hangUp()
{
    Reply reply;
    reply.kind = Kind::HangUp;
    return reply;
}

FakePortal::Reply FakePortal::Reply::hangUpEarly()
{
    Reply reply;
    reply.kind = Kind::HangUpEarly;
    return reply;
}

FakePortal::Reply FakePortal::Reply::stream(int status, QByteArray piece, qint64 totalBytes, bool announceLength)
{
    Reply reply = json(status, std::move(piece));
    reply.kind = Kind::Stream;
    reply.streamBytes = totalBytes;
    if (announceLength)
        reply.headers.append({QByteArray("Content-Length"), QByteArray::number(totalBytes)});
    else
        reply.headers.append({QByteArray("Transfer-Encoding"), QByteArray("chunked")});
    return reply;
}

FakePortal::Reply FakePortal::Reply::drip(int status, std::chrono::milliseconds every)
{
    // Total 0 means no end, and the nonzero `every` set below makes startStream() pace the pieces
    // with a timer.
    Reply reply = stream(status, " ", 0, false);
    reply.every = every;
    return reply;
}

FakePortal::Reply FakePortal::Reply::after(std::chrono::milliseconds wait) const
{
    Reply reply = *this;
    reply.delay = wait;
    return reply;
}

FakePortal::Reply FakePortal::Reply::withHeader(QByteArray name, QByteArray value) const
{
    Reply reply = *this;
    reply.headers.append({std::move(name), std::move(value)});
    return reply;
}

FakePortal::FakePortal(QObject* parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    // No port is given, so the system picks a free one and several portals can run side by side.
    if (!m_server->listen(QHostAddress::LocalHost))
        qFatal("FakePortal: cannot listen on 127.0.0.1: %s", qPrintable(m_server->errorString()));
    connect(m_server, &QTcpServer::newConnection, this, &FakePortal::accept);
}

FakePortal::~FakePortal()
{
    // Sockets are children of the server; close them before they go.
    for (QTcpSocket* socket : m_connections.keys()) {
        // abort() emits disconnected(), whose handler would change m_connections and schedule a
        // deletion in the middle of teardown. Cutting the link first prevents that.
        socket->disconnect(this);
        socket->abort();
    }
}

QUrl FakePortal::baseURL() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(QLatin1String(basePath)));
}

quint16 FakePortal::port() const
{
    // Qt reports 0 once the server is closed, so a test using stopListening() must take baseURL()
    // before it.
    return m_server->serverPort();
}

void FakePortal::stopListening()
{
    m_server->close();
}

void FakePortal::route(const QByteArray& method, const QByteArray& path, Reply reply)
{
    // A second route with the same method and path replaces the first.
    m_routes.insert(routeKey(method, QByteArray(basePath) + '/' + path), std::move(reply));
}

void FakePortal::enqueue(Reply reply)
{
    m_queue.append(std::move(reply));
}

int FakePortal::openConnections() const
{
    return int(m_connections.size());
}

int FakePortal::busyConnections() const
{
    // The buffer is kept after the reply, so an answered connection counts until it disconnects.
    return int(std::count_if(m_connections.cbegin(), m_connections.cend(),
                             [](const Connection& connection) { return !connection.buffer.isEmpty(); }));
}

void FakePortal::accept()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        ++m_connectionCount;
        m_connections.insert(socket, Connection{});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_connections.remove(socket);
            // Deferred because this runs inside one of the socket's own signals.
            socket->deleteLater();
        });
        // Bytes may have arrived before readyRead was connected, so they are fetched here rather
        // than waiting for a signal.
        readFrom(socket);
    }
}

void FakePortal::readFrom(QTcpSocket* socket)
{
    auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    Connection& connection = *it;
    connection.buffer += socket->readAll();
    // Later bytes are still drained from the socket but never parsed as a second request.
    if (connection.answered)
        return;

    // Nothing parsed is kept between calls: until the request is complete, each readyRead parses
    // the buffer again from its start.
    const qsizetype headerEnd = connection.buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    const QList<QByteArray> lines = connection.buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    // Anything but method, target and version is cut off without a reply and without an entry in
    // m_requests.
    if (requestLine.size() != 3) {
        socket->abort();
        return;
    }

    Request request;
    request.method = requestLine.at(0);
    request.target = requestLine.at(1);
    const qsizetype question = request.target.indexOf('?');
    // For "/a?" the query is present but empty, while for "/a" it stays unset, so tests can tell
    // the two apart.
    request.path = question < 0 ? request.target : request.target.left(question);
    if (question >= 0)
        request.query = request.target.mid(question + 1);
    qsizetype contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype colon = line.indexOf(':');
        // Skips lines without a colon or with nothing before it.
        if (colon <= 0)
            continue;
        QByteArray name = line.left(colon);
        // Only the space after the colon goes: a value is kept as sent.
        QByteArray value = line.mid(colon + 1);
        while (value.startsWith(' ') || value.startsWith('\t'))
            value.remove(0, 1);
        // Without this header the length stays 0, and the request is complete as soon as its head
        // is.
        if (name.compare("content-length", Qt::CaseInsensitive) == 0)
            contentLength = value.trimmed().toLongLong();
        request.headers.append({std::move(name), std::move(value)});
    }
    const qsizetype bodyStart = headerEnd + 4;
    // Checked before waiting for the body, so the client is cut off while it may still be sending.
    // Only routes are consulted here, and the queue is left as it was.
    if (auto early = m_routes.constFind(routeKey(request.method, request.path));
        early != m_routes.cend() && early->kind == Reply::Kind::HangUpEarly) {
        connection.answered = true;
        request.body = connection.buffer.mid(bodyStart);
        m_requests.append(std::move(request));
        emit requestReceived();
        socket->abort();
        return;
    }
    // With a declared length of 10 and 6 body bytes here, this waits for the next readyRead.
    if (connection.buffer.size() - bodyStart < contentLength)
        return;
    request.body = connection.buffer.mid(bodyStart, contentLength);
    // The last use of `connection`: a slot on requestReceived() that lets new connections in could
    // make the hash move its entries and invalidate the reference.
    connection.answered = true;

    // Chosen before the request is moved away and before the signal, so a reply enqueued by a slot
    // serves the next request, not this one.
    const Reply reply = replyFor(request);
    m_requests.append(std::move(request));
    emit requestReceived();

    // The connection stays open and marked answered until the client or the destructor ends it.
    if (reply.kind == Reply::Kind::NoReply)
        return;
    // The socket is the timer's context, so a client that leaves early takes the pending answer
    // with it. The lambda copies the reply because the local one is gone by then.
    if (reply.delay.count() > 0)
        QTimer::singleShot(reply.delay, socket, [this, socket, reply] { answer(socket, reply); });
    else
        answer(socket, reply);
}

FakePortal::Reply FakePortal::replyFor(const Request& request)
{
    // Routes are not used up and win over the queue, so a routed request never consumes a queued
    // reply.
    if (auto it = m_routes.constFind(routeKey(request.method, request.path)); it != m_routes.cend())
        return *it;
    if (!m_queue.isEmpty())
        return m_queue.takeFirst();
    return Reply::json(404, "{}");
}

void FakePortal::answer(QTcpSocket* socket, const Reply& reply)
{
    // A HangUp reply has an empty body, so the write sends nothing. disconnectFromHost() closes
    // only after pending bytes have gone out.
    if (reply.kind == Reply::Kind::Raw || reply.kind == Reply::Kind::HangUp) {
        socket->write(reply.body);
        socket->disconnectFromHost();
        return;
    }
    if (reply.kind == Reply::Kind::Stream) {
        startStream(socket, reply);
        return;
    }

    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    for (const auto& [name, value] : reply.headers)
        head += name + ": " + value + "\r\n";
    // The full size is announced even for CloseMidBody: a body of 10 bytes says 10 and sends 5,
    // which the client must notice as a truncated reply.
    head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    if (reply.kind == Reply::Kind::CloseMidBody)
        socket->write(reply.body.left(reply.body.size() / 2));
    else
        socket->write(reply.body);
    socket->disconnectFromHost();
}

void FakePortal::startStream(QTcpSocket* socket, const Reply& reply)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    bool chunked = false;
    for (const auto& [name, value] : reply.headers) {
        head += name + ": " + value + "\r\n";
        // The framing follows the headers actually sent, so the two cannot disagree.
        chunked = chunked || name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0;
    }
    head += "Connection: close\r\n\r\n";
    socket->write(head);

    // Pieces go out only while little is waiting in the socket, so a client
    // that stops reading stops the stream (and this process's memory).
    auto sent = std::make_shared<qint64>(0);
    // connect() stores a copy of this lambda that outlives the function. The counter is shared so
    // that the direct call and the signal's copy advance the same total.
    auto pump = [this, socket, reply, chunked, sent] {
        constexpr qint64 waiting = 256 * 1024;
        do {
            // Also ends calls made while the socket is closing: bytesWritten still fires as the
            // rest drains, and must not add pieces or a second final chunk.
            if (socket->state() != QAbstractSocket::ConnectedState)
                return;
            if (reply.streamBytes > 0 && *sent >= reply.streamBytes) {
                if (chunked)
                    socket->write("0\r\n\r\n");
                socket->disconnectFromHost();
                return;
            }
            QByteArray piece = reply.body;
            // Cuts the last piece to fit: a total of 10 with pieces of 4 sends 4, 4 and 2.
            if (reply.streamBytes > 0)
                piece.truncate(reply.streamBytes - *sent);
            *sent += piece.size();
            // Counts body bytes only, without the chunk framing.
            m_bytesStreamed += piece.size();
            if (chunked)
                socket->write(QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n");
            else
                socket->write(piece);
        } while (reply.every.count() == 0 && socket->bytesToWrite() < waiting);
    };
    if (reply.every.count() > 0) {
        // Owned by the socket, so it stops when the socket is deleted. The first piece comes after
        // one full interval.
        auto* timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, pump);
        timer->start(reply.every);
    } else {
        connect(socket, &QTcpSocket::bytesWritten, socket, pump);
        pump();
    }
}

QByteArray gzipped(QByteArrayView bytes)
{
    z_stream stream{};
    // 16 + 15 window bits: a gzip header and trailer around the deflate data.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + 15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        qFatal("gzipped: deflateInit2 failed");
    // deflateBound() gives the worst-case size, so a single Z_FINISH call can complete the stream.
    // The buffer is cut to the real size afterwards.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(bytes.size()))), Qt::Uninitialized);
    // zlib's input pointer is not const, but deflate() only reads through it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
        qFatal("gzipped: deflate failed");
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}
