// The message history's model without widgets: periods, the status and
// search filters, the counts and spend of the tiles, the pager and its
// clamping, the notifications, and its loads against the fake portal.
#include "HistoryFixtures.h"

#include "api/APIClient.h"
#include "pages/messaging/HistoryFilters.h"
#include "pages/messaging/HistoryIndex.h"
#include "pages/messaging/HistorySummary.h"
#include "pages/messaging/MessageHistoryModel.h"
#include "support/FakePortal.h"
#include "support/PendingTask.h"
#include "ui/blocks/PagerBar.h"

#include <QSignalSpy>

#include <memory>

using Reply = FakePortal::Reply;
using Range = HistoryDateRange;
using namespace std::chrono_literals;

namespace {

// Friday 7 March 2025, 14:10 local time.
QDateTime now()
{
    return QDateTime(QDate(2025, 3, 7), QTime(14, 10));
}

// A model without an API client, for the cases that never load. The clock is set before the list,
// so that the first period is already worked out from now(). The caller owns the model; it is
// handed over by pointer because a QObject can't be copied.
std::unique_ptr<MessageHistoryModel> modelWith(const QList<MessageLog>& logs)
{
    auto model = std::make_unique<MessageHistoryModel>(nullptr);
    model->setClock(now);
    model->replaceLogs(logs);
    return model;
}

// Eight messages: every kind of status text, one without a date, one sent
// before the last 30 days, one dated in the future.
QList<MessageLog> mixed()
{
    // The times sit in pairs on both sides of a period's start: 1 and 2 around midnight today, 3
    // and 4 around 1 March, 5 and 6 around 6 February. Ids 1 to 8 are in list order, which the
    // expected results rely on. Changing a message here changes the expectations of several cases.
    return {
        message({.id = 1, .status = u"Delivered"_s, .createdAt = u"2025-03-07 00:00:00"_s, .refId = u"ABC-1"_s}),
        message({.id = 2, .status = u"delivered"_s, .createdAt = u"2025-03-06 23:59:59"_s, .sender = u"MART"_s}),
        message({.id = 3, .status = std::nullopt, .createdAt = u"2025-03-01 00:00:00"_s}),
        message({.id = 4, .status = u"Sent"_s, .createdAt = u"2025-02-28 23:59:59"_s, .phone = u"0719876543"_s}),
        message({.id = 5, .status = u"Failed"_s, .createdAt = u"2025-02-06 00:00:00"_s, .sender = u"MART"_s}),
        message({.id = 6, .status = u"Queued"_s, .createdAt = u"2025-02-05 23:59:59"_s}),
        message({.id = 7, .status = u"Delivered"_s, .createdAt = std::nullopt, .refId = u"xyzABC"_s}),
        message({.id = 8, .status = u"Sent"_s, .createdAt = u"2025-03-09 08:00:00"_s, .cost = 2, .levy = 0.2}),
    };
}

} // namespace

// The first group of cases works on lists put in directly with replaceLogs(); the last four go
// through an APIClient to a FakePortal. Expected results are mostly lists of ids, so order and
// duplicates are checked along with membership.
class tst_messagehistorymodel : public QObject
{
    Q_OBJECT

private slots:
    // The texts with grouped numbers, such as "1,201", need this locale. It is set once for all
    // cases, so a case that changes it must put it back.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void rangeNames_data();
    void rangeNames();
    void rangeStarts_data();
    void rangeStarts();
    void searchQuery_data();
    void searchQuery();
    void filters_data();
    void filters();
    void filtersAsAFreshModelAfterAnySteps_data();
    void filtersAsAFreshModelAfterAnySteps();
    void searchNeverSpansTwoMessages_data();
    void searchNeverSpansTwoMessages();
    void searchText_data();
    void searchText();
    void countsAndSpendFollowThePeriodOnly();
    void summary_data();
    void summary();
    void pager_data();
    void pager();
    void everyWriteReturnsToPageOne_data();
    void everyWriteReturnsToPageOne();
    void notifiesOnlyRealChanges();

    void loadReplacesTheListAndClearsTheError();
    void failedLoadKeepsTheLastGoodList_data();
    void failedLoadKeepsTheLastGoodList();
    void overtakenLoadDropsItsReply();
    void destroyedWhileLoading();
};

// The names must match to the letter: other capitals, a leading space or an empty text give no
// range, not a default one.
void tst_messagehistorymodel::rangeNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("range"); // -1: no range

    QTest::newRow("all") << u"All time"_s << int(Range::all);
    QTest::newRow("today") << u"Today"_s << int(Range::today);
    QTest::newRow("week") << u"Last 7 days"_s << int(Range::week);
    QTest::newRow("month") << u"Last 30 days"_s << int(Range::month);
    QTest::newRow("lower case") << u"today"_s << -1;
    QTest::newRow("padded") << u" Today"_s << -1;
    QTest::newRow("other capitals") << u"Last 7 Days"_s << -1;
    QTest::newRow("empty") << QString() << -1;
}

void tst_messagehistorymodel::rangeNames()
{
    QFETCH(QString, text);
    QFETCH(int, range);
    const std::optional<Range> parsed = Range::fromRawValue(text);
    // A negative number marks a text that must not parse. Its row ends here, since there is no
    // range left to compare.
    if (range < 0) {
        QVERIFY(!parsed);
        return;
    }
    QVERIFY(parsed);
    QCOMPARE(int(parsed->value()), range);
    // Back to text again: the name a range gives must be the one it was read from.
    QCOMPARE(parsed->rawValue(), text);
}

void tst_messagehistorymodel::rangeStarts_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<QList<qint64>>("ids"); // in range of mixed() at now()

    // Today starts at midnight; a week at the sixth day before, a month at
    // the twenty-ninth. No end: the message of 9 March is in every period.
    QTest::newRow("all time") << int(Range::all) << QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8};
    // Message 1, sent at exactly 00:00:00, is in; message 2, one second earlier, is out.
    QTest::newRow("today") << int(Range::today) << QList<qint64>{1, 8};
    // Seven days count today: 7 March less six days is 1 March, so message 3 at its midnight is in
    // and message 4, a second before, is out.
    QTest::newRow("last 7 days") << int(Range::week) << QList<qint64>{1, 2, 3, 8};
    // 7 March less 29 days is 6 February, which takes in message 5 and leaves out 6. Message 7 has
    // no date and so belongs to "All time" alone.
    QTest::newRow("last 30 days") << int(Range::month) << QList<qint64>{1, 2, 3, 4, 5, 8};
}

void tst_messagehistorymodel::rangeStarts()
{
    QFETCH(int, range);
    QFETCH(QList<qint64>, ids);
    const auto model = modelWith(mixed());
    model->setRange(Range::Case(range));
    // With no status and no search, the filtered list must equal the period's list.
    QCOMPARE(idsOf(model->inRange()), ids);
    QCOMPARE(idsOf(model->filtered()), ids);
    QCOMPARE(model->inRangeCount(), ids.size());
}

void tst_messagehistorymodel::searchQuery_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("query");

    // The query is trimmed and lower-cased, because it is looked up in search texts that are lower
    // case as well.
    QTest::newRow("spaces and tabs around") << u" \tABC \t"_s << u"abc"_s;
    QTest::newRow("only spaces") << u"   "_s << QString();
    // Spaces inside the text are not collapsed: two stay two.
    QTest::newRow("inner space kept") << u"Shop  X"_s << u"shop  x"_s;
    // Only spaces and tabs are trimmed.
    QTest::newRow("line break kept") << u"\nabc"_s << u"\nabc"_s;
    // Lower-casing must cover letters beyond ASCII, or such a name would not be found when typed
    // in capitals.
    QTest::newRow("non-Latin") << u"ÄBÇ"_s << u"äbç"_s;
}

void tst_messagehistorymodel::searchQuery()
{
    QFETCH(QString, search);
    QFETCH(QString, query);
    QCOMPARE(HistoryFilters::searchQuery(search), query);
}

void tst_messagehistorymodel::filters_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<std::optional<QString>>("status");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QList<qint64>>("ids");

    const std::optional<QString> any;
    QTest::newRow("nothing chosen") << int(Range::all) << any << QString() << QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8};
    // Message 2 has the status "delivered" and is left out here; the next row finds it alone.
    QTest::newRow("Delivered is exact") << int(Range::all) << std::optional(u"Delivered"_s) << QString()
                                        << QList<qint64>{1, 7};
    QTest::newRow("lower-case status") << int(Range::all) << std::optional(u"delivered"_s) << QString()
                                       << QList<qint64>{2};
    QTest::newRow("unknown status") << int(Range::all) << std::optional(u"Queued"_s) << QString()
                                    << QList<qint64>{6};
    QTest::newRow("status of none") << int(Range::all) << std::optional(u"Rejected"_s) << QString()
                                    << QList<qint64>{};
    // The query becomes "abc", which is found at the start of "abc-1" and at the end of "xyzabc".
    QTest::newRow("search padded, any case") << int(Range::all) << any << u"  abc\t"_s << QList<qint64>{1, 7};
    QTest::newRow("search of spaces") << int(Range::all) << any << u"   "_s << QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8};
    // The fields are joined by one space, number before sender, so a search can run from the end
    // of one into the next. Both MART messages have the default number.
    QTest::newRow("search across fields") << int(Range::all) << any << u"0771234567 mart"_s
                                          << QList<qint64>{2, 5};
    QTest::newRow("search finds the status") << int(Range::all) << any << u"queued"_s << QList<qint64>{6};
    QTest::newRow("search matching nothing") << int(Range::all) << any << u"zzz"_s << QList<qint64>{};
    QTest::newRow("status and search") << int(Range::all) << std::optional(u"Failed"_s) << u"mart"_s
                                       << QList<qint64>{5};
    // All three filters must hold together. The four messages of the last 7 days have the default
    // number, which contains "0771".
    QTest::newRow("period and search") << int(Range::week) << any << u"0771"_s << QList<qint64>{1, 2, 3, 8};
    // Two messages are "Sent", but 4 lies before the period, so 8 is left.
    QTest::newRow("period, status and search") << int(Range::week) << std::optional(u"Sent"_s) << u"0771"_s
                                               << QList<qint64>{8};
}

void tst_messagehistorymodel::filters()
{
    QFETCH(int, range);
    QFETCH(std::optional<QString>, status);
    QFETCH(QString, search);
    QFETCH(QList<qint64>, ids);

    const auto model = modelWith(mixed());
    // The setters are called one after another, each on the result of the one before; the list
    // must fit all three at the end.
    model->setRange(Range::Case(range));
    model->setStatus(status);
    model->setSearch(search);
    QCOMPARE(idsOf(model->filtered()), ids);
    QCOMPARE(model->filteredCount(), ids.size());
    // The search is kept as typed.
    QCOMPARE(model->search(), search);

    // The index alone gives the same.
    const HistoryIndex index(model->logs());
    // The start is optional, since a period such as "All time" need not have one.
    const std::optional<QDateTime> start = Range(Range::Case(range)).startDate(now());
    // The index is asked in two steps: first the rows of the period, then those among them that
    // fit the status and the query. The query must already be trimmed and lower-cased, which the
    // model otherwise does for its callers.
    const QList<qsizetype> rows =
        index.matching(index.inRange(start), start, status, HistoryFilters::searchQuery(search));
    // The index answers with row numbers in the list, not with ids, so they are turned into ids
    // first.
    QList<qint64> indexIds;
    for (const qsizetype row : rows)
        indexIds.append(model->logs().at(row).id);
    QCOMPARE(indexIds, ids);
}

// The model keeps the period's messages and its last searches' answers
// between writes: after any steps, it shows what a model made for the same
// list, clock and filters shows.
void tst_messagehistorymodel::filtersAsAFreshModelAfterAnySteps_data()
{
    // "search=…", "status=…" (none when empty), "range=…", "list=…" (mixed or
    // reversed), "day=…" (the clock's date from then on)
    QTest::addColumn<QStringList>("steps");
    // Longer searches can narrow an earlier answer, shorter ones can return to it, and "mart" or
    // "0719" share nothing with the text before. An answer carried over wrongly shows as a missing
    // or extra row.
    QTest::newRow("typed, deleted, replaced")
        << QStringList{u"search=a"_s, u"search=ab"_s, u"search=abc"_s, u"search=ab"_s, u"search=mart"_s,
                       u"search=0719"_s, u"search="_s, u"search=xyz"_s};
    // The status changes with and without a search in place, so an answer kept for one status must
    // not be used for another.
    QTest::newRow("a status, with and without a search")
        << QStringList{u"status=Delivered"_s, u"search=abc"_s, u"status="_s, u"status=Sent"_s, u"search=07"_s,
                       u"search="_s, u"status=Delivered"_s, u"status=Queued"_s};
    // The period changes while the search stays, then the search changes inside the new period.
    // Kept answers belong to one period and must go with it.
    QTest::newRow("periods between")
        << QStringList{u"search=07"_s, u"range=week"_s, u"search=0771"_s, u"status=Sent"_s, u"range=all"_s,
                       u"range=today"_s, u"search=07"_s, u"range=month"_s};
    // Reversing the list leaves the same ids but moves their rows: message 1 goes from row 0 to
    // row 7. Rows kept from the old list would now point at other messages.
    QTest::newRow("a new list between keystrokes")
        << QStringList{u"search=a"_s, u"list=reversed"_s, u"search=ab"_s, u"search=a"_s, u"list=mixed"_s,
                       u"search=ab"_s, u"search=mart"_s, u"list=reversed"_s, u"search=mart"_s};
    // Here it is the period's own rows that must be rebuilt for the new list, although the period
    // is not changed; the last step even sets it again.
    QTest::newRow("a new list, the same period")
        << QStringList{u"range=month"_s, u"status=Sent"_s, u"list=reversed"_s, u"status="_s, u"list=mixed"_s,
                       u"range=month"_s};
    // The period stays "today" while its start moves. On 7 March it holds messages 1 and 8; after
    // the write on the 8th just 8; after the one on the 6th it grows to 1, 2 and 8. The clock
    // going back checks that rows dropped earlier return.
    QTest::newRow("a new day, the same period")
        << QStringList{u"range=today"_s, u"search=07"_s, u"day=2025-03-08"_s, u"search=0771"_s,
                       u"day=2025-03-09"_s, u"status=Sent"_s, u"day=2025-03-06"_s, u"search=07"_s};
}

void tst_messagehistorymodel::filtersAsAFreshModelAfterAnySteps()
{
    QFETCH(QStringList, steps);
    // Mixed first and reversed second, so that the comparison with "reversed" below serves as the
    // array's index: false is 0, true is 1.
    const QList<MessageLog> lists[] = {mixed(), [] {
                                           QList<MessageLog> reversed = mixed();
                                           std::reverse(reversed.begin(), reversed.end());
                                           return reversed;
                                       }()};
    QDateTime clock = now();
    const auto model = modelWith(lists[0]);
    // The clock is captured by reference: changing the variable is enough to move the model's day,
    // and the variable must outlive the model. It is therefore declared first.
    model->setClock([&clock] { return clock; });
    for (const QString& step : std::as_const(steps)) {
        // All that follows the first "=", and so an empty text for a step such as "search=".
        const QString value = step.section(u'=', 1);
        if (step.startsWith(u"search="))
            model->setSearch(value);
        else if (step.startsWith(u"status="))
            model->setStatus(value.isEmpty() ? std::nullopt : std::optional(value));
        else if (step.startsWith(u"range="))
            model->setRange(Range::Case(QStringList{u"all"_s, u"today"_s, u"week"_s, u"month"_s}.indexOf(value)));
        else if (step.startsWith(u"list="))
            model->replaceLogs(lists[value == u"reversed"]);
        // The model takes the new day at its next write.
        if (step.startsWith(u"day=")) {
            // There is nothing to compare after this step, because a fresh model would take the
            // new day at once while the old one waits for its next write.
            clock = QDateTime(QDate::fromString(value, Qt::ISODate), QTime(14, 10));
            continue;
        }

        // Made anew after each step, so it has no answers kept from earlier ones. It gets its
        // state from the model under test, which leaves the kept answers as the one difference
        // between the two.
        MessageHistoryModel fresh(nullptr);
        fresh.setClock([&clock] { return clock; });
        fresh.replaceLogs(model->logs());
        fresh.setRange(model->range());
        fresh.setStatus(model->status());
        fresh.setSearch(model->search());
        const QByteArray after = step.toUtf8();
        // Row numbers are compared as well as ids: the ids show that the rows still lead to the
        // right messages of the current list.
        QVERIFY2(model->filteredRows() == fresh.filteredRows(), after);
        QVERIFY2(idsOf(model->filtered()) == idsOf(fresh.filtered()), after);
        // The period's count and the status counts do not depend on the search, so they are
        // checked on their own; a stale period could hide behind a narrow search.
        QVERIFY2(model->inRangeCount() == fresh.inRangeCount(), after);
        QVERIFY2(model->statusCounts() == fresh.statusCounts(), after);
    }
}

void tst_messagehistorymodel::searchNeverSpansTwoMessages_data()
{
    QTest::addColumn<QStringList>("refs"); // each message's only searchable text
    QTest::addColumn<QString>("search");
    QTest::addColumn<QList<qint64>>("ids");

    // The search texts lie one after another in one string: "aabaab".
    QTest::newRow("each alone") << QStringList{u"aab"_s, u"aab"_s} << u"aab"_s << QList<qint64>{1, 2};
    // In "aabaab" the text "baa" begins at the third letter and ends in the second message.
    // Neither message contains it, so there is no match.
    QTest::newRow("across the seam") << QStringList{u"aab"_s, u"aab"_s} << u"baa"_s << QList<qint64>{};
    // Joined, the texts read "xabcabcq". The first "abc" starts in message 1 and ends in message 2
    // and must be passed over, but the search has to go on from there and find the second one,
    // which lies wholly inside message 2.
    QTest::newRow("across, then inside the next") << QStringList{u"xab"_s, u"cabc"_s, u"q"_s} << u"abc"_s
                                                  << QList<qint64>{2};
    // Message 2 adds nothing to the joined string, so "ab" and "cd" touch. A hit must not be
    // credited to the empty message between them.
    QTest::newRow("an empty text between") << QStringList{u"ab"_s, QString(), u"cd"_s} << u"bc"_s
                                           << QList<qint64>{};
    // The match ends exactly where the joined string ends, the edge for a bound that is off by
    // one.
    QTest::newRow("the whole last text") << QStringList{u"ab"_s, u"cd"_s} << u"cd"_s << QList<qint64>{2};
}

void tst_messagehistorymodel::searchNeverSpansTwoMessages()
{
    QFETCH(QStringList, refs);
    QFETCH(QString, search);
    QFETCH(QList<qint64>, ids);

    QList<MessageLog> logs;
    // Number, sender and status are left out, so that the reference is the whole search text. The
    // ids count from 1 in list order, because the size is read before the append.
    for (const QString& ref : refs)
        logs.append(message({.id = logs.size() + 1, .status = std::nullopt, .refId = ref, .phone = std::nullopt,
                             .sender = std::nullopt}));
    const auto model = modelWith(logs);
    model->setSearch(search);
    QCOMPARE(idsOf(model->filtered()), ids);
}

void tst_messagehistorymodel::searchText_data()
{
    QTest::addColumn<MessageLog>("log");
    QTest::addColumn<QString>("text");
    // Built directly, not decoded, so that a part can be truly absent. The missing number leaves
    // no second space between its neighbours.
    QTest::newRow("absent parts skipped")
        << MessageLog{.refId = u"ABC"_s, .senderId = u"MyShop"_s, .status = u"Delivered"_s} << "abc myshop delivered";
    // A part that is present but empty still gets its separator, hence the leading space.
    QTest::newRow("empty part stays") << MessageLog{.refId = u""_s, .phoneNumber = u"0771"_s} << " 0771";
    QTest::newRow("beyond ASCII") << MessageLog{.senderId = u"ÉCOLE"_s, .status = u"ΣΤΑΛΘΗΚΕ"_s} << "école σταλθηκε";
}

// What a search looks through: the reference, number, sender and status.
void tst_messagehistorymodel::searchText()
{
    QFETCH(MessageLog, log);
    // An index over this one message; row 0 is its text.
    QTEST(HistoryIndex({log}).searchText(0), "text");
}

void tst_messagehistorymodel::countsAndSpendFollowThePeriodOnly()
{
    const auto model = modelWith(mixed());
    model->setStatus(u"Failed"_s);
    model->setSearch(u"mart"_s);
    // Both filters are in force and leave message 5 alone, which makes the full counts below
    // meaningful.
    QCOMPARE(model->filteredCount(), 1);
    // Counts of all eight, whatever the status and search.
    QCOMPARE(model->count(std::nullopt), 8);
    // Counted by exact text: messages 1 and 7, without the lower-case "delivered" of message 2.
    QCOMPARE(model->count(u"Delivered"_s), 2);
    QCOMPARE(model->count(u"Sent"_s), 2);
    QCOMPARE(model->count(u"Queued"_s), 1);
    // A status that no message has counts as zero.
    QCOMPARE(model->count(u"Expired"_s), 0);
    // Cost plus levy: seven messages at 1.5 + 0.15 and one at 2 + 0.2, together 13.75. QCOMPARE
    // compares doubles with a tolerance, so the order of adding does not matter.
    QCOMPARE(model->totalSpend(), 7 * 1.65 + 2.2);

    model->setRange(Range::today);
    // Messages 1 and 8 are left in the period, while "Failed" and "mart" are still set and would
    // leave none.
    QCOMPARE(model->count(std::nullopt), 2);
    QCOMPARE(model->count(u"Delivered"_s), 1);
    QCOMPARE(model->count(u"Sent"_s), 1);
    QCOMPARE(model->totalSpend(), 1.65 + 2.2);
}

void tst_messagehistorymodel::summary_data()
{
    QTest::addColumn<QList<std::optional<QString>>>("statuses");
    QTest::addColumn<qsizetype>("delivered");
    QTest::addColumn<qsizetype>("awaiting");
    QTest::addColumn<qsizetype>("notDelivered");
    QTest::addColumn<QString>("rate");

    using Statuses = QList<std::optional<QString>>;
    const std::optional<QString> d = u"Delivered"_s, s = u"Sent"_s, f = u"Failed"_s, none;
    // No message has an outcome yet here and in the next row. The rate is then 0.0%, with no
    // division by zero.
    QTest::newRow("no messages") << Statuses{} << qsizetype(0) << qsizetype(0) << qsizetype(0) << u"0.0%"_s;
    QTest::newRow("all awaiting") << Statuses{s, s, s} << qsizetype(0) << qsizetype(3) << qsizetype(0) << u"0.0%"_s;
    // Messages awaiting their report are left out of the rate: 4 of the 5 with an outcome is
    // 80.0%, not 4 of 10.
    QTest::newRow("4 delivered, 5 sent, 1 failed")
        << Statuses{d, d, d, d, s, s, s, s, s, f} << qsizetype(4) << qsizetype(5) << qsizetype(1) << u"80.0%"_s;
    // A message without a status counts as not delivered, and so lowers the rate: 2 of 3 is 66.7%.
    QTest::newRow("one without status") << Statuses{d, d, none} << qsizetype(2) << qsizetype(0) << qsizetype(1)
                                        << u"66.7%"_s;
    // A status that is neither exactly "Delivered" nor exactly "Sent" falls under not delivered.
    QTest::newRow("lower case is not delivered")
        << Statuses{d, std::optional(u"delivered"_s)} << qsizetype(1) << qsizetype(0) << qsizetype(1) << u"50.0%"_s;
}

void tst_messagehistorymodel::summary()
{
    QFETCH(QList<std::optional<QString>>, statuses);
    QFETCH(qsizetype, delivered);
    QFETCH(qsizetype, awaiting);
    QFETCH(qsizetype, notDelivered);
    QFETCH(QString, rate);

    // A locale with a decimal comma does not change the rate's point.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QList<MessageLog> logs;
    for (const std::optional<QString>& status : statuses)
        logs.append(message({.id = logs.size() + 1, .status = status}));
    const auto model = modelWith(logs);
    const HistorySummary summary = HistorySummary::from(model->statusCounts(), model->totalSpend());
    // Put back before the first comparison: a failing QCOMPARE leaves the function at once, and
    // the pager's cases would then run with German grouping.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(summary.messages, statuses.size());
    QCOMPARE(summary.delivered, delivered);
    QCOMPARE(summary.awaiting, awaiting);
    QCOMPARE(summary.notDelivered, notDelivered);
    QCOMPARE(summary.deliveryRateText(), rate);
}

void tst_messagehistorymodel::pager_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<qsizetype>("askedPage");
    QTest::addColumn<qsizetype>("page");
    QTest::addColumn<qsizetype>("pages");
    QTest::addColumn<QList<qint64>>("rowIds"); // first and last of the page; empty for none
    QTest::addColumn<QString>("showing");

    // Even an empty list has one page, and its text starts at 0 instead of 1.
    QTest::newRow("empty list") << 0 << 20 << qsizetype(1) << qsizetype(1) << qsizetype(1) << QList<qint64>{}
                                << u"Showing 0–0 of 0"_s;
    // A full page does not open an empty second one.
    QTest::newRow("exactly one page") << 20 << 20 << qsizetype(1) << qsizetype(1) << qsizetype(1)
                                      << QList<qint64>{1, 20} << u"Showing 1–20 of 20"_s;
    QTest::newRow("one more than a page") << 21 << 20 << qsizetype(2) << qsizetype(2) << qsizetype(2)
                                          << QList<qint64>{21, 21} << u"Showing 21–21 of 21"_s;
    QTest::newRow("first of three") << 57 << 20 << qsizetype(1) << qsizetype(1) << qsizetype(3)
                                    << QList<qint64>{1, 20} << u"Showing 1–20 of 57"_s;
    // Page 3 starts after 2 × 20 rows, at 41, and ends with the list at 57, not at 60.
    QTest::newRow("last page, 17 rows") << 57 << 20 << qsizetype(3) << qsizetype(3) << qsizetype(3)
                                        << QList<qint64>{41, 57} << u"Showing 41–57 of 57"_s;
    // A page out of range is moved to the nearest one that exists, here from 9 to 3 and in the
    // next row from 0 to 1.
    QTest::newRow("past the last: clamped") << 57 << 20 << qsizetype(9) << qsizetype(3) << qsizetype(3)
                                            << QList<qint64>{41, 57} << u"Showing 41–57 of 57"_s;
    QTest::newRow("before the first: clamped") << 57 << 20 << qsizetype(0) << qsizetype(1) << qsizetype(3)
                                               << QList<qint64>{1, 20} << u"Showing 1–20 of 57"_s;
    // 1234 messages at 200 a page make seven pages. The last begins at 6 × 200 + 1 = 1201 and
    // holds 34 rows.
    QTest::newRow("grouping in Showing") << 1234 << 200 << qsizetype(7) << qsizetype(7) << qsizetype(7)
                                         << QList<qint64>{1201, 1234} << u"Showing 1,201–1,234 of 1,234"_s;
}

void tst_messagehistorymodel::pager()
{
    QFETCH(int, count);
    QFETCH(int, pageSize);
    QFETCH(qsizetype, askedPage);
    QFETCH(qsizetype, page);
    QFETCH(qsizetype, pages);
    QFETCH(QList<qint64>, rowIds);
    QFETCH(QString, showing);

    const auto model = modelWith(messages(count));
    // The size has to come before the page, since setting a page size goes back to page 1 and
    // would undo setPage().
    model->setPageSize(pageSize);
    model->setPage(askedPage);
    QCOMPARE(model->page(), page);
    QCOMPARE(model->totalPages(), pages);
    const QList<MessageLog> rows = model->pageRows();
    if (rowIds.isEmpty()) {
        QVERIFY(rows.isEmpty());
    } else {
        QCOMPARE(rows.first().id, rowIds.first());
        QCOMPARE(rows.last().id, rowIds.last());
        // The ids of messages() have no gaps, so first and last give the number of rows: 57 − 41 +
        // 1 = 17.
        QCOMPARE(rows.size(), rowIds.last() - rowIds.first() + 1);
    }
    QCOMPARE(PagerBar::showingText(model->filteredCount(), model->page(), model->pageSize()), showing);
}

void tst_messagehistorymodel::everyWriteReturnsToPageOne_data()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<qsizetype>("pages"); // after the write

    // The first four rows write the value that is already there. The page must go back to 1 all
    // the same.
    QTest::newRow("same search") << u"search same"_s << qsizetype(3);
    QTest::newRow("same status") << u"status same"_s << qsizetype(3);
    QTest::newRow("same period") << u"range same"_s << qsizetype(3);
    QTest::newRow("same page size") << u"pageSize 20"_s << qsizetype(3);
    // 57 messages at 50 a page make two pages.
    QTest::newRow("larger page size") << u"pageSize 50"_s << qsizetype(2);
    QTest::newRow("same list again") << u"reload same"_s << qsizetype(3);
    // Fewer pages than the current one: never "Page 3 of 1".
    QTest::newRow("search leaving one page") << u"search 7300001"_s << qsizetype(1);
    // None of the messages has failed; an empty result still counts as one page.
    QTest::newRow("status leaving no page") << u"status Failed"_s << qsizetype(1);
    QTest::newRow("shorter list") << u"reload 5"_s << qsizetype(1);
}

// A row's text is a command, its first word the setter and the rest the argument. "same" stands
// for the model's current value, read just before it is written back.
void tst_messagehistorymodel::everyWriteReturnsToPageOne()
{
    QFETCH(QString, write);
    QFETCH(qsizetype, pages);

    const auto model = modelWith(messages(57));
    // 57 messages at the initial size of 20 make three pages. Starting on the last one makes a
    // missing return to page 1 visible.
    model->setPage(3);
    QCOMPARE(model->page(), 3);
    const QString argument = write.section(u' ', 1);
    if (write.startsWith(u"search"))
        model->setSearch(argument == u"same" ? model->search() : argument);
    else if (write.startsWith(u"status"))
        model->setStatus(argument == u"same" ? model->status() : std::optional(argument));
    else if (write.startsWith(u"range"))
        model->setRange(model->range());
    else if (write.startsWith(u"pageSize"))
        model->setPageSize(argument.toInt());
    else if (argument == u"same")
        model->replaceLogs(model->logs());
    else
        model->replaceLogs(messages(argument.toInt()));
    QCOMPARE(model->page(), 1);
    QCOMPARE(model->totalPages(), pages);
    QCOMPARE(PagerBar::pageOfText(model->page(), model->totalPages()), u"Page 1 of %1"_s.arg(pages));
}

void tst_messagehistorymodel::notifiesOnlyRealChanges()
{
    const auto model = modelWith(messages(57));
    // The spies are connected after the list has been put in, so its signals are not counted.
    // Their counts run on to the end of the case.
    QSignalSpy changed(model.get(), &MessageHistoryModel::changed);
    QSignalSpy search(model.get(), &MessageHistoryModel::searchChanged);
    QSignalSpy filtered(model.get(), &MessageHistoryModel::filteredChanged);
    QSignalSpy inRange(model.get(), &MessageHistoryModel::inRangeChanged);
    QSignalSpy page(model.get(), &MessageHistoryModel::pageChanged);

    // On page 1 an equal write changes nothing and says nothing.
    model->setSearch(QString());
    // The values written here are the initial ones, a page size of 20 included.
    model->setStatus(std::nullopt);
    model->setPageSize(20);
    model->setPage(1);
    QCOMPARE(changed.size(), 0);

    // A new search: the text and the list, one changed() for the write.
    model->setSearch(u"px730001"_s);
    // "px730001" begins the references PX7300010 to PX7300019, so the list shrinks from 57
    // messages to ten. The period keeps its messages, and one write gives one changed() although
    // two things changed.
    QCOMPARE(search.size(), 1);
    QCOMPARE(filtered.size(), 1);
    QCOMPARE(inRange.size(), 0);
    QCOMPARE(changed.size(), 1);

    // Paging changes the page only.
    model->setSearch(QString());
    model->setPage(2);
    QCOMPARE(page.size(), 1);
    // One each for the search, for clearing it and for the page.
    QCOMPARE(changed.size(), 3);
    // The same search again: back to page 1, the list is the same.
    model->setSearch(QString());
    // Writing an equal search on page 2 does have an effect, the return to page 1, and reports
    // just that: filteredChanged stays at its two from before.
    QCOMPARE(page.size(), 2);
    QCOMPARE(filtered.size(), 2);
    QCOMPARE(changed.size(), 4);
}

void tst_messagehistorymodel::loadReplacesTheListAndClearsTheError()
{
    FakePortal portal;
    APIClient api(portal.baseURL());
    api.setSessionToken(u"tok"_s);
    MessageHistoryModel model(&api);
    model.setClock(now);
    // True before any load has begun, so that a view can show its loading state from the start.
    QVERIFY(model.isInitialLoading());

    portal.route("GET", "sms/history", Reply::json(500, R"({"message":"Down"})"));
    PendingTask first(model.load());
    QTRY_VERIFY(first.isDone());
    // A failed first load ends the initial loading too; otherwise a view would wait forever
    // instead of showing the error.
    QVERIFY(!model.isInitialLoading());
    QVERIFY(model.errorMessage());
    QVERIFY(model.logs().isEmpty());

    QList<MessageFields> fields;
    for (int i = 1; i <= 45; ++i)
        fields.append(MessageFields{.id = i});
    portal.route("GET", "sms/history", Reply::json(200, historyReply(fields)));
    // Both are set while the list is still empty, before the reply arrives. The references all
    // begin with "PX", so the search keeps the 45 messages.
    model.setSearch(u"px"_s);
    model.setPage(3);
    PendingTask reload(model.load());
    QTRY_VERIFY(reload.isDone());
    QCOMPARE(model.logs().size(), 45);
    QVERIFY(!model.errorMessage());
    // The search typed before the reply still holds; the page is the first.
    QCOMPARE(model.search(), u"px"_s);
    QCOMPARE(model.filteredCount(), 45);
    QCOMPARE(model.page(), 1);

    // Read on the thread pool: the same reply again changes nothing; another
    // replaces the list and its index.
    api.setPoolDecodeBytes(1);
    // Created after the earlier loads, so that it counts from here on.
    QSignalSpy logsChanged(&model, &MessageHistoryModel::logsChanged);
    PendingTask same(model.load());
    QTRY_VERIFY(same.isDone());
    // The reply equals the list already held, so views are not told to rebuild. The next load has
    // one message fewer and reports once.
    QCOMPARE(logsChanged.size(), 0);
    QCOMPARE(model.filteredCount(), 45);
    fields.removeLast();
    portal.route("GET", "sms/history", Reply::json(200, historyReply(fields)));
    PendingTask shorter(model.load());
    QTRY_VERIFY(shorter.isDone());
    QCOMPARE(logsChanged.size(), 1);
    QCOMPARE(model.logs().size(), 44);
    QCOMPARE(model.filteredCount(), 44);

    // Whatever the choices, the request has no query.
    for (const FakePortal::Request& request : portal.requests()) {
        // Filtering is done on the client: search and page are set, but the server is asked for
        // the full list.
        QCOMPARE(request.path, QByteArray("/api/pulse/sms/history"));
        QVERIFY(!request.query);
    }
}

// An empty error text in a row means that an error must be there but its wording is not checked.
void tst_messagehistorymodel::failedLoadKeepsTheLastGoodList_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("unauthorized");

    // The error shown is the message from the reply's own body.
    QTest::newRow("server error") << Reply::json(500, R"({"message":"Maintenance"})") << u"Maintenance"_s << 0;
    QTest::newRow("not a list") << Reply::json(200, R"({"data":[]})") << u"Unexpected response from the server."_s
                                << 0;
    // One bad element rejects the whole reply. Taking message 1 and dropping the rest would show a
    // shortened history as if it were complete.
    QTest::newRow("an element not an object") << Reply::json(200, R"([{"id":1},7])")
                                               << u"Unexpected response from the server."_s << 0;
    // The connection closes in the middle of the body, so the 200 status alone must not count as
    // success.
    QTest::newRow("cut off") << Reply::closeMidBody(200, historyReply({{.id = 1}, {.id = 2}})) << QString() << 0;
    // A 401 also calls onUnauthorized, exactly once; the other failures must not call it.
    QTest::newRow("signed out") << Reply::json(401, R"({"message":"Unauthenticated."})") << QString() << 1;
}

void tst_messagehistorymodel::failedLoadKeepsTheLastGoodList()
{
    QFETCH(Reply, reply);
    QFETCH(QString, error);
    QFETCH(int, unauthorized);

    FakePortal portal;
    APIClient api(portal.baseURL());
    api.setSessionToken(u"tok"_s);
    int signOuts = 0;
    api.onUnauthorized = [&signOuts] { ++signOuts; };
    MessageHistoryModel model(&api);
    // A first load with three messages gives the model a good list to keep.
    portal.route("GET", "sms/history", Reply::json(200, historyReply({{.id = 1}, {.id = 2}, {.id = 3}})));
    PendingTask first(model.load());
    QTRY_VERIFY(first.isDone());
    QCOMPARE(model.filteredCount(), 3);

    portal.route("GET", "sms/history", reply);
    PendingTask second(model.load());
    QTRY_VERIFY(second.isDone());
    // The parentheses are needed: the preprocessor would take the commas inside the braces for
    // separators of the macro's arguments.
    QCOMPARE(idsOf(model.filtered()), (QList<qint64>{1, 2, 3}));
    QCOMPARE(model.count(std::nullopt), 3);
    QVERIFY(model.errorMessage());
    if (!error.isEmpty())
        QCOMPARE(*model.errorMessage(), error);
    QCOMPARE(signOuts, unauthorized);
}

void tst_messagehistorymodel::overtakenLoadDropsItsReply()
{
    FakePortal portal;
    APIClient api(portal.baseURL());
    api.setSessionToken(u"tok"_s);
    MessageHistoryModel model(&api);

    // The first load answers last, with an old list; the refresh answers
    // first. The refresh's list stays.
    portal.enqueue(Reply::json(200, historyReply({{.id = 1}})).after(400ms));
    portal.enqueue(Reply::json(200, historyReply({{.id = 2}, {.id = 3}})));
    PendingTask slow(model.load());
    // The second load starts only once the first request has arrived, so that the delayed reply
    // goes to the first and the quick one to the second.
    QTRY_COMPARE(portal.requests().size(), 1);
    PendingTask fast(model.load());
    QTRY_VERIFY(fast.isDone());
    // The refresh alone ends the initial loading, although the first request is still open.
    QVERIFY(!model.isInitialLoading());
    QCOMPARE(idsOf(model.logs()), (QList<qint64>{2, 3}));
    // The list is compared again after the late reply has come in, the moment at which it could be
    // overwritten.
    QTRY_VERIFY(slow.isDone());
    QCOMPARE(idsOf(model.logs()), (QList<qint64>{2, 3}));
    // An overtaken load is not a failure and leaves no message.
    QVERIFY(!model.errorMessage());
}

void tst_messagehistorymodel::destroyedWhileLoading()
{
    FakePortal portal;
    APIClient api(portal.baseURL());
    api.setSessionToken(u"tok"_s);
    portal.route("GET", "sms/history", Reply::noReply());
    auto model = std::make_unique<MessageHistoryModel>(&api);
    PendingTask load(model->load());
    // The model must be destroyed with its request under way, so the case waits until the portal
    // has it. The portal gives no answer, so the load can't finish on its own.
    QTRY_COMPARE(portal.requests().size(), 1);
    model.reset();
    // The request is aborted; the task ends without touching the model.
    QTRY_VERIFY(load.isDone());
    // The portal sees the connection close, which shows that the request was really given up and
    // not just ignored.
    QTRY_COMPARE(portal.openConnections(), 0);
}

// This runs with a QCoreApplication and no display, so no case here may create a widget; PagerBar
// is used through its static text functions alone.
QTEST_GUILESS_MAIN(tst_messagehistorymodel)
#include "tst_messagehistorymodel.moc"
