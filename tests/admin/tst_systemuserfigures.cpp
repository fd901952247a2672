// The pure rules of the system users page: the counters, the search, the
// seat texts and which records can be acted on.
#include "pages/admin/SystemUserFigures.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The username is the first word of the name in lower case, and the email is built from it. The
// phone ends in the id, padded to two digits: id 13 gives "0771234513" and id 5 gives
// "0771234505". The search rows below rely on these derived values.
SystemUser user(qint64 id, const QString& name, const QString& status, bool reset = false)
{
    SystemUser u;
    u.id = id;
    u.name = name;
    u.username = name.section(u' ', 0, 0).toLower();
    u.email = u.username + u"@lankaspice.example"_s;
    u.phone = u"07712345%1"_s.arg(id, 2, 10, QLatin1Char('0'));
    u.status = status;
    u.passwordResetRequired = reset;
    return u;
}

// Kasun (Active), Dilani (Deactivated, reset due), Ruwan ("active"), Mala ("", reset due).
QList<SystemUser> sample()
{
    return {user(11, u"Kasun Jayasinghe"_s, u"Active"_s), user(12, u"Dilani Fernando"_s, u"Deactivated"_s, true),
            user(13, u"Ruwan Silva"_s, u"active"_s), user(14, u"Mala Perera"_s, QString(), true)};
}

QList<qint64> ids(const QList<SystemUser>& users)
{
    QList<qint64> result;
    for (const SystemUser& u : users)
        result.append(u.id);
    return result;
}

} // namespace

// Makes the struct known to Qt's meta-type system, which carries the test columns. The macro has
// to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(UserCounts)

class tst_systemuserfigures : public QObject
{
    Q_OBJECT

private slots:
    void counts_data()
    {
        QTest::addColumn<QList<SystemUser>>("users");
        QTest::addColumn<UserCounts>("expected");
        QTest::newRow("none") << QList<SystemUser>{} << UserCounts{0, 0, 0, 0};
        // Only exactly "Active" is active; every other status, empty and
        // lower-case included, counts as deactivated; resets count whatever the status.
        QTest::newRow("mixed") << sample() << UserCounts{4, 1, 3, 2};
        // The reset figure overlaps the other two: this one user counts once as active and once as
        // reset due, while active and deactivated alone add up to the total (1 + 0 = 1).
        QTest::newRow("reset due while active") << QList<SystemUser>{user(1, u"A B"_s, u"Active"_s, true)}
                                                << UserCounts{1, 1, 0, 1};
    }
    void counts()
    {
        QFETCH(QList<SystemUser>, users);
        QFETCH(UserCounts, expected);
        QCOMPARE(UserCounts::of(users), expected);
    }

    void search_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QList<qint64>>("expected");
        QTest::newRow("empty") << QString() << QList<qint64>{11, 12, 13, 14};
        QTest::newRow("spaces only") << u"   \t "_s << QList<qint64>{11, 12, 13, 14};
        QTest::newRow("name, any case, trimmed") << u"  KASUN \t"_s << QList<qint64>{11};
        QTest::newRow("username") << u"dilani"_s << QList<qint64>{12};
        // The sample emails share one domain, so all four users match, upper case or not.
        QTest::newRow("email domain") << u"@LANKASPICE"_s << QList<qint64>{11, 12, 13, 14};
        // Only the phone of id 13, "0771234513", holds these digits.
        QTest::newRow("phone digits") << u"4513"_s << QList<qint64>{13};
        // Part of a status word finds every status holding it, in any case.
        QTest::newRow("status part") << u"activ"_s << QList<qint64>{11, 12, 13};
        // Spaces and tabs are cut from the ends, but a newline stays part of the search text, and
        // no field contains "kasun" followed by one.
        QTest::newRow("line break is not trimmed") << u"kasun\n"_s << QList<qint64>{};
        QTest::newRow("no match") << u"zz"_s << QList<qint64>{};
    }
    void search()
    {
        QFETCH(QString, search);
        QFETCH(QList<qint64>, expected);
        // Comparing id lists checks the order too: the filter must keep the users in the order
        // given.
        QCOMPARE(ids(filteredUsers(sample(), search)), expected);
    }

    void seatTexts_data()
    {
        // QTest checks the type of each value against its column, so the rows wrap their numbers
        // in qsizetype; a plain int would be refused.
        QTest::addColumn<qsizetype>("count");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("ring");
        QTest::addColumn<QString>("headline");
        QTest::newRow("0") << qsizetype(0) << u"Add User (0/2)"_s << u"0/2"_s << u"2 seats available"_s;
        QTest::newRow("1") << qsizetype(1) << u"Add User (1/2)"_s << u"1/2"_s << u"1 seat available"_s;
        QTest::newRow("2") << qsizetype(2) << u"Add User (2/2)"_s << u"2/2"_s << u"All seats in use"_s;
        // A server may report more users than the limit. The button and ring show the real count,
        // but the headline must not turn into a negative number of seats (2 - 3 = -1).
        QTest::newRow("3 from the server") << qsizetype(3) << u"Add User (3/2)"_s << u"3/2"_s << u"All seats in use"_s;
    }
    void seatTexts()
    {
        QFETCH(qsizetype, count);
        QFETCH(QString, button);
        QFETCH(QString, ring);
        QFETCH(QString, headline);
        QCOMPARE(addUserTitle(count), button);
        QCOMPARE(seatsRingText(count), ring);
        QCOMPARE(seatsHeadline(count), headline);
    }

    void limitMessage()
    {
        QCOMPARE(seatLimitMessage(), u"Account limit reached \u2014 a maximum of 2 users is allowed."_s);
    }

    void recordsWithoutIdHaveNoActions()
    {
        QVERIFY(isActionable(user(5, u"A"_s, u"Active"_s)));
        // A default-constructed user stands for a record that came without an id.
        QVERIFY(!isActionable(SystemUser{}));
    }
};


// No application object is created, which is enough because only plain functions are called here.
QTEST_APPLESS_MAIN(tst_systemuserfigures)
#include "tst_systemuserfigures.moc"
