/*
 * Drives the blocks around a list as a user would: a pager, a search field, a table and
 * confirmation dialogs. Most checks tell a user's action, which must be reported by signal, from a
 * change made by the program, and confirm that the owner, not the block, decides what happens
 * next. The expected texts rely on the fonts and the US English locale set once before the first
 * test.
 */
#include "ui/blocks/CardTableView.h"
#include "ui/blocks/ContentUnavailablePanel.h"
#include "ui/blocks/PagerBar.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/BorderedButton.h"
#include "ui/kit/ConfirmDialogs.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/SearchField.h"

#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QScrollBar>
#include <QHeaderView>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_listblocks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installAppFonts();
        // The summary groups digits by the default locale, so without this the expected "19,981"
        // would depend on the machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void pagerStates_data();
    void pagerStates();
    void pagerAsksOnlyForAnotherPage();
    void searchFieldClearButton();
    void tableShowsEveryRowAndReportsClicks();
    void confirmationsAnswerLater();
};

void tst_listblocks::pagerStates_data()
{
    QTest::addColumn<qsizetype>("count");
    QTest::addColumn<qsizetype>("page");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("pageText");
    QTest::addColumn<bool>("backEnabled");
    QTest::addColumn<bool>("forwardEnabled");

    QTest::newRow("first of three") << qsizetype(57) << qsizetype(1) << u"Showing 1\u201320 of 57"_s
                                    << u"Page 1 of 3"_s << false << true;
    QTest::newRow("last of three") << qsizetype(57) << qsizetype(3) << u"Showing 41\u201357 of 57"_s
                                   << u"Page 3 of 3"_s << true << false;
    QTest::newRow("one page") << qsizetype(20) << qsizetype(1) << u"Showing 1\u201320 of 20"_s
                              << u"Page 1 of 1"_s << false << false;
    // Page 1000 of 20 rows each starts at 999 * 20 + 1 = 19981. The summary groups its digits
    // while the page text does not.
    QTest::newRow("grouping in the summary only")
        << qsizetype(123456) << qsizetype(1000) << u"Showing 19,981\u201320,000 of 123,456"_s
        << u"Page 1000 of 6173"_s << true << true;
}

void tst_listblocks::pagerStates()
{
    QFETCH(qsizetype, count);
    QFETCH(qsizetype, page);
    QFETCH(QString, summary);
    QFETCH(QString, pageText);
    QFETCH(bool, backEnabled);
    QFETCH(bool, forwardEnabled);

    PagerBar pager({.firstAndLast = true});
    // Rounds up to whole pages: 57 rows give 76 / 20 = 3, and exactly 20 rows give 39 / 20 = 1,
    // not 2.
    pager.setPage(page, (count + 19) / 20);
    pager.setSummary(PagerBar::showingText(count, page, 20));
    QCOMPARE(pager.summary(), summary);
    QCOMPARE(pager.pageText(), pageText);
    for (const char* name : {"pagerFirst", "pagerPrevious"})
        QCOMPARE(pager.findChild<BorderedButton*>(name)->isEnabled(), backEnabled);
    for (const char* name : {"pagerNext", "pagerLast"})
        QCOMPARE(pager.findChild<BorderedButton*>(name)->isEnabled(), forwardEnabled);
}

void tst_listblocks::pagerAsksOnlyForAnotherPage()
{
    PagerBar pager({.textButtons = true});
    pager.setPage(2, 3);
    QSignalSpy asked(&pager, &PagerBar::pageRequested);
    // Both clicks start from page 2, as nobody answers the requests. A pager that moved by itself
    // would ask for 3 and then 2, not 3 and then 1.
    QTest::mouseClick(pager.findChild<BorderedButton*>("pagerNext"), Qt::LeftButton);
    QTest::mouseClick(pager.findChild<BorderedButton*>("pagerPrevious"), Qt::LeftButton);
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(0).at(0).value<qsizetype>(), 3);
    QCOMPARE(asked.at(1).at(0).value<qsizetype>(), 1);
    QCOMPARE(pager.pageText(), u"Page 2 of 3"_s); // the owner moves the page

    // A page past the end (a reply said so): only the way back is open.
    pager.setPage(3, 2);
    QVERIFY(!pager.findChild<BorderedButton*>("pagerNext")->isEnabled());
    QVERIFY(pager.findChild<BorderedButton*>("pagerPrevious")->isEnabled());
}

void tst_listblocks::searchFieldClearButton()
{
    SearchField field(u"Search ref ID, phone, sender…"_s);
    // A child of a hidden window is never visible, so the field has to be shown before the
    // button's visibility means anything.
    field.show();
    QSignalSpy edits(&field, &SearchField::textEdited);
    QVERIFY(!field.clearButton()->isVisible());
    QTest::keyClicks(field.lineEdit(), u"  "_s);
    QCOMPARE(edits.size(), 2);
    QVERIFY(field.clearButton()->isVisible()); // spaces are text too
    QTest::mouseClick(field.clearButton(), Qt::LeftButton);
    QCOMPARE(field.text(), QString());
    // Clearing by the button counts as an edit: the third signal, after one for each typed space,
    // and it carries the empty text.
    QCOMPARE(edits.last().at(0).toString(), QString());
    QVERIFY(!field.clearButton()->isVisible());
    field.setText(u"set"_s); // not an edit
    QCOMPARE(edits.size(), 3);
    QCOMPARE(field.clearButton()->accessibleName(), u"Clear search"_s);
}

void tst_listblocks::tableShowsEveryRowAndReportsClicks()
{
    QStandardItemModel model(0, 2);
    model.setHorizontalHeaderLabels({u"Ref ID"_s, u"Sent At"_s});
    for (int i = 0; i < 5; ++i)
        model.appendRow({new QStandardItem(QString::number(i)), new QStandardItem(u"<b>x</b>"_s)});
    CardTableView table;
    table.setModel(&model);
    // The first column asks for 150; the second, with width 0, takes what is left of the table.
    table.setColumns({{150, Qt::AlignLeading}, {0, Qt::AlignLeading}});
    table.resize(600, table.height());
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table, PellixTest::patienceMs));

    const int fiveRows = table.height();
    // The table is as tall as its header and rows together, so it needs no vertical scrolling.
    // Removing rows must shrink it at once, as the next check does not wait.
    QCOMPARE(fiveRows, table.horizontalHeader()->height() + 5 * table.rowHeight());
    model.removeRows(0, 3);
    QCOMPARE(table.height(), fiveRows - 3 * table.rowHeight());
    QCOMPARE(table.horizontalHeader()->sectionSize(0), 150 + 14 + 6);
    // The first column ends up 170 wide, so at least 600 - 170 - 20 = 410 must go to the second.
    QVERIFY(table.horizontalHeader()->sectionSize(1) >= 600 - 170 - 20);

    QSignalSpy activated(&table, &CardTableView::rowActivated);
    const QRect second = table.visualRect(model.index(1, 1));
    // The click lands in the second column, yet what is reported is the row, 1.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(activated.size(), 1);
    QCOMPARE(activated.at(0).at(0).toInt(), 1);
    table.setFocus();
    // Row 0 differs from the row clicked before, so the last signal can only hold 0 if Return sent
    // one of its own.
    table.setCurrentIndex(model.index(0, 0));
    QTest::keyClick(&table, Qt::Key_Return);
    QCOMPARE(activated.last().at(0).toInt(), 0);

    // Narrower than its columns' content: it scrolls sideways instead of
    // cutting them.
    table.resize(60, table.height());
    QTRY_VERIFY(table.horizontalScrollBar()->maximum() > 0);
    QVERIFY(table.horizontalHeader()->sectionSize(0) >= table.contentWidths().at(0) + 14 + 6);
}

void tst_listblocks::confirmationsAnswerLater()
{
    ConfirmRequest asked;
    // The handler stands in for the dialog and confirms every request. It writes to a local of
    // this test, so it must not stay installed after the test returns.
    ConfirmDialogs::setHandler([&asked](const ConfirmRequest& request) {
        asked = request;
        return true;
    });
    QWidget parent;
    std::optional<bool> answer;
    ConfirmDialogs::ask(&parent, {u"Delete group?"_s, u"It cannot be undone."_s, u"Delete"_s, true}, &parent,
                        [&answer](bool confirmed) { answer = confirmed; });
    // Tests whether an answer has arrived at all, not whether it was yes.
    QVERIFY(!answer); // never inside ask()
    QTRY_VERIFY(answer.has_value());
    QVERIFY(*answer);
    QCOMPARE(asked.confirmTitle, u"Delete"_s);

    // No answer once the asking object is gone.
    bool called = false;
    auto* context = new QObject;
    ConfirmDialogs::ask(&parent, {}, context, [&called](bool) { called = true; });
    delete context;
    // Gives a pending answer its chance to arrive; the handler would still say yes, so only the
    // deleted context keeps the callback from running.
    QCoreApplication::processEvents();
    QVERIFY(!called);
    ConfirmDialogs::setHandler({});
}

QTEST_MAIN(tst_listblocks)
#include "tst_listblocks.moc"
