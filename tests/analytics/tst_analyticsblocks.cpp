// The analytics page's blocks as real widgets: the charts (empty state,
// hover, dimming, peak), the sender table, the type split, the recipients
// card, the recharge list and the card chrome.
#include "pages/analytics/AnalyticsCard.h"
#include "pages/analytics/DailyChart.h"
#include "pages/analytics/DistributionChart.h"
#include "pages/analytics/EmptyChartText.h"
#include "pages/analytics/KPITile.h"
#include "pages/analytics/RecentRechargesList.h"
#include "pages/analytics/SectionHeader.h"
#include "pages/analytics/SenderPerformanceTable.h"
#include "pages/analytics/TopRecipientsCard.h"
#include "pages/analytics/TypeSplit.h"
#include "ui/blocks/ProgressTrack.h"
#include "ui/charts/CategoryChart.h"
#include "ui/charts/RingChart.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/NetworkBadge.h"
#include "ui/kit/PlainLabel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QTest>

#include <memory>

// Qt Test keeps table cells as QVariant values, so both enums must be registered as metatypes
// before dailyChartHover_data() can use them as columns.
Q_DECLARE_METATYPE(DailyChart::Style)
Q_DECLARE_METATYPE(CategoryChart::MarkStyle)

using namespace Qt::StringLiterals;

namespace {

// Positions count from 0 but labels from 1, so a hover over slot 1 is expected to show the title
// "D2". Tests pick slots by position and check titles by label.
QList<ChartDatum> points(const QList<double>& values)
{
    QList<ChartDatum> list;
    for (qsizetype i = 0; i < values.size(); ++i)
        list.append(ChartDatum{i, u"D%1"_s.arg(i + 1), values[i]});
    return list;
}

// Runs each array element through the type's own decode(), so the widgets get the same kind of
// values that server JSON gives. Text that is not a JSON array yields an empty list rather than an
// error, so a typo in a test's JSON shows up later as missing rows.
template<class T>
QList<T> listOf(const QByteArray& json)
{
    QList<T> list;
    for (const QJsonValue& value : QJsonDocument::fromJson(json).array()) {
        const auto item = T::decode(value);
        Q_ASSERT(item);
        list.append(*item);
    }
    return list;
}

// Takes ownership of a parentless widget, so the widget goes away when the test function returns.
// The size is set before show(), with 200 pixels of spare height so that rows added afterwards
// have room.
template<class W>
std::unique_ptr<W> shown(W* widget, int width = 700)
{
    std::unique_ptr<W> owned(widget);
    owned->resize(width, owned->sizeHint().height() + 200);
    owned->show();
    return owned;
}

// Looks for a PlainLabel first, then an ElidedLabel, so callers need not know which of the two a
// row uses. If neither exists, the returned marker makes the comparison fail with the label's name
// in the message instead of dereferencing null. The row itself must not be null.
QString textOf(QWidget* row, const QString& name)
{
    if (auto* label = row->findChild<PlainLabel*>(name))
        return label->text();
    if (auto* elided = row->findChild<ElidedLabel*>(name))
        return elided->text();
    return u"<missing %1>"_s.arg(name);
}

// Moves the pointer over a chart's slot.
void hover(CategoryChart* chart, int slot)
{
    // The x comes from the chart's own scale, so the pointer hits the slot's centre at whatever
    // width the chart has. The chart must already have its points and size, or the scale describes
    // something else.
    const QPointF at(chart->categoryScale().center(slot), chart->plotRect().center().y());
    QMouseEvent move(QEvent::MouseMove, at, chart->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent() delivers synchronously, so callers can read the selection and the annotation on
    // the next line without turning the event loop.
    QCoreApplication::sendEvent(chart, &move);
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// fills the table for the slot it is named after, which then runs once per row.
class tst_analyticsblocks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The expected texts depend on this locale, such as the comma in "1,234" and the date form
        // "Mar 7, 2025". Without it they would follow the machine's settings.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Fonts go in before the first widget is built, because text widths decide where labels
        // are cut and how large the size hints are.
        installAppFonts();
    }

    void chartsShowTheEmptyText_data();
    void chartsShowTheEmptyText();
    void dailyChartHover_data();
    void dailyChartHover();
    void dailyChartLabels();
    void distributionPeakAndHover();

    void senderTable();
    void senderTableEmptyAndZero();
    void typeSplit_data();
    void typeSplit();
    void recipients();
    void recipientsEmpty();
    void recharges();

    void cardBlocks();
};

// A list of zeros has to look just like a list without points, while a single non-zero value is
// enough to bring the plot back.
void tst_analyticsblocks::chartsShowTheEmptyText_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<bool>("empty");
    QTest::newRow("no points") << QList<double>{} << true;
    QTest::newRow("zeros") << QList<double>{0, 0, 0, 0} << true;
    QTest::newRow("one value") << QList<double>{0, 2, 0} << false;
}

void tst_analyticsblocks::chartsShowTheEmptyText()
{
    QFETCH(QList<double>, values);
    QFETCH(bool, empty);
    DailyChart daily(DailyChart::Style::Area, Qt::blue, &AnalyticsFigures::formatCount, u"Messages"_s, 180);
    DistributionChart distribution(Qt::red, 3, 200);
    daily.resize(500, 180);
    distribution.resize(500, 200);
    daily.setPoints(points(values));
    distribution.setPoints(points(values));
    // isVisible() is true only once the top-level widget is shown, so the visibility checks below
    // need both show() calls first.
    daily.show();
    distribution.show();
    QCOMPARE(daily.isShowingEmpty(), empty);
    QCOMPARE(distribution.isShowingEmpty(), empty);
    QCOMPARE(daily.emptyText()->isVisible(), empty);
    // The text and the plot swap places: for each row exactly one of the two is visible.
    QCOMPARE(daily.plot()->isVisible(), !empty);
    // An empty chart keeps the height the page gave it.
    QCOMPARE(daily.height(), 180);
    QCOMPARE(distribution.height(), 200);
    if (empty)
        QCOMPARE(daily.emptyText()->accessibleName(), u"No data in this period"_s);
}

void tst_analyticsblocks::dailyChartHover_data()
{
    QTest::addColumn<DailyChart::Style>("style");
    QTest::addColumn<CategoryChart::MarkStyle>("marks");
    QTest::newRow("bar") << DailyChart::Style::Bar << CategoryChart::MarkStyle::Bar;
    QTest::newRow("line") << DailyChart::Style::Line << CategoryChart::MarkStyle::Line;
    QTest::newRow("area") << DailyChart::Style::Area << CategoryChart::MarkStyle::Area;
}

// Follows one hover from start to end: sample a pixel, hover the middle slot, read the tooltip,
// sample the same pixel again, try both edge slots, then leave. The order matters, since the first
// sample must be taken while no slot is selected.
void tst_analyticsblocks::dailyChartHover()
{
    QFETCH(DailyChart::Style, style);
    QFETCH(CategoryChart::MarkStyle, marks);
    DailyChart chart(style, QColor(0xD9, 0x77, 0x06), &AnalyticsFigures::formatSpend, u"Spend"_s, 140);
    chart.resize(600, 140);
    chart.setPoints(points({10, 20.5, 5}));
    chart.show();
    // Waits for the window to be on screen, so the plot has its final geometry before pixel
    // positions are derived from it.
    QVERIFY(QTest::qWaitForWindowExposed(&chart, PellixTest::patienceMs));
    CategoryChart* plot = chart.plot();
    QCOMPARE(plot->series().first().style, marks);
    // The middle of the first bar's foot, away from the hovered slot.
    const QPoint foot(qRound(plot->categoryScale().center(0)), qRound(plot->plotRect().bottom()) - 3);
    // grab() returns an image in device pixels while the point is in logical ones, hence the
    // factor. At a ratio of 2, the point (50, 120) is read at (100, 240).
    const QColor before = plot->grab().toImage().pixelColor(foot * plot->devicePixelRatio());

    hover(plot, 1);
    QCOMPARE(plot->selectedCategory(), std::optional<int>(1));
    const auto note = plot->annotation();
    // The note is an optional and is dereferenced below, so the test has to stop here if the hover
    // produced none.
    QVERIFY(note);
    // The tooltip writes exactly what the formatter gives.
    QCOMPARE(note->tooltip.title, u"D2"_s);
    // The chart holds one series, so the tooltip has one row, labelled with the name passed to the
    // constructor.
    QCOMPARE(note->tooltip.rows.size(), 1);
    QCOMPARE(note->tooltip.rows[0].label, u"Spend"_s);
    QCOMPARE(note->tooltip.rows[0].value, u"LKR 20.50"_s);
    QVERIFY(plot->tooltipRect());
    // The rectangle is compared in the plot's own coordinates. The same check is repeated below
    // for the first and last slots, where a tooltip centred on the pointer would be most likely to
    // stick out.
    QVERIFY(QRectF(plot->rect()).contains(*plot->tooltipRect()));

    // Only bars fade while another slot is hovered.
    const QColor during = plot->grab().toImage().pixelColor(foot * plot->devicePixelRatio());
    // Fading is checked as a rise in lightness, not as an exact shade, so the strength of the fade
    // may change without breaking the test. Lines and areas must keep exactly the same pixel.
    if (style == DailyChart::Style::Bar)
        QVERIFY2(during.lightness() > before.lightness(), qPrintable(before.name() + u" → "_s + during.name()));
    else
        QCOMPARE(during, before);

    // A tooltip near the edges stays inside the chart.
    hover(plot, 0);
    QVERIFY(QRectF(plot->rect()).contains(*plot->tooltipRect()));
    hover(plot, 2);
    QVERIFY(QRectF(plot->rect()).contains(*plot->tooltipRect()));

    // A synthetic leave event stands for the pointer going away. It has to clear both the selected
    // slot and the annotation, or a stale tooltip would stay on the chart.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(plot, &leave);
    QVERIFY(!plot->selectedCategory());
    QVERIFY(!plot->annotation());
}

// Covers the two ends of the range, 90 points and a single one, on the same chart. The second
// setPoints() call therefore also checks that new points replace the old ones.
void tst_analyticsblocks::dailyChartLabels()
{
    DailyChart chart(DailyChart::Style::Bar, Qt::blue, &AnalyticsFigures::formatCount, u"Messages"_s, 180);
    chart.resize(800, 180);
    // The parentheses matter: they make 90 copies of the value 1, whereas braces would make a list
    // of the two values 90 and 1.
    QList<double> values(90, 1);
    chart.setPoints(points(values));
    chart.show();
    // 90 days: slots 0 … 89, each centred in a slot one unit wide.
    const BandScale band = chart.plot()->categoryScale();
    QCOMPARE(band.count, 90);
    QCOMPARE(chart.plot()->categories().first(), u"D1"_s);
    // Slots count from 0, so 89 is the last of the 90. Its count of 1 shows that the far end of a
    // crowded chart can still be reached by the pointer.
    hover(chart.plot(), 89);
    QCOMPARE(chart.plot()->annotation()->tooltip.rows[0].value, u"1"_s);

    // The scale is read again from the chart after this call, because the band above is a copy
    // that still describes 90 slots.
    chart.setPoints(points({4}));
    QCOMPARE(chart.plot()->categoryScale().count, 1);
    // One point: centred in the plot.
    QCOMPARE(chart.plot()->categoryScale().center(0), chart.plot()->plotRect().center().x());
}

void tst_analyticsblocks::distributionPeakAndHover()
{
    DistributionChart chart(QColor(0x7C, 0x3A, 0xED), 3, 200);
    chart.resize(600, 200);
    // The value 1234 stands at positions 1 and 2 to create a tie, and it is large enough to need a
    // thousands separator in the tooltip.
    chart.setPoints(points({1, 1234, 1234, 3}));
    chart.show();
    // Ties go to the earliest slot.
    QCOMPARE(chart.peakIndex(), std::optional<qint64>(1));
    // Slot 3 is not the peak, so this shows that the tooltip follows the pointer and not the
    // highlighted slot.
    hover(chart.plot(), 3);
    const auto note = chart.plot()->annotation();
    QVERIFY(note);
    QCOMPARE(note->tooltip.title, u"D4"_s);
    QCOMPARE(note->tooltip.rows[0].label, u"Messages"_s);
    QCOMPARE(note->tooltip.rows[0].value, u"3"_s);
    hover(chart.plot(), 1);
    // The count with the locale's grouping.
    QCOMPARE(chart.plot()->annotation()->tooltip.rows[0].value, u"1,234"_s);

    // Zeros after real data must remove the earlier peak as well as bring back the empty text. A
    // peak kept from the last points would be caught here.
    chart.setPoints(points({0, 0}));
    QVERIFY(!chart.peakIndex());
    QVERIFY(chart.isShowingEmpty());
}

// The three senders are chosen so that one table covers many cases: the smallest count comes
// first, two counts are equal, costs arrive as text and as numbers, one status is missing, and one
// ID contains markup.
void tst_analyticsblocks::senderTable()
{
    auto table = shown(new SenderPerformanceTable);
    table->setSenders(listOf<AnalyticsOverview::SenderUsage>(R"([
        {"sender_id":"LOWER","type":"promotional","status":"PENDING review","count":1,"cost":"0.5"},
        {"sender_id":"MYSHOP","type":"Transactional","status":"active","count":2,"cost":1234.5},
        {"sender_id":"<b>DEALS</b>","type":"Promotional","count":2,"cost":3}])"));
    // The rows are read in the order of the widget tree, so the checks below rely on the table
    // creating them in the order it displays them.
    const QList<QWidget*> rows = table->findChildren<QWidget*>(u"senderRow"_s);
    QCOMPARE(rows.size(), 3);
    // Sorted by count, equal counts in server order.
    QCOMPARE(textOf(rows[0], u"senderId"_s), u"MYSHOP"_s);
    QCOMPARE(textOf(rows[1], u"senderId"_s), u"<b>DEALS</b>"_s);
    QCOMPARE(textOf(rows[2], u"senderId"_s), u"LOWER"_s);
    QCOMPARE(textOf(rows[0], u"senderMessages"_s), u"2"_s);
    // The counts 2, 2 and 1 add up to 5, so the shares are 2/5 = 40% and 1/5 = 20%.
    QCOMPARE(textOf(rows[0], u"senderShare"_s), u"40%"_s);
    QCOMPARE(textOf(rows[2], u"senderShare"_s), u"20%"_s);
    QCOMPARE(textOf(rows[0], u"senderCost"_s), u"LKR 1,234.50"_s);
    QCOMPARE(textOf(rows[2], u"senderCost"_s), u"LKR 0.50"_s);
    // Server text stays plain.
    QCOMPARE(rows[1]->findChild<ElidedLabel*>(u"senderId"_s)->displayedText(), u"<b>DEALS</b>"_s);

    // Bars against the busiest sender.
    QCOMPARE(rows[0]->findChild<ProgressTrack*>(u"senderBar"_s)->fraction(), 1.0);
    // The bar is measured against the largest count and the percentage against the total. LOWER
    // has 1 of the top's 2, so its bar is 0.5 while its share is 20%.
    QCOMPARE(rows[2]->findChild<ProgressTrack*>(u"senderBar"_s)->fraction(), 0.5);

    // Type colours: exactly "Promotional" is pink, anything else indigo.
    const QColor pink(0xDB, 0x27, 0x77), indigo(0x4F, 0x46, 0xE5);
    QCOMPARE(rows[1]->findChild<PlainLabel*>(u"senderType"_s)->color(), pink);
    QCOMPARE(rows[2]->findChild<PlainLabel*>(u"senderType"_s)->color(), indigo);
    // The type is written as the server sent it; its lower-case first letter is what keeps this
    // row from being pink.
    QCOMPARE(rows[2]->findChild<PlainLabel*>(u"senderType"_s)->text(), u"promotional"_s);
    // A chip for a status other than exactly "active".
    QVERIFY(!rows[0]->findChild<QWidget*>(u"senderStatus"_s));
    // This sender has no status at all, which hides the chip just as "active" does.
    QVERIFY(!rows[1]->findChild<QWidget*>(u"senderStatus"_s));
    auto* chip = rows[2]->findChild<CapsuleBadge*>(u"senderStatus"_s);
    QVERIFY(chip);
    QCOMPARE(chip->text(), u"Pending Review"_s);
    QVERIFY(table->findChild<QWidget*>(u"senderHeader"_s));
}

// Goes through three states of one table: never filled, filled with senders that have no counts,
// and filled again with equal counts.
void tst_analyticsblocks::senderTableEmptyAndZero()
{
    auto table = shown(new SenderPerformanceTable);
    auto* empty = table->findChild<PlainLabel*>(u"senderEmpty"_s);
    QVERIFY(empty);
    QCOMPARE(empty->text(), u"No sender IDs registered yet."_s);
    QVERIFY(!table->findChild<QWidget*>(u"senderHeader"_s));

    // A missing count is 0. The shares must still come out as 0%, although the counts add up to
    // nothing that could be divided by.
    table->setSenders(listOf<AnalyticsOverview::SenderUsage>(R"([{"sender_id":"A"},{"sender_id":"B"}])"));
    // There is no waiting here, so setSenders() has to remove the empty text before it returns,
    // not on a later turn of the event loop.
    QVERIFY(!table->findChild<PlainLabel*>(u"senderEmpty"_s));
    for (QWidget* row : table->findChildren<QWidget*>(u"senderRow"_s)) {
        QCOMPARE(textOf(row, u"senderShare"_s), u"0%"_s);
        QCOMPARE(row->findChild<ProgressTrack*>(u"senderBar"_s)->fraction(), 0.0);
    }

    // Three equal senders: 33% each, not adding up to 100.
    table->setSenders(listOf<AnalyticsOverview::SenderUsage>(
        R"([{"sender_id":"A","count":5},{"sender_id":"B","count":5},{"sender_id":"C","count":5}])"));
    // The rows of the previous call read 0%, so any that were left behind would fail this loop.
    // Each share is 5/15, which rounds to 33%.
    for (QWidget* row : table->findChildren<QWidget*>(u"senderRow"_s))
        QCOMPARE(textOf(row, u"senderShare"_s), u"33%"_s);
}

void tst_analyticsblocks::typeSplit_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("transactional");
    QTest::addColumn<QString>("promotional");
    QTest::addColumn<int>("sectors");
    // The counts alone decide whether the split is empty; a cost of 5 without messages does not
    // fill it.
    QTest::newRow("both zero, costs not") << QByteArray(R"({"Transactional":{"count":0,"cost":5},"Promotional":{}})")
                                          << true << QString() << QString() << QString() << 0;
    // A type without messages keeps its legend line, "0 · 0%", but gets no sector on the ring.
    QTest::newRow("promotional only") << QByteArray(R"({"Promotional":{"count":7,"cost":"3.5"}})") << false << u"7"_s
                                      << u"0 · 0%"_s << u"7 · 100%"_s << 1;
    // 2000 of 3000 is 66.7% and 1000 is 33.3%, so the rounded shares are 67% and 33%.
    QTest::newRow("split") << QByteArray(R"({"Transactional":{"count":2000,"cost":1},"Promotional":{"count":1000}})")
                           << false << u"3,000"_s << u"2,000 · 67%"_s << u"1,000 · 33%"_s << 2;
}

void tst_analyticsblocks::typeSplit()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, empty);
    QFETCH(QString, total);
    QFETCH(QString, transactional);
    QFETCH(QString, promotional);
    QFETCH(int, sectors);
    auto split = shown(new TypeSplit, 360);
    const auto breakdown = AnalyticsOverview::TypeBreakdown::decode(QJsonDocument::fromJson(json).object());
    QVERIFY(breakdown);
    split->setBreakdown(*breakdown);
    QCOMPARE(split->isEmptyState(), empty);
    QCOMPARE(split->findChild<PlainLabel*>(u"typeSplitEmpty"_s)->isVisible(), empty);
    // The total and legend columns are blank for an empty row, so the test stops before comparing
    // them.
    if (empty) {
        QCOMPARE(split->findChild<PlainLabel*>(u"typeSplitEmpty"_s)->text(), u"No messages sent yet."_s);
        return;
    }
    QCOMPARE(split->findChild<PlainLabel*>(u"typeSplitTotal"_s)->text(), total);
    QCOMPARE(textOf(split->findChild<QWidget*>(u"typeLegend:Transactional"_s), u"typeLegendCount"_s), transactional);
    QCOMPARE(textOf(split->findChild<QWidget*>(u"typeLegend:Promotional"_s), u"typeLegendCount"_s), promotional);
    // Sectors and slices differ: slices hold both types even when one count is 0, while sectors
    // leave the zero one out. In the row "promotional only" there is one sector, yet the first
    // slice still has the transactional colour.
    QCOMPARE(split->ring()->sectors().size(), sectors);
    // Transactional first, then promotional, in their colours.
    QCOMPARE(split->ring()->slices().first().color, TypeSplit::transactionalColor());
    QCOMPARE(split->ring()->slices().last().color, TypeSplit::promotionalColor());
}

void tst_analyticsblocks::recipients()
{
    auto card = shown(new TopRecipientsCard, 900);
    QByteArray json = "[";
    // Ten recipients; the 5th has the largest count, the 6th an unknown network.
    const QList<QPair<QString, int>> list = {{u"0771234567"_s, 9},   {u"+94712345678"_s, 9}, {u"0721111111"_s, 4},
                                            {u"0751111111"_s, 3},   {u"0779999999"_s, 20},  {u"12345"_s, 2},
                                            {u"0701111111"_s, 1},   {u"0761111111"_s, 1},   {u"0781111111"_s, 0},
                                            {u"0741111111"_s, 0}};
    // The comma goes in front of each object but the first, which keeps the array valid JSON
    // without a trailing comma.
    for (int i = 0; i < list.size(); ++i)
        json += (i ? "," : "") + u"{\"phone_number\":\"%1\",\"cnt\":%2}"_s.arg(list[i].first).arg(list[i].second).toUtf8();
    json += "]";
    card->setRecipients(listOf<AnalyticsOverview::Recipient>(json));

    const QList<QWidget*> cells = card->findChildren<QWidget*>(u"recipientCell"_s);
    QCOMPARE(cells.size(), 10);
    // Positions follow the server's list, two to a row.
    for (int i = 0; i < cells.size(); ++i) {
        // The position is read from the accessible name and counts from 1, so the cell at index 0
        // is "1". The busiest number stays at 5, which shows that the card does not sort by count.
        QCOMPARE(cells[i]->findChild<QWidget*>(u"recipientPosition"_s)->accessibleName(), QString::number(i + 1));
        QCOMPARE(textOf(cells[i], u"recipientNumber"_s), list[i].first);
    }
    // The layout places the cells when the event loop runs, so this polls until the third cell is
    // below the first. The plain geometry checks after it rely on that having happened.
    QTRY_VERIFY(cells[2]->y() > cells[0]->y());
    QCOMPARE(cells[0]->y(), cells[1]->y());
    QVERIFY(cells[1]->x() > cells[0]->x());
    QCOMPARE(cells[8]->y(), cells[9]->y());
    // Bars against the largest count anywhere; zero counts are empty bars.
    QCOMPARE(cells[4]->findChild<ProgressTrack*>(u"recipientBar"_s)->fraction(), 1.0);
    // The first cell has 9 messages and the largest count is 20, so its bar is filled to 0.45.
    QCOMPARE(cells[0]->findChild<ProgressTrack*>(u"recipientBar"_s)->fraction(), 9.0 / 20.0);
    QCOMPARE(cells[9]->findChild<ProgressTrack*>(u"recipientBar"_s)->fraction(), 0.0);
    // Networks from the number; an unknown one is Other, the number as sent.
    QCOMPARE(cells[1]->findChild<NetworkBadge*>(u"recipientNetwork"_s)->network(), MobileNetwork(MobileNetwork::Mobitel));
    // "12345" matches no known prefix, but the cell still appears and shows the number unchanged.
    QCOMPARE(cells[5]->findChild<NetworkBadge*>(u"recipientNetwork"_s)->network(), MobileNetwork(MobileNetwork::Other));
    QCOMPARE(textOf(cells[4], u"recipientCount"_s), u"20"_s);
    // The fixed subtitle does not cut the list.
    QCOMPARE(card->subtitle(), u"Top 8, all time"_s);
    QCOMPARE(card->title(), u"Most Messaged Numbers"_s);
}

// The card is never given recipients, so this checks the state its constructor leaves behind.
void tst_analyticsblocks::recipientsEmpty()
{
    auto card = shown(new TopRecipientsCard, 900);
    QCOMPARE(card->findChild<PlainLabel*>(u"recipientsEmpty"_s)->text(), u"No messages sent yet."_s);
    QCOMPARE(card->title(), u"Most Messaged Numbers"_s);
    QVERIFY(card->findChildren<QWidget*>(u"recipientCell"_s).isEmpty());
}

void tst_analyticsblocks::recharges()
{
    auto list = shown(new RecentRechargesList, 360);
    QCOMPARE(list->findChild<PlainLabel*>(u"rechargesEmpty"_s)->text(), u"No recharges yet."_s);

    // The entries lose fields one by one: the first has them all, the second lacks the date and
    // balance, and the rest have just an amount. Amounts are accepted as text and as numbers.
    list->setRecharges(listOf<AnalyticsOverview::Recharge>(R"([
        {"amount":"5000","balance_after":"7500.5","description":"Card","created_at":"2025-03-07 14:05:00"},
        {"amount":-250,"description":"Reversal"},
        {"amount":100},
        {"amount":1},{"amount":2},{"amount":3}])"));
    const QList<QWidget*> rows = list->findChildren<QWidget*>(u"rechargeRow"_s);
    // Every recharge the server sent, whatever the card's subtitle says.
    QCOMPARE(rows.size(), 6);
    QCOMPARE(textOf(rows[0], u"rechargeAmount"_s), u"+LKR 5,000.00"_s);
    // This recharge also has the description "Card", but its date takes precedence. Just the start
    // is compared, which leaves the format of the time open.
    QVERIFY(textOf(rows[0], u"rechargeDetail"_s).startsWith(u"Mar 7, 2025"_s));
    QCOMPARE(textOf(rows[0], u"rechargeBalance"_s), u"7,500.50"_s);
    // Its own sign, never "+-".
    QCOMPARE(textOf(rows[1], u"rechargeAmount"_s), u"-LKR 250.00"_s);
    QCOMPARE(textOf(rows[1], u"rechargeDetail"_s), u"Reversal"_s);
    // Without balance_after the row has no balance label at all, rather than an empty one or a
    // zero.
    QVERIFY(!rows[1]->findChild<QWidget*>(u"rechargeBalance"_s));
    // With neither a date nor a description, a dash fills the line.
    QCOMPARE(textOf(rows[2], u"rechargeDetail"_s), u"—"_s);
    QCOMPARE(textOf(rows[2], u"rechargeAmount"_s), u"+LKR 100.00"_s);
    // The empty state goes once the event loop turns.
    QTRY_VERIFY(!list->findChild<PlainLabel*>(u"rechargesEmpty"_s));
}

void tst_analyticsblocks::cardBlocks()
{
    // The header changes the title to upper case itself, while the subtitle stays as given.
    SectionHeader header(u"Usage"_s, u"Last 30 days"_s);
    QCOMPARE(header.title(), u"USAGE"_s);
    QCOMPARE(header.subtitle(), u"Last 30 days"_s);

    auto card = shown(new AnalyticsCard(u"Title"_s, u"A subtitle far too long to fit on one line of this card, "
                                        u"so it is cut with an ellipsis"_s,
                                        u"clock.fill"_s, Qt::red, new QWidget),
                      300);
    auto* subtitle = card->findChild<ElidedLabel*>(u"analyticsCardSubtitle"_s);
    QVERIFY(subtitle->displayedText().endsWith(u"…"_s));

    // A long value shrinks to 60 % and is cut beyond that.
    auto tile = shown(new KPITile(u"Avg. cost / SMS"_s, u"LKR 0.35"_s, u"calendar"_s, Qt::blue), 400);
    // 20 is the full size, used while the value fits. The 12 expected below is 60 % of it: 20 ×
    // 0.6.
    QCOMPARE(tile->displayedValueSize(), 20.0);
    QCOMPARE(tile->accessibleName(), u"Avg. cost / SMS: LKR 0.35"_s);
    tile->setValue(u"LKR 123,456,789,012,345,678.0000"_s);
    // Narrowing the tile to 200 has to refit the value straight away, since the size and the cut
    // text are read on the next lines without waiting.
    tile->resize(200, tile->height());
    QCOMPARE(tile->displayedValueSize(), 12.0);
    QVERIFY(tile->displayedValue().endsWith(u"…"_s));
}

// Widgets need a QApplication, which this macro creates. The class is declared in a .cpp file, so
// the generated .moc has to be included after it.
QTEST_MAIN(tst_analyticsblocks)
#include "tst_analyticsblocks.moc"
