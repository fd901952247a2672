/*
 * Serves a byte array to a network upload and decides at each seek whether reading may go back.
 * readData() moves m_at forward; seek() compares the wanted position with it and asks the reply
 * given to setReply() for a status.
 */
#include "api/SingleSendBody.h"

#include <QNetworkReply>
#include <QNetworkRequest>

#include <cstring>

SingleSendBody::SingleSendBody(QByteArray bytes)
    : m_bytes(std::move(bytes))
{
    // Unbuffered, so QIODevice does not read ahead and m_at counts what was really taken.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void SingleSendBody::setReply(QNetworkReply* reply)
{
    m_reply = reply;
    setParent(reply);
}

bool SingleSendBody::seek(qint64 pos)
{
    if (pos < 0 || pos > m_bytes.size())
        return false;
    const bool answered = m_reply && m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    // Seeking to the current position or forward needs no status.
    if (pos < m_at && !answered)
        return false;
    if (!QIODevice::seek(pos))
        return false;
    m_at = pos;
    return true;
}

qint64 SingleSendBody::readData(char* data, qint64 maxSize)
{
    const qint64 n = qMin(maxSize, m_bytes.size() - m_at);
    if (n <= 0)
        return 0;
    std::memcpy(data, m_bytes.constData() + m_at, size_t(n));
    m_at += n;
    return n;
}

qint64 SingleSendBody::writeData(const char*, qint64)
{
    return -1;
}
