/*
 * Keeps the registered routes and finds the one for a method and path. add() splits each pattern
 * at its slashes once, and match() compares those segments with the request's through matchPath().
 * Routes are tried in the order they were added and the first full match wins.
 */
#include "PortalRouter.h"

#include <algorithm>

namespace {

// Eighteen digits at most, so that an accepted ID always fits a signed 64-bit number. Only ASCII
// digits pass, without a sign.
bool isDecimalId(const QString& text)
{
    if (text.isEmpty() || text.size() > 18)
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

void PortalRouter::add(std::initializer_list<PortalRoute> routes)
{
    for (const PortalRoute& route : routes) {
        const QString pattern = QString::fromLatin1(route.pattern);
        m_routes.append({QLatin1String(route.method), pattern, pattern.split(QLatin1Char('/')), route.access,
                         route.handler});
    }
}

// Both lists must be equally long. The arguments come out in placeholder order: "demo/noc/{id}"
// against "demo/noc/12" gives "12".
std::optional<QStringList> PortalRouter::matchPath(const QStringList& pattern, const QStringList& path)
{
    if (pattern.size() != path.size())
        return std::nullopt;
    QStringList args;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QString& want = pattern.at(i);
        const QString& have = path.at(i);
        if (want == QLatin1String("{id}")) {
            if (!isDecimalId(have))
                return std::nullopt;
            args.append(have);
        } else if (want == QLatin1String("{text}")) {
            if (have.isEmpty())
                return std::nullopt;
            args.append(have);
        } else if (want != have) {
            return std::nullopt;
        }
    }
    return args;
}

PortalRouter::Match PortalRouter::match(const QString& method, const QString& path) const
{
    const QStringList segments = path.split(QLatin1Char('/'));
    Match result;
    for (const Route& route : m_routes) {
        std::optional<QStringList> args = matchPath(route.segments, segments);
        if (!args)
            continue;
        // Stays set when no method fits, so a caller can tell a wrong method from an unknown path.
        result.pathKnown = true;
        if (route.method == method) {
            result.handler = route.handler;
            result.access = route.access;
            result.args = *args;
            result.pattern = route.pattern;
            return result;
        }
    }
    return result;
}

QList<std::pair<QString, QString>> PortalRouter::routes() const
{
    QList<std::pair<QString, QString>> out;
    for (const Route& route : m_routes)
        out.append({route.method, route.pattern});
    return out;
}
