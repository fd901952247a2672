#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QPointer>

class QNetworkReply;

// A request body that goes out once. When the connection closes after the
// request went out but before any reply came, Qt sends the request again by
// itself, whatever its method: a send that the server carried out would run
// twice. This body cannot be rewound once read, so Qt fails the reply
// (ContentReSendError) instead. A reply that has a status (a 307 or 308
// redirect asking for the body again) may still rewind it.
class SingleSendBody : public QIODevice
{
public:
    // Open for reading.
    explicit SingleSendBody(QByteArray bytes);

    // The reply that sends it; the body becomes its child.
    void setReply(QNetworkReply* reply);

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_bytes.size(); }
    bool seek(qint64 pos) override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    QByteArray m_bytes;
    QPointer<QNetworkReply> m_reply;
    qint64 m_at = 0;
};
