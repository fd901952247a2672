// The pure derivations of the contact groups page: statistics and shares,
// the name and number searches, the name limit and the confirmation texts.
#include "pages/groups/GroupFigures.h"

#include <QLocale>
#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;
using namespace GroupFigures;

namespace {
// Ids count from 1 in list order, so a test can name a group by its place: counts {3, 4} give ids
// 1 and 2. No id is 0, which leaves 0 free to mean "none".
QList<ContactGroup> groupsOf(const QList<qint64>& counts)
{
    QList<ContactGroup> groups;
    for (qsizetype i = 0; i < counts.size(); ++i)
        groups.append(ContactGroup{i + 1, u"Group %1"_s.arg(i + 1), std::nullopt, counts[i], std::nullopt});
    return groups;
}
} // namespace

class tst_groupfigures : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test function and data row, even a failed one. The default locale belongs to
    // the whole process, so the one set in confirmationTexts() would otherwise reach later tests.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void statistics_data()
    {
        QTest::addColumn<QList<qint64>>("counts");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("largestId");  // 0: none
        QTest::addColumn<qint64>("average");    // -1: none
        QTest::addColumn<qint64>("denominator");

        // Without groups there is no largest and no average, yet the denominator is 1, so that a
        // share can be worked out without dividing by zero.
        QTest::newRow("no groups") << QList<qint64>{} << 0LL << 0LL << -1LL << 1LL;
        // The average is cut to a whole number: 7 / 2 gives 3.
        QTest::newRow("three and four") << QList<qint64>{3, 4} << 7LL << 2LL << 3LL << 4LL;
        QTest::newRow("tie: the first wins") << QList<qint64>{5, 9, 9} << 23LL << 2LL << 7LL << 9LL;
        // Unlike an empty list, a group without numbers is still the largest and gives a real
        // average of 0; only the denominator is raised from 0 to 1.
        QTest::newRow("one empty group") << QList<qint64>{0} << 0LL << 1LL << 0LL << 1LL;
        const qint64 max = std::numeric_limits<qint64>::max();
        // Adding 5 to the largest qint64 would overflow, which is undefined for signed numbers.
        // The total stops at the maximum instead, and the average is that total over two groups.
        QTest::newRow("sum past the range stays at the top") << QList<qint64>{max, 5} << max << 1LL << max / 2 << max;
    }
    void statistics()
    {
        QFETCH(QList<qint64>, counts);
        QFETCH(qint64, total);
        QFETCH(qint64, largestId);
        QFETCH(qint64, average);
        QFETCH(qint64, denominator);
        const QList<ContactGroup> groups = groupsOf(counts);
        const Statistics s = Statistics::of(groups);
        QCOMPARE(s.groups, counts.size());
        QCOMPARE(s.totalNumbers, total);
        QCOMPARE(s.largest ? s.largest->id : 0, largestId);
        QCOMPARE(s.averageSize.value_or(-1), average);
        QCOMPARE(shareDenominator(groups), denominator);
    }

    void shares()
    {
        // The largest group holds 4, so 3 of 4 is 0.75. With only empty groups the denominator is
        // 1 and the share 0 / 1.
        QCOMPARE(share(3, shareDenominator(groupsOf({3, 4}))), 0.75);
        QCOMPARE(share(0, shareDenominator(groupsOf({0, 0}))), 0.0);
        QCOMPARE(share(4, 4), 1.0);
    }

    void groupSearch_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::newRow("empty") << u""_s << QList<qint64>{1, 2, 3};
        QTest::newRow("spaces and tabs only") << u" \t "_s << QList<qint64>{1, 2, 3};
        QTest::newRow("word in spaces, any case") << u"  sales \t"_s << QList<qint64>{1, 3};
        QTest::newRow("no-break space trimmed") << u"\u00A0VIP\u00A0"_s << QList<qint64>{2};
        // Spaces, tabs and no-break spaces are trimmed from the ends, but a line break stays part
        // of the search. Only group 3 has one right after "sales"; if it were trimmed, group 1
        // would match too.
        QTest::newRow("a line break is kept") << u"sales\n"_s << QList<qint64>{3};
        QTest::newRow("nothing matches") << u"kandy"_s << QList<qint64>{};
    }
    void groupSearch()
    {
        QFETCH(QString, search);
        QFETCH(QList<qint64>, ids);
        const QList<ContactGroup> groups{{1, u"Sales Team"_s, {}, 0, {}},
                                         {2, u"VIP"_s, {}, 0, {}},
                                         {3, u"Night SALES\nlist"_s, {}, 0, {}}};
        QList<qint64> shown;
        for (const ContactGroup& g : filterGroups(groups, search))
            shown.append(g.id);
        QCOMPARE(shown, ids);
    }

    void numberSearch_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QList<qsizetype>>("positions");
        QTest::newRow("+94 finds the international one") << u"+94"_s << QList<qsizetype>{1};
        // Letters are dropped from the search, which leaves it empty, and an empty search keeps
        // every number.
        QTest::newRow("letters find everything") << u"abc"_s << QList<qsizetype>{0, 1, 2};
        // Becomes "07712", found in both copies of 0771234567. The result holds positions, not
        // numbers, so the two copies stay apart.
        QTest::newRow("space dropped") << u"077 12"_s << QList<qsizetype>{0, 2};
        // An Arabic-Indic zero. It is kept and matches nothing; were it dropped like a letter, the
        // search would be empty and find all three.
        QTest::newRow("other scripts' digits kept") << u"\u0660"_s << QList<qsizetype>{};
    }
    void numberSearch()
    {
        QFETCH(QString, search);
        QFETCH(QList<qsizetype>, positions);
        // Duplicates stay two entries.
        const QStringList numbers{u"0771234567"_s, u"+94761234567"_s, u"0771234567"_s};
        QCOMPARE(filterNumbers(numbers, search), positions);
    }

    void nameLimit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qsizetype>("kept");
        QTest::newRow("60 letters") << QString(60, u'a') << qsizetype(50);
        QTest::newRow("50 letters") << QString(50, u'b') << qsizetype(50);
        // Each emoji is a thumb plus a skin tone, two code points or four UTF-16 units. The 55
        // make 220 units, and keeping 50 characters means keeping 200, so a limit counted in units
        // would cut far too early.
        QString emoji;
        for (int i = 0; i < 55; ++i)
            emoji += u"👍🏽"_s;
        QTest::newRow("emoji count one each") << emoji << qsizetype(50);
    }
    void nameLimit()
    {
        QFETCH(QString, typed);
        QFETCH(qsizetype, kept);
        const QString limited = limitCharacters(typed, 50);
        QCOMPARE(characterCount(limited), kept);
        // The limit may only cut from the end, never change or skip what was typed before it.
        QVERIFY(typed.startsWith(limited));
    }

    void confirmationTexts()
    {
        // The thousands separator in "1,250" comes from the default locale, so it is fixed here.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const ContactGroup group{4, u"Kandy \"North\""_s, {}, 1250, {}};
        // Quotes in a name are shown as they are, without escaping.
        QCOMPARE(deleteTitle(group), u"Delete \"Kandy \"North\"\"?"_s);
        QCOMPARE(deleteMessage(group), u"The group and its 1,250 number(s) are removed. Your contacts aren't affected."_s);
        QCOMPARE(deleteTitle(std::nullopt), u"Delete \"this group\"?"_s);
        QCOMPARE(deleteMessage(std::nullopt), u"The group and its 0 number(s) are removed. Your contacts aren't affected."_s);
    }

    void cardTexts()
    {
        ContactGroup group{1, u"x"_s, std::nullopt, 1, std::nullopt};
        QCOMPARE(createdText(group.createdAt), u"—"_s);
        // A missing status reads as "Active", and a missing date as a dash.
        QCOMPARE(statusText(group), u"Active"_s);
        QVERIFY(isActiveStatus(statusText(group)));
        // A status that is present is shown as received, and the test for active minds the case:
        // "active" doesn't count.
        group.status = u"active"_s;
        QCOMPARE(statusText(group), u"active"_s);
        QVERIFY(!isActiveStatus(statusText(group)));
    }
};

QTEST_GUILESS_MAIN(tst_groupfigures)
#include "tst_groupfigures.moc"
