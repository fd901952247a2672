#include "api/ReplyReader.h"

#include "api/ReplyAbort.h"

#include <QNetworkReply>
#include <QNetworkRequest>

ReplyReader::ReplyReader(QNetworkReply* reply, qint64 maxBytes, qint64 requestBodyBytes)
    : QObject(reply)
    , m_reply(reply)
    , m_maxBytes(maxBytes)
{
    reply->setReadBufferSize(readBufferBytes);
    connect(reply, &QNetworkReply::metaDataChanged, this, &ReplyReader::checkAnnouncedLength);
    connect(reply, &QNetworkReply::readyRead, this, &ReplyReader::readAvailable);
    if (requestBodyBytes > 0) {
        // Qt says "request sent" once the head is written; the body may
        // still be on its way then.
        connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64 total) {
            if (total > 0 && sent >= total)
                m_requestSent = true;
        });
    } else {
        connect(reply, &QNetworkReply::requestSent, this, [this] { m_requestSent = true; });
    }
}

QByteArray ReplyReader::takeBody()
{
    if (!m_tooLarge)
        readAvailable();
    return std::exchange(m_body, {});
}

void ReplyReader::checkAnnouncedLength()
{
    // Absent for a compressed body: Qt hands over the unpacked bytes.
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (!length.isValid())
        return;
    if (length.toLongLong() > m_maxBytes)
        stop();
    else if (m_body.isEmpty())
        m_body.reserve(length.toLongLong());
}

void ReplyReader::readAvailable()
{
    if (m_tooLarge)
        return;
    const qint64 available = m_reply->bytesAvailable();
    if (available <= 0)
        return;
    if (m_body.size() + available > m_maxBytes) {
        stop();
        return;
    }
    m_body += m_reply->read(available);
}

void ReplyReader::stop()
{
    if (m_tooLarge)
        return;
    m_tooLarge = true;
    m_body = QByteArray();
    // Finishes the reply now (its waiting coroutine runs inside this call);
    // nothing of this reader is touched afterwards.
    abortReply(m_reply);
}
