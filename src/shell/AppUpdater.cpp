/*
 * Runs one update check at a time as a coroutine on the event loop. checkForUpdates() starts
 * runCheck(), which guards the state and waits for check() to fetch, read and compare the feed.
 * Failures come back as ordinary results, so they take the same path to the presenter and then to
 * checkFinished(). Destruction aborts a waiting reply, and m_closing keeps the resumed coroutines
 * from reporting.
 */
#include "shell/AppUpdater.h"

#include "api/APIClient.h"
#include "api/BuildSettings.h"
#include "api/ReplyReader.h"
#include "shell/UpdateResultBox.h"

#include <QApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <QCoroNetworkReply>

AppUpdater& AppUpdater::shared()
{
    // The application object owns the updater. The QPointer turns null when that object deletes
    // it, so no dangling pointer is left in the static.
    static QPointer<AppUpdater> instance;
    if (!instance) {
        Q_ASSERT(QCoreApplication::instance());
        instance = new AppUpdater(QUrl(QString::fromUtf8(updateFeedURL), QUrl::StrictMode), runningVersion(),
                                  QCoreApplication::instance());
    }
    return *instance;
}

QString AppUpdater::runningVersion()
{
    const QString full = QString::fromUtf8(appVersionString);
    // For "1.0 (1)" the mark is found at 3 and the first three characters, "1.0", remain. Text
    // without it is returned whole.
    const qsizetype build = full.indexOf(QLatin1String(" ("));
    return build < 0 ? full : full.left(build);
}

AppUpdater::AppUpdater(QUrl feedURL, QString currentVersion, QObject* parent)
    : QObject(parent)
    , m_feedURL(std::move(feedURL))
    , m_currentVersion(std::move(currentVersion))
    , m_network(new QNetworkAccessManager(this))
{
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    m_presenter = [](const CheckResult& result) {
        QMessageBox* box = makeUpdateResultBox(result, QApplication::activeWindow());
        // open() returns at once, so the check can finish and send its signal while the box is
        // still up.
        box->open();
    };
    // Checks become possible once the event loop runs, as after a start-up.
    QTimer::singleShot(0, this, [this] { setCanCheck(!m_checking); });
}

AppUpdater::~AppUpdater()
{
    // Aborting resumes the waiting check now; it sees m_closing and returns.
    m_closing = true;
    if (m_reply)
        m_reply->abort();
}

void AppUpdater::setCanCheck(bool canCheck)
{
    if (canCheck == m_canCheck)
        return;
    m_canCheck = canCheck;
    emit canCheckForUpdatesChanged(canCheck);
}

void AppUpdater::checkForUpdates()
{
    if (m_checking)
        return;
    runCheck();
}

QCoro::Task<> AppUpdater::runCheck()
{
    // The updater may be deleted during the wait. The pointer lives in the coroutine's own frame,
    // so it can be tested before a member is touched; hence `self` comes before m_closing in the
    // test below.
    QPointer self(this);
    m_checking = true;
    setCanCheck(false);
    const CheckResult result = co_await check();
    if (!self || m_closing)
        co_return;
    // Cleared before the signal goes out, so a listener that reacts to
    // canCheckForUpdatesChanged(true) can already start another check.
    m_checking = false;
    setCanCheck(true);
    if (m_presenter)
        m_presenter(result);
    emit checkFinished(result);
}

bool AppUpdater::isAllowedFeedURL() const
{
    if (!m_feedURL.isValid() || m_feedURL.isRelative() || m_feedURL.host().isEmpty())
        return false;
    if (m_feedURL.scheme() == QLatin1String("https"))
        return true;
    return m_feedURL.scheme() == QLatin1String("http") && APIClient::isLoopbackHost(m_feedURL.host());
}

AppUpdater::CheckResult AppUpdater::failure(QString error) const
{
    CheckResult result;
    result.outcome = CheckResult::Outcome::Failed;
    result.currentVersion = m_currentVersion;
    result.error = std::move(error);
    return result;
}

QCoro::Task<AppUpdater::CheckResult> AppUpdater::check()
{
    if (!isAllowedFeedURL())
        co_return failure(QStringLiteral("The update feed address is not a secure web address."));

    QNetworkRequest request(m_feedURL);
    // Qt aborts a transfer on which nothing moves for this long, and such a reply ends as
    // OperationCanceledError, handled below as a server that did not answer.
    request.setTransferTimeout(int(m_timeout.count()));
    request.setRawHeader("Accept", "application/rss+xml, application/xml;q=0.9, */*;q=0.5");
    QNetworkReply* reply = m_network->get(request);
    // Attached before the wait, so that it can count the body against the limit while it arrives.
    auto* reader = new ReplyReader(reply, maxFeedBytes, 0);
    m_reply = reply;
    co_await reply;
    // The reply finished; it goes once control is back in the event loop.
    reply->deleteLater();
    if (m_closing)
        co_return failure(QString());
    // Tested ahead of the network errors, so a feed over the limit gets its own message whatever
    // error the reply carries.
    if (reader->isTooLarge())
        co_return failure(QStringLiteral("The update feed is too large."));

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::OperationCanceledError)
        co_return failure(QStringLiteral("The update server did not answer in time."));
    // Status 0 means no HTTP answer came, so the network's own words are used. A 404 also sets an
    // error but has a status, and falls through to the message with its number.
    if (reply->error() != QNetworkReply::NoError && status == 0)
        co_return failure(reply->errorString());
    if (status < 200 || status > 299)
        co_return failure(QStringLiteral("The update server returned an error (%1).").arg(status));

    // Two levels of optional: an empty outer one means the feed could not be read, an empty inner
    // one that it named no release, which counts as up to date.
    const auto newest = parseNewestRelease(reader->takeBody());
    if (!newest)
        co_return failure(QStringLiteral("The update feed could not be read."));

    CheckResult result;
    result.currentVersion = m_currentVersion;
    if (*newest && compareVersions((*newest)->version, m_currentVersion) > 0) {
        result.outcome = CheckResult::Outcome::UpdateAvailable;
        result.release = *newest;
    } else {
        result.outcome = CheckResult::Outcome::UpToDate;
    }
    co_return result;
}
