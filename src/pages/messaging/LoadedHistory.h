#pragma once

#include "model/JsonElements.h"
#include "model/MessagingRecords.h"
#include "pages/messaging/HistoryIndex.h"

// A "sms/history" reply made ready on the thread pool: the messages, with
// the texts that repeat among them shared, and the search index over them.
// The model takes both as they are; the window's thread does no work per
// message.
struct LoadedHistory
{
    QList<MessageLog> logs;
    HistoryIndex index;
    // Of the reply's text: the same text gives the same messages.
    size_t digest = 0;

    static Decoded<LoadedHistory> decodeReply(QByteArrayView text, const DecodeStop* stop);
};
