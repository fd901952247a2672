#pragma once

#include <QByteArray>
#include <QObject>

class QNetworkReply;

// Reads a reply's body as it arrives, up to a limit, and keeps track of how
// far the request got. A child of the reply: it goes when the reply goes.
//
// The reply holds at most readBufferBytes at a time (Qt's own buffer is
// unbounded by default, and a fast server fills it faster than the window's
// thread empties it); everything is moved into body() as it comes. The
// reply is aborted, with isTooLarge() true, as soon as its announced
// Content-Length or the bytes received pass maxBytes. The bytes counted are
// the body as delivered, after decompression: a small gzip body that unpacks
// past the limit is stopped too, and so is a chunked one.
class ReplyReader : public QObject
{
public:
    static constexpr qint64 readBufferBytes = 1024 * 1024;

    // requestBodyBytes: the size of the request's body (0 for none).
    ReplyReader(QNetworkReply* reply, qint64 maxBytes, qint64 requestBodyBytes);

    // Once the reply has finished: the whole body received.
    QByteArray takeBody();
    bool isTooLarge() const { return m_tooLarge; }
    // The whole request (its body, or its head when it has none) was handed
    // to the connection: from here on the server may act on it.
    bool requestSent() const { return m_requestSent; }

private:
    void checkAnnouncedLength();
    void readAvailable();
    void stop();

    QNetworkReply* m_reply;
    qint64 m_maxBytes;
    QByteArray m_body;
    bool m_tooLarge = false;
    bool m_requestSent = false;
};
