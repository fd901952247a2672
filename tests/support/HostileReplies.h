#pragma once

#include <QJsonValue>
#include <QStringList>

class SignedInPortal;

// Replies of allowed size holding values that no server should send.
namespace HostileReplies {

// `value` with every number replaced: whole ones by 2^63 - 1, the others by
// the largest double.
QJsonValue withExtremeNumbers(const QJsonValue& value);

// From now on the portal answers GET `path` (each of them, with `days` 30)
// with its real reply put through withExtremeNumbers(). False when a real
// reply could not be read.
bool serveExtremeNumbers(SignedInPortal& portal, const QStringList& paths);

} // namespace HostileReplies
