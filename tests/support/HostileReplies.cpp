/*
 * Fetches real replies and installs altered copies as overrides, so the records keep their shape
 * and only the numbers turn extreme.
 */
#include "support/HostileReplies.h"

#include "support/SignedInPortal.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace HostileReplies {

QJsonValue withExtremeNumbers(const QJsonValue& value)
{
    if (value.isDouble()) {
        const double d = value.toDouble();
        // So 30 becomes 2^63 - 1 and 2.5 the largest double. A value like 2.0 counts as whole.
        return d == std::trunc(d) ? QJsonValue(std::numeric_limits<qint64>::max())
                                  : QJsonValue(std::numeric_limits<double>::max());
    }
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue& element : value.toArray())
            out.append(withExtremeNumbers(element));
        return out;
    }
    if (value.isObject()) {
        QJsonObject out = value.toObject();
        for (auto it = out.begin(); it != out.end(); ++it)
            it.value() = withExtremeNumbers(it.value());
        return out;
    }
    // Strings, booleans and null pass through unchanged.
    return value;
}

bool serveExtremeNumbers(SignedInPortal& portal, const QStringList& paths)
{
    for (const QString& path : paths) {
        // Waits for the real reply before overriding that path. On failure, paths already handled
        // keep their overrides.
        const auto reply = QCoro::waitFor(portal.api().request<QJsonValue>(path, "GET", {{u"days"_s, u"30"_s}}));
        if (!reply)
            return false;
        portal.demo().overrideReply(u"GET"_s, path, 200, withExtremeNumbers(*reply));
    }
    return true;
}

} // namespace HostileReplies
