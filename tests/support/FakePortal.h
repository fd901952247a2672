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
// connection mid-body, send bytes that are not HTTP, or never answer.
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
        };

        Kind kind = Kind::Http;
        int status = 200;
        Headers headers;
        QByteArray body;
        std::chrono::milliseconds delay{0};

        static Reply json(int status, QByteArray body);
        static Reply redirect(int status, QByteArray location);
        static Reply raw(QByteArray bytes);
        static Reply closeMidBody(int status, QByteArray body);
        static Reply noReply();

        Reply after(std::chrono::milliseconds wait) const;
        Reply withHeader(QByteArray name, QByteArray value) const;
    };

    explicit FakePortal(QObject* parent = nullptr);
    ~FakePortal() override;

    // http://127.0.0.1:<port>/api/pulse
    QUrl baseURL() const;
    quint16 port() const;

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
    static void answer(QTcpSocket* socket, const Reply& reply);

    QTcpServer* m_server;
    QList<Request> m_requests;
    QHash<QByteArray, Reply> m_routes;
    QList<Reply> m_queue;
    QHash<QTcpSocket*, Connection> m_connections;
    int m_connectionCount = 0;
};

// For data-driven tests.
Q_DECLARE_METATYPE(FakePortal::Reply)
