// The summary's and the history card's derivations over a small history:
// the next send against the clock, exact status counts, and the search and
// status filter.
#include "pages/messaging/ScheduleStatus.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// The rows for the next send are placed around this minute: 14:00 has passed, 14:10 is exactly
// now.
const QDateTime now(QDate(2027, 3, 5), QTime(14, 10));

// All rows share one sender, so a search for it could not tell them apart. Tests that search must
// differ in group, status or message.
ScheduledSMS row(qint64 id, const char* status, const char* date, const char* time, const char* group = "Staff",
                 const char* msg = "hello")
{
    ScheduledSMS r;
    r.id = id;
    // A null pointer leaves the field unset, which is not the same as setting an empty text. The
    // rows without a status or a date rely on this.
    if (status)
        r.status = QString::fromUtf8(status);
    if (date)
        r.schDate = QString::fromUtf8(date);
    if (time)
        r.schTime = QString::fromUtf8(time);
    r.groupName = QString::fromUtf8(group);
    r.senderId = u"DEALS"_s;
    r.msg = QString::fromUtf8(msg);
    return r;
}

// The ids keep the order of the rows, so a comparison with an expected list also checks that
// order.
QList<qint64> ids(const QList<ScheduledSMS>& rows)
{
    QList<qint64> out;
    for (const ScheduledSMS& r : rows)
        out.append(r.id);
    return out;
}
} // namespace

// nextScheduled and filter run once per row of their _data tables; countsAreExact has none and
// builds its own history.
class tst_schedulestatus : public QObject
{
    Q_OBJECT

private slots:
    void nextScheduled_data();
    void nextScheduled();
    void countsAreExact();
    void filter_data();
    void filter();
};

void tst_schedulestatus::nextScheduled_data()
{
    QTest::addColumn<QList<ScheduledSMS>>("history");
    QTest::addColumn<qint64>("next");  // 0: none
    QTest::newRow("empty") << QList<ScheduledSMS>{} << qint64(0);
    QTest::newRow("passed is not next") << QList<ScheduledSMS>{row(1, "Scheduled", "2027-03-05", "14:00")} << qint64(0);
    // The comparison includes the current minute: a send due at 14:10 still counts as next at
    // 14:10.
    QTest::newRow("exactly now is next") << QList<ScheduledSMS>{row(1, "Scheduled", "2027-03-05", "14:10")} << qint64(1);
    // The earlier send is listed second, so taking the first match in the list would fail here.
    QTest::newRow("earliest wins") << QList<ScheduledSMS>{row(1, "Scheduled", "2027-03-07", "09:00"),
                                                          row(2, "Scheduled", "2027-03-06", "09:00")}
                                   << qint64(2);
    // With equal times the row found first stays; a later one must be strictly earlier to replace
    // it.
    QTest::newRow("tie: first listed") << QList<ScheduledSMS>{row(1, "Scheduled", "2027-03-06", "09:00"),
                                                              row(2, "Scheduled", "2027-03-06", "09:00")}
                                       << qint64(1);
    // The status must match to the letter: a small first letter or a leading space is enough to
    // rule a row out.
    QTest::newRow("other statuses never") << QList<ScheduledSMS>{row(1, "scheduled", "2027-03-06", "09:00"),
                                                                 row(2, " Scheduled", "2027-03-06", "09:00"),
                                                                 row(3, "Sent", "2027-03-06", "09:00")}
                                          << qint64(0);
    // The null date leaves the row without a moment to compare with the clock, even though its
    // status and time are set.
    QTest::newRow("no date never") << QList<ScheduledSMS>{row(1, "Scheduled", nullptr, "09:00")} << qint64(0);
}

void tst_schedulestatus::nextScheduled()
{
    QFETCH(QList<ScheduledSMS>, history);
    QFETCH(qint64, next);
    const std::optional<ScheduledSMS> found = ScheduleStatus::nextScheduled(history, now);
    // 0 stands for no result, so a row in the table must not use 0 as its id.
    QCOMPARE(found ? found->id : 0, next);
}

void tst_schedulestatus::countsAreExact()
{
    // Only the first row is exactly "Sent". The others differ by case, by a trailing space, by
    // having no status, or by merely containing the word, so a trimmed, caseless or partial match
    // would count too many.
    const QList<ScheduledSMS> history{row(1, "Sent", nullptr, nullptr), row(2, "sent", nullptr, nullptr),
                                      row(3, "Sent ", nullptr, nullptr), row(4, nullptr, nullptr, nullptr),
                                      row(5, "Partially Sent", nullptr, nullptr)};
    QCOMPARE(ScheduleStatus::count(history, u"Sent"_s), 1);
    QCOMPARE(ScheduleStatus::count(history, u"Partially Sent"_s), 1);
    QCOMPARE(ScheduleStatus::count({}, u"Sent"_s), 0);
    // Unknown texts take the grey look.
    QCOMPARE(ScheduleStatus::style(u"sent"_s).symbol, u"questionmark.circle"_s);
    // A missing status takes the same symbol as an unknown text, so callers can pass the optional
    // on as it is.
    QCOMPARE(ScheduleStatus::style(std::nullopt).symbol, u"questionmark.circle"_s);
    QCOMPARE(ScheduleStatus::style(u"Failed"_s).symbol, u"xmark.circle"_s);
}

void tst_schedulestatus::filter_data()
{
    QTest::addColumn<QString>("search");
    // The values are spelled out as std::optional<QString> because Qt Test requires the type
    // streamed into a row to be exactly the column's type. An empty optional means no status
    // filter.
    QTest::addColumn<std::optional<QString>>("status");
    QTest::addColumn<QList<qint64>>("shown");
    QTest::newRow("all") << QString() << std::optional<QString>() << QList<qint64>{1, 2, 3};
    // Whitespace around the search is cut off and case is ignored, so this finds "weekend offer"
    // in row 2.
    QTest::newRow("capitals, spaces and tabs around") << u" \tWEEKEND  "_s << std::optional<QString>()
                                                      << QList<qint64>{2};
    QTest::newRow("group") << u"vip"_s << std::optional<QString>() << QList<qint64>{3};
    // The search matches a part of the status text, "fail" in "Failed", while the status filter
    // needs the whole text with the same case.
    QTest::newRow("status text") << u"fail"_s << std::optional<QString>() << QList<qint64>{3};
    // All three rows have a date in 2027, so a search that read dates would show the whole list.
    QTest::newRow("date is not searched") << u"2027"_s << std::optional<QString>() << QList<qint64>{};
    QTest::newRow("id is not searched") << u"2"_s << std::optional<QString>() << QList<qint64>{};
    QTest::newRow("chip") << QString() << std::optional<QString>(u"Sent"_s) << QList<qint64>{1, 2};
    // Both conditions must hold: the status leaves rows 1 and 2, and the search keeps only row 2
    // of them.
    QTest::newRow("chip and search") << u"weekend"_s << std::optional<QString>(u"Sent"_s) << QList<qint64>{2};
    QTest::newRow("chip, case differs") << QString() << std::optional<QString>(u"sent"_s) << QList<qint64>{};
}

void tst_schedulestatus::filter()
{
    QFETCH(QString, search);
    QFETCH(std::optional<QString>, status);
    QFETCH(QList<qint64>, shown);
    // The expected ids in filter_data refer to these three rows, so a change to a text or status
    // here must be matched there.
    const QList<ScheduledSMS> history{row(1, "Sent", "2027-03-01", "09:00", "Staff", "Monday meeting"),
                                      row(2, "Sent", "2027-03-02", "09:00", "Staff", "weekend offer"),
                                      row(3, "Failed", "2027-03-03", "09:00", "VIP Club", "Hi")};
    QCOMPARE(ids(ScheduleStatus::filtered(history, search, status)), shown);
}

QTEST_GUILESS_MAIN(tst_schedulestatus)
#include "tst_schedulestatus.moc"
