#pragma once

// A session store on a fake portal, with its own token folder, settings and
// biometric sensor, for the tests of the store and the sign-in screens.

#include "api/APIClient.h"
#include "api/SessionTokenFile.h"
#include "session/SessionStore.h"
#include "support/FakePortal.h"
#include "support/TempDataHome.h"
#include "support/TempSettings.h"
#include "support/session/FakeBiometricService.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <QCoroTask>

#include <memory>

// How QCOMPARE shows a phase.
inline char* toString(const SessionPhase& phase)
{
    static const char* const kinds[] = {"restoring", "signedOut", "awaitingOtp", "biometricSetup",
                                        "biometricLocked", "locked", "signedIn"};
    QString text = QString::fromLatin1(kinds[int(phase.kind())]);
    if (phase.user())
        text += QStringLiteral("(id %1, %2)").arg(phase.user()->id).arg(phase.user()->name.value_or(QStringLiteral("-")));
    if (phase.kind() == SessionPhase::Kind::locked)
        text += QStringLiteral("(%1, %2)").arg(phase.status(), phase.message());
    return qstrdup(text.toUtf8().constData());
}

namespace {

using namespace Qt::StringLiterals;
using Phase = SessionPhase;

const QByteArray annJson = R"({"id":7,"name":"Ann Lee","username":"ann","email":null})";

inline AuthUser ann()
{
    AuthUser user;
    user.id = 7;
    user.name = u"Ann Lee"_s;
    user.username = u"ann"_s;
    return user;
}

struct Session
{
    using Reply = FakePortal::Reply;

    TempDataHome home;
    TempSettings settings;
    FakePortal portal;
    APIClient api{portal.baseURL()};
    FakeBiometricService biometrics;
    std::unique_ptr<SessionStore> store = std::make_unique<SessionStore>(api, biometrics);

    // "GET me", "POST login", … in the order sent.
    QStringList requests() const
    {
        QStringList seen;
        for (const FakePortal::Request& request : portal.requests())
            seen << QString::fromLatin1(request.method + ' ' + request.path.mid(qstrlen("/api/pulse/")));
        return seen;
    }

    const FakePortal::Request& last(const QByteArray& path) const
    {
        for (qsizetype i = portal.requests().size() - 1; i >= 0; --i) {
            if (portal.requests().at(i).path.endsWith('/' + path))
                return portal.requests().at(i);
        }
        qFatal("no request to %s", path.constData());
    }

    static bool tokenFileExists() { return sessionTokenFilePath() && QFile::exists(*sessionTokenFilePath()); }

    static void writeTokenFile(const QByteArray& bytes)
    {
        saveSessionToken(u"x"_s); // creates the folder
        QFile file(*sessionTokenFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Signed in as Ann with the token "tok" on file and in memory.
    void signIn()
    {
        saveSessionToken(u"tok"_s);
        portal.route("GET", "me", Reply::json(200, annJson));
        portal.route("GET", "account-status", Reply::json(200, R"({"status":"active"})"));
        biometrics.type = BiometryType::none;
        QCoro::waitFor(store->start());
        QCOMPARE(store->phase(), Phase::signedIn(ann()));
    }

    // Password accepted, code pending; the token "tok" is in memory only.
    void awaitCode()
    {
        portal.route("POST", "login", Reply::json(200, R"({"token":"tok"})"));
        store->setPhase(Phase::signedOut());
        QVERIFY(QCoro::waitFor(store->login(u"ann"_s, u"secret"_s)).has_value());
        QCOMPARE(store->phase(), Phase::awaitingOtp());
    }
};

// A task without a result, as one Pending can hold.
inline QCoro::Task<bool> ended(QCoro::Task<> task)
{
    co_await task;
    co_return true;
}

inline QJsonObject bodyOf(const FakePortal::Request& request)
{
    return QJsonDocument::fromJson(request.body).object();
}

} // namespace
