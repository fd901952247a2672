/*
 * Checks how an update is found and offered, from comparing version texts and reading the feed to
 * the finished result box. Small builders assemble feed XML, which a local FakePortal serves to an
 * AppUpdater that believes it is version 1.0. The updater hands its result to a presenter callback
 * set by the test, so a check needs no window. It works through the event loop, which is why the
 * tests poll for its readiness and its result. The box is tested separately, from a result filled
 * in by hand.
 */
#include "shell/AppUpdater.h"
#include "shell/ExternalLinks.h"
#include "shell/UpdateFeed.h"
#include "shell/UpdateResultBox.h"
#include "support/FakePortal.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using Reply = FakePortal::Reply;
using Outcome = AppUpdater::CheckResult::Outcome;

namespace {

// Wraps the items as they are, without escaping, so callers can pass broken or foreign XML on
// purpose. The pellix prefix used by item() is declared on the root element here, so an item is
// only valid inside this wrapper.
QByteArray feed(const QByteArray& items)
{
    return R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:pellix="https://www.pellixsms.example/xml/updates">
<channel><title>PellixSMS</title><link>https://www.pellixsms.example/</link>)"
           + items + "</channel></rss>";
}

// Puts the version in the title as well as in its own element, which lets a test tell from the
// title which item was chosen. The arguments must already be valid XML text.
QByteArray item(const QByteArray& version, const QByteArray& link)
{
    return "<item><title>PellixSMS " + version + "</title><link>" + link + "</link><pellix:version>" + version
           + "</pellix:version></item>";
}

// Starts from the JSON reply for its status and body, then gives it the content type of a feed.
Reply rss(const QByteArray& body)
{
    return Reply::json(200, body).withHeader("Content-Type", "application/rss+xml");
}

} // namespace

class tst_appupdater : public QObject
{
    Q_OBJECT

private slots:
    void versions_data();
    void versions();
    void feedParsing();
    void feedRefusals_data();
    void feedRefusals();

    void checkOutcomes_data();
    void checkOutcomes();
    void oneCheckAtATime();
    void refusesInsecureFeed();
    void releasePageButton();
};

void tst_appupdater::versions_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");

    QTest::newRow("equal") << "1.0" << "1.0" << 0;
    QTest::newRow("missing part is 0") << "1" << "1.0.0" << 0;
    // Compared as text, "1.10" would sort before "1.9"; compared part by part as numbers, 10 is
    // greater than 9.
    QTest::newRow("numeric, not text") << "1.10" << "1.9" << 1;
    QTest::newRow("older") << "1.2.3" << "1.3" << -1;
    QTest::newRow("suffix ignored") << "2.0-beta" << "2.0" << 0;
    // Twenty nines do not fit in a 64-bit integer, yet the part must still rank above 1 and not
    // wrap round or fall to 0.
    QTest::newRow("huge part") << "99999999999999999999" << "1" << 1;
}

void tst_appupdater::versions()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    // The result has to be exactly -1, 0 or 1, and swapping the arguments has to flip its sign.
    QCOMPARE(compareVersions(a, b), order);
    QCOMPARE(compareVersions(b, a), -order);
}

void tst_appupdater::feedParsing()
{
    // The newest item is neither first nor last, so position alone cannot pick it. The item
    // without a version is passed over, and 1.3.0 equals 1.3 and so does not replace it.
    const auto newest = parseNewestRelease(feed(item("1.1", "https://www.pellixsms.example/releases/1.1")
                                                + item("1.3", "https://www.pellixsms.example/releases/1.3")
                                                + "<item><title>No version</title></item>"
                                                + item("1.2", "https://www.pellixsms.example/releases/1.2")
                                                + item("1.3.0", "https://www.pellixsms.example/releases/again")));
    // The result has two levels: the outer one says that the feed could be read, the inner one
    // that it held a release.
    QVERIFY(newest);
    QVERIFY(*newest);
    // The earlier of two equal versions.
    QCOMPARE((*newest)->version, QStringLiteral("1.3"));
    QCOMPARE((*newest)->title, QStringLiteral("PellixSMS 1.3"));
    QCOMPARE((*newest)->releasePage, QUrl(QStringLiteral("https://www.pellixsms.example/releases/1.3")));

    // A link that is not a web address is dropped; the release is kept.
    const auto scripted = parseNewestRelease(feed(item("1.1", "https://x.example/") + item("2.0", "javascript:alert(1)")));
    QVERIFY(scripted && *scripted);
    QCOMPARE((*scripted)->version, QStringLiteral("2.0"));
    QVERIFY((*scripted)->releasePage.isEmpty());

    const auto empty = parseNewestRelease(feed("<item><title>No version</title></item>"));
    // A readable feed without any usable release is not an error: the outer level is set and the
    // inner one is empty.
    QVERIFY(empty);
    QVERIFY(!*empty);
}

void tst_appupdater::feedRefusals_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::newRow("not xml") << QByteArray("{\"version\":\"2.0\"}");
    QTest::newRow("not rss") << QByteArray("<feed><entry/></feed>");
    // Cutting 12 of the 16 closing characters leaves "</ch" at the end. The item before it is
    // complete, so this proves that a truncated feed is refused whole, even after a release was
    // read.
    QTest::newRow("broken") << feed(item("1.1", "https://x.example/")).chopped(12);
}

void tst_appupdater::feedRefusals()
{
    QFETCH(QByteArray, xml);
    QVERIFY(!parseNewestRelease(xml));
}

void tst_appupdater::checkOutcomes_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("error"); // when failed; empty: any

    // The padding alone is as large as the limit, so the tags around it push the feed over. It
    // sits inside the channel as spaces, which keeps the XML valid: size is the only ground for
    // refusal.
    const QByteArray padding(AppUpdater::maxFeedBytes, ' ');
    const QByteArray oversized = feed(item("2.0", "https://x.example/2") + padding);

    // Both items are newer than the running 1.0, and the higher of the two is to be offered.
    QTest::newRow("newer") << rss(feed(item("1.0.1", "https://x.example/1") + item("1.2", "https://x.example/2")))
                           << int(Outcome::UpdateAvailable) << "1.2" << "";
    QTest::newRow("same") << rss(feed(item("1.0", "https://x.example/1"))) << int(Outcome::UpToDate) << "" << "";
    QTest::newRow("older") << rss(feed(item("0.9", "https://x.example/1"))) << int(Outcome::UpToDate) << "" << "";
    QTest::newRow("empty feed") << rss(feed("")) << int(Outcome::UpToDate) << "" << "";
    QTest::newRow("server error") << Reply::json(503, "{}") << int(Outcome::Failed) << "" << "";
    QTest::newRow("not a feed") << Reply::json(200, "<html></html>") << int(Outcome::Failed) << "" << "";
    QTest::newRow("cut off") << Reply::closeMidBody(200, feed(item("2.0", "https://x.example/")))
                             << int(Outcome::Failed) << "" << "";
    const QString tooLarge = QStringLiteral("The update feed is too large.");
    QTest::newRow("over the size limit") << rss(oversized) << int(Outcome::Failed) << "" << tooLarge;
    // Spaces compress to very little, so the limit must count the unpacked bytes and not those
    // received.
    QTest::newRow("gzip unpacking past the limit")
        << rss(gzipped(oversized)).withHeader("Content-Encoding", "gzip") << int(Outcome::Failed) << "" << tooLarge;
    // Each chunk is 6 × 8192 = 49,152 bytes and the body does not end, so the check has to stop at
    // the limit instead of waiting for the last byte.
    QTest::newRow("endless feed") << Reply::stream(200, QByteArray("<item>").repeated(8192), 0, false) << int(Outcome::Failed) << "" << tooLarge;
}

void tst_appupdater::checkOutcomes()
{
    QFETCH(Reply, reply);
    QFETCH(int, outcome);
    QFETCH(QString, version);
    QFETCH(QString, error);

    FakePortal portal;
    portal.route("GET", "appcast.xml", reply);
    AppUpdater updater(QUrl(portal.baseURL().toString() + QStringLiteral("/appcast.xml")), QStringLiteral("1.0"));
    QList<AppUpdater::CheckResult> shown;
    updater.setPresenter([&shown](const AppUpdater::CheckResult& r) { shown.append(r); });
    // The updater is not ready straight after construction; a check is started only once it says
    // so.
    QTRY_VERIFY(updater.canCheckForUpdates());

    updater.checkForUpdates();
    QTRY_COMPARE(shown.size(), 1);
    QCOMPARE(int(shown[0].outcome), outcome);
    QCOMPARE(shown[0].currentVersion, QStringLiteral("1.0"));
    // A result without a release is compared as an empty version, which is what the rows for up to
    // date and failed expect.
    QCOMPARE(shown[0].release ? shown[0].release->version : QString(), version);
    if (shown[0].outcome == Outcome::Failed)
        QVERIFY(!shown[0].error.isEmpty());
    if (!error.isEmpty())
        QCOMPARE(shown[0].error, error);
    // The updater must be ready again after each outcome, failures included, or one bad reply
    // would block later checks.
    QVERIFY(updater.canCheckForUpdates());
}

void tst_appupdater::oneCheckAtATime()
{
    FakePortal portal;
    // The delay keeps the first check in flight while the next calls are made; an immediate reply
    // could let them start checks of their own.
    portal.route("GET", "appcast.xml", rss(feed(item("1.0", "https://x.example/"))).after(300ms));
    AppUpdater updater(QUrl(portal.baseURL().toString() + QStringLiteral("/appcast.xml")), QStringLiteral("1.0"));
    // Attached before the event loop runs, so that the change to ready at startup is counted too.
    QSignalSpy canCheck(&updater, &AppUpdater::canCheckForUpdatesChanged);
    int shown = 0;
    updater.setPresenter([&shown](const AppUpdater::CheckResult&) { ++shown; });
    // Not before the updater has started.
    QVERIFY(!updater.canCheckForUpdates());
    QTRY_VERIFY(updater.canCheckForUpdates());

    updater.checkForUpdates();
    QVERIFY(!updater.canCheckForUpdates());
    updater.checkForUpdates();
    updater.checkForUpdates();
    QTRY_COMPARE(shown, 1);
    // The two extra calls are dropped, not queued: one request reaches the portal and one result
    // is shown.
    QCOMPARE(portal.requests().size(), 1);
    QCOMPARE(canCheck.size(), 3); // started, checking, done
    QVERIFY(updater.canCheckForUpdates());

    // A check in flight ends cleanly with the updater.
    updater.checkForUpdates();
    // Waits until the request has arrived, then lets the test end during the 300 ms delay. The
    // updater was declared after the portal, so it is destroyed first, with its reply still
    // outstanding.
    QTRY_COMPARE(portal.requests().size(), 2);
}

void tst_appupdater::refusesInsecureFeed()
{
    FakePortal portal;
    AppUpdater updater(QUrl(QStringLiteral("http://updates.pellixsms.example/appcast.xml")), QStringLiteral("1.0"));
    std::optional<AppUpdater::CheckResult> shown;
    updater.setPresenter([&shown](const AppUpdater::CheckResult& r) { shown = r; });
    // Called right after construction, without waiting for readiness as the other tests do; the
    // refusal still has to reach the presenter as a failed result.
    updater.checkForUpdates();
    QTRY_VERIFY(shown);
    QCOMPARE(shown->outcome, Outcome::Failed);
    QCOMPARE(portal.requests().size(), 0);
}

void tst_appupdater::releasePageButton()
{
    QList<QUrl> opened;
    // Records the address in place of opening a browser for as long as opener lives; returning
    // true reports the link as opened.
    ScopedLinkOpener opener([&opened](const QUrl& url) {
        opened.append(url);
        return true;
    });

    AppUpdater::CheckResult result;
    result.outcome = Outcome::UpdateAvailable;
    result.currentVersion = QStringLiteral("1.0");
    // The version carries tags so that the check for plain text below has something to catch: they
    // must appear as typed.
    result.release = UpdateRelease{QStringLiteral("<b>2.0</b>"), QUrl(QStringLiteral("https://x.example/2.0")), {}};
    QMessageBox* box = makeUpdateResultBox(result, nullptr);
    box->show();
    // This is the name Qt itself gives the informative text's label in a message box.
    auto* info = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
    QVERIFY(info);
    QCOMPARE(info->textFormat(), Qt::PlainText);
    QVERIFY(info->text().contains(QStringLiteral("<b>2.0</b>")));
    auto* open = box->findChild<QPushButton*>(QStringLiteral("openReleasePageButton"));
    QVERIFY(open);
    // The box deletes itself once the button closes it. A QPointer turns null at that moment,
    // whereas box would be left dangling.
    QPointer<QMessageBox> guard(box);
    open->click();
    QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://x.example/2.0"))});
    QTRY_VERIFY(!guard);

    // No button for a page that is not a web address; up to date has none either.
    result.release->releasePage = QUrl(QStringLiteral("file:///etc/passwd"));
    box = makeUpdateResultBox(result, nullptr);
    QVERIFY(!box->findChild<QPushButton*>(QStringLiteral("openReleasePageButton")));
    // This box was not shown or closed, so the test deletes it itself.
    delete box;
    QVERIFY(!openExternalLink(QUrl(QStringLiteral("file:///etc/passwd"))));
    // Still the one address from the button: the refused file address did not get as far as the
    // opener.
    QCOMPARE(opened.size(), 1);
}

QTEST_MAIN(tst_appupdater)
#include "tst_appupdater.moc"
