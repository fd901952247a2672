#pragma once

#include "shell/UpdateFeed.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

// Check-only software updates: reads the release feed (RSS, see
// UpdateFeed.h), compares the newest version with the running one and tells
// the person, with a button that opens the release page in the browser. It
// never downloads or runs anything.
//
// The feed is fetched over https (plain http only from a loopback address,
// for tests), TLS errors are never ignored and a redirect never goes from
// https to http. The feed may hold at most maxFeedBytes (a real one is a few
// kilobytes), counted as it arrives. One check at a time: canCheckForUpdates() is false while a
// check runs (and until the updater has started, just after creation).
class AppUpdater : public QObject
{
    Q_OBJECT

public:
    struct CheckResult
    {
        enum class Outcome { UpToDate, UpdateAvailable, Failed };

        Outcome outcome = Outcome::Failed;
        QString currentVersion;
        // The newer release (UpdateAvailable only).
        std::optional<UpdateRelease> release;
        // What went wrong, in words (Failed only).
        QString error;
    };

    using Presenter = std::function<void(const CheckResult&)>;

    static constexpr qint64 maxFeedBytes = 1024 * 1024;

    // The application's updater on the build's feed address.
    static AppUpdater& shared();

    AppUpdater(QUrl feedURL, QString currentVersion, QObject* parent = nullptr);
    ~AppUpdater() override;

    // The short version of this build ("1.0" of "1.0 (1)").
    static QString runningVersion();

    QUrl feedURL() const { return m_feedURL; }
    QString currentVersion() const { return m_currentVersion; }
    bool canCheckForUpdates() const { return m_canCheck; }
    bool isChecking() const { return m_checking; }

    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

    // Who shows the outcome of a check the person asked for: a message box
    // over the active window unless set (tests capture it).
    void setPresenter(Presenter presenter) { m_presenter = std::move(presenter); }

    // The check the person asked for: does nothing while one runs; shows
    // its outcome when it ends and reports it through checkFinished().
    void checkForUpdates();

signals:
    void canCheckForUpdatesChanged(bool canCheck);
    void checkFinished(const AppUpdater::CheckResult& result);

private:
    QCoro::Task<> runCheck();
    QCoro::Task<CheckResult> check();
    void setCanCheck(bool canCheck);
    bool isAllowedFeedURL() const;
    CheckResult failure(QString error) const;

    QUrl m_feedURL;
    QString m_currentVersion;
    QNetworkAccessManager* m_network;
    QPointer<QNetworkReply> m_reply;
    std::chrono::milliseconds m_timeout{std::chrono::seconds(60)};
    Presenter m_presenter;
    bool m_checking = false;
    bool m_closing = false;
    bool m_canCheck = false;
};
