// The sender IDs page against the demo portal: the loader, counts, banners
// and filters, failed and stale loads, the NOC links, the hand-offs to the
// payment sheet, requests with and without a fee, an invoice whose request
// sheet closed before the reply, and closing the page while it works.
#include "SenderIdsTestSupport.h"

#include "demo-portal/FaultPlan.h"
#include "pages/sender_ids/FeeTile.h"
#include "pages/sender_ids/InvoicePaySheet.h"
#include "pages/sender_ids/RegisterSenderIdSheet.h"
#include "pages/sender_ids/RequestRowEditor.h"
#include "pages/sender_ids/SenderIdCard.h"
#include "pages/sender_ids/SenderIdGrid.h"
#include "pages/sender_ids/SenderIdsView.h"
#include "pages/sender_ids/SenderSummaryTile.h"
#include "pages/sender_ids/StatusChips.h"
#include "pages/sender_ids/UnpaidFeeBanner.h"
#include "shell/ShellStore.h"
#include "support/SignedInPortal.h"
#include "support/TempSettings.h"
#include "ui/blocks/ContentUnavailablePanel.h"
#include "ui/blocks/PageLoader.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/CapsuleBadge.h"
#include "ui/kit/FileDropZone.h"
#include "ui/kit/SearchField.h"
#include "ui/kit/SegmentedPills.h"
#include "ui/kit/StyledButton.h"
#include "ui/kit/ToastOverlay.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Kind = ToastMessage::Kind;

namespace {

// One entry of the portal's list. Without a noc argument the default QJsonValue is null, so the
// entry still has the noc_file_url key, holding JSON null.
QJsonObject senderJson(qint64 id, const QString& name, const QString& status, const QJsonValue& noc = QJsonValue())
{
    return QJsonObject{{u"id"_s, id}, {u"sender_id"_s, name}, {u"type"_s, u"Transactional"_s},
                       {u"status"_s, status}, {u"noc_file_url"_s, noc}};
}

} // namespace

// Each test gets a fresh portal, settings and shell from init(), but the page itself comes from
// open(). That gap is where a test sets up faults, canned replies or portal state that the first
// load must already meet.
class tst_senderidsview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loaderThenTheAccount();
    void bannerNamesFitTwoLines_data();
    void bannerNamesFitTwoLines();
    void filtersAndCounts();
    void failedFirstLoad();
    void failedReloadKeepsTheList();
    void feeTermsFailSilently();
    void emptyListIsNoError();
    void staleLoadIsDropped();
    void nocLinks_data();
    void nocLinks();
    void payFromBannerAndCard();
    void requestWithoutFee();
    void requestWithFee();
    void invoiceOfAClosedRequestSheet();
    void anInvoiceWaitsForNoSheet();
    void lateInvoiceNeverOverASheet();
    void unauthorizedLoadSignsOut();
    void closingThePageMidLoad();
    void closingThePageMidRequest();

private:
    SenderIdsView* open();
    void waitForLoad() const;
    // Looks through all descendants of the page, however deep. A miss gives null and a log line
    // with the name, which tells what a failure after it is about.
    template<class T = QWidget>
    T* find(const QString& name) const
    {
        T* widget = m_page->findChild<T*>(name);
        if (!widget)
            qWarning() << "no widget" << name;
        return widget;
    }
    // A copy of the toast on screen, or an empty optional when there is none; tests check it
    // before reading a kind or text wherever its absence is a possible outcome.
    std::optional<ToastMessage> toast() const { return m_page->toastOverlay()->toast(); }
    qint64 tileValue(const QString& status) const { return find<SenderSummaryTile>(u"summaryTile:"_s + status)->value(); }
    QList<qint64> shownIds() const;
    void click(QWidget* widget) const;
    // Opens the request sheet, types the names, attaches a NOC and submits.
    QPointer<RegisterSenderIdSheet> request(const QStringList& names);

    // Declared in the order they are built, so that the page, which points into the shell and the
    // portal's API client, would also be destroyed first by default.
    std::unique_ptr<QTemporaryDir> m_files;
    std::unique_ptr<TempSettings> m_settings;
    std::unique_ptr<SignedInPortal> m_portal;
    std::unique_ptr<ShellStore> m_shell;
    std::unique_ptr<SenderIdsView> m_page;
};

void tst_senderidsview::initTestCase()
{
    installAppFonts();
    // The expected texts hold amounts such as "LKR 1,500.00". A fixed default locale keeps the
    // machine's own separators out of anything formatted through it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void tst_senderidsview::init()
{
    m_files = std::make_unique<QTemporaryDir>();
    m_settings = std::make_unique<TempSettings>();
    m_portal = std::make_unique<SignedInPortal>();
    // A failure here makes Qt Test skip the test function, so no test runs against a portal that
    // does not listen.
    QVERIFY(m_portal->isListening());
    m_shell = std::make_unique<ShellStore>(m_portal->api());
}

void tst_senderidsview::cleanup()
{
    // The reverse of the building order: the page uses the shell and the portal's API client, and
    // the shell was built on that client. Resetting an empty pointer does nothing, so tests that
    // opened no page, or closed it themselves, end here too.
    m_page.reset();
    m_shell.reset();
    m_portal.reset();
    m_settings.reset();
    m_files.reset();
}

// Shows the page for a made-up signed-in user and thereby starts its first load. The returned
// pointer is borrowed; m_page stays the owner.
SenderIdsView* tst_senderidsview::open()
{
    AuthUser user;
    user.id = 7;
    user.name = u"Nuwan Perera"_s;
    m_page = std::make_unique<SenderIdsView>(PageContext{nullptr, m_shell.get(), &m_portal->api(), nullptr, user});
    // A fixed size gives each run the same layout and the same need to scroll.
    m_page->resize(1440, 900);
    m_page->show();
    return m_page.get();
}

// Relies on the model counting as loading from the moment open() or reload() returns; otherwise
// the wait would end before anything was fetched. On a timeout the macro leaves this helper only,
// and the calling test goes on.
void tst_senderidsview::waitForLoad() const
{
    QTRY_VERIFY(!m_page->model()->isLoading());
}

QList<qint64> tst_senderidsview::shownIds() const
{
    QList<qint64> ids;
    // isHidden() asks whether the grid itself was hidden, whatever its parents' state. Cards still
    // held by a hidden grid are not on screen, so they do not count as shown.
    if (m_page->grid()->isHidden())
        return ids;
    for (SenderIdCard* card : m_page->grid()->cards())
        ids << card->item().id;
    return ids;
}

void tst_senderidsview::click(QWidget* widget) const
{
    // Leaves this helper only: the test is marked as failed, but the caller's next lines still
    // run.
    QVERIFY(widget);
    // Scrolls the target into view first, as a user would have to. For a widget outside the
    // scrolled content the call does nothing, and the click goes ahead all the same.
    find<QScrollArea>(u"senderIdsScroll"_s)->ensureWidgetVisible(widget, 0, 0);
    QTest::mouseClick(widget, Qt::LeftButton);
}

// Returns as soon as submit is clicked, without waiting for the portal's reply, so a caller can
// still act while the request runs. The result is a QPointer because the sheet is deleted when it
// closes: it turns null then, and callers wait for that. It is null from the start if no sheet
// opened.
QPointer<RegisterSenderIdSheet> tst_senderidsview::request(const QStringList& names)
{
    click(find(u"requestSenderIdButton"_s));
    QPointer<RegisterSenderIdSheet> sheet = m_page->registerSheet();
    if (!sheet)
        return sheet;
    // The sheet starts with one row, so rows are added from the second name on: two names mean one
    // addRow() call.
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i > 0)
            sheet->addRow();
        QTest::keyClicks(sheet->rowEditor(int(i))->nameInput(), names.at(i));
    }
    // The file is written to this test's own temporary folder, which cleanup() removes together
    // with m_files.
    sheet->nocZone()->accept(writeFile(*m_files, u"noc.pdf"_s, "%PDF-1.4\n%%EOF\n"));
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    return sheet;
}

void tst_senderidsview::bannerNamesFitTwoLines_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("width");
    // Two names must fit whole; the other rows hold far more names than two lines can take, at a
    // wide and at a narrow width, so the text has to be shortened.
    QTest::newRow("two names") << 2 << 900;
    QTest::newRow("forty names, wide") << 40 << 1100;
    QTest::newRow("a thousand names, narrow") << 1000 << 600;
}

void tst_senderidsview::bannerNamesFitTwoLines()
{
    QFETCH(int, count);
    QFETCH(int, width);
    UnpaidInvoice entry;
    entry.invoice.id = 3;
    entry.invoice.amount = 1500;
    // Gives PROMOTIONS0, PROMOTIONS1 and so on. Numbered names let the test check that the first
    // one stays in front after shortening.
    for (int i = 0; i < count; ++i)
        entry.names.append(u"PROMOTIONS%1"_s.arg(i));
    UnpaidFeeBanner banner(entry);
    banner.resize(width, banner.sizeHint().height());
    banner.show();
    // Once the window is exposed the layout has run, so the label has its final width and the text
    // chosen for that width. Measuring earlier would use a width the user never sees.
    QVERIFY(QTest::qWaitForWindowExposed(&banner, PellixTest::patienceMs));
    auto* names = banner.findChild<QLabel*>(u"unpaidBannerNames"_s);
    QVERIFY(names);
    // What the label shows fits its two lines: the count of the rest and the
    // closing words are never cut off.
    const QFontMetrics metrics(names->font());
    // Wraps the label's text at its real width in a rectangle 1 << 20 pixels high. That is far
    // more than is needed, so the height that comes back is that of the wrapped text and not of a
    // limit.
    const QRect needed = metrics.boundingRect(QRect(0, 0, names->width(), 1 << 20), Qt::TextWordWrap, names->text());
    QVERIFY2(needed.height() <= 2 * metrics.lineSpacing(), qPrintable(names->text()));
    QVERIFY(names->text().startsWith(u"PROMOTIONS0"_s));
    QVERIFY(names->text().endsWith(u" — review starts once the fee is paid."_s));
    // With two names nothing is left out, so the label must equal the full text. With 40 or 1000
    // the label must instead say how many more there are.
    if (count <= 2)
        QCOMPARE(names->text(), UnpaidFeeBanner::namesText(entry.names));
    else
        QVERIFY(names->text().contains(u" more — "_s));
}

void tst_senderidsview::loaderThenTheAccount()
{
    open();
    // Checked straight after open(), before the event loop has run again, so no reply can have
    // replaced the loader yet.
    QVERIFY(find<PageLoader>(u"pageLoader"_s)->isVisible());
    QVERIFY(!find(u"senderIdsSections"_s)->isVisible());
    waitForLoad();
    QVERIFY(!find<PageLoader>(u"pageLoader"_s)->isVisible());
    QVERIFY(find(u"senderIdsSections"_s)->isVisible());

    // The demo account's list. The four tiles below must add up to it: 4 active, 2 pending, 1
    // suspended and 1 rejected make 8.
    QCOMPARE(m_page->model()->senderIds().size(), 8);
    QCOMPARE(tileValue(u"active"_s), 4);
    QCOMPARE(tileValue(u"pending"_s), 2);
    QCOMPARE(tileValue(u"suspended"_s), 1);
    QCOMPARE(tileValue(u"rejected"_s), 1);
    QCOMPARE(find<SenderSummaryTile>(u"summaryTile:pending"_s)->accessibleName(), u"Pending approval, 2"_s);
    // The price and the note come from the portal's fee terms. When those cannot be read, the tile
    // shows LKR 1,000.00 and "per Sender ID" instead, so these texts also prove that the terms
    // arrived.
    QCOMPARE(find<FeeTile>(u"feeTile"_s)->amountText(), u"LKR 1,500.00"_s);
    QCOMPARE(find<FeeTile>(u"feeTile"_s)->noteText(), u"1 free left · Business"_s);
    QCOMPARE(find<CapsuleBadge>(u"senderIdCount"_s)->text(), u"8"_s);
    QCOMPARE(shownIds().size(), 8);
    // The two unpaid invoices, in the list's order (newest first).
    QVERIFY(find(u"unpaidBanner:4"_s));
    QVERIFY(find(u"unpaidBanner:3"_s));
    // Each banner's button names the invoice it pays.
    const QString payFour = find(u"unpaidBanner:4"_s)->findChild<QWidget*>(u"payNowButton"_s)->accessibleName();
    const QString payThree = find(u"unpaidBanner:3"_s)->findChild<QWidget*>(u"payNowButton"_s)->accessibleName();
    QCOMPARE(payFour, u"Pay now, invoice SID-INV-0004"_s);
    QCOMPARE(payThree, u"Pay now, invoice SID-INV-0003"_s);
    // The notice belongs to a request that cost nothing, and a plain load must not bring it up or
    // raise a toast.
    QVERIFY(!find<QWidget>(u"noFeeNotice"_s)->isVisible());
    QVERIFY(!toast());

    // Tests find buttons by object name and screen readers announce the accessible name, so a
    // button lacking either one fails here with both printed.
    for (QAbstractButton* button : find(u"senderIdsSections"_s)->findChildren<QAbstractButton*>())
        QVERIFY2(!button->objectName().isEmpty() && !button->accessibleName().isEmpty(),
                 qPrintable(button->objectName() + u" / "_s + button->accessibleName()));
}

void tst_senderidsview::filtersAndCounts()
{
    open();
    waitForLoad();
    // One chip for each status, plus the chip for std::nullopt, which stands for no status filter.
    auto* chips = find<StatusChips>(u"statusChips"_s);
    click(chips->chip(u"pending"_s));
    QCOMPARE(m_page->model()->filter().status, u"pending"_s);
    QVERIFY(chips->chip(u"pending"_s)->isChecked());
    QVERIFY(!chips->chip(std::nullopt)->isChecked());
    // The filter applies at once to the list already loaded; there is no reply to wait for.
    QCOMPARE(shownIds().size(), 2);
    // Counts cover the whole list whatever the filter.
    QCOMPARE(tileValue(u"active"_s), 4);
    QCOMPARE(find<CapsuleBadge>(u"senderIdCount"_s)->text(), u"8"_s);
    // A chosen chip stays chosen when clicked again.
    click(chips->chip(u"pending"_s));
    QVERIFY(chips->chip(u"pending"_s)->isChecked());

    auto* pills = find<SegmentedPills>(u"typePills"_s);
    // The filters add up: of the two pending sender IDs one is Promotional, so one card is left.
    click(pills->pill(2));  // Promotional
    QCOMPARE(m_page->model()->filter().type, u"Promotional"_s);
    QCOMPARE(shownIds().size(), 1);  // KANDYSPICE
    QCOMPARE(m_page->grid()->cards().first()->item().senderId, u"KANDYSPICE"_s);

    auto* search = find<SearchField>(u"senderIdSearch"_s);
    // The blanks around the word are typed on purpose. The search must drop them and ignore case,
    // or "mart" would not find SPICEMART further down. Here the result is empty because
    // KANDYSPICE, the one card left by the other two filters, does not contain the word.
    QTest::keyClicks(search->lineEdit(), u"  mart "_s);
    QVERIFY(shownIds().isEmpty());
    auto* empty = find<ContentUnavailablePanel>(u"contentUnavailable"_s);
    // An empty result of filtering has its own title and no request button, unlike an account that
    // has no sender IDs at all.
    QVERIFY(find(u"senderIdsEmpty"_s)->isVisible());
    QCOMPARE(empty->title(), u"No matching Sender IDs"_s);
    QVERIFY(!find(u"emptyRequestSenderIdButton"_s)->isVisible());

    // Pill 0 lifts the type filter while the pending chip and the search stay, which leaves the
    // pending SPICEMART.
    click(pills->pill(0));
    QCOMPARE(shownIds().size(), 1);  // SPICEMART
    // With the status filter lifted and the search text deleted, all 8 cards must come back, so no
    // filter may leave a trace.
    click(chips->chip(std::nullopt));
    search->lineEdit()->selectAll();
    QTest::keyClick(search->lineEdit(), Qt::Key_Backspace);
    QCOMPARE(shownIds().size(), 8);
    // A search of the description: "outlet" names both Kandy sender IDs.
    QTest::keyClicks(search->lineEdit(), u"OUTLET"_s);
    QCOMPARE(shownIds().size(), 2);
}

void tst_senderidsview::failedFirstLoad()
{
    // Both replies are set before open(), because the first load starts there.
    m_portal->demo().overrideReply(u"GET"_s, u"sender-ids"_s, 500, QJsonObject{{u"message"_s, u"Down"_s}});
    m_portal->demo().overrideReply(u"GET"_s, u"sender-id-fees/info"_s, 500, QJsonObject{});
    open();
    waitForLoad();
    // A failed load still ends the loader: the sections appear with zero counts and the fallback
    // fee, and the user can go on working.
    QVERIFY(find(u"senderIdsSections"_s)->isVisible());
    QCOMPARE(toast()->kind, Kind::Error);
    QCOMPARE(toast()->text, u"Failed to load sender IDs"_s);
    QCOMPARE(tileValue(u"active"_s), 0);
    QCOMPARE(find<FeeTile>(u"feeTile"_s)->amountText(), u"LKR 1,000.00"_s);
    QCOMPARE(find<FeeTile>(u"feeTile"_s)->noteText(), u"per Sender ID"_s);
    // With no filter set, an empty list gets this title even after a failure; the toast is what
    // tells the two cases apart.
    QCOMPARE(find<ContentUnavailablePanel>(u"contentUnavailable"_s)->title(), u"No Sender IDs yet"_s);
    QVERIFY(find(u"emptyRequestSenderIdButton"_s)->isVisible());
    // The failure must not block a new request: the button in the empty panel opens the same sheet
    // as the one at the top of the page.
    click(find(u"emptyRequestSenderIdButton"_s));
    QTRY_VERIFY(m_page->registerSheet());
}

void tst_senderidsview::failedReloadKeepsTheList()
{
    open();
    waitForLoad();
    // Four ways for a reply to be useless: an error status, a body that is no JSON, a null and a
    // body cut short. In each case the page must keep the 8 cards and the counts it had.
    for (const auto fault : {PortalFault::ServerError, PortalFault::Garbage, PortalFault::Null, PortalFault::Truncated}) {
        // Without this the toast of the round before would satisfy the wait below before the new
        // reply is in.
        m_page->toastOverlay()->clear();
        // Queues a single fault. The error text below shows that it strikes the request for the
        // list.
        m_portal->demo().setFaults({.next = {fault}});
        m_page->model()->reload();
        QTRY_VERIFY(toast());
        QCOMPARE(toast()->text, u"Failed to load sender IDs"_s);
        QCOMPARE(shownIds().size(), 8);
        QCOMPARE(tileValue(u"active"_s), 4);
    }
}

void tst_senderidsview::feeTermsFailSilently()
{
    // The request for the terms succeeds but carries a null instead of terms. The tile falls back
    // to its default price, and since the list itself is fine, no toast appears.
    m_portal->demo().overrideReply(u"GET"_s, u"sender-id-fees/info"_s, 200, QJsonValue());
    open();
    waitForLoad();
    QCOMPARE(shownIds().size(), 8);
    QCOMPARE(find<FeeTile>(u"feeTile"_s)->amountText(), u"LKR 1,000.00"_s);
    QVERIFY(!toast());
}

void tst_senderidsview::emptyListIsNoError()
{
    open();
    waitForLoad();
    // Replaced after the first load, so the page has 8 cards and its banners to clear away.
    m_portal->demo().overrideReply(u"GET"_s, u"sender-ids"_s, 200, QJsonArray());
    m_page->model()->reload();
    QTRY_VERIFY(m_page->model()->senderIds().isEmpty());
    // An empty array is a valid answer, unlike the null, garbage and cut-off replies that leave
    // the old list in place.
    QVERIFY(!toast());
    QCOMPARE(find<ContentUnavailablePanel>(u"contentUnavailable"_s)->title(), u"No Sender IDs yet"_s);
    // The reminders must go with the list; one left behind would ask for payment of an invoice the
    // page no longer shows.
    QVERIFY(!find(u"unpaidBanners"_s)->isVisible());
}

void tst_senderidsview::staleLoadIsDropped()
{
    open();
    waitForLoad();
    // The first reload's replies come late; a second reload answers first.
    m_portal->demo().setFaults({.next = {PortalFault::Slow, PortalFault::Slow}, .slowDelay = 500ms});
    m_page->model()->reload();
    m_portal->demo().clearFaults();
    m_portal->demo().overrideReply(u"GET"_s, u"sender-ids"_s, 200,
                                   QJsonArray{senderJson(91, u"ONLYONE"_s, u"active"_s)});
    // Starts while the first reload is still running. The list on screen must come from the later
    // call, in whatever order the replies arrive.
    m_page->model()->reload();
    QTRY_COMPARE(shownIds(), QList<qint64>{91});
    // The late replies of the first reload change nothing.
    QTRY_VERIFY(m_portal->isQuiet());
    // The same check as before the wait, now that the portal has nothing left to send: the first
    // match alone would not show that a late reply with the 8 old entries is ignored.
    QCOMPARE(shownIds(), QList<qint64>{91});
    QCOMPARE(tileValue(u"active"_s), 1);
    QVERIFY(!toast());
}

void tst_senderidsview::nocLinks_data()
{
    // The address is what the portal sends for the sender ID, and the second column is what must
    // be opened. "<portal>" marks the portal's origin, which is known only once the fake portal
    // runs; nocLinks() fills it in.
    QTest::addColumn<QJsonValue>("address");
    QTest::addColumn<QString>("opened");  // empty: refused with a message

    QTest::newRow("https") << QJsonValue(u"https://files.pellixsms.example/noc/5.pdf"_s)
                           << u"https://files.pellixsms.example/noc/5.pdf"_s;
    QTest::newRow("relative") << QJsonValue(u"/storage/noc/5.pdf"_s) << u"<portal>/storage/noc/5.pdf"_s;
    // This scheme and the next would run script or read a local file, so an address from the
    // portal that uses them must end in a message instead of being opened.
    QTest::newRow("javascript") << QJsonValue(u"javascript:alert(document.cookie)"_s) << QString();
    QTest::newRow("file") << QJsonValue(u"file:///home/user/.ssh/id_rsa"_s) << QString();
    QTest::newRow("empty") << QJsonValue(u""_s) << QString();
}

void tst_senderidsview::nocLinks()
{
    QFETCH(QJsonValue, address);
    QFETCH(QString, opened);

    // Two entries: 5 carries the address under test, 6 has a null address and so must get no
    // button.
    m_portal->demo().overrideReply(u"GET"_s, u"sender-ids"_s, 200,
                                   QJsonArray{senderJson(5, u"NOCTEST"_s, u"active"_s, address),
                                              senderJson(6, u"NONOC"_s, u"active"_s)});
    // Created before the click, so that the address handed out for opening ends up in its list.
    LinkRecorder links;
    open();
    waitForLoad();
    // Without an address the card has no button.
    QVERIFY(!m_page->grid()->card(6)->nocButton());
    StyledButton* button = m_page->grid()->card(5)->nocButton();
    QVERIFY(button);
    click(button);
    if (opened.isEmpty()) {
        // A refusal has two sides: nothing was opened, and the user was told why.
        QVERIFY(links.links().isEmpty());
        QVERIFY(toast());
        QCOMPARE(toast()->kind, Kind::Error);
        QCOMPARE(toast()->text, SenderIdsModel::nocRefusedText);
    } else {
        const QUrl base = m_portal->api().baseURL();
        // Scheme, host and port without any path of the base URL, because an address starting with
        // a slash is resolved from the root of the host.
        const QString origin = base.scheme() + u"://"_s + base.host() + u':' + QString::number(base.port());
        // replace() changes the string in place, hence the copy. In the https row there is nothing
        // to replace, and the address must come through as sent.
        QCOMPARE(links.links(), QList<QUrl>{QUrl(QString(opened).replace(u"<portal>"_s, origin))});
        QVERIFY(!toast());
    }
}

void tst_senderidsview::payFromBannerAndCard()
{
    open();
    waitForLoad();
    // Each banner has a button with this same object name, so the search starts from the banner of
    // invoice 3.
    click(find<UnpaidFeeBanner>(u"unpaidBanner:3"_s)->findChild<QWidget*>(u"payNowButton"_s));
    QPointer<InvoicePaySheet> sheet = m_page->paySheet();
    QVERIFY(sheet);
    QCOMPARE(sheet->invoiceId(), 3);
    // The sheet is there at once, but its step depends on what it learns about the invoice, so
    // this has to wait.
    QTRY_COMPARE(sheet->step().kind, InvoicePayStep::Kind::Choose);
    // Asking again for the same invoice keeps that sheet.
    m_page->presentPaySheet(3);
    // Comparing pointers shows that it is the same sheet, and not a new one for the same invoice
    // that would have lost what the user had entered.
    QCOMPARE(m_page->paySheet(), sheet.data());

    // A card's pay button: another invoice opens once the open sheet has
    // closed, never over it.
    SenderIdCard* card = nullptr;
    for (SenderIdCard* c : m_page->grid()->cards())
        if (c->item().senderId == u"KANDYSPICE")
            card = c;
    QVERIFY(card && card->payButton());
    QCOMPARE(card->payButton()->title(), u"Pay LKR 1,500.00"_s);
    // Goes through the model, not a click, while the sheet for invoice 3 is open. The request for
    // invoice 4 must be kept until that sheet is gone.
    m_page->model()->payFor(card->item());
    QCOMPARE(m_page->paySheet(), sheet.data());
    sheet->close();
    // The QPointer turns null when the sheet is destroyed. The next line does not wait, so the
    // sheet for invoice 4 must be up by then.
    QTRY_VERIFY(!sheet);
    QVERIFY(m_page->paySheet());
    QCOMPARE(m_page->paySheet()->invoiceId(), 4);
    // Invoice 4 opens at a different step from invoice 3: the step follows the state of the
    // invoice, not the way the sheet was reached.
    QTRY_COMPARE(m_page->paySheet()->step().kind, InvoicePayStep::Kind::UnderReview);

    // Cards whose invoice is settled or missing offer no payment.
    for (SenderIdCard* c : m_page->grid()->cards())
        if (c->item().senderId == u"LANKASPICE" || c->item().senderId == u"LSTOTP" || c->item().senderId == u"LSPROMO")
            QVERIFY2(!c->payButton(), qPrintable(c->item().senderId));
}

void tst_senderidsview::requestWithoutFee()
{
    open();
    waitForLoad();
    // With one free registration left, a request for one name costs nothing, which is why the
    // button below shows no amount.
    QCOMPARE(m_page->model()->feeInfo().freeRemaining, 1);
    QPointer<RegisterSenderIdSheet> sheet = request({u"NEWSHOP"_s});
    QVERIFY(sheet);
    QCOMPARE(sheet->submitButton()->title(), u"Submit request"_s);
    // Nobody closes the sheet here; it closes itself once the portal has accepted the request.
    QTRY_VERIFY(!sheet);
    QTRY_VERIFY(find<QWidget>(u"noFeeNotice"_s)->isVisible());
    QCOMPARE(toast()->kind, Kind::Success);
    QCOMPARE(toast()->text, u"Your request is processing. We will notify you upon approval."_s);
    QVERIFY(!m_page->paySheet());
    // The list reloads with the new sender ID; the free registration is used.
    QTRY_COMPARE(m_page->model()->senderIds().size(), 9);
    // The fee terms are fetched again along with the list, or the next request would still be
    // offered as free. The counts follow: 8 and 1 make 9 in all, 2 and 1 make 3 pending.
    QTRY_COMPARE(m_page->model()->feeInfo().freeRemaining, 0);
    QCOMPARE(tileValue(u"pending"_s), 3);

    // The notice stays over reloads until dismissed.
    m_page->model()->reload();
    QTRY_VERIFY(!m_page->model()->isLoading());
    QVERIFY(find<QWidget>(u"noFeeNotice"_s)->isVisible());
    click(find(u"dismissNoFeeNotice"_s));
    QVERIFY(!find<QWidget>(u"noFeeNotice"_s)->isVisible());
}

void tst_senderidsview::requestWithFee()
{
    // Set before open(), since the page learns the number of free registrations during its load.
    m_portal->demo().state().freeSenderIdsRemaining = 0;
    open();
    waitForLoad();
    QPointer<RegisterSenderIdSheet> sheet = request({u"NEWSHOP"_s, u"NEWDEALS"_s});
    QVERIFY(sheet);
    // Two names at LKR 1,500.00 each, with none free, make 3,000.00.
    QCOMPARE(sheet->submitButton()->title(), u"Submit & pay LKR 3,000.00"_s);
    QTRY_VERIFY(!sheet);
    // The payment sheet opens for the new invoice once the request sheet has closed.
    QTRY_VERIFY(m_page->paySheet());
    // The request has just created this invoice, so it is the last one. This is a reference into
    // the portal's own list and stays valid only as long as no further invoice is added.
    const DemoInvoice& invoice = m_portal->demo().state().invoices.last();
    QCOMPARE(m_page->paySheet()->invoiceId(), invoice.id);
    // One request makes one invoice, however many names it holds, so there is a single payment.
    QCOMPARE(invoice.senderIds, (QStringList{u"NEWSHOP"_s, u"NEWDEALS"_s}));
    QTRY_COMPARE(m_page->paySheet()->step().kind, InvoicePayStep::Kind::Choose);
    QVERIFY(!find<QWidget>(u"noFeeNotice"_s)->isVisible());
    // And the page shows the new invoice as a reminder.
    QTRY_VERIFY(m_page->findChild<QWidget*>(u"unpaidBanner:"_s + QString::number(invoice.id)));
}

void tst_senderidsview::invoiceOfAClosedRequestSheet()
{
    m_portal->demo().state().freeSenderIdsRemaining = 0;
    open();
    waitForLoad();
    // Queued after the load is over, so that the slow answer falls on the submission and not on
    // the page's own requests.
    m_portal->demo().setFaults({.next = {PortalFault::Slow}, .slowDelay = 500ms});
    QPointer<RegisterSenderIdSheet> sheet = request({u"LATESHOP"_s});
    QVERIFY(sheet);
    QTRY_VERIFY(sheet->isSaving());
    // Closed while its request runs: nothing to pay yet.
    QTest::mouseClick(sheet->findChild<QWidget*>(u"registerCloseButton"_s), Qt::LeftButton);
    // A sheet that is still saving can be closed. The request itself goes on, and the page must
    // deal with the reply without the sheet.
    QTRY_VERIFY(!sheet);
    QVERIFY(!m_page->paySheet());

    // The late reply's invoice goes to the payment sheet at once.
    QTRY_VERIFY(m_page->paySheet());
    const qint64 invoice = m_portal->demo().state().invoices.last().id;
    QCOMPARE(m_page->paySheet()->invoiceId(), invoice);
    // Handing the invoice over must also clear it as pending; a leftover would open the payment
    // sheet again when the next request sheet closes, which the last part of this test checks.
    QVERIFY(!m_page->model()->pendingInvoiceId());
    QPointer<InvoicePaySheet> pay = m_page->paySheet();
    pay->close();
    QTRY_VERIFY(!pay);

    // The next request sheet, cancelled, opens nothing.
    click(find(u"requestSenderIdButton"_s));
    QPointer<RegisterSenderIdSheet> next = m_page->registerSheet();
    QVERIFY(next);
    next->close();
    QTRY_VERIFY(!next);
    QVERIFY(!m_page->paySheet());
}

void tst_senderidsview::anInvoiceWaitsForNoSheet()
{
    // The model alone, without a page: the test plays the sheets' part by reporting when they come
    // and go, which makes the order of events exact.
    SenderIdsModel model(m_portal->api());
    QList<qint64> payFor;
    // The signal is the model's request to open a payment sheet, so the list records what would be
    // opened and in which order.
    connect(&model, &SenderIdsModel::payInvoiceRequested, this, [&payFor](qint64 id) { payFor << id; });
    const SenderIdInvoice unpaid{41, u"SID-INV-0041"_s, 1500, u"unpaid"_s, std::nullopt};
    const SenderIdInvoice later{43, u"SID-INV-0043"_s, 1500, u"unpaid"_s, std::nullopt};

    // A request sheet's own invoice waits for it to close.
    const quint64 first = model.registerSheetPresented();
    // The sheet counts as open, so the invoice is kept in pendingInvoiceId() and no signal goes
    // out yet.
    model.handleSubmitted(unpaid, std::nullopt);
    QCOMPARE(model.pendingInvoiceId(), 41);
    QVERIFY(payFor.isEmpty());
    // Takes the token given out when the sheet was presented, so the model can tell which sheet
    // has closed.
    model.registerSheetDismissed(first);
    QCOMPARE(payFor, QList<qint64>{41});

    // A payment sheet on screen: later invoices wait for it, the newest wins.
    model.paySheetPresented();
    model.handleSubmitted(unpaid, std::nullopt);
    // There is room for one waiting invoice: 43 takes the place of 41.
    model.handleSubmitted(later, std::nullopt);
    QCOMPARE(payFor, QList<qint64>{41});
    QCOMPARE(model.pendingInvoiceId(), 43);
    model.paySheetDismissed();
    // One signal for two submissions. The second 41 is dropped, so the list reads 41 from the
    // first part, then 43.
    QCOMPARE(payFor, (QList<qint64>{41, 43}));
    QVERIFY(!model.pendingInvoiceId());

    // Settled or cancelled invoices and none lead to the notice instead.
    for (const std::optional<QString>& status : {std::optional<QString>(u"paid"_s), std::optional<QString>(u"cancelled"_s)}) {
        // No sheet is open at this point, so an unpaid invoice would be signalled at once. These
        // two have nothing left to pay and must bring up the notice instead.
        model.handleSubmitted(SenderIdInvoice{42, std::nullopt, 0, status, std::nullopt}, u"Done."_s);
        QVERIFY(!model.pendingInvoiceId());
        QVERIFY(model.showsNoFeeNotice());
    }
    QCOMPARE(payFor, (QList<qint64>{41, 43}));
    // Lets a load started by the submissions end before the local model is destroyed.
    QTRY_VERIFY(!model.isLoading());
}

// A request whose sheet was closed answers late: its invoice never opens
// over another request sheet, nor replaces a payment sheet the user is on.
void tst_senderidsview::lateInvoiceNeverOverASheet()
{
    m_portal->demo().state().freeSenderIdsRemaining = 0;
    open();
    waitForLoad();
    // The delay has to outlast closing this sheet and opening the next one, so that the reply
    // arrives while the second sheet is up.
    m_portal->demo().setFaults({.next = {PortalFault::Slow}, .slowDelay = 1000ms});
    QPointer<RegisterSenderIdSheet> first = request({u"LATEONE"_s});
    QTRY_VERIFY(first->isSaving());
    first->close();
    QTRY_VERIFY(!first);
    click(find(u"requestSenderIdButton"_s));
    QPointer<RegisterSenderIdSheet> second = m_page->registerSheet();
    QVERIFY(second);
    // The reply is in once the invoice is pending. Only then does the missing payment sheet below
    // mean that the invoice is being held back.
    QTRY_VERIFY(m_page->model()->pendingInvoiceId());
    const qint64 lateOne = m_portal->demo().state().invoices.last().id;
    QCOMPARE(*m_page->model()->pendingInvoiceId(), lateOne);
    QVERIFY(!m_page->paySheet());
    // Closing the second sheet without submitting releases the invoice of the first.
    second->close();
    QTRY_VERIFY(m_page->paySheet());
    QCOMPARE(m_page->paySheet()->invoiceId(), lateOne);
    QPointer<InvoicePaySheet> pay = m_page->paySheet();
    pay->close();
    QTRY_VERIFY(!pay);

    // The user pays invoice 3 while a closed sheet's request runs.
    m_portal->demo().setFaults({.next = {PortalFault::Slow}, .slowDelay = 1000ms});
    QPointer<RegisterSenderIdSheet> third = request({u"LATETWO"_s});
    QTRY_VERIFY(third->isSaving());
    third->close();
    QTRY_VERIFY(!third);
    // Invoice 3 is opened while nothing is pending yet, so its sheet appears before the late
    // reply.
    click(find<UnpaidFeeBanner>(u"unpaidBanner:3"_s)->findChild<QWidget*>(u"payNowButton"_s));
    QTRY_VERIFY(m_page->paySheet());
    pay = m_page->paySheet();
    QCOMPARE(pay->invoiceId(), 3);
    QTRY_VERIFY(m_page->model()->pendingInvoiceId());
    const qint64 lateTwo = m_portal->demo().state().invoices.last().id;
    // Both the same sheet and the same invoice: the late reply may neither replace the sheet nor
    // load another invoice into it.
    QCOMPARE(m_page->paySheet(), pay.data());
    QCOMPARE(pay->invoiceId(), 3);
    pay->close();
    // One wait for both conditions, because between the two sheets paySheet() may be null or still
    // give the old one.
    QTRY_VERIFY(m_page->paySheet() && m_page->paySheet()->invoiceId() == lateTwo);
}

void tst_senderidsview::unauthorizedLoadSignsOut()
{
    int signedOut = 0;
    // The callback writes to a local variable, so it is taken off again at the end of the test,
    // before that variable goes away.
    m_portal->api().onUnauthorized = [&signedOut] { ++signedOut; };
    m_portal->demo().setFaults({.next = {PortalFault::Unauthorized}});
    open();
    waitForLoad();
    // At least once, because a load sends more than one request and the test does not fix how many
    // of them report the lost session.
    QVERIFY(signedOut >= 1);
    QCOMPARE(toast()->text, u"Failed to load sender IDs"_s);
    m_portal->api().onUnauthorized = {};
}

void tst_senderidsview::closingThePageMidLoad()
{
    // One slow fault for each of the load's two requests, so both replies are still due when the
    // page goes.
    m_portal->demo().setFaults({.next = {PortalFault::Slow, PortalFault::Slow}, .slowDelay = 300ms});
    open();
    // Makes sure there is a load to interrupt; without one the test would pass without testing
    // anything.
    QVERIFY(m_page->model()->isLoading());
    m_page.reset();
    // The portal answers into the void; nothing is left to touch the page.
    QTRY_VERIFY(m_portal->isQuiet());
}

void tst_senderidsview::closingThePageMidRequest()
{
    m_portal->demo().state().freeSenderIdsRemaining = 0;
    open();
    waitForLoad();
    m_portal->demo().setFaults({.next = {PortalFault::Slow}, .slowDelay = 300ms});
    QPointer<RegisterSenderIdSheet> sheet = request({u"GONESHOP"_s});
    // The sheet must still exist and be waiting for its reply, or the page would not be closed in
    // the middle of a request.
    QTRY_VERIFY(sheet && sheet->isSaving());
    m_page.reset();
    // No wait here: the sheet must be destroyed together with the page, not at some later turn of
    // the event loop.
    QVERIFY(!sheet);
    // Runs the event loop until the late reply has been sent, so a handler that still pointed at
    // the page or the sheet would be hit during this test.
    QTRY_VERIFY(m_portal->isQuiet());
}

QTEST_MAIN(tst_senderidsview)
#include "tst_senderidsview.moc"
