#pragma once

#include <QByteArray>
#include <QUrl>

#include <atomic>
#include <thread>

// A server on its own thread that answers one GET with a chunked 200 body
// and writes it as fast as the connection takes it, up to `totalBytes`,
// unless the client closes first. Unlike FakePortal, which runs on the test's
// thread and so can never outpace the client, it shows how much a client lets
// pile up before it reads.
class FastStreamServer
{
public:
    explicit FastStreamServer(qint64 totalBytes);
    ~FastStreamServer();
    FastStreamServer(const FastStreamServer&) = delete;
    FastStreamServer& operator=(const FastStreamServer&) = delete;

    // http://127.0.0.1:<port>/api/pulse
    QUrl baseURL() const;
    // Body bytes the client has taken so far.
    qint64 bytesSent() const { return m_sent.load(); }
    // True once the connection has ended.
    bool isDone() const { return m_done.load(); }

private:
    void serve();

    qint64 m_total;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<qint64> m_sent{0};
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};
