#pragma once

#include "api/APIClient.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>

#include <optional>
#include <type_traits>

// Small checks for tests that drive the real client against a portal.

// The error's kind, status, text and detail in one line, for failure messages.
QString describe(const APIError& error);

template<class T>
QByteArray failureOf(const APIResult<T>& result)
{
    return result ? QByteArray() : describe(result.error()).toUtf8();
}

// Passes when the request ended with a decoded reply; otherwise names the error.
#define QVERIFY_REPLY(result) QVERIFY2((result).has_value(), failureOf(result).constData())

// One request of a table row: why its reply is not a T ("" when it is). An
// optional reply must hold a record: the portal is expected to send one.
using ReplyCheck = QString (*)(APIClient& api, const QString& path, const QByteArray& method,
                               const StringMap& query);

template<class T>
struct IsOptional : std::false_type {};
template<class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template<class T>
QString decodesAs(APIClient& api, const QString& path, const QByteArray& method, const StringMap& query)
{
    const APIResult<T> result = QCoro::waitFor(api.request<T>(path, method, query));
    if (!result)
        return describe(result.error());
    if constexpr (IsOptional<T>::value) {
        if (!result->has_value())
            return QStringLiteral("a JSON null instead of the record");
    }
    return {};
}

Q_DECLARE_METATYPE(ReplyCheck)
