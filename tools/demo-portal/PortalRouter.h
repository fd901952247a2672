#pragma once

#include "PortalReply.h"
#include "PortalRequest.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>

struct DemoSession;
class PortalState;

// Who may call a route.
enum class PortalAccess {
    Public,         // no token needed
    Token,          // any issued token, also one still awaiting its one-time code
    Session,        // a confirmed session, whatever the account's approval
    Account,        // a confirmed session of an approved account
};

struct PortalCall
{
    const PortalRequest& request;
    QStringList args;               // the {id} and {text} segments, in order
    DemoSession* session = nullptr;

    qint64 idArg(int i) const { return args.at(i).toLongLong(); }
};

using PortalHandler = PortalReply (*)(PortalState&, const PortalCall&);

// One route: method, path pattern, who may call it and what answers.
struct PortalRoute
{
    const char* method;
    const char* pattern;
    PortalAccess access;
    PortalHandler handler;
};

// Routes by method and path pattern. Patterns are relative paths whose
// segments are literals, "{id}" (a decimal id) or "{text}" (any one segment).
class PortalRouter
{
public:
    void add(std::initializer_list<PortalRoute> routes);

    struct Match
    {
        PortalHandler handler = nullptr;
        PortalAccess access = PortalAccess::Public;
        QStringList args;
        QString pattern;            // of the matched route, as "contacts/{id}"
        bool pathKnown = false;     // some route has this path, maybe with another method
    };
    Match match(const QString& method, const QString& path) const;
    // Every route as its method and pattern ("DELETE", "contacts/{id}"), in
    // the order added.
    QList<std::pair<QString, QString>> routes() const;

private:
    struct Route
    {
        QString method;
        QString pattern;
        QStringList segments;
        PortalAccess access;
        PortalHandler handler;
    };
    static std::optional<QStringList> matchPath(const QStringList& pattern, const QStringList& path);
    QList<Route> m_routes;
};
