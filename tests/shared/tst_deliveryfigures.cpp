// What the delivery-status section derives from a summary, as tables: the
// title, the pending-report note, the ring's segments and delivered share,
// the problems-only switch, the daily chart's labels, tooltip sums and
// sides, sender names, the per-sender chart's height, the references' scale.
#include "pages/shared/DailyStatusChart.h"
#include "pages/shared/DeliveryStatusFigures.h"

#include <QLocale>
#include <QTest>

using namespace DeliveryFigures;
using Counts = QMap<QString, qint64>;
using Segments = QList<RingSegment>;
using Statuses = QList<DeliveryStatus>;
using Summary = std::optional<DeliveryStatusSummary>;

// The macro specialises a Qt template, so it has to stay at global scope, outside the unnamed
// namespace below. It lets the type be stored in a QVariant, which is how a test table holds its
// cells.
Q_DECLARE_METATYPE(Summary)
Q_DECLARE_METATYPE(TooltipSide)

namespace {

// Sets only the three fields the note reads from or is tested against. Nothing ties them together:
// a row may pass totals that don't add up to its total, as "exactly one" does with 1 of 12.
Summary summary(qint64 total, qint64 reported, const Counts& totals)
{
    DeliveryStatusSummary s;
    s.total = total;
    s.reported = reported;
    s.totals = totals;
    return s;
}

// A null date leaves the "date" key out of the row altogether, while an empty but non-null one
// would still be inserted.
StatusCountRow day(const QString& date, const Counts& counts)
{
    StatusCountRow row;
    if (!date.isNull())
        row.text.insert(QStringLiteral("date"), date);
    row.counts = counts;
    return row;
}

} // namespace

// QTest runs each slot ending in _data first, then the slot of the same name once for every row it
// added. The pairing is by name only, so rename both together: a test without its table fails at
// the first QFETCH.
class tst_deliveryfigures : public QObject
{
    Q_OBJECT

private slots:
    // The expected texts group thousands with commas, as in "1,234" and "1,208". Setting the
    // default locale before the first test keeps them from depending on the machine's own
    // settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void title_data();
    void title();
    void pendingNote_data();
    void pendingNote();
    void ringSegments_data();
    void ringSegments();
    void deliveredPercentage_data();
    void deliveredPercentage();
    void problemsOnly_data();
    void problemsOnly();
    void presentStatuses();
    void dayLabels_data();
    void dayLabels();
    void tooltipSumsTheListedStatuses_data();
    void tooltipSumsTheListedStatuses();
    void tooltipSides_data();
    void tooltipSides();
    void senderNames_data();
    void senderNames();
    void senderChartHeight_data();
    void senderChartHeight();
    void referenceScale_data();
    void referenceScale();
};

void tst_deliveryfigures::title_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("title");
    QTest::newRow("7") << 7 << "DELIVERY STATUS · LAST 7 DAYS";
    QTest::newRow("30") << 30 << "DELIVERY STATUS · LAST 30 DAYS";
    QTest::newRow("90") << 90 << "DELIVERY STATUS · LAST 90 DAYS";
}

void tst_deliveryfigures::title()
{
    QFETCH(int, days);
    // QTEST reads the expected value from the named column itself, so "title" needs no QFETCH.
    QTEST(sectionTitle(days), "title");
}

void tst_deliveryfigures::pendingNote_data()
{
    QTest::addColumn<Summary>("data");
    QTest::addColumn<QString>("note");  // null: none

    const QString after = " Their status will update as reports arrive.";
    // The null QString() matters here: a plain "" literal in a QString column becomes an empty
    // string that isn't null, and would mean that a note is expected.
    QTest::newRow("no summary") << Summary() << QString();
    QTest::newRow("3 awaiting of 12") << summary(12, 9, {{"Sent", 3}, {"Delivered", 9}})
                                      << "3 messages are still awaiting a delivery report." + after;
    QTest::newRow("exactly one") << summary(12, 11, {{"Sent", 1}})
                                 << "1 message is still awaiting a delivery report." + after;
    QTest::newRow("grouped count") << summary(5000, 3766, {{"Sent", 1234}})
                                   << "1,234 messages are still awaiting a delivery report." + after;
    // With nothing reported the wording changes and the number is dropped, although 40 messages
    // are waiting.
    QTest::newRow("no report yet") << summary(40, 0, {{"Sent", 40}})
                                   << "Delivery reports for these messages haven't come in yet." + after;
    // The total is decisive: three sent messages and a reported count of 0 would otherwise each
    // call for a note.
    QTest::newRow("total 0 hides it") << summary(0, 0, {{"Sent", 3}}) << QString();
    QTest::newRow("nothing awaiting") << summary(10, 10, {{"Delivered", 10}}) << QString();
    // Total less reported is 1 here, yet no note is due. The waiting count therefore comes from
    // the exact key "Sent", not from that difference.
    QTest::newRow("sent in another case") << summary(10, 9, {{"sent", 1}}) << QString();
}

void tst_deliveryfigures::pendingNote()
{
    QFETCH(Summary, data);
    QFETCH(QString, note);
    const std::optional<QString> got = pendingReportNote(data);
    // Checks that a note is present or absent as expected before its text is read. The guard below
    // then keeps an absent note from being dereferenced.
    QCOMPARE(got.has_value(), !note.isNull());
    if (got)
        QCOMPARE(*got, note);
}

void tst_deliveryfigures::ringSegments_data()
{
    QTest::addColumn<Counts>("totals");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<Segments>("segments");

    // A total of 0 gives an empty ring even with a count present, so no share is divided by zero.
    QTest::newRow("total 0") << Counts{{"Delivered", 5}} << qint64(0) << Segments{};
    QTest::newRow("one status holds everything")
        << Counts{{"Failed", 8}} << qint64(8) << Segments{{DeliveryStatus::Failed, 1.0}};
    // 1 of 1000 is 0.001, which is lifted to the 0.025 minimum. The other share stays at 999 /
    // 1000 = 0.999 and isn't scaled down to make room, so the fractions may add up to more than 1,
    // here 1.024.
    QTest::newRow("rare status raised to 0.025")
        << Counts{{"Failed", 1}, {"Delivered", 999}} << qint64(1000)
        << Segments{{DeliveryStatus::Delivered, 0.999}, {DeliveryStatus::Failed, 0.025}};
    // QMap iterates by sorted key, which would give Expired, Rejected, Sent. The expected list
    // starts with Sent, at 4 / 8 = 0.5.
    QTest::newRow("display order, not the map's")
        << Counts{{"Rejected", 2}, {"Expired", 2}, {"Sent", 4}} << qint64(8)
        << Segments{{DeliveryStatus::Sent, 0.5}, {DeliveryStatus::Expired, 0.25}, {DeliveryStatus::Rejected, 0.25}};
    // Delivered gets 5 / 10 = 0.5 and "Queued" gets no segment, so the fractions may also add up
    // to less than 1.
    QTest::newRow("unknown keys count in the total only")
        << Counts{{"Delivered", 5}, {"Queued", 5}} << qint64(10) << Segments{{DeliveryStatus::Delivered, 0.5}};
}

void tst_deliveryfigures::ringSegments()
{
    QFETCH(Counts, totals);
    QFETCH(qint64, total);
    // The namespace is spelled out because the plain name would find this member function first
    // and hide the one under test. The other tests named after their function do the same.
    QTEST(DeliveryFigures::ringSegments(totals, total), "segments");
}

void tst_deliveryfigures::deliveredPercentage_data()
{
    QTest::addColumn<qint64>("delivered");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<double>("percentage");
    QTest::newRow("none") << qint64(0) << qint64(0) << 0.0;
    // Plain division would give -300; a negative total is treated like zero.
    QTest::newRow("negative total") << qint64(3) << qint64(-1) << 0.0;
    // The result runs from 0 to 100, unlike the ring's fractions of 1.
    QTest::newRow("three quarters") << qint64(3) << qint64(4) << 75.0;
    QTest::newRow("all") << qint64(7) << qint64(7) << 100.0;
}

void tst_deliveryfigures::deliveredPercentage()
{
    QFETCH(qint64, delivered);
    QFETCH(qint64, total);
    QTEST(DeliveryFigures::deliveredPercentage(delivered, total), "percentage");
}

// The switch is on only when the hidden set is exactly Delivered and Sent. One name fewer or one
// more turns it off, while the visible list simply drops whatever is hidden and keeps display
// order.
void tst_deliveryfigures::problemsOnly_data()
{
    QTest::addColumn<QSet<QString>>("hidden");
    QTest::addColumn<bool>("on");
    QTest::addColumn<Statuses>("visible");

    QTest::newRow("nothing hidden") << QSet<QString>{} << false << DeliveryStatus::allCases();
    QTest::newRow("problems only") << QSet<QString>{"Delivered", "Sent"} << true
                                   << Statuses{DeliveryStatus::Expired, DeliveryStatus::Undelivered,
                                               DeliveryStatus::Failed, DeliveryStatus::Rejected};
    QTest::newRow("Sent shown again") << QSet<QString>{"Delivered"} << false
                                      << Statuses{DeliveryStatus::Sent, DeliveryStatus::Expired,
                                                  DeliveryStatus::Undelivered, DeliveryStatus::Failed,
                                                  DeliveryStatus::Rejected};
    QTest::newRow("one more hidden") << QSet<QString>{"Delivered", "Sent", "Failed"} << false
                                     << Statuses{DeliveryStatus::Expired, DeliveryStatus::Undelivered,
                                                 DeliveryStatus::Rejected};
    QTest::newRow("everything hidden")
        << QSet<QString>{"Delivered", "Sent", "Expired", "Undelivered", "Failed", "Rejected"} << false << Statuses{};
}

void tst_deliveryfigures::problemsOnly()
{
    QFETCH(QSet<QString>, hidden);
    QTEST(isProblemsOnly(hidden), "on");
    QTEST(visibleStatuses(hidden), "visible");
}

void tst_deliveryfigures::presentStatuses()
{
    // A zero count is left out, and so is "delivered", since keys match by exact case. The extra
    // parentheses around the expected list keep its comma from splitting the macro's arguments.
    QCOMPARE(DeliveryFigures::presentStatuses({{"Rejected", 1}, {"Sent", 0}, {"Delivered", 3}, {"delivered", 4}}),
             (Statuses{DeliveryStatus::Delivered, DeliveryStatus::Rejected}));
    QVERIFY(DeliveryFigures::presentStatuses({}).isEmpty());
}

void tst_deliveryfigures::dayLabels_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("label");
    // The label is what remains after the first five characters, with no parsing of the date. Text
    // of five characters or fewer gives an empty label, and "2024-5" leaves "5".
    QTest::newRow("a date") << "2024-05-03" << "05-03";
    QTest::newRow("five characters") << "05-03" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("six characters") << "2024-5" << "5";
}

void tst_deliveryfigures::dayLabels()
{
    QFETCH(QString, date);
    QTEST(dayAxisLabel(date), "label");
}

void tst_deliveryfigures::tooltipSumsTheListedStatuses_data()
{
    QTest::addColumn<Statuses>("statuses");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("total");

    // 1,200 + 4 + 0 + 0 + 3 + 1 = 1,208. Statuses missing from the day's counts still get a row,
    // with 0.
    QTest::newRow("all six") << DeliveryStatus::allCases()
                             << QStringList{"Delivered 1,200", "Sent 4", "Expired 0", "Undelivered 0", "Failed 3",
                                            "Rejected 1"}
                             << "1,208";
    // The total covers only the statuses passed in: 0 + 0 + 3 + 1 = 4.
    QTest::newRow("problems only") << Statuses{DeliveryStatus::Expired, DeliveryStatus::Undelivered,
                                               DeliveryStatus::Failed, DeliveryStatus::Rejected}
                                   << QStringList{"Expired 0", "Undelivered 0", "Failed 3", "Rejected 1"} << "4";
    QTest::newRow("none") << Statuses{} << QStringList{} << "0";
}

void tst_deliveryfigures::tooltipSumsTheListedStatuses()
{
    QFETCH(Statuses, statuses);
    QFETCH(QStringList, rows);
    QFETCH(QString, total);

    // "Queued" is no status: it counts nowhere.
    const StatusCountRow row = day("2025-03-01", {{"Delivered", 1200}, {"Sent", 4}, {"Failed", 3}, {"Rejected", 1},
                                                  {"Queued", 50}});
    // Called on the class, so no chart widget has to exist.
    const ChartTooltip tip = DailyStatusChart::tooltip("2025-03-01", row, statuses);
    QCOMPARE(tip.title, QStringLiteral("2025-03-01"));
    QStringList shown;
    for (const ChartTooltip::Row& r : tip.rows)
        shown.append(r.label + ' ' + r.value);
    QCOMPARE(shown, rows);
    QVERIFY(tip.total);
    QCOMPARE(tip.total->label, QStringLiteral("Total"));
    QCOMPARE(tip.total->value, total);
    // A row without a "date" entry yields an empty date. QCOMPARE treats null and empty strings as
    // equal, so this doesn't tell them apart.
    QCOMPARE(dateOf(day(QString(), {})), QString());
}

void tst_deliveryfigures::tooltipSides_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("rows");
    QTest::addColumn<TooltipSide>("side");

    // The side changes at index rows / 2 in whole numbers: 7 / 2 = 3, so indexes 0 to 2 are
    // Trailing and the middle day, 3, is already Leading. With 30 rows the change comes at 15, and
    // with a single row at 0.
    QTest::newRow("7: first") << 0 << 7 << TooltipSide::Trailing;
    QTest::newRow("7: third") << 2 << 7 << TooltipSide::Trailing;
    QTest::newRow("7: fourth") << 3 << 7 << TooltipSide::Leading;
    QTest::newRow("7: seventh") << 6 << 7 << TooltipSide::Leading;
    QTest::newRow("30: fifteenth") << 14 << 30 << TooltipSide::Trailing;
    QTest::newRow("30: sixteenth") << 15 << 30 << TooltipSide::Leading;
    QTest::newRow("1: the only day") << 0 << 1 << TooltipSide::Leading;
}

void tst_deliveryfigures::tooltipSides()
{
    QFETCH(int, index);
    QFETCH(int, rows);
    QTEST(tooltipSide(index, rows), "side");
}

void tst_deliveryfigures::senderNames_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shown");

    QTest::newRow("short") << "SHOP" << "SHOP";
    QTest::newRow("22 characters") << "ABCDEFGHIJKLMNOPQRSTUV" << "ABCDEFGHIJKLMNOPQRSTUV";
    // The limit of 22 includes the ellipsis: a longer name keeps its first 21 characters and gains
    // "…".
    QTest::newRow("23 characters") << "ABCDEFGHIJKLMNOPQRSTUVW" << "ABCDEFGHIJKLMNOPQRSTU…";
    // Two code points, one character: the name still fits.
    QTest::newRow("combining accents count once")
        << QString("Cafe\u0301 Lanka Spice Trad") << QString("Cafe\u0301 Lanka Spice Trad");
    // The emoji takes two UTF-16 units but counts as one character. The result is the emoji, the
    // 20 letters A to T and the ellipsis, 22 in all; counting units would have cut one letter
    // more.
    QTest::newRow("emoji count once") << QString("\U0001F680ABCDEFGHIJKLMNOPQRSTUVW")
                                      << QString("\U0001F680ABCDEFGHIJKLMNOPQRST…");
    QTest::newRow("empty") << "" << "";
}

void tst_deliveryfigures::senderNames()
{
    QFETCH(QString, label);
    QTEST(shownSenderName(label), "shown");
}

// These heights fit 34 per sender plus 30, with a floor of 180. Four senders would come to 166 and
// get 180, five come to 200 and ten to 370.
void tst_deliveryfigures::senderChartHeight_data()
{
    QTest::addColumn<int>("senders");
    QTest::addColumn<int>("height");
    QTest::newRow("none") << 0 << 180;
    QTest::newRow("one") << 1 << 180;
    QTest::newRow("four") << 4 << 180;
    QTest::newRow("five") << 5 << 200;
    QTest::newRow("ten") << 10 << 370;
}

void tst_deliveryfigures::senderChartHeight()
{
    QFETCH(int, senders);
    QTEST(DeliveryFigures::senderChartHeight(senders), "height");
}

void tst_deliveryfigures::referenceScale_data()
{
    QTest::addColumn<QList<qint64>>("totals");
    QTest::addColumn<qint64>("maximum");
    // The maximum never falls below 1 here, even with no references or only zeros, so a bar's
    // share can be divided by it.
    QTest::newRow("none") << QList<qint64>{} << qint64(1);
    QTest::newRow("all zero") << QList<qint64>{0, 0} << qint64(1);
    QTest::newRow("largest") << QList<qint64>{3, 40, 12} << qint64(40);
}

void tst_deliveryfigures::referenceScale()
{
    QFETCH(QList<qint64>, totals);
    QList<DeliveryReference> references;
    // Only the totals matter to the scale, so every reference gets the same name.
    for (qint64 total : totals)
        references.append(DeliveryReference{QStringLiteral("ref"), total});
    QTEST(referenceScaleMaximum(references), "maximum");
}

// Runs without an application object, which is enough while the tests only call functions on plain
// values. A test that creates a widget would need QTEST_MAIN instead.
QTEST_APPLESS_MAIN(tst_deliveryfigures)
#include "tst_deliveryfigures.moc"
