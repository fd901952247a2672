#pragma once

#include "model/JsonDecoding.h"

// The plain reply to an action.
struct MessageResponse
{
    std::optional<QString> message;

    static Decoded<MessageResponse> decode(const QJsonValue& json);
};

// The reply to sending, scheduling and changing contacts and groups.
struct SMSActionResult
{
    std::optional<bool> success;
    std::optional<QString> message;

    static Decoded<SMSActionResult> decode(const QJsonValue& json);
};
