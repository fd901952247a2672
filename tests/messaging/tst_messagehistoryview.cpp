// The message history page against the in-process demo portal: the first
// load, search on every keystroke, each status chip, paging and the rows
// menu, the period menu, the detail sheet, failed loads keeping the last
// good rows, and closing the page while its load runs.
#include "api/APIClient.h"
#include "pages/messaging/HistoryStatTile.h"
#include "pages/messaging/HistoryStatusChip.h"
#include "pages/messaging/HistoryTableCard.h"
#include "pages/messaging/HistoryTableModel.h"
#include "pages/messaging/MessageDetailSheet.h"
#include "pages/messaging/MessageHistoryModel.h"
#include "pages/messaging/MessageHistoryView.h"
#include "pages/messaging/RangeMenu.h"
#include "shell/ShellStore.h"
#include "support/AccessibleDriver.h"
#include "support/FakePortal.h"
#include "support/SignedInPortal.h"
#include "support/shell/PageFit.h"
#include "ui/blocks/CardTableView.h"
#include "ui/blocks/ContentUnavailablePanel.h"
#include "ui/blocks/DeliveryStatus.h"
#include "ui/blocks/PageLoader.h"
#include "ui/blocks/PageSizePicker.h"
#include "ui/blocks/PagerBar.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/BorderedButton.h"
#include "ui/kit/CapsuleBadge.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/SearchField.h"
#include "ui/kit/ToastOverlay.h"

#include <QAccessibleTableInterface>
#include <QHeaderView>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;


namespace {
// How long a load of the demo history may take on a busy machine.
constexpr int loadMs = PellixTest::patienceMs;
} // namespace

// Checks the message history page by comparing what its widgets and model show with the demo
// portal's own list of messages. init() gives a test a signed-in portal and a shell, the test
// calls open() to build the page on top of them, and waitLoaded() lets the first load finish
// before rows are read. The page is opened by the test and not by init(), so a test can first
// change what the portal will reply. Expected counts are worked out from the portal's state, so
// they follow the demo data. The rows of eachStatusChip are the exception to a fresh setup: they
// share one page.
class tst_messagehistoryview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase() { closeAll(); }

    void loaderThenTheWholeHistory();
    void searchFiltersOnEveryKeystroke();
    void eachStatusChip_data();
    void eachStatusChip();
    void pagingAndRowsPerPage();
    void periodMenu();
    void detailSheetOpensAndEscapeCloses();
    void drivenThroughTheAccessibilityBus();
    void failedReloadKeepsTheLastGoodRows();
    void failedFirstLoadShowsZerosAndTheBanner();
    void closingThePageWhileItLoads();
    void tableFitsTheCard_data();
    void tableFitsTheCard();

private:
    // The function name is the same for all data rows of a test, so this holds for each row of
    // eachStatusChip and lets init() and cleanup() treat the rows as one group.
    static bool inChipRows() { return QTest::currentTestFunction() == QLatin1String("eachStatusChip"); }
    void closeAll();
    MessageHistoryView* open();
    bool waitLoaded();
    HistoryTableCard* card() const { return m_page->tableCard(); }
    MessageHistoryModel* model() const { return m_page->model(); }
    // Finds a child by object name, hidden ones included, and returns null when the name or the
    // type doesn't match. Most callers use the result unchecked, so renaming a widget's object
    // name has to be followed here. It needs an open page.
    template<class T = QWidget>
    T* find(const QString& name) const
    {
        return m_page->findChild<T*>(name);
    }
    QStringList column(int column) const;
    int messagesWith(const std::optional<QString>& status) const;
    void clickRow(int row);

    // Declared in the order they depend on each other: the shell is built on the portal's API
    // client, and the page holds pointers to both. Members are destroyed in reverse, which matches
    // closeAll().
    std::unique_ptr<SignedInPortal> m_portal;
    std::unique_ptr<ShellStore> m_shell;
    std::unique_ptr<MessageHistoryView> m_page;
};

void tst_messagehistoryview::initTestCase()
{
    // The default locale is fixed so that text formatted through it doesn't follow the machine's
    // settings; the expected strings are written with a decimal point and English words.
    installAppFonts();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Qt Test calls this before each data row, not once per function. On the first chip row there is
// no page yet, so the portal and shell are built as for any other test; later rows return early
// and keep the loaded page.
void tst_messagehistoryview::init()
{
    // The status chip rows only read the history: one loaded page serves them all.
    if (inChipRows() && m_page)
        return;
    // Also clears the page that the last chip row left behind, since cleanup() doesn't close it
    // after a row that passed.
    closeAll();
    m_portal = std::make_unique<SignedInPortal>();
    QVERIFY(m_portal->isListening());
    m_shell = std::make_unique<ShellStore>(m_portal->api());
}

// Keeps the shared page only after a chip row that passed. A failed row closes everything, so the
// next row starts with a new portal and page instead of inheriting a half-changed one.
void tst_messagehistoryview::cleanup()
{
    if (inChipRows() && !QTest::currentTestFailed())
        return;
    closeAll();
}

// The order matters: the page points to the shell and the portal's API client, and its clock reads
// m_portal, so it goes first and the portal last. Resetting an empty pointer does nothing, so this
// can be called at any time, also twice.
void tst_messagehistoryview::closeAll()
{
    m_page.reset();
    m_shell.reset();
    m_portal.reset();
}

// Builds and shows the page but doesn't wait for its load, so a caller can look at the loading
// state first. The returned pointer is owned by m_page and is valid until closeAll().
MessageHistoryView* tst_messagehistoryview::open()
{
    AuthUser user;
    user.id = 1;
    user.name = u"Nimal Perera"_s;
    m_page = std::make_unique<MessageHistoryView>(PageContext{nullptr, m_shell.get(), &m_portal->api(), nullptr, user});
    // Periods start from the portal's standing clock.
    m_page->model()->setClock([this] { return m_portal->now(); });
    m_page->resize(1300, 1000);
    m_page->show();
    return m_page.get();
}

// Runs the event loop until the first load has ended, and returns false on timeout. A failed load
// ends it as well, so true doesn't mean that rows arrived. Once the first load is over it returns
// at once; tests that reload wait for a request count or the banner instead.
bool tst_messagehistoryview::waitLoaded()
{
    // Generous: the demo history is thousands of messages, and sanitizer
    // builds on a busy machine are slow.
    return QTest::qWaitFor([this] { return !m_page->model()->isInitialLoading(); }, loadMs);
}

// Reads the display text of one column from the table's model, which holds just the current page:
// 20 rows by default, not the whole history. The list is empty when nothing matches, so first()
// and last() need a page with rows.
QStringList tst_messagehistoryview::column(int column) const
{
    QStringList out;
    const HistoryTableModel* rows = card()->tableModel();
    for (int row = 0; row < rows->rowCount(); ++row)
        out.append(rows->index(row, column).data().toString());
    return out;
}

// Counts in the portal's data, independent of the page's model. No status means all messages;
// otherwise the stored status must match exactly, so it takes "Sent" and not the table's "Sent
// (awaiting)".
int tst_messagehistoryview::messagesWith(const std::optional<QString>& status) const
{
    int count = 0;
    for (const DemoMessage& m : m_portal->demo().state().messages)
        count += !status || m.status == *status;
    return count;
}

// The row is counted within the current page. visualRect() gives viewport coordinates, so the
// click must go to the viewport; sent to the table itself it would be off by the header's height.
void tst_messagehistoryview::clickRow(int row)
{
    CardTableView* table = card()->table();
    const QRect rect = table->visualRect(card()->tableModel()->index(row, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
}

void tst_messagehistoryview::loaderThenTheWholeHistory()
{
    open();
    auto* loader = find<PageLoader>(u"pageLoader"_s);
    // Checked right after open(), with no wait between, because the reply can only be handled once
    // the event loop runs.
    QVERIFY(loader->isVisible());
    QCOMPARE(loader->accessibleName(), u"Loading Message History"_s);
    QVERIFY(!card()->isVisible());

    QVERIFY(waitLoaded());
    QVERIFY(!loader->isVisible());
    QVERIFY(card()->isVisible());
    QVERIFY(!find(u"historyErrorBanner"_s)->isVisible());
    // Building and showing the page must lead to one request together, not one each.
    QCOMPARE(m_portal->requestCount(u"GET", u"sms/history"), 1);

    // Everything the demo account sent, newest first as the server lists it.
    const QList<DemoMessage>& sent = m_portal->demo().state().messages;
    const int total = int(sent.size());
    QVERIFY(total > 1000);
    QCOMPARE(model()->logs().size(), total);
    QCOMPARE(card()->tableModel()->rowCount(), 20);
    // The portal's state keeps messages oldest first, so its last entry is expected in the table's
    // first row.
    QCOMPARE(column(HistoryTableModel::RefId).first(), sent.last().refId);
    QCOMPARE(column(HistoryTableModel::Phone).first(), sent.last().phone);
    QCOMPARE(card()->countBadge()->text(), formatInteger(total));
    QCOMPARE(card()->pager()->summary(), u"Showing 1–20 of %1"_s.arg(formatInteger(total)));
    // Adding 19 before dividing rounds up to whole pages: 1001 messages give 1020 / 20 = 51 pages,
    // while 1000 give 1019 / 20 = 50.
    QCOMPARE(card()->pager()->pageText(), u"Page 1 of %1"_s.arg((total + 19) / 20));
    QVERIFY(!find<BorderedButton>(u"pagerFirst"_s)->isEnabled());
    QVERIFY(find<BorderedButton>(u"pagerNext"_s)->isEnabled());

    // The tiles and the chips count the whole period.
    const int delivered = messagesWith(u"Delivered"_s);
    // Messages still awaiting an outcome are left out of the delivery rate. With 1000 messages,
    // 100 awaiting and 810 delivered, the tile shows 810 / 900 = 90.0%, and the next one says 1000
    // - 810 - 100 = 90 not delivered.
    const int awaiting = messagesWith(u"Sent"_s);
    QCOMPARE(m_page->tile(0)->value(), formatInteger(total));
    QCOMPARE(m_page->tile(0)->footnote(), u"All time"_s);
    QCOMPARE(m_page->tile(1)->value(),
             QString::asprintf("%.1f%%", 100.0 * delivered / double(total - awaiting)));
    QCOMPARE(m_page->tile(1)->footnote(), u"%1 delivered"_s.arg(formatInteger(delivered)));
    QCOMPARE(m_page->tile(2)->value(), formatInteger(awaiting));
    QCOMPARE(m_page->tile(2)->footnote(), u"%1 not delivered"_s.arg(formatInteger(total - delivered - awaiting)));
    // The spend is the sum of cost and levy over all messages, whatever their status, so
    // undelivered ones count too.
    double spend = 0;
    for (const DemoMessage& m : sent)
        spend += m.cost + m.levy;
    QCOMPARE(m_page->tile(3)->value(), formatLKR(spend, 2));
    QCOMPARE(find<HistoryStatusChip>(u"statusChip:All"_s)->count(), total);
    QVERIFY(find<HistoryStatusChip>(u"statusChip:All"_s)->isSelected());
}

void tst_messagehistoryview::searchFiltersOnEveryKeystroke()
{
    open();
    QVERIFY(waitLoaded());
    const int total = int(model()->logs().size());
    // An early entry of a list kept oldest first is far from the first page of the table, so
    // finding it shows that the search covers the whole history and not just the rows on screen.
    const DemoMessage target = m_portal->demo().state().messages.at(11);
    const qint64 chipCount = find<HistoryStatusChip>(u"statusChip:Delivered"_s)->count();

    // Typed in lower case, one key at a time: each key filters at once.
    auto* edit = find<QLineEdit>(u"searchEdit"_s);
    QTest::keyClicks(edit, target.refId.toLower());
    // The model keeps the text as typed, in lower case, while the match with the stored reference
    // ignores case.
    QCOMPARE(model()->search(), target.refId.toLower());
    QCOMPARE(model()->filteredCount(), 1);
    QCOMPARE(column(HistoryTableModel::RefId), QStringList{target.refId});
    QCOMPARE(card()->countBadge()->text(), u"1"_s);
    QCOMPARE(card()->pager()->summary(), u"Showing 1–1 of 1"_s);
    QCOMPARE(card()->pager()->pageText(), u"Page 1 of 1"_s);
    QVERIFY(card()->searchField()->clearButton()->isVisible());

    // One key more matches nothing: the panel instead of the table and the
    // pager; the chips keep the period's counts.
    QTest::keyClick(edit, Qt::Key_9);
    QCOMPARE(model()->filteredCount(), 0);
    QVERIFY(!card()->table()->isVisible());
    QVERIFY(!card()->pager()->isVisible());
    QVERIFY(card()->emptyPanel()->isVisible());
    QCOMPARE(card()->emptyPanel()->title(), u"No matching messages"_s);
    QCOMPARE(card()->emptyPanel()->description(), u"Try a different search, status or period."_s);
    QCOMPARE(find<HistoryStatusChip>(u"statusChip:Delivered"_s)->count(), chipCount);
    QCOMPARE(find<HistoryStatusChip>(u"statusChip:All"_s)->count(), total);

    // The clear button empties the field and lists everything again.
    QTest::mouseClick(card()->searchField()->clearButton(), Qt::LeftButton);
    QCOMPARE(edit->text(), QString());
    QCOMPARE(model()->search(), QString());
    QCOMPARE(model()->filteredCount(), total);
    QVERIFY(card()->table()->isVisible());
    QVERIFY(!card()->searchField()->clearButton()->isVisible());

    // Spaces only: everything listed, the clear button shown.
    QTest::keyClicks(edit, u"   "_s);
    // Blanks don't narrow the list, but the clear button goes by the field's raw text, so it still
    // shows.
    QCOMPARE(model()->filteredCount(), total);
    QVERIFY(card()->searchField()->clearButton()->isVisible());
}

void tst_messagehistoryview::eachStatusChip_data()
{
    // An optional, because "All" is the absence of a status filter and not a status of its own. It
    // is the same type that the model's status() is compared with.
    QTest::addColumn<std::optional<QString>>("status");

    QTest::newRow("All") << std::optional<QString>();
    // Rows come from the full list of statuses, so a newly added status gets its own row, named by
    // its raw value.
    for (const DeliveryStatus status : DeliveryStatus::allCases())
        QTest::newRow(qPrintable(status.rawValue())) << std::optional(status.rawValue());
}

// Works on a page that earlier rows may have left on any chip and page, so it sets its own
// starting point and doesn't depend on the row order. It changes only filter and page, which is
// what allows the rows to share one load.
void tst_messagehistoryview::eachStatusChip()
{
    QFETCH(std::optional<QString>, status);
    // True for the first row run, or the first after a failure.
    if (!m_page)
        open();
    QVERIFY(waitLoaded());
    // Start from another chip and page, so that the click changes both.
    QTest::mouseClick(find<HistoryStatusChip>(status ? u"statusChip:All"_s : u"statusChip:Delivered"_s),
                      Qt::LeftButton);
    model()->setPage(2);

    // Chips are named by the raw status, with "All" standing in for no status.
    auto* chip = find<HistoryStatusChip>(u"statusChip:"_s + status.value_or(u"All"_s));
    QTest::mouseClick(chip, Qt::LeftButton);
    const int expected = messagesWith(status);
    QCOMPARE(model()->status(), status);
    QCOMPARE(model()->page(), 1);
    QCOMPARE(model()->filteredCount(), expected);
    QCOMPARE(chip->count(), expected);
    QCOMPARE(card()->countBadge()->text(), formatInteger(expected));
    // Selecting one chip must release the others, so the whole set is checked and not just the
    // clicked one.
    for (HistoryStatusChip* other : card()->chips())
        QCOMPARE(other->isSelected(), other == chip);
    if (status) {
        // "Sent" is the one status whose pill reads differently from its raw value. The "All" row
        // skips this check since its pills vary.
        const QString shown = *status == u"Sent" ? u"Sent (awaiting)"_s : *status;
        for (const QString& pill : column(HistoryTableModel::Status))
            QCOMPARE(pill, shown);
    }
    // The demo data may hold no message of a status. The empty panel is then the right outcome,
    // and there are no pages left to test.
    if (expected == 0) {
        QCOMPARE(card()->emptyPanel()->title(), u"No matching messages"_s);
        return;
    }

    // The chosen chip clicked again stays chosen, back on page 1.
    if (model()->totalPages() > 1) {
        model()->setPage(2);
        QTest::mouseClick(chip, Qt::LeftButton);
        QCOMPARE(model()->page(), 1);
    }
    QVERIFY(chip->isSelected());
    QCOMPARE(model()->status(), status);
}

void tst_messagehistoryview::pagingAndRowsPerPage()
{
    open();
    QVERIFY(waitLoaded());
    // A copy of the filtered list in its order, used to work out which message each page should
    // begin or end with.
    const QList<MessageLog> all = model()->filtered();
    const int total = int(all.size());
    const int pages = (total + 19) / 20;
    auto click = [this](const QString& name) { QTest::mouseClick(find<BorderedButton>(name), Qt::LeftButton); };
    auto enabled = [this](const QString& name) { return find<BorderedButton>(name)->isEnabled(); };

    click(u"pagerNext"_s);
    QCOMPARE(model()->page(), 2);
    // Page 2 starts at index (2 - 1) * 20 = 20, counted from zero.
    QCOMPARE(column(HistoryTableModel::RefId).first(), *all.at(20).refId);
    QCOMPARE(card()->pager()->summary(), u"Showing 21–40 of %1"_s.arg(formatInteger(total)));
    QVERIFY(enabled(u"pagerFirst"_s) && enabled(u"pagerPrevious"_s));

    click(u"pagerLast"_s);
    QCOMPARE(model()->page(), pages);
    QCOMPARE(card()->pager()->pageText(), u"Page %1 of %1"_s.arg(pages));
    // The last page holds the remainder: 1005 messages on 51 pages leave 1005 - 50 * 20 = 5 rows.
    // For an exact multiple it is a full page: 1000 on 50 pages leave 1000 - 980 = 20.
    QCOMPARE(card()->tableModel()->rowCount(), total - (pages - 1) * 20);
    QCOMPARE(column(HistoryTableModel::RefId).last(), *all.last().refId);
    QVERIFY(!enabled(u"pagerNext"_s) && !enabled(u"pagerLast"_s));

    click(u"pagerPrevious"_s);
    QCOMPARE(model()->page(), pages - 1);
    click(u"pagerFirst"_s);
    QCOMPARE(model()->page(), 1);
    QVERIFY(!enabled(u"pagerFirst"_s) && !enabled(u"pagerPrevious"_s));

    // 50 rows a page, from page 3: back to page 1 with 50 rows.
    model()->setPage(3);
    PageSizePicker* picker = card()->pageSizePicker();
    picker->openMenu();
    QMenu* menu = picker->menu();
    QVERIFY(menu);
    // The choices are found by position, so a change in the number or order of the page sizes has
    // to be carried over here and to the accessibility test.
    QCOMPARE(menu->actions().size(), 4);
    QCOMPARE(menu->actions().at(1)->text(), u"Show 50"_s);
    menu->actions().at(1)->trigger();
    QCOMPARE(model()->pageSize(), 50);
    QCOMPARE(model()->page(), 1);
    QCOMPARE(card()->tableModel()->rowCount(), 50);
    QCOMPARE(picker->displayedText(), u"Show 50"_s);
    // The table is as tall as its rows: the page scrolls, not the table.
    QCOMPARE(card()->table()->height(),
             card()->table()->horizontalHeader()->height() + 50 * card()->table()->rowHeight());
}

void tst_messagehistoryview::periodMenu()
{
    open();
    QVERIFY(waitLoaded());
    int today = 0;
    // Counts from midnight, inclusive, on the portal's clock. The page's model was given the same
    // clock in open(), so both sides agree on what today is.
    for (const DemoMessage& m : m_portal->demo().state().messages)
        today += m.createdAt >= m_portal->now().date().startOfDay();
    // With no message today, an empty result would pass the comparisons below without proving that
    // the filter keeps anything.
    QVERIFY(today > 0);

    RangeMenu* menu = m_page->rangeMenu();
    QTest::mouseClick(menu, Qt::LeftButton);
    QTRY_VERIFY(menu->menu() && menu->menu()->isVisible());
    // The actions belong to the menu that the click opened, so they are read only after it is up.
    const QList<QAction*> items = menu->menu()->actions();
    QCOMPARE(items.size(), 4);
    QCOMPARE(items.at(0)->text(), u"All time"_s);
    QVERIFY(!items.at(0)->icon().isNull()); // the checkmark on the chosen period
    QVERIFY(items.at(1)->icon().isNull());
    model()->setPage(2);
    items.at(1)->trigger();

    QCOMPARE(model()->range(), HistoryDateRange(HistoryDateRange::today));
    QCOMPARE(model()->page(), 1);
    QCOMPARE(model()->inRangeCount(), today);
    QCOMPARE(m_page->tile(0)->value(), formatInteger(today));
    QCOMPARE(m_page->tile(0)->footnote(), u"Today"_s);
    QCOMPARE(find<HistoryStatusChip>(u"statusChip:All"_s)->count(), today);
    QCOMPARE(menu->accessibleName(), u"Period: Today"_s);
    QCOMPARE(m_portal->requestCount(u"GET", u"sms/history"), 1); // filtered here, not asked again
}

// As assistive technology drives the page: the search's text set whole,
// the rows-per-page picker opened and chosen through its actions, a status
// chip toggled, and a cell's action opening the row's details, whose facts
// read as their values labelled by their captions.
void tst_messagehistoryview::drivenThroughTheAccessibilityBus()
{
    open();
    QVERIFY(waitLoaded());
    const DemoMessage target = m_portal->demo().state().messages.at(11);
    // Sets the text in one step and not key by key, so the filter must follow the field's text and
    // not its key events.
    QVERIFY(AccessibleDriver::setText(find<QLineEdit>(u"searchEdit"_s), target.refId));
    QCOMPARE(model()->search(), target.refId);
    QCOMPARE(model()->filteredCount(), 1);
    QVERIFY(AccessibleDriver::setText(find<QLineEdit>(u"searchEdit"_s), QString()));
    QVERIFY(model()->filteredCount() > 20);

    PageSizePicker* picker = card()->pageSizePicker();
    // The interface is fetched once and asked again after the choice, so its value must follow the
    // picker.
    QAccessibleInterface* combo = AccessibleDriver::of(picker);
    QCOMPARE(combo->role(), QAccessible::ComboBox);
    QCOMPARE(combo->text(QAccessible::Value), u"Show 20"_s);
    QVERIFY(AccessibleDriver::act(combo, QAccessibleActionInterface::showMenuAction()));
    QVERIFY(picker->menu());
    QAccessibleInterface* list = AccessibleDriver::of(picker->menu());
    QCOMPARE(list->child(1)->text(QAccessible::Name), u"Show 50"_s);
    QVERIFY(AccessibleDriver::act(list->child(1), QAccessibleActionInterface::pressAction()));
    QCOMPARE(model()->pageSize(), 50);
    QCOMPARE(combo->text(QAccessible::Value), u"Show 50"_s);

    QVERIFY(AccessibleDriver::toggle(find<HistoryStatusChip>(u"statusChip:Delivered"_s)));
    QCOMPARE(model()->status(), std::optional<QString>(u"Delivered"_s));
    QVERIFY(!find<HistoryStatusChip>(u"statusChip:All"_s)->isSelected());

    // Taken after the status filter is on, so it is the second row as now listed and not as first
    // loaded.
    const MessageLog second = card()->tableModel()->log(1);
    QAccessibleTableInterface* table = AccessibleDriver::of(card()->table())->tableInterface();
    QVERIFY(table);
    // The cell is in the second row, and its own action must open that row's details.
    QAccessibleInterface* cell = table->cellAt(1, 2);
    QVERIFY(!AccessibleDriver::actions(cell).isEmpty());
    QVERIFY(AccessibleDriver::act(cell, AccessibleDriver::actions(cell).first()));
    QTRY_VERIFY(m_page->detailSheet());
    QCOMPARE(m_page->selected(), std::optional(second));
    QAccessibleInterface* fact = AccessibleDriver::of(m_page->detailSheet()->findChild<QLabel*>(u"fact:Ref ID"_s));
    QCOMPARE(fact->text(QAccessible::Name), *second.refId);
    // Each relation is a pair of the related interface and the kind of relation, so first.first is
    // the interface of the caption label.
    const auto labels = fact->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->text(QAccessible::Name), u"Ref ID"_s);
    // Nothing stays selected: the next action opens its row again.
    QVERIFY(!table->isRowSelected(1));
}

void tst_messagehistoryview::detailSheetOpensAndEscapeCloses()
{
    open();
    QVERIFY(waitLoaded());
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get(), PellixTest::patienceMs));
    // Copied before the click, to compare with both the selection and the sheet after a reload.
    const MessageLog third = card()->tableModel()->log(2);

    clickRow(2);
    MessageDetailSheet* sheet = m_page->detailSheet();
    QVERIFY(sheet);
    QTRY_VERIFY(sheet->isVisible());
    QCOMPARE(sheet->windowModality(), Qt::WindowModal);
    QCOMPARE(sheet->width(), MessageDetailSheet::sheetWidth);
    QCOMPARE(m_page->selected(), std::optional(third));
    QCOMPARE(sheet->findChild<QLabel*>(u"fact:Ref ID"_s)->text(), *third.refId);
    QCOMPARE(sheet->findChild<QLabel*>(u"fact:Phone Number"_s)->text(), *third.phoneNumber);

    // A reload while it is open leaves the sheet on its own copy.
    m_page->refresh();
    // The second request is the refresh; the first came from opening the page.
    QTRY_COMPARE(m_portal->requestCount(u"GET", u"sms/history"), 2);
    QCOMPARE(sheet->log(), third);

    // Turns null when the sheet is deleted, so the waits below prove that closing destroys it and
    // doesn't just hide it. The plain pointer must not be used after Escape.
    QPointer<MessageDetailSheet> watch(sheet);
    QTest::keyClick(sheet, Qt::Key_Escape);
    QTRY_VERIFY(!watch);
    QVERIFY(!m_page->detailSheet());
    QVERIFY(!m_page->selected());

    // Return on the current row opens it too; the close button closes it.
    card()->table()->setFocus();
    // Return acts on the current row, so one has to be made current before the key is sent.
    card()->table()->setCurrentIndex(card()->tableModel()->index(0, 0));
    QTest::keyClick(card()->table(), Qt::Key_Return);
    QVERIFY(m_page->detailSheet());
    watch = m_page->detailSheet();
    QTest::mouseClick(watch->findChild<IconButton*>(u"sheetCloseButton"_s), Qt::LeftButton);
    QTRY_VERIFY(!watch);
}

void tst_messagehistoryview::failedReloadKeepsTheLastGoodRows()
{
    open();
    QVERIFY(waitLoaded());
    auto* edit = find<QLineEdit>(u"searchEdit"_s);
    QTest::keyClicks(edit, u"spice"_s);
    // With the search typed first, the comparisons below cover the filter as well as the rows: a
    // failed load may reset neither.
    const QList<MessageLog> shown = card()->tableModel()->rows();
    const qsizetype matching = model()->filteredCount();
    QVERIFY(matching > 0);

    // The override answers each later request for the history until it is replaced or cleared.
    m_portal->demo().overrideReply(u"GET"_s, u"sms/history"_s, 500, QJsonObject{{"message", "Service unavailable"}});
    QTest::mouseClick(m_page->findChild<QWidget*>(u"refreshButton"_s), Qt::LeftButton);
    auto* banner = find(u"historyErrorBanner"_s);
    QTRY_VERIFY_WITH_TIMEOUT(banner->isVisible(), loadMs);
    QCOMPARE(find<QLabel>(u"historyErrorText"_s)->text(), u"Service unavailable"_s);
    // The banner says it; no toast on top.
    QVERIFY(!m_page->findChild<ToastOverlay*>());
    // No loader, the rows and the typed search as they were.
    QVERIFY(!find(u"pageLoader"_s)->isVisible());
    QCOMPARE(card()->tableModel()->rows(), shown);
    QCOMPARE(model()->filteredCount(), matching);
    QCOMPARE(edit->text(), u"spice"_s);

    // A reply that is not a list is a failure too.
    m_portal->demo().overrideRawReply(u"GET"_s, u"sms/history"_s, 200, "{\"data\":");
    m_page->refresh();
    // The banner is already up from the first failure, so its visibility can't signal the second
    // one; the changed text does. The reply has status 200 but its JSON is cut short, so the
    // failure comes from reading it.
    QTRY_COMPARE_WITH_TIMEOUT(find<QLabel>(u"historyErrorText"_s)->text(), u"Unexpected response from the server."_s,
                              loadMs);
    QCOMPARE(card()->tableModel()->rows(), shown);

    // The next good load clears the banner.
    m_portal->demo().clearOverrides();
    m_page->refresh();
    QTRY_VERIFY_WITH_TIMEOUT(!banner->isVisible(), loadMs);
    QCOMPARE(edit->text(), u"spice"_s);
    QCOMPARE(model()->search(), u"spice"_s);
    // The first load, the refresh button, the broken reply and the good one make four; failed
    // requests count too.
    QCOMPARE(m_portal->requestCount(u"GET", u"sms/history"), 4);
}

void tst_messagehistoryview::failedFirstLoadShowsZerosAndTheBanner()
{
    // Must be in place before open(), or the first load could succeed.
    m_portal->demo().overrideReply(u"GET"_s, u"sms/history"_s, 500, QJsonObject{{"message", "Down for a moment"}});
    open();
    QVERIFY(waitLoaded());
    QVERIFY(!find(u"pageLoader"_s)->isVisible());
    QVERIFY(find(u"historyErrorBanner"_s)->isVisible());
    QCOMPARE(find<QLabel>(u"historyErrorText"_s)->text(), u"Down for a moment"_s);
    QCOMPARE(m_page->tile(0)->value(), u"0"_s);
    // With no messages there is nothing to divide by, and the rate must still read as a plain
    // zero.
    QCOMPARE(m_page->tile(1)->value(), u"0.0%"_s);
    QCOMPARE(m_page->tile(1)->footnote(), u"0 delivered"_s);
    QCOMPARE(m_page->tile(2)->value(), u"0"_s);
    QCOMPARE(m_page->tile(2)->footnote(), u"0 not delivered"_s);
    QCOMPARE(m_page->tile(3)->value(), u"LKR 0.00"_s);
    QCOMPARE(m_page->tile(3)->footnote(), u"Including tax"_s);
    QVERIFY(card()->emptyPanel()->isVisible());
    // An empty history has its own wording, different from the "No matching messages" shown when a
    // filter leaves nothing.
    QCOMPARE(card()->emptyPanel()->title(), u"No messages yet"_s);
    QCOMPARE(card()->emptyPanel()->description(), u"Messages you send will appear here."_s);
    for (HistoryStatusChip* chip : card()->chips())
        QCOMPARE(chip->count(), 0);

    m_portal->demo().clearOverrides();
    m_page->refresh();
    QTRY_VERIFY_WITH_TIMEOUT(!find(u"historyErrorBanner"_s)->isVisible(), loadMs);
    QVERIFY(card()->table()->isVisible());
}

// Uses its own portal, client and shell and leaves the fixture's aside. They are declared before
// the page and outlive it, so whatever ends the waiting requests has to come from the page's own
// destruction.
void tst_messagehistoryview::closingThePageWhileItLoads()
{
    // A portal that never answers: the page goes while its request waits.
    FakePortal silent;
    silent.route("GET", "sms/history", FakePortal::Reply::noReply());
    APIClient api(silent.baseURL());
    api.setSessionToken(u"tok"_s);
    ShellStore shell(api);
    // Counts just the history requests, by full path, so that any other request doesn't disturb
    // the numbers.
    auto loads = [&silent] {
        int count = 0;
        for (const FakePortal::Request& request : silent.requests())
            count += request.path == "/api/pulse/sms/history";
        return count;
    };
    auto page = std::make_unique<MessageHistoryView>(PageContext{nullptr, &shell, &api, nullptr, AuthUser{}});
    page->show();
    // Waits until the request has reached the portal; otherwise the page could be closed before
    // there is anything to abandon.
    QTRY_COMPARE(loads(), 1);
    QVERIFY(page->model()->isInitialLoading());
    // A refresh overlapping the first load.
    page->refresh();
    // The refresh sends a second request though the first is unanswered, so two are waiting when
    // the page goes.
    QTRY_COMPARE(loads(), 2);
    page.reset();
    // The portal never replies, so the connections can't end by being answered. The count falls to
    // zero only if destroying the page drops both requests.
    QTRY_COMPARE(silent.openConnections(), 0);
}

void tst_messagehistoryview::tableFitsTheCard_data()
{
    // The page beside the open sidebar in the default and the smallest window.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("scrolls");
    // The widths left for the page are 1440 - 288 = 1152 and 1000 - 288 = 712. Only the second is
    // expected to need the sideways bar.
    QTest::newRow("1440x900") << QSize(1440 - 288, 900) << false;
    QTest::newRow("1000x640") << QSize(1000 - 288, 640) << true;
}

void tst_messagehistoryview::tableFitsTheCard()
{
    QFETCH(QSize, size);
    QFETCH(bool, scrolls);
    open();
    // Resized before the load ends, so the rows arrive in a page that already has the size under
    // test.
    m_page->resize(size);
    QVERIFY(waitLoaded());
    PageFit::settleLayouts();
    auto* scroll = m_page->findChild<QScrollArea*>(u"messageHistoryScroll"_s);
    QVERIFY(scroll);
    // Nothing of the page lies past its right edge.
    QTRY_VERIFY2(PageFit::pastViewport(scroll).isEmpty(), qPrintable(PageFit::pastViewport(scroll).join(u"; "_s)));
    // The reference may be cut in its middle; the date, the numbers and the
    // amounts show whole.
    CardTableView* table = m_page->findChild<HistoryTableCard*>()->table();
    QTRY_VERIFY2(PageFit::cutColumns(table).isEmpty(), qPrintable(PageFit::cutColumns(table).join(u"; "_s)));
    QTRY_COMPARE(table->stickyScrollBar()->isVisible(), scrolls);
    if (!scrolls)
        return;
    // Too narrow for the columns: the sideways bar is at the bottom of the
    // part of the table in view, here the page's bottom edge.
    QScrollBar* bar = table->stickyScrollBar();
    // Makes sure the table's bottom lies below the visible part; otherwise the bar could simply
    // sit at the table's own end and the next check would prove nothing.
    QVERIFY(table->mapTo(scroll->viewport(), QPoint(0, table->height())).y() > scroll->viewport()->height());
    // Maps the bar's lower edge into the viewport's coordinates, where the bottom edge is y =
    // height, so the bar must end exactly there.
    QTRY_COMPARE(bar->mapTo(scroll->viewport(), QPoint(0, bar->height())).y(), scroll->viewport()->height());
}

// Supplies main() with an application object for widgets. The moc output is included below because
// the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(tst_messagehistoryview)
#include "tst_messagehistoryview.moc"
