// The contacts page's pure derivations: the number search and network
// filter, the statistics of the whole list, the breakdown bar and the
// adaptive grid of tiles.
#include "ui/blocks/AdaptiveGrid.h"
#include "pages/contacts/AddContactSheet.h"
#include "pages/contacts/ContactFilter.h"
#include "pages/contacts/ContactIndex.h"
#include "pages/contacts/ContactStatistics.h"
#include "pages/contacts/NetworkBar.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Without a date the contact is undated, which the filter rows rely on nowhere but the statistics
// rows do.
Contact contact(qint64 id, const QString& number, std::optional<QDateTime> createdAt = std::nullopt)
{
    return Contact{id, number, createdAt};
}

// One number of every prefix, both forms of a Dialog number, and numbers no
// prefix matches.
QList<Contact> everyPrefix()
{
    // Ids run from 1 in list order, so a contact's position is its id less one. The expected ids
    // in filter_data and the counts 14 and {5, 2, 2, 1, 4} in statistics_data are worked out from
    // this list, so a change here has to be carried into both.
    return {
        contact(1, u"0771234567"_s),    contact(2, u"+94771234567"_s), contact(3, u"0712345678"_s),
        contact(4, u"0701112233"_s),    contact(5, u"0721234567"_s),   contact(6, u"0781234500"_s),
        contact(7, u"0751234567"_s),    contact(8, u"0741234567"_s),   contact(9, u"0761234567"_s),
        contact(10, u"0791234567"_s),   contact(11, u"12"_s),          contact(12, u"0731234567"_s),
        contact(13, u"94771112222"_s),  contact(14, QString()),
    };
}

// The positions must come from a filter run over this same list. Turning them into ids keeps order
// and repeats, so the comparisons check both.
QList<qint64> idsOf(const QList<Contact>& contacts, const QList<qsizetype>& positions)
{
    QList<qint64> ids;
    for (qsizetype i : positions)
        ids.append(contacts[i].id);
    return ids;
}

using Network = std::optional<MobileNetwork>;

} // namespace

// Makes the optional network usable as a test data column and in QFETCH. The macro has to stand at
// global scope, hence after the namespace closes.
Q_DECLARE_METATYPE(Network)

class tst_contactfigures : public QObject
{
    Q_OBJECT

private slots:
    void searchKey_data();
    void searchKey();
    void filter_data();
    void filter();
    void filterOfAnEmptyList();
    void statistics_data();
    void statistics();
    void startOfMonthFollowsTheLocalCalendar();
    void segmentWidth_data();
    void segmentWidth();
    void barSegmentsInNetworkOrder();
    void grid_data();
    void grid();
    void gridHitTesting();
    void numberTrimming_data();
    void numberTrimming();
};

void tst_contactfigures::searchKey_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("key");

    QTest::newRow("empty") << "" << "";
    QTest::newRow("letters and spaces") << "abc  def" << "";
    QTest::newRow("digits kept as typed") << "0771" << "0771";
    QTest::newRow("spaces hyphens brackets") << "(077) 123-45 67" << "0771234567";
    QTest::newRow("plus kept wherever it is") << "+94 77+1" << "+9477+1";
    QTest::newRow("not trimmed, not rewritten") << " +94771 " << "+94771";
    // The digits come through in their own script and are not turned into 0 to 9. The key is
    // therefore not empty, and in filter_data the same search finds nothing instead of everything.
    QTest::newRow("arabic-indic digits are numbers") << u"٠٧٧x"_s << u"٠٧٧"_s;
    // The fraction is a number but not a decimal digit, so a test for digits alone would drop it.
    QTest::newRow("vulgar fraction is a number") << u"1½"_s << u"1½"_s;
    // This digit takes two UTF-16 units, and neither surrogate is a number by itself. The search
    // has to be walked by code point to keep it.
    QTest::newRow("digit outside the basic plane") << u"7\U0001D7D8"_s << u"7\U0001D7D8"_s;
    // Unicode files this sign under letters yet gives it a numeric value, so looking at the
    // category alone would lose it.
    QTest::newRow("numeric ideograph is a number") << u"x一"_s << u"一"_s;
    QTest::newRow("other signs dropped") << "#*.,/-" << "";
}

void tst_contactfigures::searchKey()
{
    QFETCH(QString, search);
    // QTEST compares with the "key" column of the current row, so that column needs no fetch.
    QTEST(ContactFilter::searchKey(search), "key");
}

void tst_contactfigures::filter_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<Network>("network");
    QTest::addColumn<QList<qint64>>("ids");

    const QList<qint64> all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    QTest::newRow("nothing typed, all networks") << "" << Network() << all;
    // The key of "abc" is empty, and an empty key lets every contact through. That differs from
    // "0000" below, a real key that no number contains.
    QTest::newRow("only letters filters nothing") << "abc" << Network() << all;
    QTest::newRow("only spaces filters nothing") << "   " << Network() << all;
    // Id 2 holds the same subscriber number, but "+94771234567" has a 4 before its 77, so "077"
    // does not occur in it. Numbers are compared as stored, without bringing the two forms
    // together.
    QTest::newRow("local prefix") << "077" << Network() << QList<qint64>{1};
    QTest::newRow("international form matches only itself") << "+9477" << Network() << QList<qint64>{2};
    QTest::newRow("94 without plus") << "9477" << Network() << QList<qint64>{2, 13};
    QTest::newRow("formatted search is its digits") << "077-123 4567" << Network() << QList<qint64>{1};
    // The match may lie anywhere in the number: id 3, "0712345678", has 4567 in the middle and
    // counts. Id 6 ends in 4500 and id 13 in 2222, so both stay out.
    QTest::newRow("digits in order only") << "4567" << Network() << QList<qint64>{1, 2, 3, 5, 7, 8, 9, 10, 12};
    QTest::newRow("no such number") << "0000" << Network() << QList<qint64>{};
    QTest::newRow("other scripts' digits match nothing stored") << u"٠٧٧"_s << Network() << QList<qint64>{};
    // Id 13, "94771112222", counts as Dialog although it lacks the plus.
    QTest::newRow("dialog: 074 076 077 and both forms") << "" << Network(MobileNetwork::Dialog)
                                                        << QList<qint64>{1, 2, 8, 9, 13};
    QTest::newRow("mobitel: 070 071") << "" << Network(MobileNetwork::Mobitel) << QList<qint64>{3, 4};
    QTest::newRow("hutch: 072 078") << "" << Network(MobileNetwork::Hutch) << QList<qint64>{5, 6};
    QTest::newRow("airtel: 075") << "" << Network(MobileNetwork::Airtel) << QList<qint64>{7};
    QTest::newRow("other: no prefix, short or empty") << "" << Network(MobileNetwork::Other)
                                                      << QList<qint64>{10, 11, 12, 14};
    // Both conditions must hold. Id 13 is Dialog but has no 1234 in it, while ids 3, 5, 7, 10 and
    // 12 have 1234 but belong elsewhere.
    QTest::newRow("search and network together") << "1234" << Network(MobileNetwork::Dialog)
                                                  << QList<qint64>{1, 2, 8, 9};
    QTest::newRow("letters with a network filter") << "xyz" << Network(MobileNetwork::Hutch) << QList<qint64>{5, 6};
    // Only id 3 contains 0712, and it is a Mobitel number.
    QTest::newRow("search matching another network only") << "0712" << Network(MobileNetwork::Dialog)
                                                           << QList<qint64>{};
}

void tst_contactfigures::filter()
{
    QFETCH(QString, search);
    QFETCH(Network, network);
    QFETCH(QList<qint64>, ids);
    const QList<Contact> contacts = everyPrefix();
    QCOMPARE(idsOf(contacts, ContactFilter::filter(contacts, search, network)), ids);
    // The page's index answers the same.
    QCOMPARE(idsOf(contacts, ContactIndex(contacts).filter(search, network)), ids);
}

void tst_contactfigures::filterOfAnEmptyList()
{
    QVERIFY(ContactFilter::filter({}, u""_s, std::nullopt).isEmpty());
    QVERIFY(ContactFilter::filter({}, u"077"_s, MobileNetwork::Dialog).isEmpty());
    // The server's order is kept, repeats included.
    const QList<Contact> repeated{contact(5, u"0771"_s), contact(3, u"0772"_s), contact(5, u"0771"_s)};
    // All three numbers contain 77, so positions 0, 1 and 2 come back and read as ids 5, 3, 5.
    // Sorting or dropping equal ids would break this.
    QCOMPARE(idsOf(repeated, ContactFilter::filter(repeated, u"77"_s, std::nullopt)), (QList<qint64>{5, 3, 5}));
    QCOMPARE(idsOf(repeated, ContactIndex(repeated).filter(u"77"_s, std::nullopt)), (QList<qint64>{5, 3, 5}));
    // One taken out of the index leaves the others as they were.
    ContactIndex index(repeated);
    // Removes "0772". The last contact moves from position 2 to 1, so the search below must give
    // positions 0 and 1, not 0 and 2.
    index.removeAt(1);
    QCOMPARE(index.filter(u"0771"_s, std::nullopt), (QList<qsizetype>{0, 1}));
    // Only the total is looked at here, so an invalid "now" will do.
    QCOMPARE(index.statistics(QDateTime()).total, 2);
}

void tst_contactfigures::statistics_data()
{
    QTest::addColumn<QList<Contact>>("contacts");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<qint64>("added");
    QTest::addColumn<QList<qint64>>("byNetwork"); // Dialog, Mobitel, Hutch, Airtel, Other

    // Now is 7 March 2025, 14:10 local time.
    const QDateTime monthStart(QDate(2025, 3, 1), QTime(0, 0));
    QTest::newRow("empty list") << QList<Contact>{} << qint64(0) << qint64(0) << QList<qint64>{0, 0, 0, 0, 0};
    // The five network counts add up to the total, 5 + 2 + 2 + 1 + 4 = 14, because unmatched and
    // empty numbers go to Other.
    QTest::newRow("every prefix, no dates") << everyPrefix() << qint64(14) << qint64(0)
                                            << QList<qint64>{5, 2, 2, 1, 4};
    QTest::newRow("midnight starting the month counts")
        << QList<Contact>{contact(1, u"0771234567"_s, monthStart)} << qint64(1) << qint64(1)
        << QList<qint64>{1, 0, 0, 0, 0};
    QTest::newRow("a second earlier does not")
        << QList<Contact>{contact(1, u"0771234567"_s, monthStart.addSecs(-1))} << qint64(1) << qint64(0)
        << QList<qint64>{1, 0, 0, 0, 0};
    // 18:30 UTC plus 5:30 is 00:00 on 1 March, the first instant that counts. The row after it
    // lands on 23:59 on 28 February, so the pair pins the border to local time.
    QTest::newRow("February evening in UTC is March here")
        << QList<Contact>{contact(1, u"0711234567"_s, QDateTime(QDate(2025, 2, 28), QTime(18, 30), Qt::UTC))}
        << qint64(1) << qint64(1) << QList<qint64>{0, 1, 0, 0, 0};
    QTest::newRow("a minute earlier in UTC is February here")
        << QList<Contact>{contact(1, u"0711234567"_s, QDateTime(QDate(2025, 2, 28), QTime(18, 29), Qt::UTC))}
        << qint64(1) << qint64(0) << QList<qint64>{0, 1, 0, 0, 0};
    // The month has a start but no end in this count: a date in January 2026 still counts as
    // added.
    QTest::newRow("future dates count")
        << QList<Contact>{contact(1, u"0751234567"_s, QDateTime(QDate(2026, 1, 1), QTime(9, 0)))} << qint64(1)
        << qint64(1) << QList<qint64>{0, 0, 0, 1, 0};
    // Both prefixes, 072 and 078, are Hutch, so the network count is 2, while only the contact
    // dated 4 March raises the added count.
    QTest::newRow("undated counts in total and network only")
        << QList<Contact>{contact(1, u"0721234567"_s), contact(2, u"0781234567"_s, monthStart.addDays(3))}
        << qint64(2) << qint64(1) << QList<qint64>{0, 0, 2, 0, 0};
}

void tst_contactfigures::statistics()
{
    QFETCH(QList<Contact>, contacts);
    QFETCH(qint64, total);
    QFETCH(qint64, added);
    QFETCH(QList<qint64>, byNetwork);
    // "Now" is passed in, so the result does not hang on the day the test runs. The index further
    // down must be given the same moment for the two to be equal.
    const ContactStatistics stats =
        ContactStatistics::of(contacts, QDateTime(QDate(2025, 3, 7), QTime(14, 10)));
    QCOMPARE(stats.total, total);
    QCOMPARE(stats.addedThisMonth, added);
    QList<qint64> counts;
    // The counts are collected in the order of allCases, which has to agree with the order of the
    // byNetwork column.
    for (const MobileNetwork network : MobileNetwork::allCases())
        counts.append(stats.count(network));
    QCOMPARE(counts, byNetwork);
    // The page's index counts the same.
    QCOMPARE(ContactIndex(contacts).statistics(QDateTime(QDate(2025, 3, 7), QTime(14, 10))), stats);
}

void tst_contactfigures::startOfMonthFollowsTheLocalCalendar()
{
    // The tests run in Asia/Colombo (UTC+5:30).
    const QDateTime utcLate(QDate(2025, 2, 28), QTime(20, 0), Qt::UTC);
    // 20:00 UTC is already 01:30 on 1 March local time. Taking the month from the UTC date would
    // give 1 February.
    QCOMPARE(ContactStatistics::startOfMonth(utcLate), QDateTime(QDate(2025, 3, 1), QTime(0, 0)));
    QCOMPARE(ContactStatistics::startOfMonth(QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59))),
             QDateTime(QDate(2025, 12, 1), QTime(0, 0)));
    // The first midnight of a month is its own start.
    QCOMPARE(ContactStatistics::startOfMonth(QDateTime(QDate(2024, 2, 1), QTime(0, 0))),
             QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
}

void tst_contactfigures::segmentWidth_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<qreal>("segment");

    QTest::newRow("no contacts, no segment") << qint64(0) << qint64(10) << 400.0 << 0.0;
    QTest::newRow("empty list") << qint64(0) << qint64(0) << 400.0 << 0.0;
    // The share of the width less 2 for the gap: 10 / 10 × 400 − 2 = 398, and in the next row 3 /
    // 10 × 400 − 2 = 118.
    QTest::newRow("one network fills all but 2") << qint64(10) << qint64(10) << 400.0 << 398.0;
    QTest::newRow("3 of 10") << qint64(3) << qint64(10) << 400.0 << 118.0;
    // The share is 0.4, which the gap would turn negative; the minimum of 4 keeps a small network
    // visible. A count of zero gets 0 instead of this minimum, also when the total is zero and no
    // share can be computed.
    QTest::newRow("1 of 1000 is at least 4") << qint64(1) << qint64(1000) << 400.0 << 4.0;
    QTest::newRow("before the bar is measured") << qint64(5) << qint64(5) << 0.0 << 4.0;
}

void tst_contactfigures::segmentWidth()
{
    QFETCH(qint64, count);
    QFETCH(qint64, total);
    QFETCH(qreal, width);
    QTEST(ContactStatistics::segmentWidth(count, total, width), "segment");
}

void tst_contactfigures::barSegmentsInNetworkOrder()
{
    ContactStatistics stats;
    stats.total = 10;
    // One entry for each network, in the order Dialog, Mobitel, Hutch, Airtel, Other, with a sum
    // equal to the total set above.
    stats.byNetwork = {5, 0, 3, 0, 2};
    const QList<QRectF> parts = NetworkBar::segments(stats, 400);
    // Networks without contacts still get an entry, an empty rectangle, so a part's index stays
    // the index of its network.
    QCOMPARE(parts.size(), 5);
    // Dialog 198, no Mobitel, Hutch 118 after a 2-point gap, Airtel none, Other 78.
    QCOMPARE(parts[0], QRectF(0, 0, 198, NetworkBar::barHeight));
    QVERIFY(parts[1].isEmpty());
    // Starts at 198 + 2 = 200. The absent Mobitel adds no gap of its own, or this part would begin
    // at 202. In the same way Other starts at 200 + 118 + 2 = 320.
    QCOMPARE(parts[2], QRectF(200, 0, 118, NetworkBar::barHeight));
    QVERIFY(parts[3].isEmpty());
    QCOMPARE(parts[4], QRectF(320, 0, 78, NetworkBar::barHeight));

    QVERIFY(std::ranges::all_of(NetworkBar::segments(ContactStatistics{}, 400), &QRectF::isEmpty));
}

void tst_contactfigures::grid_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QRect>("first");
    QTest::addColumn<QRect>("lastInRow");
    QTest::addColumn<QRect>("secondRow");

    // 240 minimum, 12 apart, 64 high.
    QTest::newRow("narrower than one tile") << 200 << 1 << QRect(0, 0, 200, 64) << QRect(0, 0, 200, 64)
                                            << QRect(0, 76, 200, 64);
    QTest::newRow("one tile exactly") << 240 << 1 << QRect(0, 0, 240, 64) << QRect(0, 0, 240, 64)
                                      << QRect(0, 76, 240, 64);
    // Two tiles need 240 + 12 + 240 = 492, so at 491 the single tile takes the whole width.
    QTest::newRow("a point short of two") << 491 << 1 << QRect(0, 0, 491, 64) << QRect(0, 0, 491, 64)
                                          << QRect(0, 76, 491, 64);
    QTest::newRow("two exactly") << 492 << 2 << QRect(0, 0, 240, 64) << QRect(252, 0, 240, 64)
                                 << QRect(0, 76, 240, 64);
    // Four columns leave 1000 − 3 × 12 = 964, or 241 a tile. The fourth starts at 3 × (241 + 12) =
    // 759 and ends at 1000.
    QTest::newRow("four widened") << 1000 << 4 << QRect(0, 0, 241, 64) << QRect(759, 0, 241, 64)
                                   << QRect(0, 76, 241, 64);
    // 800 − 2 × 12 = 776 does not divide by 3: each share is about 258.67. The outer tiles come
    // out at 259, and the last one still has to reach the edge, 541 + 259 = 800.
    QTest::newRow("uneven share") << 800 << 3 << QRect(0, 0, 259, 64) << QRect(541, 0, 259, 64)
                                  << QRect(0, 76, 259, 64);
}

void tst_contactfigures::grid()
{
    QFETCH(int, width);
    QFETCH(int, columns);
    QFETCH(QRect, first);
    QFETCH(QRect, lastInRow);
    QFETCH(QRect, secondRow);
    const AdaptiveGrid g = AdaptiveGrid::forWidth(width, 240, 64, 12);
    QCOMPARE(g.columns, columns);
    QCOMPARE(g.tileRect(0), first);
    QCOMPARE(g.tileRect(columns - 1), lastInRow);
    // The index just past the first row is the first tile of the second, 64 + 12 = 76 down.
    QCOMPARE(g.tileRect(columns), secondRow);
    // The last tile of a row ends at the edge.
    QCOMPARE(g.tileRect(columns - 1).right(), width - 1);
    QCOMPARE(g.height(0), 0);
    QCOMPARE(g.height(1), 64);
    // One tile more than a row holds makes two rows: 64 + 12 + 64 = 140. There is a gap between
    // rows but none after the last, as the height of 64 for one tile shows.
    QCOMPARE(g.height(columns + 1), 140);
}

void tst_contactfigures::gridHitTesting()
{
    // At this width there are three columns with a row every 76 points. The second argument of
    // indexAt is the number of tiles, and −1 means no tile was hit.
    const AdaptiveGrid g = AdaptiveGrid::forWidth(800, 240, 64, 12);
    QCOMPARE(g.indexAt(QPoint(5, 5), 10), 0);
    // The last point inside the first tile, which covers x 0 to 258 and y 0 to 63.
    QCOMPARE(g.indexAt(QPoint(258, 63), 10), 0);
    QCOMPARE(g.indexAt(QPoint(265, 10), 10), -1);   // the gap between columns
    QCOMPARE(g.indexAt(QPoint(280, 10), 10), 1);
    QCOMPARE(g.indexAt(QPoint(799, 10), 10), 2);
    QCOMPARE(g.indexAt(QPoint(10, 70), 10), -1);    // the gap between rows
    // Second row, first column: 1 × 3 + 0 = 3.
    QCOMPARE(g.indexAt(QPoint(10, 80), 10), 3);
    // The point falls on the place of index 4, but four tiles end at index 3.
    QCOMPARE(g.indexAt(QPoint(290, 80), 4), -1);    // past the last tile
    // Integer division rounds −1 towards zero and would land in column 0, so negative positions
    // need their own refusal.
    QCOMPARE(g.indexAt(QPoint(-1, 10), 10), -1);
}

void tst_contactfigures::numberTrimming_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("trimmed");
    QTest::addColumn<bool>("valid");

    QTest::newRow("placeholder") << "0771234567" << "0771234567" << true;
    QTest::newRow("spaces around") << "  0771234567 " << "0771234567" << true;
    QTest::newRow("tabs and no-break spaces") << u"\t\u00A00771234567\u2003"_s << "0771234567" << true;
    QTest::newRow("international kept as typed") << " +94771234567" << "+94771234567" << true;
    // Trimming takes tabs and wide spaces but leaves line breaks, unlike QString::trimmed(), which
    // would remove this one and make the number valid. The validity check must also cover the
    // whole text, the final line break included.
    QTest::newRow("line break stays") << "0771234567\n" << "0771234567\n" << false;
    QTest::newRow("spaces inside") << "077 123 4567" << "077 123 4567" << false;
    // Prefixes 073 and 079 are refused here, the same two that fall under Other in the network
    // filter.
    QTest::newRow("third digit 3") << "0731234567" << "0731234567" << false;
    QTest::newRow("third digit 9") << "0791234567" << "0791234567" << false;
    QTest::newRow("only spaces") << "   " << "" << false;
}

void tst_contactfigures::numberTrimming()
{
    QFETCH(QString, typed);
    QFETCH(QString, trimmed);
    QFETCH(bool, valid);
    QCOMPARE(AddContactSheet::trimmed(typed), trimmed);
    // Validity is judged on the trimmed text, so "  0771234567 " passes while spaces inside a
    // number still fail it.
    QCOMPARE(isValidMobileNumber(AddContactSheet::trimmed(typed)), valid);
}

// Runs without a GUI application, so the tests may call static functions of widget classes but
// must not create a widget.
QTEST_GUILESS_MAIN(tst_contactfigures)
#include "tst_contactfigures.moc"
