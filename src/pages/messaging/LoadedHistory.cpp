#include "pages/messaging/LoadedHistory.h"

#include <QHash>

Decoded<LoadedHistory> LoadedHistory::decodeReply(QByteArrayView text, const DecodeStop* stop)
{
    // Before the messages: the text may go as they are read.
    const size_t digest = qHash(text);
    auto logs = decodeJsonArray<MessageLog>(text, stop);
    if (!logs)
        return std::unexpected(logs.error());
    LoadedHistory out;
    out.digest = digest;
    out.logs = std::move(*logs);
    out.index = HistoryIndex(out.logs);
    return out;
}
