// The billing page against the demo portal: the loader, the figures, the
// history's search and pages, a failed reload that keeps the figures, a
// balance change elsewhere, the recharge buttons, and closing mid-load.
#include "pages/billing/BillingBalanceCard.h"
#include "pages/billing/BillingStatTile.h"
#include "pages/billing/BillingViewModel.h"
#include "pages/billing/BillingsView.h"
#include "pages/billing/HistoryCard.h"
#include "pages/billing/BillingHistoryTableModel.h"
#include "pages/billing/NoticeBanner.h"
#include "shell/ShellStore.h"
#include "support/SignedInPortal.h"
#include "ui/blocks/CardTableView.h"
#include "ui/blocks/ContentUnavailablePanel.h"
#include "ui/blocks/PageLoader.h"
#include "ui/blocks/PagerBar.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/SearchField.h"
#include "ui/kit/ToastOverlay.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QAbstractButton>
#include <QLineEdit>
#include <QSignalSpy>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Builds a reply with the given number of recharges, numbered from 1: row i is INV-i with an
// amount of i * 100, so a row's place can be read from its texts. The other figures are fixed
// whatever the count; 1500.5 at 0.5 gives the 3,001 SMS expected below, and total_recharged is not
// the sum of the rows.
QJsonObject billingJson(int count)
{
    QJsonArray rows;
    for (int i = 1; i <= count; ++i)
        rows.append(QJsonObject{{"invoice_number", u"INV-%1"_s.arg(i)}, {"amount", QString::number(i * 100)},
                                {"created_at", "2025-03-01 10:00:00"}});
    return QJsonObject{{"balance", "1500.5"}, {"rate_per_sms", "0.5"}, {"status", "active"},
                       {"account_type", "prepaid"}, {"total_recharged", "99000"}, {"transactions", rows}};
}

} // namespace

// Each test gets its own portal and shell from init(), sets the portal's reply or fault, and then
// calls open(), which creates the page and starts its load. The reply arrives through the event
// loop, so tests wait with the QTRY macros before reading figures. Where a reload is tested, the
// reply is changed between the first load and the second.
class tst_billingsview : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any page exists, so that fonts and number formats are in place when the
    // widgets are first laid out and filled.
    void initTestCase()
    {
        installAppFonts();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void init();
    void cleanup();

    void loaderThenFigures();
    void historyPagesAndSearch();
    void referenceCanBeCopied();
    void emptyHistory();
    void failedReloadKeepsTheFigures();
    void balanceChangeReloadsWithoutTheLoader();
    void rechargeButtonsRaiseTheFlag();
    void reloadWithFewerRowsShowsAValidPage();
    void closingWhileLoading();

private:
    BillingsView* open();
    // Usable only after open(), as it goes through m_page, which is null until then.
    HistoryCard* history() const { return m_page->historyCard(); }

    // Members are destroyed in reverse order, so the page goes before the shell and the portal's
    // API that it was given pointers to. Keep the page last.
    std::unique_ptr<SignedInPortal> m_portal;
    std::unique_ptr<ShellStore> m_shell;
    std::unique_ptr<BillingsView> m_page;
};

void tst_billingsview::init()
{
    m_portal = std::make_unique<SignedInPortal>();
    // A failed check in init() makes Qt Test skip the test function, so a portal that can't listen
    // shows up here and not as a timeout later.
    QVERIFY(m_portal->isListening());
    m_shell = std::make_unique<ShellStore>(m_portal->api());
}

void tst_billingsview::cleanup()
{
    // Same order as the destructors would use, page first. Resetting after each test also stops a
    // request or page from carrying over into the next one.
    m_page.reset();
    m_shell.reset();
    m_portal.reset();
}

// Creates and shows the page but does not wait for its data. The fixture keeps ownership; the
// returned pointer is dead once m_page is reset.
BillingsView* tst_billingsview::open()
{
    AuthUser user;
    user.name = u"Ann Lee"_s;
    m_page = std::make_unique<BillingsView>(PageContext{nullptr, m_shell.get(), &m_portal->api(), nullptr, user});
    m_page->resize(1200, 900);
    m_page->show();
    return m_page.get();
}

void tst_billingsview::loaderThenFigures()
{
    // Set before open(), because the page sends its request as soon as it is opened.
    m_portal->demo().overrideReply(u"GET"_s, u"billing"_s, 200, billingJson(3));
    open();
    auto* loader = m_page->findChild<PageLoader*>(u"pageLoader"_s);
    // Checked before the test goes back to the event loop, so the reply can't have been handled
    // yet and the loader must still be up.
    QVERIFY(loader->isVisible());
    QCOMPARE(loader->accessibleName(), u"Loading Billings"_s);
    QTRY_VERIFY(!m_page->model().isInitialLoading());
    QVERIFY(!loader->isVisible());
    QVERIFY(m_page->balanceCard()->isVisible());
    QCOMPARE(m_page->balanceCard()->balanceText(), u"1,500.50"_s);
    QCOMPARE(m_page->balanceCard()->statusText(), u"Active"_s);
    QStringList values, footnotes;
    for (BillingStatTile* tile : m_page->tiles()) {
        values.append(tile->value());
        footnotes.append(tile->footnote());
    }
    // The last recharge is LKR 100.00 because the first row of the reply, INV-1, is taken as the
    // latest one.
    QCOMPARE(values, (QStringList{u"LKR 99,000.00"_s, u"LKR 100.00"_s, u"LKR 0.50"_s, u"Prepaid"_s}));
    QCOMPARE(footnotes, (QStringList{u"3 recharges"_s, u"Mar 1, 2025"_s, u"\u2248 3,001 SMS left"_s, u"Active"_s}));
    QVERIFY(!m_page->findChild<NoticeBanner*>(u"billingErrorBanner"_s)->isVisible());
    QVERIFY(!m_page->toastOverlay()->toast());
    for (const char* name : {"rechargeNowButton", "rechargeBalanceButton", "historySearch", "pageSizePicker"}) {
        QWidget* widget = m_page->findChild<QWidget*>(QString::fromLatin1(name));
        // The pointer is tested first, so a renamed or missing widget fails with its name instead
        // of crashing on the next call.
        QVERIFY2(widget && !widget->accessibleName().isEmpty(), name);
    }
}

// 45 rows at 20 a page make three pages, the last with 5 rows. This checks the paging first, then
// how a search changes it.
void tst_billingsview::historyPagesAndSearch()
{
    m_portal->demo().overrideReply(u"GET"_s, u"billing"_s, 200, billingJson(45));
    open();
    QTRY_VERIFY(!m_page->model().isInitialLoading());
    PagerBar* pager = history()->pager();
    QVERIFY(pager->isVisible());
    QCOMPARE(pager->summary(), u"Showing 1\u201320 of 45"_s);
    QCOMPARE(pager->pageText(), u"Page 1 of 3"_s);
    auto* previous = pager->findChild<QAbstractButton*>(u"pagerPrevious"_s);
    auto* next = pager->findChild<QAbstractButton*>(u"pagerNext"_s);
    QVERIFY(!previous->isEnabled());
    // The clicks are handled at once, without waiting: paging works on rows already loaded. Two
    // clicks lead from page 1 to page 3.
    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(pager->summary(), u"Showing 41\u201345 of 45"_s);
    QCOMPARE(pager->pageText(), u"Page 3 of 3"_s);
    QVERIFY(!next->isEnabled());
    // The table model holds the current page only, so its row 0 is now the 41st recharge, INV-41
    // with 41 * 100.
    QCOMPARE(history()->tableModel()->rowCount(), 5);
    QCOMPARE(history()->tableModel()->index(0, BillingHistoryTableModel::Invoice).data().toString(), u"INV-41"_s);
    QCOMPARE(history()->tableModel()->index(0, BillingHistoryTableModel::Amount).data().toString(), u"+4,100.00"_s);

    // Typing sends the table back to page 1, and draws it once a keystroke.
    QSignalSpy redraws(history()->tableModel(), &QAbstractItemModel::modelReset);
    QTest::keyClicks(history()->searchField()->lineEdit(), u"inv-4"_s);
    // Five characters, five resets. Resetting once for the new text and again for the return to
    // page 1 would double the count on the first keystroke.
    QCOMPARE(redraws.size(), 5);
    QCOMPARE(m_page->model().page(), 1);
    QCOMPARE(pager->summary(), u"Showing 1\u20137 of 7"_s);  // INV-4, INV-40…45
    // The recharge count does not follow the search.
    QCOMPARE(m_page->tiles().first()->footnote(), u"45 recharges"_s);

    // The search text is now "inv-4x", which no row contains. The empty panel must speak of the
    // search here, not of an account without recharges.
    QTest::keyClicks(history()->searchField()->lineEdit(), u"x"_s);
    QVERIFY(!history()->table()->isVisible());
    QVERIFY(!pager->isVisible());
    QVERIFY(history()->emptyPanel()->isVisible());
    QCOMPARE(history()->emptyPanel()->title(), u"No matching recharges"_s);
    QCOMPARE(history()->emptyPanel()->description(), u"Try a different search."_s);
}

void tst_billingsview::referenceCanBeCopied()
{
    const QString reference = u"PAYHERE-320041071271-LONG-REFERENCE-4A7F"_s;
    // Qt's JSON values are copied on reading, so the changed row has to be put back into the array
    // and the array back into the object.
    QJsonObject billing = billingJson(2);
    QJsonArray rows = billing.value("transactions").toArray();
    QJsonObject first = rows.at(0).toObject();
    first.insert("reference_id", reference);
    rows.replace(0, first);
    billing.insert("transactions", rows);
    m_portal->demo().overrideReply(u"GET"_s, u"billing"_s, 200, billing);
    open();
    QTRY_VERIFY(!m_page->model().isInitialLoading());
    CardTableView* table = history()->table();
    // A plain QModelIndex is not kept up to date by the model, so nothing up to the last check may
    // reset the table.
    const QModelIndex cell = history()->tableModel()->index(0, BillingHistoryTableModel::Reference);
    // A row without a reference has nothing to copy.
    QVERIFY(!(history()->tableModel()->index(1, BillingHistoryTableModel::Reference).flags() & Qt::ItemIsEditable));

    // A single click on the cell opens a field over it from which the text can be copied.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
    QLineEdit* field = nullptr;
    // The field may appear a little later, so each retry searches again and stores what it finds
    // in field for the checks that follow.
    QTRY_VERIFY((field = table->findChild<QLineEdit*>(u"cellTextField"_s)) && field->isVisible());
    QVERIFY(field->isReadOnly());
    QCOMPARE(field->text(), reference);
    QCOMPARE(field->selectedText(), reference);
    // Emptied first, so that a text left over from before can't pass for a successful copy.
    QGuiApplication::clipboard()->clear();
    QTest::keySequence(field, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), reference);
    // Typing changes nothing, and Escape puts the cell back.
    QTest::keyClicks(field, u"x"_s);
    QCOMPARE(field->text(), reference);
    QTest::keyClick(field, Qt::Key_Escape);
    // Searched for again instead of asking field, which may point to a deleted editor by now.
    QTRY_VERIFY(!table->findChild<QLineEdit*>(u"cellTextField"_s));
    QCOMPARE(cell.data().toString(), reference);
}

// A body of JSON null counts as an empty record and not as an error: the balance reads 0.00, there
// is no status, and the panel shows the text for an account without recharges.
void tst_billingsview::emptyHistory()
{
    m_portal->demo().overrideReply(u"GET"_s, u"billing"_s, 200, QJsonValue::Null);
    open();
    QTRY_VERIFY(!m_page->model().isInitialLoading());
    QVERIFY(history()->emptyPanel()->isVisible());
    QCOMPARE(history()->emptyPanel()->title(), u"No recharges yet"_s);
    QCOMPARE(history()->emptyPanel()->description(),
             u"Your recharges will appear here once you top up your balance."_s);
    QCOMPARE(m_page->balanceCard()->balanceText(), u"0.00"_s);
    QVERIFY(!m_page->balanceCard()->statusText());
    QCOMPARE(m_page->tiles().at(2)->footnote(), u"Set by your plan"_s);
}

void tst_billingsview::failedReloadKeepsTheFigures()
{
    open();
    QTRY_VERIFY(!m_page->model().isInitialLoading());
    const QString balance = m_page->balanceCard()->balanceText();
    const int rows = history()->tableModel()->rowCount();
    // Uses the portal's own demo data. With no rows to begin with, "the rows are kept" would prove
    // nothing.
    QVERIFY(rows > 0);
    auto* banner = m_page->findChild<NoticeBanner*>(u"billingErrorBanner"_s);

    m_portal->demo().setFaults({.next = {PortalFault::ServerError}});
    m_page->startReload();
    QTRY_VERIFY(banner->isVisible());
    QVERIFY(!banner->text().isEmpty());
    QVERIFY(m_page->toastOverlay()->toast());
    QCOMPARE(m_page->toastOverlay()->toast()->kind, ToastMessage::Kind::Error);
    // The toast and the banner carry the same message; the figures and rows below must remain as
    // they were before the failure.
    QCOMPARE(m_page->toastOverlay()->toast()->text, banner->text());
    QCOMPARE(m_page->balanceCard()->balanceText(), balance);
    QCOMPARE(history()->tableModel()->rowCount(), rows);
    QVERIFY(!m_page->findChild<PageLoader*>(u"pageLoader"_s)->isVisible());

    // A body that is not JSON, then a good reload removes the banner.
    m_portal->demo().setFaults({.next = {PortalFault::Garbage}});
    m_page->startReload();
    // The banner is still visible from the first failure, so its visibility can't tell when the
    // second reply arrives. The changed text does.
    QTRY_COMPARE(banner->text(), u"Unexpected response from the server."_s);
    m_portal->demo().clearFaults();
    m_page->startReload();
    QTRY_VERIFY(!banner->isVisible());
    QCOMPARE(m_page->balanceCard()->balanceText(), balance);
}

void tst_billingsview::balanceChangeReloadsWithoutTheLoader()
{
    open();
    QTRY_VERIFY(!m_page->model().isInitialLoading());
    // Fixes the starting point at one request, so that the 2 below proves exactly one reload.
    QCOMPARE(m_portal->requestCount(u"GET", u"billing"), 1);
    m_portal->demo().overrideReply(u"GET"_s, u"billing"_s, 200, billingJson(2));
    // The test never calls startReload() here: raising the shell's balance version is what makes
    // the page load again.
    m_shell->bumpBalanceVersion();
    // This works as a wait because the demo's own balance differs from 1,500.50; were they equal,
    // the check would pass before the reload.
    QTRY_COMPARE(m_page->balanceCard()->balanceText(), u"1,500.50"_s);
    QCOMPARE(m_portal->requestCount(u"GET", u"billing"), 2);
    QVERIFY(!m_page->findChild<PageLoader*>(u"pageLoader"_s)->isVisible());
}

void tst_billingsview::rechargeButtonsRaiseTheFlag()
{
    open();
    QTRY_VERIFY(!m_page->model().isInitialLoading());
    // The page doesn't open a recharge sheet itself; it raises a flag on the shell store, and this
    // spy counts how often the change is announced.
    QSignalSpy flag(m_shell.get(), &ShellStore::showRechargeChanged);
    QTest::mouseClick(m_page->findChild<QWidget*>(u"rechargeNowButton"_s), Qt::LeftButton);
    QVERIFY(m_shell->showRecharge());
    // Already raised: nobody hears it again.
    QTest::mouseClick(m_page->findChild<QWidget*>(u"rechargeBalanceButton"_s), Qt::LeftButton);
    QCOMPARE(flag.size(), 1);
    // Lowered again so that the second button is shown to raise the flag by itself, not just to
    // leave it raised.
    m_shell->setShowRecharge(false);
    QTest::mouseClick(m_page->findChild<QWidget*>(u"rechargeBalanceButton"_s), Qt::LeftButton);
    QVERIFY(m_shell->showRecharge());
}

void tst_billingsview::reloadWithFewerRowsShowsAValidPage()
{
    m_portal->demo().overrideReply(u"GET"_s, u"billing"_s, 200, billingJson(45));
    open();
    QTRY_VERIFY(!m_page->model().isInitialLoading());
    // Page 3 exists for 45 rows but not for the 20 that follow. The page number must be brought
    // back into range, or the table would be empty over a history that has rows.
    m_page->model().setPage(3);
    m_portal->demo().overrideReply(u"GET"_s, u"billing"_s, 200, billingJson(20));
    m_page->startReload();
    QTRY_COMPARE(history()->pager()->summary(), u"Showing 1\u201320 of 20"_s);
    QCOMPARE(history()->pager()->pageText(), u"Page 1 of 1"_s);
    QCOMPARE(history()->tableModel()->rowCount(), 20);
}

void tst_billingsview::closingWhileLoading()
{
    // The delay keeps the reply back for 300 ms, which leaves time to destroy the page while its
    // request is still open.
    m_portal->demo().setFaults({.next = {PortalFault::Slow}, .slowDelay = std::chrono::milliseconds(300)});
    open();
    // Waits until the portal has received the request; closing earlier would test a page whose
    // request had not yet arrived.
    QTRY_COMPARE(m_portal->requestCount(u"GET", u"billing"), 1);
    // The page and its request go; the held reply later finds nobody.
    m_page.reset();
    // Dropping the page's request must not count as a failed session: the user is still signed in.
    QVERIFY(m_portal->api().sessionToken());
}

// Needs a full QApplication, unlike the test of the figures, because real widgets are shown and
// clicked.
QTEST_MAIN(tst_billingsview)
#include "tst_billingsview.moc"
