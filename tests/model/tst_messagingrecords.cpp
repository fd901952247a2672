/*
 * Decodes fixtures for sending, scheduling and message history and checks them in two layers. One
 * table asks merely whether each fixture decodes, with the type to try given as a function pointer
 * in the row; the other slots then compare fields, fallbacks and derived times. Row names are the
 * fixture names, so they must match the JSON file. The last table bypasses the fixtures and feeds
 * single values to the final status time.
 */
#include "model/MessagingRecords.h"
#include "RecordFixtures.h"


static const QString file = QStringLiteral("messaging.json");

class TestMessagingRecords : public QObject
{
    Q_OBJECT

private slots:
    // One test body can serve many record types because the decode column holds a pointer to
    // decodes for the type in question. The table shows where leniency ends: odd kinds pass in the
    // history, but an element that is no object fails the list.
    void outcomes_data()
    {
        QTest::addColumn<DecodeCheck>("decode");
        QTest::addColumn<bool>("ok");
        QTest::newRow("send-meta/full") << &decodes<SendMeta> << true;
        QTest::newRow("send-meta/empty") << &decodes<SendMeta> << true;
        QTest::newRow("send-meta/array") << &decodes<SendMeta> << false;
        QTest::newRow("schedule-meta/full") << &decodes<ScheduleMeta> << true;
        QTest::newRow("schedule-meta/half window") << &decodes<ScheduleMeta> << true;
        QTest::newRow("schedule/two") << &decodes<QList<ScheduledSMS>> << true;
        // Scheduled messages are stricter than the history: a number where the date text belongs
        // fails the whole list.
        QTest::newRow("schedule/date as number") << &decodes<QList<ScheduledSMS>> << false;
        QTest::newRow("history/full") << &decodes<QList<MessageLog>> << true;
        QTest::newRow("history/no keys") << &decodes<QList<MessageLog>> << true;
        QTest::newRow("history/odd kinds") << &decodes<QList<MessageLog>> << true;
        QTest::newRow("history/not an object") << &decodes<QList<MessageLog>> << false;
    }
    void outcomes()
    {
        QFETCH(DecodeCheck, decode);
        QTEST(decode(file, QTest::currentDataTag()), "ok");
    }

    void sendMeta()
    {
        const auto meta = decodeFixture<SendMeta>(file, "send-meta/full");
        // The second sender is written without its third field, so it must equal one that has the
        // default there.
        QCOMPARE(meta->transactional, (QList<SenderOption>{{1, u"PellixShop"_qs, u"Transactional"_qs},
                                                           {2, u"CeylonTea"_qs}}));
        QCOMPARE(meta->promotional, (QList<SenderOption>{{3, u"PellixDeals"_qs}}));
        // One bad sender ID empties its kind's list only.
        const auto bad = decodeFixture<SendMeta>(file, "send-meta/bad transactional");
        QVERIFY(bad->transactional.isEmpty());
        QCOMPARE(bad->promotional.size(), 1);
        const auto empty = decodeFixture<SendMeta>(file, "send-meta/empty");
        QVERIFY(empty->transactional.isEmpty() && empty->promotional.isEmpty());
        // The ready-made empty value must look like the result of decoding an empty object.
        QVERIFY(SendMeta::empty().transactional.isEmpty() && SendMeta::empty().promotional.isEmpty());
    }

    void scheduleMeta()
    {
        const auto meta = decodeFixture<ScheduleMeta>(file, "schedule-meta/full");
        QCOMPARE(meta->groups, (QList<ContactGroupOption>{{3, u"VIP"_qs}}));
        QCOMPARE(meta->senders, (QList<SenderOption>{{3, u"PellixDeals"_qs, u"Promotional"_qs}}));
        QCOMPARE(meta->window, (ScheduleMeta::Window{u"08:00"_qs, u"20:00"_qs}));
        const auto half = decodeFixture<ScheduleMeta>(file, "schedule-meta/half window");
        // An incomplete window is dropped as a whole, while the groups and senders beside it stay.
        QVERIFY(!half->window);
        QCOMPARE(half->groups.size(), 1);
        QCOMPARE(half->senders.size(), 1);
        QVERIFY(!ScheduleMeta::empty().window && ScheduleMeta::empty().groups.isEmpty());
    }

    void scheduled()
    {
        const auto list = decodeFixture<QList<ScheduledSMS>>(file, "schedule/two");
        QCOMPARE(list->at(0), (ScheduledSMS{9, u"VIP"_qs, u"PellixDeals"_qs, u"2025-03-01"_qs, u"14:30:00"_qs,
                                            u"Avurudu sale!"_qs, u"Scheduled"_qs, u"2025-02-20 09:00:00"_qs}));
        // Date and time are two separate texts, joined here into one moment in local time, not
        // UTC.
        QCOMPARE(list->at(0).scheduledDate(), QDateTime(QDate(2025, 3, 1), QTime(14, 30), Qt::LocalTime));
        // A null time goes out at midnight.
        QCOMPARE(list->at(1).scheduledDate(), QDateTime(QDate(2025, 3, 1), QTime(0, 0), Qt::LocalTime));
        // The time alone gives no moment: without a readable date the result is none, whereas a
        // null time has midnight to fall back on.
        QVERIFY(!ScheduledSMS{.schTime = u"14:30"_qs}.scheduledDate());
        QVERIFY(!ScheduledSMS{.schDate = u"1 March"_qs}.scheduledDate());
    }

    void messageLog()
    {
        const auto full = decodeFixture<QList<MessageLog>>(file, "history/full");
        // The two times show the same clock reading but differ in kind: the final status is in
        // UTC, the creation time is local. The amounts fit together, 250 - 1.25 - 0.125 = 248.625,
        // and are all exact in binary.
        const MessageLog expected{
            .id = 100001, .refId = u"5a1f3c"_qs, .phoneNumber = u"94771234567"_qs, .senderId = u"PellixShop"_qs,
            .cost = 1.25, .levyAmount = 0.125, .prevBalance = 250, .afterBalance = 248.625, .status = u"Delivered"_qs,
            .finalStatusTime = QDateTime(QDate(2024, 5, 1), QTime(10, 20, 30), Qt::UTC),
            .createdAt = QDateTime(QDate(2024, 5, 1), QTime(10, 20, 30), Qt::LocalTime)};
        QCOMPARE(full->at(0), expected);

        const auto bare = decodeFixture<QList<MessageLog>>(file, "history/no keys");
        // An element without keys still yields a record, equal to one that was never filled.
        QCOMPARE(bare->at(0), MessageLog{});

        // Tolerant kinds keep any value; text and integer fields fall back alone.
        const MessageLog odd = decodeFixture<QList<MessageLog>>(file, "history/odd kinds")->at(0);
        QCOMPARE(odd.id, 0);
        QCOMPARE(odd.refId, u""_qs);
        QCOMPARE(odd.cost, 0);
        // These are optional, so a value they cannot take becomes none, while cost above falls
        // back to 0.
        QVERIFY(!odd.prevBalance && !odd.status && !odd.lastError && !odd.createdAt);
        QCOMPARE(odd.finalStatusTime, full->at(0).finalStatusTime);
    }

    // The value counts seconds since 1970, sent as a number or as text. Whatever gives no positive
    // moment in range is expected as none.
    void finalStatusTime_data()
    {
        QTest::addColumn<QJsonValue>("sent");
        QTest::addColumn<QDateTime>("time");
        // 1714558830 is 19844 full days plus 37230 seconds, that is 2024-05-01 at 10:20:30 UTC.
        const QDateTime moment = QDateTime::fromSecsSinceEpoch(1714558830, Qt::UTC);
        QTest::newRow("number") << QJsonValue(1714558830) << moment;
        QTest::newRow("digits") << QJsonValue(u"1714558830"_qs) << moment;
        // Fractions of a second are kept: .25 adds 250 milliseconds.
        QTest::newRow("fraction") << QJsonValue(u"1714558830.25"_qs) << moment.addMSecs(250);
        QTest::newRow("zero") << QJsonValue(u"0"_qs) << QDateTime();
        QTest::newRow("negative") << QJsonValue(-5) << QDateTime();
        QTest::newRow("empty") << QJsonValue(u""_qs) << QDateTime();
        // The text must be a number as a whole; its first digits must not pass as 2024 seconds.
        QTest::newRow("a date") << QJsonValue(u"2024-05-01 10:20:30"_qs) << QDateTime();
        QTest::newRow("space around") << QJsonValue(u" 1714558830"_qs) << QDateTime();
        // Out of what a date holds: none rather than a wrapped or invalid moment.
        QTest::newRow("infinity") << QJsonValue(u"inf"_qs) << QDateTime();
        QTest::newRow("nan") << QJsonValue(u"nan"_qs) << QDateTime();
        QTest::newRow("1e300") << QJsonValue(1e300) << QDateTime();
        // Times are held as milliseconds in 64 bits, with a limit near 9.22e18. 9.3e15 seconds
        // would need 9.3e18 and is refused, while 9.0e15 in the next row still fits.
        QTest::newRow("just past the range") << QJsonValue(9.3e15) << QDateTime();
        QTest::newRow("far but held") << QJsonValue(9.0e15)
                                      << QDateTime::fromMSecsSinceEpoch(qint64(9.0e18), Qt::UTC);
    }
    void finalStatusTime()
    {
        QFETCH(QJsonValue, sent);
        // Builds a record with this single key; the other fields are missing and fall back without
        // failing it.
        const auto log = MessageLog::decode(QJsonObject{{u"final_status_time"_qs, sent}});
        // A null QDateTime stands for none, so that one column type covers both outcomes.
        QTEST(log->finalStatusTime.value_or(QDateTime()), "time");
    }
};

QTEST_GUILESS_MAIN(TestMessagingRecords)
#include "tst_messagingrecords.moc"
