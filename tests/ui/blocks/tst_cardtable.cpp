// How the card table shares its width among its columns, and where its
// sideways scroll bar sits when it cannot fit.
#include "ui/blocks/CardTableView.h"
#include "ui/kit/AppFont.h"

#include <QCache>
#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A recharge history in small: the invoice needs more than its designed
// 110 points, the reference and the description may be cut.
enum Column { Date, Invoice, Amount, Reference, Description };

const QList<CardTableView::Column> columns{{160, Qt::AlignLeading},
                                           {110, Qt::AlignLeading},
                                           {110, Qt::AlignTrailing},
                                           {150, Qt::AlignLeading, true},
                                           {0, Qt::AlignLeading, true}};

void fill(QStandardItemModel& model, int rows)
{
    model.clear();
    model.setColumnCount(5);
    model.setHorizontalHeaderLabels({u"Date"_s, u"Invoice"_s, u"Amount (LKR)"_s, u"Reference"_s, u"Description"_s});
    for (int i = 0; i < rows; ++i) {
        model.appendRow({new QStandardItem(u"13 Dec 2026, 07:05"_s), new QStandardItem(u"INV-2026-0074123%1"_s.arg(i)),
                         new QStandardItem(u"+2,500.00"_s), new QStandardItem(u"320041071271-PAYHERE-%1"_s.arg(i)),
                         new QStandardItem(u"Card recharge through the payment gateway, order %1"_s.arg(i))});
    }
}

// The text width a column has in its cells.
int textWidth(const CardTableView& table, int column)
{
    return table.cellTextRect(QRect(0, 0, table.horizontalHeader()->sectionSize(column), 40), column).width();
}

int totalWidth(const CardTableView& table)
{
    int total = 0;
    for (int i = 0; i < table.horizontalHeader()->count(); ++i)
        total += table.horizontalHeader()->sectionSize(i);
    return total;
}

// A long list as the pages keep one: a row's texts are made when asked
// for, and only the last rows made are kept.
class RowMakingModel : public QAbstractTableModel
{
public:
    static constexpr int widestRow = 300;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 100'000; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 5; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        if (!m_rows.contains(index.row())) {
            ++made;
            const QString invoice = index.row() == widestRow ? u"INV-2026-000000741234567890"_s : u"INV-%1"_s.arg(index.row());
            m_rows.insert(index.row(), new QStringList{u"13 Dec 2026"_s, invoice, u"+2,500.00"_s, u"ref"_s, u"card"_s});
        }
        return m_rows.object(index.row())->at(index.column());
    }
    void reset()
    {
        beginResetModel();
        m_rows.clear();
        endResetModel();
    }

    mutable int made = 0;

private:
    mutable QCache<int, QStringList> m_rows{256};
};

} // namespace

class tst_cardtable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installAppFonts(); }
    void columnsShareTheWidth_data();
    void columnsShareTheWidth();
    void newRowsRemeasure();
    void longListMeasuredRowByRow();
    void scrollBarStaysInView();
};

void tst_cardtable::columnsShareTheWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("descriptionShortened");
    QTest::addColumn<bool>("referenceShortened");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("wide") << 1300 << false << false << false;
    QTest::newRow("description gives way") << 900 << true << false << false;
    QTest::newRow("then the reference") << 650 << true << true << false;
    QTest::newRow("content cannot fit") << 360 << true << true << true;
}

void tst_cardtable::columnsShareTheWidth()
{
    QFETCH(int, width);
    QFETCH(bool, descriptionShortened);
    QFETCH(bool, referenceShortened);
    QFETCH(bool, scrolls);
    QStandardItemModel model;
    fill(model, 3);
    CardTableView table;
    table.setModel(&model);
    table.setColumns(columns);
    table.resize(width, table.height());
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table, PellixTest::patienceMs));

    const QList<int>& needs = table.contentWidths();
    QCOMPARE(needs.size(), 5);
    // The invoice number needs more than the designed width: it gets it.
    QVERIFY(needs[Invoice] > 110);
    // The date, the invoice and the amount always show whole.
    for (const int column : {Date, Invoice, Amount})
        QVERIFY2(textWidth(table, column) >= needs[column] - 1, qPrintable(QString::number(column)));
    QCOMPARE(textWidth(table, Description) < needs[Description], descriptionShortened);
    QCOMPARE(textWidth(table, Reference) < needs[Reference], referenceShortened);
    // Shortened text keeps a few words.
    QVERIFY(textWidth(table, Description) >= std::min(needs[Description], CardTableView::shortenedWidth) - 1);
    QVERIFY(textWidth(table, Reference) >= std::min(needs[Reference], CardTableView::shortenedWidth) - 1);
    // What fits fills the table exactly; only what cannot fit scrolls.
    QTRY_COMPARE(table.horizontalScrollBar()->maximum() > 0, scrolls);
    QCOMPARE(table.stickyScrollBar()->isVisible(), scrolls);
    if (!scrolls)
        QCOMPARE(totalWidth(table), table.viewport()->width());
    else
        QCOMPARE(totalWidth(table), table.minimumContentWidth());
}

void tst_cardtable::newRowsRemeasure()
{
    QStandardItemModel model;
    fill(model, 1);
    CardTableView table;
    table.setModel(&model);
    table.setColumns(columns);
    table.resize(1000, table.height());
    table.show();
    const int invoice = table.contentWidths()[Invoice];
    // A longer invoice number on the next page widens its column.
    model.appendRow({new QStandardItem(u"x"_s), new QStandardItem(u"INV-2026-000000741234567"_s), new QStandardItem(),
                     new QStandardItem(), new QStandardItem()});
    QVERIFY(table.contentWidths()[Invoice] > invoice);
    QVERIFY(textWidth(table, Invoice) >= table.contentWidths()[Invoice] - 1);
}

// A long list is measured by its first rows, and each of them is made once
// (not once per column: a list of a million froze the window for 200 ms).
void tst_cardtable::longListMeasuredRowByRow()
{
    RowMakingModel model;
    CardTableView table;
    table.setColumns(columns);
    table.setModel(&model);
    table.resize(1000, 400);
    model.made = 0;
    model.reset();
    QVERIFY2(model.made <= 500, qPrintable(QString::number(model.made)));
    // The widest invoice among the first rows sets its column's width.
    const QFontMetrics metrics(uiFont(13));
    QVERIFY(table.contentWidths()[Invoice] > metrics.horizontalAdvance(u"INV-2026-000000741234567890"_s) - 2);
}

void tst_cardtable::scrollBarStaysInView()
{
    // A page that scrolls up and down, with a table too narrow for its
    // columns and taller than the page's viewport.
    QScrollArea page;
    page.resize(400, 300);
    page.setWidgetResizable(true);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    QStandardItemModel model;
    fill(model, 20);
    auto* table = new CardTableView(content);
    table->setModel(&model);
    table->setColumns(columns);
    column->addWidget(table);
    column->addSpacing(200);
    page.setWidget(content);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page, PellixTest::patienceMs));
    QTRY_VERIFY(table->stickyScrollBar()->isVisible());
    QScrollBar* bar = table->stickyScrollBar();
    QCOMPARE(bar->width(), table->width());

    // The table runs on below the page's edge: the bar sits at that edge.
    const auto barBottomInViewport = [&] { return bar->mapTo(page.viewport(), QPoint(0, bar->height())).y(); };
    QTRY_COMPARE(barBottomInViewport(), page.viewport()->height());
    // Scrolled down to the table's end: the bar rests under its last row.
    page.verticalScrollBar()->setValue(page.verticalScrollBar()->maximum());
    QTRY_COMPARE(bar->geometry().bottom(), table->height() - 1);
    QVERIFY(barBottomInViewport() <= page.viewport()->height());
    const QRect lastRow = table->visualRect(model.index(model.rowCount() - 1, 0));
    QVERIFY(bar->geometry().top() >= lastRow.bottom() + table->horizontalHeader()->height());

    // Moving the bar moves the columns.
    bar->setValue(bar->maximum());
    QCOMPARE(table->horizontalScrollBar()->value(), table->horizontalScrollBar()->maximum());
}

QTEST_MAIN(tst_cardtable)
#include "tst_cardtable.moc"
