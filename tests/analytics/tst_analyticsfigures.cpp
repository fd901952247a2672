// The pure derivations of the analytics page as tables: series builders,
// totals, the hero's texts, busiest slots, chart geometry, shares and the
// sender order, and the recharge lines.
#include "pages/analytics/AnalyticsFigures.h"
#include "pages/analytics/ChartSeries.h"
#include "model/DateStyles.h"

#include <QJsonDocument>
#include <QLocale>
#include <QTest>
#include <QTimeZone>

using namespace AnalyticsFigures;
using namespace Qt::StringLiterals;
using Senders = QList<AnalyticsOverview::SenderUsage>;

namespace {

// Sections left out of the JSON are accepted, so each test writes just the part it needs. Text
// that does not parse becomes an empty object and so decodes like an overview without data.
AnalyticsOverview decoded(const QByteArray& json)
{
    const Decoded<AnalyticsOverview> overview = AnalyticsOverview::decode(QJsonDocument::fromJson(json).object());
    Q_ASSERT(overview);
    return *overview;
}

// Labels carry the position itself, counted from 0, so "L1" in an expected text means the second
// value.
QList<ChartDatum> points(const QList<double>& values)
{
    QList<ChartDatum> list;
    for (qsizetype i = 0; i < values.size(); ++i)
        list.append(ChartDatum{i, u"L%1"_s.arg(i), values[i]});
    return list;
}

// Sets just the two fields that ordering and totals depend on; the others keep their defaults.
AnalyticsOverview::SenderUsage senderOf(const QString& id, qint64 count)
{
    AnalyticsOverview::SenderUsage s;
    s.senderId = id;
    s.count = count;
    return s;
}

// Reduces senders to their IDs, so an order can be compared as a plain list of strings and a
// failure names the senders.
QStringList ids(const Senders& senders)
{
    QStringList list;
    for (const auto& s : senders)
        list.append(s.senderId);
    return list;
}

} // namespace

// The functions under test take values and return values, so no test depends on another. Several
// slots share a name with the function they check; inside the class that name means the slot,
// which is why those calls are written with AnalyticsFigures:: in front.
class tst_analyticsfigures : public QObject
{
    Q_OBJECT

private slots:
    // Grouping commas and month names in the expected texts come from this default locale, so it
    // is fixed before any test runs.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void daySeriesFollowTheLabels();
    void otherSeries();
    void hourLabels_data();
    void hourLabels();
    void periodTotalsSumTheDays();
    void contactsGrowth_data();
    void contactsGrowth();
    void runway_data();
    void runway();
    void busiest_data();
    void busiest();
    void periodTexts();
    void formatters_data();
    void formatters();
    void capitalised_data();
    void capitalised();
    void emptyOverviewFigures();

    void emptySeries_data();
    void emptySeries();
    void dailyLabelSteps_data();
    void dailyLabelSteps();
    void peak_data();
    void peak();

    void shares_data();
    void shares();
    void senderOrder_data();
    void senderOrder();
    void statusChipAndType_data();
    void statusChipAndType();
    void recipientTop();

    void signedAmounts_data();
    void signedAmounts();
    void rechargeDetail();
};

void tst_analyticsfigures::daySeriesFollowTheLabels()
{
    // Labels decide the length; a shorter list gives 0, a longer one is cut.
    const AnalyticsOverview data = decoded(R"({"trend":{"labels":["Mar 1","Mar 2","Mar 3"],
        "counts":[4,6],"costs":[1.5,2.25,3,9],"cumulative_counts":[4,10,10],"cumulative_costs":[1.5]}})");
    // There are three labels but two counts, so Mar 3 gets 0.
    QCOMPARE(dailyMessages(data), (QList<ChartDatum>{{0, u"Mar 1"_s, 4}, {1, u"Mar 2"_s, 6}, {2, u"Mar 3"_s, 0}}));
    // The fourth cost, 9, has no label and is dropped.
    QCOMPARE(dailySpend(data), (QList<ChartDatum>{{0, u"Mar 1"_s, 1.5}, {1, u"Mar 2"_s, 2.25}, {2, u"Mar 3"_s, 3}}));
    QCOMPARE(cumulativeMessages(data),
             (QList<ChartDatum>{{0, u"Mar 1"_s, 4}, {1, u"Mar 2"_s, 10}, {2, u"Mar 3"_s, 10}}));
    // Gaps in a running total are also filled with 0; the last known value of 1.5 is not carried
    // forward.
    QCOMPARE(cumulativeSpend(data), (QList<ChartDatum>{{0, u"Mar 1"_s, 1.5}, {1, u"Mar 2"_s, 0}, {2, u"Mar 3"_s, 0}}));
}

// The hour series takes its length from the list and makes up its own labels, the weekday series
// takes both label and count from each entry, and the other two pair a label list with a value
// list.
void tst_analyticsfigures::otherSeries()
{
    const AnalyticsOverview data = decoded(R"({"hourly_distribution":[0,3,1],
        "weekday_distribution":[{"label":"Mon","count":2},{"label":"Tue","count":5}],
        "finance":{"recharge_trend":{"labels":["Mar 1","Mar 4"],"amounts":[500,250],"cumulative":[500,750]}},
        "contacts":{"growth_trend":{"labels":["a","b","c"],"counts":[10,12]}}})");
    QCOMPARE(hourPoints(data), (QList<ChartDatum>{{0, u"12a"_s, 0}, {1, u"1a"_s, 3}, {2, u"2a"_s, 1}}));
    QCOMPARE(weekdayPoints(data), (QList<ChartDatum>{{0, u"Mon"_s, 2}, {1, u"Tue"_s, 5}}));
    // The recharge chart plots the running total, not the single amounts.
    QCOMPARE(rechargePoints(data), (QList<ChartDatum>{{0, u"Mar 1"_s, 500}, {1, u"Mar 4"_s, 750}}));
    // Contact growth follows the same rule as the day series: the label without a count becomes 0.
    QCOMPARE(contactPoints(data), (QList<ChartDatum>{{0, u"a"_s, 10}, {1, u"b"_s, 12}, {2, u"c"_s, 0}}));
}

// Positions below 12 end in "a" and the others in "p". The number is the remainder by 12, with 0
// written as 12, so 0 gives "12a" and 13 gives "1p".
void tst_analyticsfigures::hourLabels_data()
{
    QTest::addColumn<qint64>("position");
    QTest::addColumn<QString>("label");
    QTest::newRow("midnight") << qint64(0) << u"12a"_s;
    QTest::newRow("1 am") << qint64(1) << u"1a"_s;
    QTest::newRow("11 am") << qint64(11) << u"11a"_s;
    QTest::newRow("noon") << qint64(12) << u"12p"_s;
    QTest::newRow("1 pm") << qint64(13) << u"1p"_s;
    QTest::newRow("11 pm") << qint64(23) << u"11p"_s;
    // A list longer than a day does not wrap round to midnight: 24 leaves remainder 0 but is not
    // below 12, so it reads "12p".
    QTest::newRow("25th entry") << qint64(24) << u"12p"_s;
    QTest::newRow("26th entry") << qint64(25) << u"1p"_s;
}

void tst_analyticsfigures::hourLabels()
{
    QFETCH(qint64, position);
    QFETCH(QString, label);
    QCOMPARE(hourLabel(position), label);
}

void tst_analyticsfigures::periodTotalsSumTheDays()
{
    // The series header sums the period's days; the hero keeps the server's total.
    const AnalyticsOverview data = decoded(R"({"totals":{"total_sent":999},
        "trend":{"labels":["a","b","c"],"counts":[4,6],"costs":[1.25,2.5,0.25]}})");
    // The third day has no count and adds 0, so the sum is 4 + 6 = 10. The server's 999 must not
    // leak into it.
    QCOMPARE(messageTotal(data), 10);
    // The costs 1.25, 2.5 and 0.25 can be held exactly in binary, so their sum is exactly 4.0.
    QCOMPARE(spendTotal(data), 4.0);
    QCOMPARE(data.totals.totalSent, 999);
}

// Growth is the last point minus the first, and never below 0. For 40, 41, 45 that is 5, and the
// middle value plays no part.
void tst_analyticsfigures::contactsGrowth_data()
{
    QTest::addColumn<QByteArray>("growth");
    QTest::addColumn<qint64>("shown");
    QTest::newRow("none") << QByteArray(R"({"labels":[],"counts":[]})") << qint64(0);
    QTest::newRow("one point") << QByteArray(R"({"labels":["a"],"counts":[40]})") << qint64(0);
    QTest::newRow("grew") << QByteArray(R"({"labels":["a","b","c"],"counts":[40,41,45]})") << qint64(5);
    QTest::newRow("shrank") << QByteArray(R"({"labels":["a","b"],"counts":[45,40]})") << qint64(0);
    // The missing second count becomes 0, so the difference is 0 − 3 = −3, which is raised to 0.
    QTest::newRow("last missing counts 0") << QByteArray(R"({"labels":["a","b"],"counts":[3]})") << qint64(0);
}

void tst_analyticsfigures::contactsGrowth()
{
    QFETCH(QByteArray, growth);
    QFETCH(qint64, shown);
    // The row supplies just the inner object. The two closing braces end "contacts" and the outer
    // object.
    const AnalyticsOverview data = decoded(R"({"contacts":{"growth_trend":)" + growth + "}}");
    QCOMPARE(AnalyticsFigures::contactsGrowth(data), shown);
    // The subtitle writes the plus sign itself, so a period without growth, or with a loss, reads
    // "+0".
    QCOMPARE(contactsGrowthSubtitle(30, shown),
             u"Total contacts over the last 30 days · +%1 in the period"_s.arg(shown));
}

// Two separate rules meet in these rows. The runway text and its caption depend on the type being
// exactly "prepaid", while the balance caption shows whatever type was sent, with its words
// capitalised.
void tst_analyticsfigures::runway_data()
{
    QTest::addColumn<QByteArray>("finance");
    QTest::addColumn<QString>("runway");
    QTest::addColumn<QString>("runwayCaption");   // empty: none
    QTest::addColumn<QString>("balanceCaption");  // empty: none
    // A missing type gives the text "Postpaid" for the runway but no balance caption, since there
    // is no type to name.
    QTest::newRow("no type") << QByteArray("{}") << u"Postpaid"_s << QString() << QString();
    QTest::newRow("prepaid, 1 day") << QByteArray(R"({"account_type":"prepaid","estimated_days_remaining":1})")
                                    << u"1 day"_s << u"at current usage rate"_s << u"Prepaid"_s;
    // An estimate of 0 is a real answer and reads "0 days". The row without an estimate shows a
    // dash instead, so the two must stay distinct.
    QTest::newRow("prepaid, 0 days") << QByteArray(R"({"account_type":"prepaid","estimated_days_remaining":0})")
                                     << u"0 days"_s << u"at current usage rate"_s << u"Prepaid"_s;
    QTest::newRow("prepaid, 1234 days")
        << QByteArray(R"({"account_type":"prepaid","estimated_days_remaining":1234})") << u"1,234 days"_s
        << u"at current usage rate"_s << u"Prepaid"_s;
    QTest::newRow("prepaid, no estimate") << QByteArray(R"({"account_type":"prepaid"})") << u"—"_s
                                          << u"at current usage rate"_s << u"Prepaid"_s;
    // The estimate of 9 days is ignored because the comparison respects case, yet the balance
    // caption still says "Prepaid".
    QTest::newRow("Prepaid capitalised is not prepaid")
        << QByteArray(R"({"account_type":"Prepaid","estimated_days_remaining":9})") << u"Postpaid"_s << QString()
        << u"Prepaid"_s;
    QTest::newRow("postpaid") << QByteArray(R"({"account_type":"postpaid"})") << u"Postpaid"_s << QString()
                              << u"Postpaid"_s;
    QTest::newRow("two words") << QByteArray(R"({"account_type":"CORPORATE credit"})") << u"Postpaid"_s << QString()
                               << u"Corporate Credit"_s;
}

void tst_analyticsfigures::runway()
{
    QFETCH(QByteArray, finance);
    QFETCH(QString, runway);
    QFETCH(QString, runwayCaption);
    QFETCH(QString, balanceCaption);
    const AnalyticsOverview data = decoded(R"({"finance":)" + finance + "}");
    QCOMPARE(runwayText(data.finance), runway);
    // A missing caption is turned into an empty string, because the table columns hold plain
    // strings and use an empty cell for "none".
    QCOMPARE(AnalyticsFigures::runwayCaption(data.finance).value_or(QString()), runwayCaption);
    QCOMPARE(AnalyticsFigures::balanceCaption(data.finance).value_or(QString()), balanceCaption);
}

// A busiest slot needs a value above 0; otherwise the text says that there are no messages. The
// label and the count both come from the winning point.
void tst_analyticsfigures::busiest_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QString>("subtitle");
    QTest::newRow("no points") << QList<double>{} << u"All time · no messages yet"_s;
    QTest::newRow("all zero") << QList<double>{0, 0, 0} << u"All time · no messages yet"_s;
    // Negative values never make a busiest slot, although emptySeries_data() counts them as data
    // for drawing.
    QTest::newRow("negative") << QList<double>{-3, -1} << u"All time · no messages yet"_s;
    QTest::newRow("one peak") << QList<double>{1, 7, 2} << u"All time · Busiest hour: L1 (7)"_s;
    // The later 9 does not replace the earlier one, so a new maximum has to be strictly larger.
    QTest::newRow("tie keeps the earlier") << QList<double>{2, 9, 9} << u"All time · Busiest hour: L1 (9)"_s;
    // The count loses its fraction instead of being rounded: 1234.9 becomes 1,234, not 1,235.
    QTest::newRow("grouped and truncated") << QList<double>{1234.9} << u"All time · Busiest hour: L0 (1,234)"_s;
}

void tst_analyticsfigures::busiest()
{
    QFETCH(QList<double>, values);
    QFETCH(QString, subtitle);
    QCOMPARE(busiestSubtitle(points(values), u"Busiest hour"_s), subtitle);
}

void tst_analyticsfigures::periodTexts()
{
    QCOMPARE(periodSubtitle(7), u"Last 7 days"_s);
    QCOMPARE(periodSubtitle(90), u"Last 90 days"_s);
    QCOMPARE(rechargeTrendSubtitle(30), u"Cumulative recharges, last 30 days"_s);
    // Days are written without grouping.
    QCOMPARE(periodSubtitle(1000), u"Last 1000 days"_s);
}

// The same value goes through both formatters, which treat fractions differently: counts are cut
// to whole numbers and spend is rounded to two digits.
void tst_analyticsfigures::formatters_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("spend");
    QTest::newRow("zero") << 0.0 << u"0"_s << u"LKR 0.00"_s;
    QTest::newRow("grouped") << 12345.0 << u"12,345"_s << u"LKR 12,345.00"_s;
    QTest::newRow("fraction truncated") << 7.9 << u"7"_s << u"LKR 7.90"_s;
    // Cutting goes toward zero, so −7.9 becomes −7; rounding down would give −8.
    QTest::newRow("negative toward zero") << -7.9 << u"-7"_s << u"LKR -7.90"_s;
    // The value lies slightly above 1.005 on purpose. The nearest double to 1.005 itself is a
    // little below the half and would round to 1.00.
    QTest::newRow("spend rounds at 2 digits") << 1.005001 << u"1"_s << u"LKR 1.01"_s;
    // Infinity cannot be turned into an integer, so the count is a dash.
    QTest::newRow("not finite") << qInf() << u"—"_s << u"LKR inf"_s;
}

void tst_analyticsfigures::formatters()
{
    QFETCH(double, value);
    QFETCH(QString, count);
    QFETCH(QString, spend);
    QCOMPARE(formatCount(value), count);
    // The spend text is compared for finite values alone, so the spend cell of the "not finite"
    // row is not checked.
    if (std::isfinite(value))
        QCOMPARE(formatSpend(value), spend);
}

void tst_analyticsfigures::capitalised_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("lower") << u"pending"_s << u"Pending"_s;
    // The rest of each word is lowered as well as its first letter raised, so text sent in
    // capitals does not stay that way.
    QTest::newRow("upper") << u"PENDING REVIEW"_s << u"Pending Review"_s;
    QTest::newRow("mixed") << u"aCtIvE"_s << u"Active"_s;
    QTest::newRow("empty") << QString() << QString();
}

void tst_analyticsfigures::capitalised()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(capitalizedWords(text), expected);
}

// Checks what the page shows before it has any data: each function must accept the shared empty
// overview and give its neutral text or 0.
void tst_analyticsfigures::emptyOverviewFigures()
{
    const AnalyticsOverview& empty = AnalyticsOverview::empty();
    QCOMPARE(runwayText(empty.finance), u"Postpaid"_s);
    QVERIFY(!balanceCaption(empty.finance));
    QVERIFY(!runwayCaption(empty.finance));
    QCOMPARE(busiestSubtitle(hourPoints(empty), u"Busiest hour"_s), u"All time · no messages yet"_s);
    QCOMPARE(busiestSubtitle(weekdayPoints(empty), u"Busiest day"_s), u"All time · no messages yet"_s);
    QCOMPARE(messageTotal(empty), 0);
    QCOMPARE(AnalyticsFigures::contactsGrowth(empty), 0);
    // Only the hour chart has points: 24 zeros, which still draw as empty.
    QCOMPARE(hourPoints(empty).size(), 24);
    // Two meanings of empty meet here. ChartSeries::isEmpty() is also true for points that are all
    // 0, while isEmpty() on the list below means that there are no points at all.
    QVERIFY(ChartSeries::isEmpty(hourPoints(empty)));
    QVERIFY(dailyMessages(empty).isEmpty());
    QVERIFY(contactPoints(empty).isEmpty());
}

// Any value other than 0 counts as data, however small. No threshold is applied, so 0.01 is enough
// to draw the chart.
void tst_analyticsfigures::emptySeries_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<bool>("empty");
    QTest::newRow("no points") << QList<double>{} << true;
    QTest::newRow("all zero") << QList<double>{0, 0, 0} << true;
    QTest::newRow("one non-zero") << QList<double>{0, 0.01, 0} << false;
    QTest::newRow("negative counts as data") << QList<double>{0, -2} << false;
}

void tst_analyticsfigures::emptySeries()
{
    QFETCH(QList<double>, values);
    QFETCH(bool, empty);
    QCOMPARE(ChartSeries::isEmpty(points(values)), empty);
}

// The rows match a stride of count / 8 rounded up, which keeps the labels to eight at most: 8
// gives 1, 9 gives 2, 30 gives 4 and 90 gives 12.
void tst_analyticsfigures::dailyLabelSteps_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("labelled");
    QTest::newRow("1") << 1 << QList<int>{0};
    QTest::newRow("7") << 7 << QList<int>{0, 1, 2, 3, 4, 5, 6};
    QTest::newRow("8") << 8 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("9") << 9 << QList<int>{0, 2, 4, 6, 8};
    // Labels start at slot 0 and step by the stride, so the last slot need not have one: here the
    // last label is at 28 although the slots run to 29.
    QTest::newRow("30") << 30 << QList<int>{0, 4, 8, 12, 16, 20, 24, 28};
    QTest::newRow("90") << 90 << QList<int>{0, 12, 24, 36, 48, 60, 72, 84};
}

void tst_analyticsfigures::dailyLabelSteps()
{
    QFETCH(int, count);
    QFETCH(QList<int>, labelled);
    QCOMPARE(ChartSeries::labelledSlots(count, ChartSeries::dailyLabelStride(count)), labelled);
    // The domain reaches half a slot beyond the first and last centres, so the outer bars are not
    // cut in half. For 7 points it runs from −0.5 to 6.5.
    QCOMPARE(ChartSeries::xDomain(count), std::make_pair(-0.5, count - 0.5));
    // The distribution charts' fixed strides.
    if (count == 7)
        QCOMPARE(ChartSeries::labelledSlots(7, 1), labelled);
    QCOMPARE(ChartSeries::labelledSlots(24, 3), (QList<int>{0, 3, 6, 9, 12, 15, 18, 21}));
}

// The peak is a position and not a value, and zeros have none, so an empty chart highlights
// nothing.
void tst_analyticsfigures::peak_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<qint64>("peak");  // -1: none
    QTest::newRow("none") << QList<double>{} << qint64(-1);
    QTest::newRow("all zero") << QList<double>{0, 0} << qint64(-1);
    QTest::newRow("single") << QList<double>{0, 4, 1} << qint64(1);
    QTest::newRow("tie goes to the earliest") << QList<double>{3, 5, 5, 1} << qint64(1);
    QTest::newRow("last") << QList<double>{1, 2, 3} << qint64(2);
}

void tst_analyticsfigures::peak()
{
    QFETCH(QList<double>, values);
    QFETCH(qint64, peak);
    // A missing peak is mapped to −1, which cannot clash with a real position because those start
    // at 0.
    QCOMPARE(ChartSeries::peakIndex(points(values)).value_or(-1), peak);
}

void tst_analyticsfigures::shares_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("share");
    QTest::newRow("a third") << qint64(5) << qint64(15) << u"33%"_s;
    QTest::newRow("two thirds") << qint64(2) << qint64(3) << u"67%"_s;
    QTest::newRow("all") << qint64(7) << qint64(7) << u"100%"_s;
    // The total is raised to at least 1 before dividing, so 0 of 0 becomes 0/1 = 0% and not a
    // division by zero.
    QTest::newRow("nothing of nothing") << qint64(0) << qint64(0) << u"0%"_s;
    QTest::newRow("total below 1 counts as 1") << qint64(0) << qint64(-4) << u"0%"_s;
    // The C format's rounding: an exact half goes to the even neighbour.
    QTest::newRow("12.5 exactly") << qint64(1) << qint64(8) << u"12%"_s;
    // 3/8 is exactly 37.5 in binary, so this is a true tie. It goes up to the even 38, while 12.5
    // above goes down to the even 12.
    QTest::newRow("37.5 exactly") << qint64(3) << qint64(8) << u"38%"_s;
}

void tst_analyticsfigures::shares()
{
    QFETCH(qint64, count);
    QFETCH(qint64, total);
    QFETCH(QString, share);
    QCOMPARE(wholePercent(count, total), share);
}

// Senders go from the largest count to the smallest. The total and the top are both raised to at
// least 1, since they serve as divisors for shares and bars.
void tst_analyticsfigures::senderOrder_data()
{
    QTest::addColumn<Senders>("senders");
    QTest::addColumn<QStringList>("sorted");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<qint64>("top");
    QTest::newRow("empty") << Senders{} << QStringList{} << qint64(1) << qint64(1);
    // The IDs are deliberately not in alphabetical order, so a sort that is not stable, or that
    // falls back on the ID, fails here.
    QTest::newRow("equal counts keep server order")
        << Senders{senderOf(u"C"_s, 5), senderOf(u"A"_s, 5), senderOf(u"B"_s, 5)} << QStringList{u"C"_s, u"A"_s, u"B"_s}
        << qint64(15) << qint64(5);
    QTest::newRow("a later larger count moves up")
        << Senders{senderOf(u"A"_s, 2), senderOf(u"B"_s, 1), senderOf(u"C"_s, 9)} << QStringList{u"C"_s, u"A"_s, u"B"_s}
        << qint64(12) << qint64(9);
    // The counts add up to 0 and the largest is 0, yet both results are 1; each share and bar then
    // comes out as 0.
    QTest::newRow("all zero") << Senders{senderOf(u"A"_s, 0), senderOf(u"B"_s, 0)} << QStringList{u"A"_s, u"B"_s}
                              << qint64(1) << qint64(1);
}

void tst_analyticsfigures::senderOrder()
{
    QFETCH(Senders, senders);
    QFETCH(QStringList, sorted);
    QFETCH(qint64, total);
    QFETCH(qint64, top);
    QCOMPARE(ids(sortedSenders(senders)), sorted);
    // The total and the top are taken from the unsorted list, so neither may assume that the
    // largest count comes first.
    QCOMPARE(senderTotal(senders), total);
    QCOMPARE(senderTop(senders), top);
}

// Both checks respect case. Just "active" hides a status that was sent, and just "Promotional"
// counts as promotional.
void tst_analyticsfigures::statusChipAndType_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("chip");  // empty: none
    QTest::addColumn<bool>("promotional");
    QTest::newRow("active, no chip") << QByteArray(R"({"status":"active","type":"Promotional"})") << QString() << true;
    QTest::newRow("no status, no type") << QByteArray("{}") << QString() << false;
    // "Active" is not the expected spelling, so it is shown as a chip. The chip's text looks the
    // same as the input because capitalising leaves it unchanged.
    QTest::newRow("Active is not active") << QByteArray(R"({"status":"Active"})") << u"Active"_s << false;
    QTest::newRow("pending review") << QByteArray(R"({"status":"PENDING review","type":"Transactional"})")
                                    << u"Pending Review"_s << false;
    QTest::newRow("promotional in other case") << QByteArray(R"({"type":"promotional"})") << QString() << false;
}

void tst_analyticsfigures::statusChipAndType()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, chip);
    QFETCH(bool, promotional);
    // Decodes a real object instead of filling the fields by hand, so the rows also cover what a
    // missing status or type turns into.
    const auto decodedSender = AnalyticsOverview::SenderUsage::decode(QJsonDocument::fromJson(json).object());
    QVERIFY(decodedSender);
    QCOMPARE(senderStatusChip(*decodedSender).value_or(QString()), chip);
    QCOMPARE(isPromotionalType(decodedSender->type), promotional);
}

void tst_analyticsfigures::recipientTop()
{
    // An empty list gives 1 and not 0, because the result is the divisor for the recipients' bars.
    QCOMPARE(AnalyticsFigures::recipientTop({}), 1);
    AnalyticsOverview::Recipient a, b;
    a.count = 3;
    b.count = 12;
    // The larger count is in second place, so looking at the first entry alone would give 3
    // instead of 12.
    QCOMPARE(AnalyticsFigures::recipientTop({a, b}), 12);
    b.count = 0;
    a.count = 0;
    // Counts that are all 0 are also raised to 1, which gives bars of 0/1 = 0.
    QCOMPARE(AnalyticsFigures::recipientTop({a, b}), 1);
}

void tst_analyticsfigures::signedAmounts_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("text");
    QTest::newRow("positive") << 5000.0 << u"+LKR 5,000.00"_s;
    QTest::newRow("zero") << 0.0 << u"+LKR 0.00"_s;
    // Negative zero has its sign bit set, so formatting it directly could write a minus sign.
    QTest::newRow("negative zero") << -0.0 << u"+LKR 0.00"_s;
    // The sign belongs to the rounded amount: −0.001 shows as 0.00 and therefore takes the plus
    // sign.
    QTest::newRow("rounds to zero") << -0.001 << u"+LKR 0.00"_s;
    // A reversal reads with its own sign, never "+LKR -…".
    QTest::newRow("negative") << -250.5 << u"-LKR 250.50"_s;
}

void tst_analyticsfigures::signedAmounts()
{
    QFETCH(double, amount);
    QFETCH(QString, text);
    QCOMPARE(signedAmountText(amount), text);
    // Guards against a plus sign being put in front of a number that already has its own minus.
    QVERIFY(!signedAmountText(amount).contains(u"+-"_s));
}

void tst_analyticsfigures::rechargeDetail()
{
    AnalyticsOverview::Recharge both;
    // The time is given in the system's zone, so it falls on March 7 wherever the test runs and
    // the date check below holds.
    both.createdAt = QDateTime(QDate(2025, 3, 7), QTime(14, 5), QTimeZone::systemTimeZone());
    both.description = u"Card top-up"_s;
    // The date wins over the description, in the lists' date style.
    QCOMPARE(rechargeDetailText(both), abbreviatedDateTimeText(*both.createdAt));
    QVERIFY(rechargeDetailText(both).startsWith(u"Mar 7, 2025"_s));

    AnalyticsOverview::Recharge description;
    // The tags must come back unchanged: this function neither strips nor escapes text, so showing
    // it as plain text is up to the label.
    description.description = u"Bank slip <b>approved</b>"_s;
    QCOMPARE(rechargeDetailText(description), u"Bank slip <b>approved</b>"_s);

    // A recharge with neither a date nor a description still gives a dash, so the line is never
    // blank.
    QCOMPARE(rechargeDetailText(AnalyticsOverview::Recharge{}), u"—"_s);
}

// No widget or window is created here, so a QCoreApplication is enough and the tests can run
// without a display.
QTEST_GUILESS_MAIN(tst_analyticsfigures)
#include "tst_analyticsfigures.moc"
