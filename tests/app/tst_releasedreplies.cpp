// A long list reply decoded on the thread pool has its text given back as it
// is read. The pages that tell an unchanged reply by a digest of its text
// must take that digest of the whole text, before the reading: two replies
// that differ only in a record near their start are different replies.
#include "pages/admin/LoadedUsers.h"
#include "pages/messaging/LoadedHistory.h"
#include "pages/sender_ids/LoadedSenderIds.h"

#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The digest of one reading of a reply, and whether its records are those
// of a reading of the same text kept whole.
struct Reading
{
    size_t digest = 0;
    bool sameRecords = false;
};

template<class Loaded, class Records>
Reading readingOf(const QByteArray& text, Records Loaded::*records)
{
    const auto whole = Loaded::decodeReply(text, nullptr);
    QByteArray released = text;
    released.detach();
    Decoded<Loaded> read;
    {
        const JsonElements::TextRelease release(released);
        read = Loaded::decodeReply(released, nullptr);
    }
    if (!whole || !read)
        return {};
    return {read->digest, (*read).*records == (*whole).*records && read->digest == whole->digest};
}

// A list of `count` records, record `i` as `record(i)` makes it.
QByteArray listOf(int count, const std::function<QString(int)>& record)
{
    QStringList records;
    records.reserve(count);
    for (int i = 0; i < count; ++i)
        records.append(record(i));
    return u"[%1]"_s.arg(records.join(u',')).toUtf8();
}

} // namespace

using Read = std::function<Reading(const QByteArray&)>;
using Record = std::function<QString(int)>;
Q_DECLARE_METATYPE(Read)
Q_DECLARE_METATYPE(Record)

class tst_releasedreplies : public QObject
{
    Q_OBJECT
private slots:
    void digestOfTheWholeText_data();
    void digestOfTheWholeText();
};

void tst_releasedreplies::digestOfTheWholeText_data()
{
    QTest::addColumn<Read>("read");
    QTest::addColumn<Record>("record");
    QTest::addColumn<int>("count");

    QTest::newRow("message history")
        << Read([](const QByteArray& text) { return readingOf(text, &LoadedHistory::logs); })
        << Record([](int i) {
               return uR"({"id":%1,"ref_id":"PX%1","phone_number":"0771%2","sender_id":"LANKASPICE",)"
                      uR"("cost":"0.85","status":"%3","last_error":null,"created_at":"2026-12-17 18:35:21"})"_s
                   .arg(i).arg(i % 1000000, 6, 10, QLatin1Char('0')).arg(i % 4 ? u"Delivered" : u"Sent");
           })
        << 40000;
    QTest::newRow("sender IDs")
        << Read([](const QByteArray& text) { return readingOf(text, &LoadedSenderIds::items); })
        << Record([](int i) {
               return uR"({"id":%1,"sender_id":"SENDER%1","type":"Promotional","description":"Offers %1",)"
                      uR"("status":"%2","invoice":{"id":%1,"amount":"1500.00","status":"unpaid","sender_ids":["SENDER%1"]}})"_s
                   .arg(i).arg(i % 5 ? u"approved" : u"pending");
           })
        << 30000;
    QTest::newRow("sub-users")
        << Read([](const QByteArray& text) { return readingOf(text, &LoadedUsers::users); })
        << Record([](int i) {
               return uR"({"id":%1,"name":"User %1","username":"user%1","email":"user%1@example.com",)"
                      uR"("phone":"0712345678","status":"%2","password_reset_required":0})"_s
                   .arg(i).arg(i % 7 ? u"Active" : u"Deactivated");
           })
        << 40000;
}

void tst_releasedreplies::digestOfTheWholeText()
{
    QFETCH(Read, read);
    QFETCH(Record, record);
    QFETCH(int, count);
    const QByteArray first = listOf(count, record);
    // Past the first MiB that are given back behind the reading; the record
    // that changes lies in them.
    QVERIFY(first.size() > 5 * 1024 * 1024);
    const int near = count / 8;
    const QByteArray changed = listOf(count, [&](int i) { return record(i == near ? count : i); });

    const Reading a = read(first);
    const Reading b = read(changed);
    QVERIFY(a.sameRecords);
    QVERIFY(b.sameRecords);
    QCOMPARE_NE(a.digest, b.digest);
}

QTEST_GUILESS_MAIN(tst_releasedreplies)
#include "tst_releasedreplies.moc"
