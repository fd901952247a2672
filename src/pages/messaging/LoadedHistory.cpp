#include "pages/messaging/LoadedHistory.h"

#include "model/SharedTexts.h"

#include <QHash>

Decoded<LoadedHistory> LoadedHistory::decodeReply(QByteArrayView text, const DecodeStop* stop)
{
    LoadedHistory out;
    out.digest = qHash(text);
    SharedTexts shared;
    const auto failure = readJsonArray<MessageLog>(text, stop, [&](MessageLog&& log, qsizetype) {
        shared.share(log.senderId);
        shared.share(log.status);
        shared.share(log.lastError);
        out.logs.append(std::move(log));
    });
    if (failure)
        return std::unexpected(*failure);
    out.logs.squeeze();
    out.index = HistoryIndex(out.logs);
    return out;
}
