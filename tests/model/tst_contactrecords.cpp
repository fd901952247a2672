/*
 * Checks the decoding of contacts, contact groups and a group's member list from contacts.json.
 * The outcomes table settles which shapes are refused, and the other tests look at values, above
 * all at dates, default records and member entries that are not proper texts. Where a test has a
 * table, the row tag is the name of the sample.
 */
#include "model/ContactRecords.h"
#include "model/MobileNumbers.h"
#include "RecordFixtures.h"

static const QString file = QStringLiteral("contacts.json");

class TestContactRecords : public QObject
{
    Q_OBJECT

private slots:
    void outcomes_data()
    {
        QTest::addColumn<DecodeCheck>("decode");
        QTest::addColumn<bool>("ok");
        QTest::newRow("contacts/two") << &decodes<QList<Contact>> << true;
        QTest::newRow("contacts/empty") << &decodes<QList<Contact>> << true;
        // An element only has to be an object; its keys may all be missing. A null element, in
        // contrast, fails the whole list.
        QTest::newRow("contacts/object without keys") << &decodes<QList<Contact>> << true;
        QTest::newRow("contacts/null element") << &decodes<QList<Contact>> << false;
        QTest::newRow("contacts/null") << &decodes<QList<Contact>> << false;
        QTest::newRow("groups/two") << &decodes<QList<ContactGroup>> << true;
        QTest::newRow("groups/not a list") << &decodes<QList<ContactGroup>> << false;
        QTest::newRow("detail/full") << &decodes<ContactGroupDetail> << true;
        QTest::newRow("detail/members object") << &decodes<ContactGroupDetail> << true;
        QTest::newRow("detail/array") << &decodes<ContactGroupDetail> << false;
    }
    void outcomes()
    {
        QFETCH(DecodeCheck, decode);
        QTEST(decode(file, QTest::currentDataTag()), "ok");
    }

    void contacts()
    {
        // Both dates are 10:20:30 in Colombo: local text and UTC instant.
        const QDateTime moment(QDate(2024, 5, 1), QTime(10, 20, 30), Qt::LocalTime);
        // The expected moment is in local time, so both contacts match only if the process runs on
        // Colombo time: 10:20:30 there is 04:50:30 UTC, five and a half hours earlier.
        QCOMPARE(*decodeFixture<QList<Contact>>(file, "contacts/two"),
                 (QList<Contact>{{1, u"0771234567"_qs, moment}, {2, u"94712345678"_qs, moment}}));
        const auto bare = decodeFixture<QList<Contact>>(file, "contacts/object without keys");
        QCOMPARE(*bare, QList<Contact>{Contact{}});
        // A contact without a number can still be asked for its network and lands in Other.
        QCOMPARE(MobileNetwork(bare->at(0).phoneNumber), MobileNetwork::Other);
        // A bare day, a number and a malformed text are no dates.
        const auto odd = decodeFixture<QList<Contact>>(file, "contacts/odd dates");
        QCOMPARE(odd->size(), 3);
        for (const Contact& c : *odd)
            QVERIFY2(!c.createdAt, qPrintable(QString::number(c.id)));
        // The picker asks for an optional list: null is none.
        const auto none = decodeFixture<std::optional<QList<Contact>>>(file, "contacts/null");
        QVERIFY(none && !none->has_value());
    }

    void groups()
    {
        // The second group came with no more than its id, and the remaining fields keep their
        // defaults.
        QCOMPARE(*decodeFixture<QList<ContactGroup>>(file, "groups/two"),
                 (QList<ContactGroup>{{3, u"VIP"_qs, u"active"_qs, 120, QDateTime(QDate(2024, 4, 1), QTime(9, 0))},
                                      {.id = 4}}));
    }

    void groupMembers_data()
    {
        QTest::addColumn<QStringList>("members");
        // The second number has no leading 0 while the others do: decoding doesn't bring members
        // to one form.
        QTest::newRow("detail/full") << QStringList{u"0771234567"_qs, u"712345678"_qs, u"0751234567"_qs};
        // Entries that give no text become empty strings and are not dropped, so the list keeps
        // its length.
        QTest::newRow("detail/odd members") << QStringList{QString(), QString(), QString(), u"1"_qs};
        QTest::newRow("detail/members object") << QStringList{};
    }
    void groupMembers()
    {
        const auto detail = decodeFixture<ContactGroupDetail>(file, QTest::currentDataTag());
        // Checked for every row, to show that bad members leave the rest of the group untouched.
        QCOMPARE(detail->id, 3);
        QCOMPARE(detail->name, u"VIP");
        QTEST(detail->members, "members");
    }
};

QTEST_GUILESS_MAIN(TestContactRecords)
#include "tst_contactrecords.moc"
