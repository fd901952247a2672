/*
 * Decodes named cases from the shell's fixture file into menu sections and notifications. The
 * outcomes table settles which replies are accepted, with the row's name as the fixture key, and
 * the other two tests compare the decoded values, including what an absent field becomes.
 */
#include "model/ShellRecords.h"
#include "RecordFixtures.h"

static const QString file = QStringLiteral("shell.json");

class TestShellRecords : public QObject
{
    Q_OBJECT

private slots:
    void outcomes_data()
    {
        QTest::addColumn<DecodeCheck>("decode");
        QTest::addColumn<bool>("ok");
        QTest::newRow("menus/two") << &decodes<QList<MenuSection>> << true;
        QTest::newRow("menus/empty") << &decodes<QList<MenuSection>> << true;
        QTest::newRow("menus/null") << &decodes<std::optional<QList<MenuSection>>> << true;
        // The menu list is all or nothing: one section without its menus, or one item without a
        // path, fails the entire reply.
        QTest::newRow("menus/section without menus") << &decodes<QList<MenuSection>> << false;
        QTest::newRow("menus/item without path") << &decodes<QList<MenuSection>> << false;
        QTest::newRow("notifications/two") << &decodes<NotificationsResponse> << true;
        QTest::newRow("notifications/none") << &decodes<NotificationsResponse> << true;
        QTest::newRow("notifications/count as text") << &decodes<NotificationsResponse> << false;
        QTest::newRow("notifications/no count") << &decodes<NotificationsResponse> << false;
        QTest::newRow("notifications/id as text") << &decodes<NotificationsResponse> << false;
        QTest::newRow("notifications/title as number") << &decodes<NotificationsResponse> << false;
    }
    void outcomes()
    {
        QFETCH(DecodeCheck, decode);
        QTEST(decode(file, QTest::currentDataTag()), "ok");
    }

    void menus()
    {
        // Lists compare in order, so sections and items must keep the order of the reply. The
        // third section shows that an empty menu list is valid, unlike a missing one.
        QCOMPARE(*decodeFixture<QList<MenuSection>>(file, "menus/two"),
                 (QList<MenuSection>{
                     {1, u"Dashboard"_qs, {{10, u"Dashboard"_qs, u"/dashboard"_qs}}},
                     {2, u"SMS"_qs, {{20, u"Send SMS"_qs, u"/sms/send"_qs}, {21, u"History"_qs, u"/sms/history"_qs}}},
                     {3, u"Reports"_qs, {}}}));
        const auto none = decodeFixture<std::optional<QList<MenuSection>>>(file, "menus/null");
        // There are two layers here: the outer result says that decoding worked, the inner
        // optional is empty because the reply was null.
        QVERIFY(!none->has_value());
    }

    void notifications()
    {
        const auto n = decodeFixture<NotificationsResponse>(file, "notifications/two");
        QCOMPARE(n->unreadCount, 2);
        // The first notification is written by position, so it follows the order of the record's
        // fields. The second has only its id and takes the defaults for the rest.
        QCOMPARE(n->data, (QList<AppNotification>{{4, u"Low balance"_qs, u"Your balance is below LKR 500."_qs,
                                                    std::nullopt, u"2024-05-01 10:20:30"_qs},
                                                   {.id = 5}}));
        // Without a read time a notification is unread.
        QVERIFY(!n->data.at(1).readAt);
        QVERIFY(decodeFixture<NotificationsResponse>(file, "notifications/none")->data.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestShellRecords)
#include "tst_shellrecords.moc"
