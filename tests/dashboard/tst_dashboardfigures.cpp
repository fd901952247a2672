// What each dashboard card shows, worked out without widgets: the figures of
// an overview reply (a full one, an empty one, one of zeros), the greeting,
// the average per day, the type split, the sender bars and badges, the
// statistics axis and tooltip, and the activity rows.
#include "model/DashboardRecords.h"
#include "pages/dashboard/DashboardFigures.h"

#include <QJsonDocument>
#include <QLocale>
#include <QTest>

#include <limits>

using namespace DashboardFigures;

namespace {

// Turns a sample reply into the record that the tile rows need. It runs while a data function
// builds its rows, so a sample that does not decode ends the whole run through qFatal, with the
// decoder's detail, instead of failing one row.
DashboardOverview overviewFrom(const QByteArray& json)
{
    Decoded<DashboardOverview> decoded = decodeJson<DashboardOverview>(json);
    if (!decoded)
        qFatal("sample overview does not decode: %s", qPrintable(decoded.error().detail));
    return *decoded;
}

// Every text the overview's tiles show, tile by tile: value | footnote | detail.
QStringList tileTexts(const DashboardOverview& overview, int chartDays, const QDateTime& now)
{
    // Groups and tiles are flattened in the order overviewTiles gives them, so one list comparison
    // checks the texts, their order and the number of tiles together. A tile with an empty
    // footnote or detail still keeps both " | " separators.
    QStringList texts;
    for (const TileGroup& group : overviewTiles(overview, chartDays, now)) {
        for (const Tile& tile : group.tiles)
            texts.append(group.title + QStringLiteral(" / ") + tile.label + QStringLiteral(": ") + tile.value
                         + QStringLiteral(" | ") + tile.footnote + QStringLiteral(" | ") + tile.detailText);
    }
    return texts;
}

// Mixes the forms a reply may take: the balance is a string while the other amounts are numbers,
// and the second sender has neither type nor status. All of it has to decode, or overviewFrom
// stops the run.
const QByteArray fullReply = R"({"total_sms_count":12345,"total_month_sms_count":45,"total_day_sms_count":1234,
  "total_day_sms_cost":45.5,"balance":"1234567.891","total_spent":1500,"avg_cost_per_sms":0.35126,
  "sender_ids":[{"sender_id":"MYSHOP","type":"Transactional","status":"Active","usage_count":10},
                {"sender_id":"DEALS","usage_count":5}],
  "message_type_breakdown":{"Transactional":1,"Promotional":7}})";

// Zero comes as a number, as "0" and as "0.00". The expected tiles are the same as those of the
// empty placeholder apart from the date, so the form of a zero must not show.
const QByteArray zeroReply = R"({"total_sms_count":0,"total_month_sms_count":0,"total_day_sms_count":0,
  "total_day_sms_cost":"0","balance":0,"total_spent":"0.00","avg_cost_per_sms":0,
  "sender_ids":[],"message_type_breakdown":{"Transactional":0,"Promotional":0}})";

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once per row
// added there. A QFETCH must use the column's exact name and type. statisticsAxisAndTooltip has no
// data slot and runs once.
class tst_dashboardfigures : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before the other slots, data slots included. Fixing the default locale
    // keeps texts formatted with it, such as "12,345" or "Tuesday, Dec 15", from changing with the
    // machine's language settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void overviewCards_data();
    void overviewCards();
    void heroFigures_data();
    void heroFigures();
    void greeting_data();
    void greeting();
    void firstName_data();
    void firstName();
    void averagePerDay_data();
    void averagePerDay();
    void typeSplit_data();
    void typeSplit();
    void usageFractions_data();
    void usageFractions();
    void senderStatusBadge_data();
    void senderStatusBadge();
    void statisticsAxisAndTooltip();
    void activityRow_data();
    void activityRow();
};

void tst_dashboardfigures::overviewCards_data()
{
    QTest::addColumn<DashboardOverview>("overview");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QStringList>("tiles");

    // Tuesday 15 December 2026.
    const QDateTime dec15(QDate(2026, 12, 15), QTime(10, 0));
    // 45 messages by the 15th make 45 / 15 = 3 per day. The average cost keeps four decimals, so
    // 0.35126 becomes 0.3513, while the other amounts have two: 1500 becomes 1,500.00.
    QTest::newRow("full reply") << overviewFrom(fullReply) << dec15
                                << QStringList{
                                       "Messages / Total sent: 12,345 | All time | Daily messages, last 7 days",
                                       "Messages / This month: 45 | December 2026 | ≈ 3 per day",
                                       "Messages / Today: 1,234 | Tuesday, Dec 15 | LKR 45.50 spent",
                                       "Spending / Total spent: LKR 1,500.00 | All time | Across 12,345 messages",
                                       "Spending / Avg. cost per SMS: LKR 0.3513 | All time | Average per message sent",
                                   };
    // Before the first load, and after a failed one.
    QTest::newRow("empty placeholder") << DashboardOverview::empty() << dec15
                                       << QStringList{
                                              "Messages / Total sent: 0 | All time | Daily messages, last 7 days",
                                              "Messages / This month: 0 | December 2026 | ≈ 0 per day",
                                              "Messages / Today: 0 | Tuesday, Dec 15 | LKR 0.00 spent",
                                              "Spending / Total spent: LKR 0.00 | All time | Across 0 messages",
                                              "Spending / Avg. cost per SMS: LKR 0.00 | All time | Average per message sent",
                                          };
    // Five minutes into a new month the tiles already name March, and the average divides by day
    // 1. An average cost of zero shows two decimals, not the four that 0.3513 gets.
    QTest::newRow("reply of zeros, on the 1st") << overviewFrom(zeroReply) << QDateTime(QDate(2026, 3, 1), QTime(0, 5))
                                                << QStringList{
                                                       "Messages / Total sent: 0 | All time | Daily messages, last 7 days",
                                                       "Messages / This month: 0 | March 2026 | ≈ 0 per day",
                                                       "Messages / Today: 0 | Sunday, Mar 1 | LKR 0.00 spent",
                                                       "Spending / Total spent: LKR 0.00 | All time | Across 0 messages",
                                                       "Spending / Avg. cost per SMS: LKR 0.00 | All time | Average per message sent",
                                                   };
    // Starts from the empty record so that only the three fields set here differ from zero. They
    // need not agree with each other: 250 messages this month against 1 in total shows that each
    // tile reads its own field. On the 1st the average is 250 / 1 = 250.
    DashboardOverview one = DashboardOverview::empty();
    one.totalSmsCount = 1;
    one.totalMonthSmsCount = 250;
    one.avgCostPerSms = 0.3512;
    QTest::newRow("one message: still plural") << one << QDateTime(QDate(2026, 12, 1), QTime(9, 0))
                                               << QStringList{
                                                      "Messages / Total sent: 1 | All time | Daily messages, last 7 days",
                                                      "Messages / This month: 250 | December 2026 | ≈ 250 per day",
                                                      "Messages / Today: 0 | Tuesday, Dec 1 | LKR 0.00 spent",
                                                      "Spending / Total spent: LKR 0.00 | All time | Across 1 messages",
                                                      "Spending / Avg. cost per SMS: LKR 0.3512 | All time | Average per message sent",
                                                  };
}

void tst_dashboardfigures::overviewCards()
{
    QFETCH(DashboardOverview, overview);
    QFETCH(QDateTime, now);
    QFETCH(QStringList, tiles);
    // The 7 has to match the "last 7 days" written into every row's first tile.
    QCOMPARE(tileTexts(overview, 7, now), tiles);
    // The sparkline's name follows the statistics period.
    QCOMPARE(overviewTiles(overview, 30, now).first().tiles.first().detailText, "Daily messages, last 30 days");
}

void tst_dashboardfigures::heroFigures_data()
{
    QTest::addColumn<double>("balance");
    QTest::addColumn<QString>("shown");
    // The expected texts hold the bare number; the currency comes in only with the accessible
    // name. Two decimals are always shown, so 12345.5 gains a zero and 1234567.891 loses its last
    // digit, and a negative balance keeps its minus sign.
    QTest::newRow("zero") << 0.0 << "0.00";
    QTest::newRow("grouped, two digits") << 12345.5 << "12,345.50";
    QTest::newRow("rounded") << 1234567.891 << "1,234,567.89";
    QTest::newRow("negative") << -5.0 << "-5.00";
}

void tst_dashboardfigures::heroFigures()
{
    QFETCH(double, balance);
    QFETCH(QString, shown);
    QCOMPARE(balanceText(balance), shown);
    QCOMPARE(heroAccessibleName(balance), "Active balance LKR " + shown);
}

void tst_dashboardfigures::greeting_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("text");
    // The rows sit on both sides of each change. The 11:59, 17:59 and 23:59 rows use second 59,
    // the last whole second before noon, 18:00 and midnight, so a limit that is off by a minute
    // fails. The hours after midnight already count as morning.
    QTest::newRow("00:30") << QTime(0, 30) << "Good morning";
    QTest::newRow("11:59") << QTime(11, 59, 59) << "Good morning";
    QTest::newRow("12:00") << QTime(12, 0) << "Good afternoon";
    QTest::newRow("17:59") << QTime(17, 59, 59) << "Good afternoon";
    QTest::newRow("18:00") << QTime(18, 0) << "Good evening";
    QTest::newRow("23:59") << QTime(23, 59, 59) << "Good evening";
}

void tst_dashboardfigures::greeting()
{
    QFETCH(QTime, time);
    QFETCH(QString, text);
    // The namespace has to be written out: inside the class the plain name finds this slot, which
    // takes no arguments, and hides the function under test. The same goes for averagePerDay,
    // typeSplit and usageFractions below.
    QCOMPARE(DashboardFigures::greeting(time), text);
}

void tst_dashboardfigures::firstName_data()
{
    QTest::addColumn<std::optional<QString>>("name");
    QTest::addColumn<std::optional<QString>>("username");
    QTest::addColumn<QString>("title");
    // The rows follow the order of fallback: the first word of the name, then the user name
    // exactly as written with no capital added, then "there". The optionals keep a missing name
    // apart from an empty one, which no row covers.
    QTest::newRow("first word of the name") << std::optional<QString>("Ann Lee") << std::optional<QString>("ann")
                                            << "Good morning, Ann";
    QTest::newRow("user name without a name") << std::optional<QString>() << std::optional<QString>("kamal")
                                              << "Good morning, kamal";
    QTest::newRow("neither") << std::optional<QString>() << std::optional<QString>() << "Good morning, there";
}

void tst_dashboardfigures::firstName()
{
    QFETCH(std::optional<QString>, name);
    QFETCH(std::optional<QString>, username);
    QFETCH(QString, title);
    AuthUser user;
    user.name = name;
    user.username = username;
    // Nine o'clock is fixed so that the greeting half of the title stays "Good morning" and only
    // the name varies.
    QCOMPARE(pageTitle(QTime(9, 0), user), title);
}

void tst_dashboardfigures::averagePerDay_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<int>("day");
    QTest::addColumn<qint64>("average");
    // The qint64 casts are needed because Qt Test checks each value against its column's type, and
    // a plain 250 is an int.
    QTest::newRow("the 1st: the whole count") << qint64(250) << 1 << qint64(250);
    // 45 / 2 = 22.5 goes up to 23, while 31 / 15 = 2.07 in the next row goes down to 2, so the
    // result is rounded to the nearest whole number and not cut off.
    QTest::newRow("half rounds up") << qint64(45) << 2 << qint64(23);
    QTest::newRow("rounds down") << qint64(31) << 15 << qint64(2);
    QTest::newRow("no messages") << qint64(0) << 20 << qint64(0);
    // Day 0 would otherwise divide by zero; taken as day 1, it gives back the whole count of 7.
    QTest::newRow("day 0 counts as 1") << qint64(7) << 0 << qint64(7);
    // 2^63 - 1 is 2^63 as a double, one past the range.
    QTest::newRow("the largest count") << std::numeric_limits<qint64>::max() << 1
                                       << std::numeric_limits<qint64>::max();
}

void tst_dashboardfigures::averagePerDay()
{
    QFETCH(qint64, count);
    QFETCH(int, day);
    QFETCH(qint64, average);
    QCOMPARE(DashboardFigures::averagePerDay(count, day), average);
}

void tst_dashboardfigures::typeSplit_data()
{
    QTest::addColumn<qint64>("transactional");
    QTest::addColumn<qint64>("promotional");
    QTest::addColumn<QStringList>("rows");  // empty: "No messages sent yet."
    QTest::newRow("nothing sent") << qint64(0) << qint64(0) << QStringList{};
    QTest::newRow("all transactional") << qint64(5) << qint64(0) << QStringList{"5 (100%)", "0 (0%)"};
    // 1 of 8 is 12.5%, shown as 13%, and the other share is what is left, 87%. Rounding 87.5% by
    // itself would give 88% and a total of 101%.
    QTest::newRow("12.5% rounds up") << qint64(1) << qint64(7) << QStringList{"1 (13%)", "7 (87%)"};
    QTest::newRow("halves") << qint64(1) << qint64(1) << QStringList{"1 (50%)", "1 (50%)"};
    QTest::newRow("a third") << qint64(1) << qint64(2) << QStringList{"1 (33%)", "2 (67%)"};
    QTest::newRow("two thirds") << qint64(2) << qint64(1) << QStringList{"2 (67%)", "1 (33%)"};
    QTest::newRow("grouped count") << qint64(1234567) << qint64(0) << QStringList{"1,234,567 (100%)", "0 (0%)"};
    // Two of these add up to 2^64 - 2, which a qint64 cannot hold, so the split must not add the
    // counts in that type. Equal counts still have to give 50% each.
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    QTest::newRow("counts past half the range") << largest << largest
                                               << QStringList{"9,223,372,036,854,775,807 (50%)",
                                                              "9,223,372,036,854,775,807 (50%)"};
    // No server should send one; the shares still stay within 0…100.
    QTest::newRow("a negative count") << qint64(1) << qint64(-2)
                                      << QStringList{"1 (0%)", "-2 (100%)"};
    // The exact sum is 2^62 - (2^62 - 1) = 1, which puts the first share at 2^62 times the whole,
    // far past 100%. It is held at 100% and the other gets 0%. As doubles both counts round to
    // 2^62 and would cancel to a total of zero.
    QTest::newRow("a huge share") << (qint64(1) << 62) << -((qint64(1) << 62) - 1)
                                  << QStringList{"4,611,686,018,427,387,904 (100%)",
                                                 "-4,611,686,018,427,387,903 (0%)"};
}

void tst_dashboardfigures::typeSplit()
{
    QFETCH(qint64, transactional);
    QFETCH(qint64, promotional);
    QFETCH(QStringList, rows);
    const std::optional<TypeSplit> split = DashboardFigures::typeSplit({transactional, promotional});
    // No split at all, rather than two shares of zero, is what stands for "nothing sent"; an empty
    // row list expects exactly that.
    QCOMPARE(split.has_value(), !rows.isEmpty());
    // Nothing is left to compare for an empty split, and the lines below read through it.
    if (!split)
        return;
    QCOMPARE(split->transactionalPercent + split->promotionalPercent, 100);
    // The outer parentheses keep the commas inside the braces from being taken as further
    // arguments of the macro.
    QCOMPARE((QStringList{splitRowText(transactional, split->transactionalPercent),
                          splitRowText(promotional, split->promotionalPercent)}),
             rows);
}

void tst_dashboardfigures::usageFractions_data()
{
    QTest::addColumn<QList<qint64>>("usage");
    QTest::addColumn<QList<double>>("fractions");
    QTest::newRow("none") << QList<qint64>{} << QList<double>{};
    // The busiest count is 0 here, and 0 / 0 would give NaN instead of an empty bar.
    QTest::newRow("a single unused ID: empty track") << QList<qint64>{0} << QList<double>{0};
    QTest::newRow("all unused") << QList<qint64>{0, 0} << QList<double>{0, 0};
    // Each count is divided by the largest, not by the sum: 5 / 10 = 0.5 and 10 / 10 = 1. The
    // busiest sender comes second and stays there, so the results must not be sorted.
    QTest::newRow("busiest fills, in server order") << QList<qint64>{5, 10} << QList<double>{0.5, 1};
    QTest::newRow("one message") << QList<qint64>{1, 0} << QList<double>{1, 0};
}

void tst_dashboardfigures::usageFractions()
{
    QFETCH(QList<qint64>, usage);
    QFETCH(QList<double>, fractions);
    // Only the usage count matters to the fractions. The senders get distinct names, ID0, ID1 and
    // so on, from the list's size before each append, and their two middle fields stay at their
    // defaults.
    QList<SenderIdUsage> senders;
    for (qint64 count : usage)
        senders.append(SenderIdUsage{QStringLiteral("ID%1").arg(senders.size()), {}, {}, count});
    // The expected values 0, 0.5 and 1 are exact in binary, so rounding plays no part in the
    // comparison.
    QCOMPARE(DashboardFigures::usageFractions(senders), fractions);
}

void tst_dashboardfigures::senderStatusBadge_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("foreground");
    QTest::addColumn<QColor>("fill");
    // A QColor made from a plain RGB number is opaque, so these six-digit values need no alpha
    // part.
    const QColor green(0x047857), greenFill(0xD1FAE5), grey(0x4B5563), greyFill(0xF3F4F6);
    // The letter case of the status does not matter: "active" and "APPROVED" both get the green
    // look, and the text is rewritten with one leading capital.
    QTest::newRow("active") << "active" << "Active" << green << greenFill;
    QTest::newRow("APPROVED") << "APPROVED" << "Approved" << green << greenFill;
    QTest::newRow("Pending") << "Pending" << "Pending" << QColor(0xB45309) << QColor(0xFEF3C7);
    QTest::newRow("rejected") << "rejected" << "Rejected" << QColor(0xBE123C) << QColor(0xFFE4E6);
    // A status without colours of its own turns grey but still shows its text, and the next row
    // shows that every word gets its capital.
    QTest::newRow("unknown") << "SUSPENDED" << "Suspended" << grey << greyFill;
    QTest::newRow("several words") << "under REVIEW" << "Under Review" << grey << greyFill;
}

void tst_dashboardfigures::senderStatusBadge()
{
    QFETCH(QString, status);
    QFETCH(QString, text);
    QFETCH(QColor, foreground);
    QFETCH(QColor, fill);
    QCOMPARE(senderStatusLook(status), (BadgeLook{text, foreground, fill}));
}

void tst_dashboardfigures::statisticsAxisAndTooltip()
{
    QCOMPARE(statisticsSubtitle(30), "Last 30 days performance");
    QCOMPARE(desiredDayLabels(7), 7);
    // 30 and 90 days both ask for ten labels while 7 days ask for one each, so longer periods do
    // not crowd the axis.
    QCOMPARE(desiredDayLabels(30), 10);
    QCOMPARE(desiredDayLabels(90), 10);

    // Seven labels and six counts: six points; equal labels find the first.
    DashboardChart chart;
    chart.labels = {"Mon", "Tue", "Tue", "Wed", "Thu", "Fri", "Sat"};
    chart.counts = {1, 12345, 7, 0, 3, 4};
    const QList<ChartPoint> points = chart.points();
    QCOMPARE(points.size(), 6);
    // "Tue" stands for both 12345 and 7; the first must win, so a tooltip for the later day would
    // show the earlier count.
    QCOMPARE(pointWithLabel(points, "Tue")->count, 12345);
    QCOMPARE(messagesSentText(pointWithLabel(points, "Tue")->count), "12,345");
    // "Sat" is the seventh label and has no count, so it never became a point and cannot be found.
    // The lookup in an empty list below must also come back with nothing.
    QVERIFY(!pointWithLabel(points, "Sat"));
    QVERIFY(!pointWithLabel({}, "Mon"));
}

void tst_dashboardfigures::activityRow_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("age");  // empty: none shown

    // 14:10 local time (Asia/Colombo) on 7 March 2025.
    QTest::newRow("30 seconds ago") << QByteArray(R"({"phone_number":"0771234567","ref_id":"R1","created_at":"2025-03-07 14:09:30"})")
                                    << "0771234567 · Ref R1" << "just now";
    // The reference is a JSON number here and still shows as text. 90 seconds count as one whole
    // minute, not rounded up to two.
    QTest::newRow("90 seconds ago") << QByteArray(R"({"phone_number":"0771234567","ref_id":7,"created_at":"2025-03-07 14:08:30"})")
                                    << "0771234567 · Ref 7" << "1m ago";
    // The Z marks UTC: 06:40 there is 12:10 in Colombo, two hours before 14:10. The missing phone
    // number shows as a dash.
    QTest::newRow("2 hours ago, ISO") << QByteArray(R"({"ref_id":"A","created_at":"2025-03-07T06:40:00Z"})")
                                      << "— · Ref A" << "2h ago";
    // A time without a zone is read as local time, which makes this exactly three days before.
    QTest::newRow("3 days ago") << QByteArray(R"({"phone_number":"0711111111","created_at":"2025-03-04 14:10:00"})")
                                << "0711111111 · Ref —" << "3d ago";
    // A time ahead of the clock shows as "just now", never as a negative age.
    QTest::newRow("in the future") << QByteArray(R"({"created_at":"2025-03-08 09:00:00"})") << "— · Ref —" << "just now";
    // A time that cannot be read costs the row only its age; the item still decodes and keeps its
    // phone number.
    QTest::newRow("unreadable time") << QByteArray(R"({"phone_number":"077","created_at":"yesterday"})")
                                     << "077 · Ref —" << "";
    QTest::newRow("no time") << QByteArray(R"({})") << "— · Ref —" << "";
}

void tst_dashboardfigures::activityRow()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, detail);
    QFETCH(QString, age);
    const Decoded<ActivityItem> item = decodeJson<ActivityItem>(json);
    // Every row must decode, even the empty object, and the item is read through below only once
    // that holds.
    QVERIFY(item);
    // Made in the process's own time zone, so the rows rely on it being Colombo time. Under UTC,
    // the row with the Z would be seven and a half hours old instead of two.
    const QDateTime now(QDate(2025, 3, 7), QTime(14, 10));
    QCOMPARE(activityDetail(*item), detail);
    // A missing age is turned into an empty string to match the column, so this comparison does
    // not tell the two apart.
    QCOMPARE(activityAge(*item, now).value_or(QString()), age);
}

// Runs with a QCoreApplication and no window system, which is enough because the figures are plain
// values; QColor also works without a GUI application.
QTEST_GUILESS_MAIN(tst_dashboardfigures)
#include "tst_dashboardfigures.moc"
