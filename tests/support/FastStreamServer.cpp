/*
 * Serves a single connection with blocking socket calls on its own thread, so sending stalls only
 * when the kernel's buffers are full. The constructor has the port ready before serve() starts,
 * and the atomics m_sent and m_done carry progress back to the test's thread.
 */
#include "support/FastStreamServer.h"

#include <QString>
#include <QtGlobal>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool sendAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error instead of a SIGPIPE that would end the process.
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

} // namespace

FastStreamServer::FastStreamServer(qint64 totalBytes)
    : m_total(totalBytes)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Port 0 lets the kernel choose, and getsockname() reads the choice back.
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0
        || ::listen(m_listener, 1) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        qFatal("FastStreamServer: cannot listen on 127.0.0.1");
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
}

FastStreamServer::~FastStreamServer()
{
    // Wakes a thread still waiting in accept().
    ::shutdown(m_listener, SHUT_RDWR);
    // Joined before the descriptor is closed, so serve() never uses a closed or reused number.
    m_thread.join();
    ::close(m_listener);
}

QUrl FastStreamServer::baseURL() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/api/pulse").arg(m_port));
}

void FastStreamServer::serve()
{
    const int fd = ::accept(m_listener, nullptr, nullptr);
    if (fd < 0) {
        m_done = true;
        return;
    }
    QByteArray request;
    char buffer[4096];
    while (!request.contains("\r\n\r\n")) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        request.append(buffer, n);
    }
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                            "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
    const QByteArray piece(64 * 1024, 'x');
    const QByteArray chunk = QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
    bool open = sendAll(fd, head.constData(), size_t(head.size()));
    // Whole pieces only, so the total rounds up: 100000 asks for two pieces, 131072 bytes.
    while (open && m_sent.load() < m_total) {
        open = sendAll(fd, chunk.constData(), size_t(chunk.size()));
        if (open)
            m_sent += piece.size();
    }
    // The final chunk marks a complete body, so it is skipped once sending has failed.
    if (open)
        sendAll(fd, "0\r\n\r\n", 5);
    ::close(fd);
    m_done = true;
}
