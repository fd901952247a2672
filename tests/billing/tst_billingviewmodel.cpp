// The billing page model: the search, the page size and the pages as
// tables; one rowsChanged per change (a keystroke on a later page included);
// a new record searched with its own rows; its loads against the demo portal (success, null, a failure that
// keeps the record, overlapping loads, a 401), and a reload that leaves
// fewer pages than the page on screen.
#include "pages/billing/BillingViewModel.h"
#include "support/PendingTask.h"
#include "support/SignedInPortal.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A record of `count` transactions INV-1…INV-count, amounts 100, 200, …
QJsonObject billingJson(int count, const QString& status = u"active"_s)
{
    // Row i carries the amount i * 100 as text, and the description alternates, so billingJson(2)
    // holds INV-1 for "100" as a card recharge and INV-2 for "200" as a bank transfer. A count of
    // 0 leaves the array empty.
    QJsonArray rows;
    for (int i = 1; i <= count; ++i)
        rows.append(QJsonObject{{"invoice_number", u"INV-%1"_s.arg(i)}, {"amount", QString::number(i * 100)},
                                {"description", i % 2 ? u"Card recharge"_s : u"Bank transfer"_s}});
    return QJsonObject{{"balance", "1000"}, {"rate_per_sms", "0.35"}, {"status", status}, {"transactions", rows}};
}

// Builds the same rows as billingJson, but as structs for setBilling, so a test needs no portal.
// Balance, rate and status keep their defaults. The two helpers have to stay in step, since tests
// read the same invoice numbers and descriptions from both.
BillingInfo billingOf(int count)
{
    BillingInfo info;
    for (int i = 1; i <= count; ++i) {
        BalanceTransactionRow row;
        row.invoiceNumber = u"INV-%1"_s.arg(i);
        row.amount = i * 100;
        row.description = i % 2 ? u"Card recharge"_s : u"Bank transfer"_s;
        info.transactions.append(row);
    }
    return info;
}

QStringList invoices(const QList<BalanceTransactionRow>& rows)
{
    // Keeps the order of the rows and turns a missing invoice number into an empty string rather
    // than dropping the row, so a comparison also catches a wrong row count.
    QStringList out;
    for (const BalanceTransactionRow& row : rows)
        out.append(row.invoiceNumber.value_or(QString()));
    return out;
}

} // namespace

// The first group of slots drives the model through its setters and starts no load; the second,
// from loadsTheRecord on, gives each test its own SignedInPortal and awaits load() through a
// PendingTask. Every test builds its own model, so the slots can run alone or in another order.
class tst_billingviewmodel : public QObject
{
    Q_OBJECT

private slots:
    // Fixes the default locale before the first test, so text formatted through it does not vary
    // with the machine. The search rows below expect an English month and a decimal point.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void freshModel();
    void search_data();
    void search();
    void pages_data();
    void pages();
    void settersNotifyOnChange();
    void searchAndPageSizeStartAtPageOne();
    void newRecordIsSearchedAfresh();

    void loadsTheRecord();
    void nullReplyClearsTheRecord();
    void failedReloadKeepsTheRecord();
    void lastStartedLoadWins();
    void unauthorizedFiresTheHook();
    void reloadWithFewerPagesClampsThePage();
    void destroyedWhileLoading();
};

void tst_billingviewmodel::freshModel()
{
    // No load is started in this test, so nothing has to answer at this address.
    APIClient api(QUrl(u"http://127.0.0.1:9/api/pulse"_s));
    BillingViewModel model(api);
    // A model that has not loaded yet counts as loading even before load() is called. That keeps
    // "not known yet" apart from "the portal has no record", which nullReplyClearsTheRecord
    // covers.
    QVERIFY(model.isInitialLoading());
    QVERIFY(!model.billing());
    QCOMPARE(model.search(), QString());
    QCOMPARE(model.pageSize(), 20);
    QCOMPARE(model.page(), 1);
    QVERIFY(model.filteredRows().isEmpty());
    // No rows still make one page, so page 1 stays within range and the page number needs no
    // special case for an empty table.
    QCOMPARE(model.totalPages(), 1);
    QVERIFY(model.pageRows().isEmpty());
}

void tst_billingviewmodel::search_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("matches");
    QTest::newRow("empty") << QString() << QStringList{u"INV-1"_s, u"inv-7"_s, u"INV-70"_s, u"X"_s};
    QTest::newRow("spaces only") << u"   "_s << QStringList{u"INV-1"_s, u"inv-7"_s, u"INV-70"_s, u"X"_s};
    // Spaces and tabs around the text are dropped, then it is looked for inside the row's texts
    // whatever the case: "INV-7" is found in "inv-7" and at the start of "INV-70".
    QTest::newRow("INV-7 with spaces and tabs") << u" \tINV-7  "_s << QStringList{u"inv-7"_s, u"INV-70"_s};
    // A line break is not trimmed like a space or a tab. It stays part of the searched text, and
    // no row contains it.
    QTest::newRow("trailing line break") << u"INV-7\n"_s << QStringList{};
    // The amount 7000 is searched as "7000.00", with two decimals and no grouping, which is why
    // "7,000" in the next row finds nothing.
    QTest::newRow("amount with two decimals") << u"7000.00"_s << QStringList{u"INV-70"_s};
    QTest::newRow("grouped amount matches nothing") << u"7,000"_s << QStringList{};
    QTest::newRow("description, any case") << u"BANK"_s << QStringList{u"X"_s};
    // The raw date "2025-03-01 10:00:00" holds no letters, so this match has to come from the date
    // written out with its month. The other three rows have no date.
    QTest::newRow("month of the date") << u"mar"_s << QStringList{u"INV-1"_s};
}

void tst_billingviewmodel::search()
{
    QFETCH(QString, search);
    QFETCH(QStringList, matches);
    APIClient api(QUrl(u"http://127.0.0.1:9/api/pulse"_s));
    BillingViewModel model(api);
    BillingInfo info;
    BalanceTransactionRow a;
    a.invoiceNumber = u"INV-1"_s;
    a.amount = 10;
    a.createdAt = u"2025-03-01 10:00:00"_s;
    BalanceTransactionRow b;
    b.invoiceNumber = u"inv-7"_s;
    b.amount = 20;
    BalanceTransactionRow c;
    c.invoiceNumber = u"INV-70"_s;
    c.amount = 7000;
    BalanceTransactionRow d;
    d.invoiceNumber = u"X"_s;
    d.description = u"Bank transfer"_s;
    // The expected lists follow this order: a search leaves rows out but does not sort them.
    info.transactions = {a, b, c, d};
    model.setBilling(info);
    model.setSearch(search);
    QCOMPARE(invoices(model.filteredRows()), matches);
}

void tst_billingviewmodel::pages_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("totalPages");
    QTest::addColumn<int>("shownPage");
    QTest::addColumn<QStringList>("pageRows");
    // 45 rows at 20 a page make 20 + 20 + 5, so three pages, and page 3 below holds INV-41 to
    // INV-45.
    QTest::newRow("45 rows, page 1") << 45 << 20 << 1 << 3 << 1
                                     << QStringList{u"INV-1"_s, u"INV-2"_s, u"INV-3"_s, u"INV-4"_s, u"INV-5"_s,
                                                    u"INV-6"_s, u"INV-7"_s, u"INV-8"_s, u"INV-9"_s, u"INV-10"_s,
                                                    u"INV-11"_s, u"INV-12"_s, u"INV-13"_s, u"INV-14"_s, u"INV-15"_s,
                                                    u"INV-16"_s, u"INV-17"_s, u"INV-18"_s, u"INV-19"_s, u"INV-20"_s};
    QTest::newRow("45 rows, page 3") << 45 << 20 << 3 << 3 << 3
                                     << QStringList{u"INV-41"_s, u"INV-42"_s, u"INV-43"_s, u"INV-44"_s, u"INV-45"_s};
    // The page stays within the pages there are.
    QTest::newRow("45 rows, page 4 asked") << 45 << 20 << 4 << 3 << 3
                                           << QStringList{u"INV-41"_s, u"INV-42"_s, u"INV-43"_s, u"INV-44"_s,
                                                          u"INV-45"_s};
    // An empty row list does not mean an empty page here: it tells pages() to compare the number
    // of rows instead of their invoices.
    QTest::newRow("page 0 asked") << 45 << 20 << 0 << 3 << 1 << QStringList{};
    // The boundary of the page count: 20 rows fill one page without an empty second one, and the
    // 21st row in the next case opens page 2.
    QTest::newRow("exactly 20") << 20 << 20 << 1 << 1 << 1 << QStringList{};
    QTest::newRow("21 rows") << 21 << 20 << 2 << 2 << 2 << QStringList{u"INV-21"_s};
    QTest::newRow("no rows") << 0 << 20 << 1 << 1 << 1 << QStringList{};
    QTest::newRow("10 a page") << 25 << 10 << 3 << 3 << 3
                               << QStringList{u"INV-21"_s, u"INV-22"_s, u"INV-23"_s, u"INV-24"_s, u"INV-25"_s};
}

void tst_billingviewmodel::pages()
{
    QFETCH(int, rows);
    QFETCH(int, pageSize);
    QFETCH(int, page);
    QFETCH(int, totalPages);
    QFETCH(int, shownPage);
    QFETCH(QStringList, pageRows);
    APIClient api(QUrl(u"http://127.0.0.1:9/api/pulse"_s));
    BillingViewModel model(api);
    // The order matters. The page is held within the pages there are, so the record has to be set
    // before it, and a new page size goes back to page 1, so setPage comes last.
    model.setBilling(billingOf(rows));
    model.setPageSize(pageSize);
    model.setPage(page);
    QCOMPARE(model.totalPages(), totalPages);
    QCOMPARE(model.page(), shownPage);
    // The count check suits cases that show page 1, where min(pageSize, rows) rows are expected:
    // 45 rows at 20 give 20, and no rows give 0. A case on a later page has to list its invoices.
    if (!pageRows.isEmpty())
        QCOMPARE(invoices(model.pageRows()), pageRows);
    else
        QCOMPARE(model.pageRows().size(), std::min(pageSize, rows));
}

void tst_billingviewmodel::settersNotifyOnChange()
{
    APIClient api(QUrl(u"http://127.0.0.1:9/api/pulse"_s));
    BillingViewModel model(api);
    QSignalSpy search(&model, &BillingViewModel::searchChanged);
    QSignalSpy size(&model, &BillingViewModel::pageSizeChanged);
    QSignalSpy billing(&model, &BillingViewModel::billingChanged);
    model.setSearch(u"a"_s);
    model.setSearch(u"a"_s);
    QCOMPARE(search.size(), 1);
    // 20 is the size a fresh model starts with, so setting it is no change and sends no signal.
    model.setPageSize(20);
    model.setPageSize(33);  // not offered
    QCOMPARE(size.size(), 0);
    model.setPageSize(50);
    QCOMPARE(size.size(), 1);
    const BillingInfo info = billingOf(2);
    model.setBilling(info);
    model.setBilling(info);
    // Unlike the search and the page size, a record is announced each time it is set, even when it
    // equals the one already there.
    QCOMPARE(billing.size(), 2);
}

void tst_billingviewmodel::searchAndPageSizeStartAtPageOne()
{
    APIClient api(QUrl(u"http://127.0.0.1:9/api/pulse"_s));
    BillingViewModel model(api);
    QSignalSpy rows(&model, &BillingViewModel::rowsChanged);
    QSignalSpy page(&model, &BillingViewModel::pageChanged);
    model.setBilling(billingOf(45));
    QCOMPARE(rows.size(), 1);
    model.setPage(3);
    model.setPage(3);
    // One signal from setBilling and one from the first setPage(3); asking for page 3 again adds
    // none.
    QCOMPARE(rows.size(), 2);

    // One keystroke on page 3: back to page 1, and one change for the table.
    rows.clear();
    page.clear();
    model.setSearch(u"inv-4"_s);
    QCOMPARE(model.page(), 1);
    QCOMPARE(page.size(), 1);
    QCOMPARE(rows.size(), 1);
    // "inv-4" matches INV-4 and INV-40 to INV-45, seven rows, which fit on one page.
    QCOMPARE(model.totalPages(), 1);
    QCOMPARE(invoices(model.pageRows()),
             (QStringList{u"INV-4"_s, u"INV-40"_s, u"INV-41"_s, u"INV-42"_s, u"INV-43"_s, u"INV-44"_s, u"INV-45"_s}));
    // Already on page 1: only the table changes.
    model.setSearch(u"inv-"_s);
    // The spies were last cleared before the first keystroke, so these are running totals: still
    // one page change, and a second change of rows.
    QCOMPARE(page.size(), 1);
    QCOMPARE(rows.size(), 2);

    // "inv-" matches all 45 rows, so there is a page 2 to leave when the size changes.
    model.setPage(2);
    rows.clear();
    page.clear();
    model.setPageSize(10);
    QCOMPARE(model.page(), 1);
    QCOMPARE(page.size(), 1);
    QCOMPARE(rows.size(), 1);
    // 45 rows at 10 a page: four full pages and one of five rows.
    QCOMPARE(model.totalPages(), 5);
}

void tst_billingviewmodel::newRecordIsSearchedAfresh()
{
    APIClient api(QUrl(u"http://127.0.0.1:9/api/pulse"_s));
    BillingViewModel model(api);
    // The search is set before there is a record, so setBilling has to apply the standing search
    // to the rows it brings in.
    model.setSearch(u"bank"_s);
    model.setBilling(billingOf(4));
    QCOMPARE(invoices(model.filteredRows()), (QStringList{u"INV-2"_s, u"INV-4"_s}));
    // The same search over a reloaded record matches the new rows, not the
    // texts of the old ones.
    BillingInfo reloaded = billingOf(4);
    // Swaps which of the first two rows says "Bank": INV-1 now matches and INV-2 no longer does,
    // while INV-4 is unchanged. Search texts kept from the old record would still give INV-2 and
    // INV-4.
    reloaded.transactions[0].description = u"Bank deposit"_s;
    reloaded.transactions[1].description = u"Card recharge"_s;
    model.setBilling(reloaded);
    QCOMPARE(invoices(model.filteredRows()), (QStringList{u"INV-1"_s, u"INV-4"_s}));
    model.setBilling(std::nullopt);
    QVERIFY(model.filteredRows().isEmpty());
    QCOMPARE(model.totalPages(), 1);
}

void tst_billingviewmodel::loadsTheRecord()
{
    SignedInPortal portal;
    QVERIFY(portal.isListening());
    BillingViewModel model(portal.api());
    PendingTask load(model.load());
    QTRY_VERIFY(load.isDone());
    QVERIFY(!model.isInitialLoading());
    QVERIFY(model.billing());
    QVERIFY(!model.errorMessage());
    // Compared with the portal's own state rather than a fixed number, so the demo data can grow
    // without touching this test.
    QCOMPARE(model.billing()->transactions.size(), portal.demo().state().transactions.size());
    QCOMPARE(model.billing()->status, u"active"_s);
    QCOMPARE(portal.requestCount(u"GET", u"billing"), 1);
}

void tst_billingviewmodel::nullReplyClearsTheRecord()
{
    SignedInPortal portal;
    BillingViewModel model(portal.api());
    // Gives the null reply something to clear; on a fresh model the check for no record would pass
    // without any work by load().
    model.setBilling(billingOf(3));
    portal.demo().overrideReply(u"GET"_s, u"billing"_s, 200, QJsonValue::Null);
    PendingTask load(model.load());
    QTRY_VERIFY(load.isDone());
    QVERIFY(!model.billing());
    QVERIFY(!model.errorMessage());
    QVERIFY(!model.isInitialLoading());
}

void tst_billingviewmodel::failedReloadKeepsTheRecord()
{
    SignedInPortal portal;
    BillingViewModel model(portal.api());
    QSignalSpy failed(&model, &BillingViewModel::loadFailed);
    PendingTask first(model.load());
    QTRY_VERIFY(first.isDone());
    // A copy, because the model's own record may be replaced by the reload it is compared with
    // below.
    const std::optional<BillingInfo> good = model.billing();
    QVERIFY(good);

    portal.demo().overrideReply(u"GET"_s, u"billing"_s, 500, QJsonObject{{"message", "Billing is down"}});
    PendingTask second(model.load());
    QTRY_VERIFY(second.isDone());
    QCOMPARE(model.errorMessage(), u"Billing is down"_s);
    QCOMPARE(model.billing()->transactions, good->transactions);
    QCOMPARE(failed.size(), 1);
    // The same failure again is announced again (another toast).
    PendingTask third(model.load());
    QTRY_VERIFY(third.isDone());
    // The message text is the same as before, so the signal has to follow each failed load and not
    // a change of errorMessage.
    QCOMPARE(failed.size(), 2);

    portal.demo().clearOverrides();
    PendingTask fourth(model.load());
    QTRY_VERIFY(fourth.isDone());
    QVERIFY(!model.errorMessage());
}

void tst_billingviewmodel::lastStartedLoadWins()
{
    SignedInPortal portal;
    BillingViewModel model(portal.api());
    // The first reply is held back; the second arrives first and stays.
    portal.demo().setFaults({.next = {PortalFault::Slow}, .slowDelay = std::chrono::milliseconds(600)});
    PendingTask slow(model.load());
    // The slow request reaches the portal first.
    QTRY_COMPARE(portal.requestCount(u"GET", u"billing"), 1);
    portal.demo().clearFaults();
    portal.demo().overrideReply(u"GET"_s, u"billing"_s, 200, billingJson(2));
    PendingTask fast(model.load());
    QTRY_VERIFY(fast.isDone());
    QCOMPARE(model.billing()->transactions.size(), 2);
    // Waits for the older load to end as well. The second size check is the one that fails if its
    // late reply overwrites the two rows already shown.
    QTRY_VERIFY(slow.isDone());
    QCOMPARE(model.billing()->transactions.size(), 2);
}

void tst_billingviewmodel::unauthorizedFiresTheHook()
{
    SignedInPortal portal;
    int hooks = 0;
    portal.api().onUnauthorized = [&hooks] { ++hooks; };
    BillingViewModel model(portal.api());
    portal.demo().overrideReply(u"GET"_s, u"billing"_s, 401, QJsonObject{{"message", "Unauthenticated."}});
    PendingTask load(model.load());
    QTRY_VERIFY(load.isDone());
    QCOMPARE(hooks, 1);
    QVERIFY(!model.billing());
}

void tst_billingviewmodel::reloadWithFewerPagesClampsThePage()
{
    SignedInPortal portal;
    BillingViewModel model(portal.api());
    portal.demo().overrideReply(u"GET"_s, u"billing"_s, 200, billingJson(45));
    PendingTask first(model.load());
    QTRY_VERIFY(first.isDone());
    model.setPage(3);
    QCOMPARE(model.page(), 3);
    // Created after setPage(3), so it counts just the page change that the reload causes.
    QSignalSpy page(&model, &BillingViewModel::pageChanged);

    // 20 rows make a single page, so page 3 has to drop to page 1 with one pageChanged.
    portal.demo().overrideReply(u"GET"_s, u"billing"_s, 200, billingJson(20));
    PendingTask second(model.load());
    QTRY_VERIFY(second.isDone());
    // Not "Showing 41–20 of 20": the last page there is now.
    QCOMPARE(model.page(), 1);
    QCOMPARE(model.pageRows().size(), 20);
    QCOMPARE(page.size(), 1);
}

void tst_billingviewmodel::destroyedWhileLoading()
{
    SignedInPortal portal;
    portal.demo().setFaults({.next = {PortalFault::Slow}, .slowDelay = std::chrono::milliseconds(400)});
    // Held by a plain pointer so the test can destroy the model while its load is under way. The
    // task lives on in the PendingTask.
    auto* model = new BillingViewModel(portal.api());
    PendingTask load(model->load());
    delete model;
    // The load must still come to an end, and it may not touch the model once the delayed reply is
    // in.
    QTRY_VERIFY(load.isDone());
}

// Runs without a GUI application, so the model and what it uses must not need widgets or fonts.
QTEST_GUILESS_MAIN(tst_billingviewmodel)
#include "tst_billingviewmodel.moc"
