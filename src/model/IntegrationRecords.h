#pragma once

#include "model/JsonDecoding.h"

// Credentials of the public sending API.

// Lenient per field: a number gives its digits; missing, null or unreadable
// gives the empty text. Fails only when the reply is not an object.
struct IntegrationCredentials
{
    QString userId;
    QString apiKey;

    static Decoded<IntegrationCredentials> decode(const QJsonValue& json);
};

// The reply of "integration/regenerate-key"; strict.
struct RegenerateKeyResponse
{
    std::optional<bool> success;
    std::optional<QString> message;
    std::optional<QString> apiKey;

    static Decoded<RegenerateKeyResponse> decode(const QJsonValue& json);
};
