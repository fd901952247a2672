#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <optional>
#include <utility>

class QTcpServer;
class QTcpSocket;

// A scripted portal for tests, in this process on 127.0.0.1. It speaks raw
// HTTP/1.1 over QTcpServer, so it can also misbehave: answer late, close the
// connection mid-body, send bytes that are not HTTP, hang up without a
// word, never answer, stream a body without end or drip it byte by byte.
//
//   FakePortal portal;
//   portal.route("GET", "me", FakePortal::Reply::json(200, R"({"id":1})"));
//   APIClient api(portal.baseURL());
//   ... portal.requests().last().header("Authorization") ...
//
// Each connection carries one request and is closed after its reply.
class FakePortal : public QObject
{
    Q_OBJECT

public:
    using Headers = QList<std::pair<QByteArray, QByteArray>>;

    struct Request
    {
        QByteArray method;
        QByteArray target;              // path and query as sent, percent-encoded
        QByteArray path;                // the target before "?"
        std::optional<QByteArray> query; // after "?"; none when there is no "?"
        Headers headers;                // in the order sent
        QByteArray body;

        // The first header of that name (case-insensitive); empty when absent.
        QByteArray header(QByteArrayView name) const;
        bool hasHeader(QByteArrayView name) const;
        // The header names in the order sent, lower-cased.
        QList<QByteArray> headerNames() const;
    };

    struct Reply
    {
        enum class Kind {
            Http,         // status line, headers, body
            Raw,          // `body` bytes exactly as given, then close
            CloseMidBody, // announces the whole body, sends half of it, closes
            NoReply,      // reads the request and never answers
            HangUp,       // reads the request and closes without a byte
            HangUpEarly,  // closes as soon as the head arrived, the body unread (routes only)
            Stream,       // the head, then `body` again and again (see stream())
        };

        Kind kind = Kind::Http;
        int status = 200;
        Headers headers;
        QByteArray body;
        std::chrono::milliseconds delay{0};
        // Stream: body bytes to send in all (0: until the client goes), and
        // the wait between pieces (0: as fast as the connection takes them).
        qint64 streamBytes = 0;
        std::chrono::milliseconds every{0};

        static Reply json(int status, QByteArray body);
        static Reply redirect(int status, QByteArray location);
        static Reply raw(QByteArray bytes);
        static Reply closeMidBody(int status, QByteArray body);
        static Reply noReply();
        static Reply hangUp();
        static Reply hangUpEarly();
        // `piece` repeated until `totalBytes` went out (for ever when 0):
        // with a true Content-Length of totalBytes when `announceLength`,
        // else chunked. Bytes are written only as the client reads them.
        static Reply stream(int status, QByteArray piece, qint64 totalBytes, bool announceLength);
        // A chunked body of one byte per `every`, for ever.
        static Reply drip(int status, std::chrono::milliseconds every);

        Reply after(std::chrono::milliseconds wait) const;
        Reply withHeader(QByteArray name, QByteArray value) const;
    };

    explicit FakePortal(QObject* parent = nullptr);
    ~FakePortal() override;

    // http://127.0.0.1:<port>/api/pulse
    QUrl baseURL() const;
    quint16 port() const;

    // Refuses new connections from now on.
    void stopListening();

    // Every request with this method to baseURL + "/" + path (the encoded
    // path as sent, without the query) gets this reply.
    void route(const QByteArray& method, const QByteArray& path, Reply reply);
    // Replies for requests that match no route, used up in order.
    // With neither, the reply is 404 with the body {}.
    void enqueue(Reply reply);

    const QList<Request>& requests() const { return m_requests; }
    // Connections accepted so far and connections still open.
    int connectionCount() const { return m_connectionCount; }
    int openConnections() const;
    // Open connections that brought a request, or part of one. A client may
    // keep a spare connection open (one it made for a request it aborted
    // before sending) that never carries any.
    int busyConnections() const;
    // Body bytes written by Stream replies so far.
    qint64 bytesStreamed() const { return m_bytesStreamed; }

signals:
    void requestReceived();

private:
    struct Connection
    {
        QByteArray buffer;
        bool answered = false;
    };

    void accept();
    void readFrom(QTcpSocket* socket);
    Reply replyFor(const Request& request);
    void answer(QTcpSocket* socket, const Reply& reply);
    void startStream(QTcpSocket* socket, const Reply& reply);

    QTcpServer* m_server;
    QList<Request> m_requests;
    QHash<QByteArray, Reply> m_routes;
    QList<Reply> m_queue;
    QHash<QTcpSocket*, Connection> m_connections;
    int m_connectionCount = 0;
    qint64 m_bytesStreamed = 0;
};

// The gzip form of the bytes, for a reply with "Content-Encoding: gzip".
QByteArray gzipped(QByteArrayView bytes);

// For data-driven tests.
Q_DECLARE_METATYPE(FakePortal::Reply)
