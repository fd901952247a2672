// Long replies read element by element must read exactly as one document
// would: the same records, the same failures.
#include "model/ContactRecords.h"
#include "model/JsonElements.h"
#include "model/ShellRecords.h"

#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

// Reads the same text in two ways, once as a whole document and once piece by piece, and demands
// the same outcome. The whole reading serves as the reference, so several row tables carry no
// expected value of their own.
class tst_jsonelements : public QObject
{
    Q_OBJECT
private slots:
    void arrayAsOneDocument_data();
    void arrayAsOneDocument();
    void keepsTheFirstButReadsAll();
    void stops();
    void recordWithList_data();
    void recordWithList();
    void membersStayLenient_data();
    void membersStayLenient();
    void releasedTextReadsTheSame_data();
    void releasedTextReadsTheSame();
};

// The rows aim at what a splitter must get right by itself: where an element ends, which commas
// are allowed, and what may stand around the brackets.
void tst_jsonelements::arrayAsOneDocument_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray("[]");
    QTest::newRow("spaces everywhere") << QByteArray(" \n[ \t1 ,\r\n 2 ]\n ");
    QTest::newRow("scalars") << QByteArray(R"([null,true,false,-1.5e3,"x"])");
    // Commas and brackets inside strings must not end an element, nor may the escaped quote end
    // its string.
    QTest::newRow("brackets in strings") << QByteArray(R"(["a,b]", "c\"]", {"k":"}{"}])");
    // The first backslash escapes the second, so the quote after them closes the string; taking it
    // for an escaped quote would swallow the next element.
    QTest::newRow("escaped backslash before quote") << QByteArray(R"(["a\\", "b"])");
    QTest::newRow("nested") << QByteArray(R"([{"a":[1,{"b":[]}]},[[],[{}]]])");
    QTest::newRow("unicode") << QByteArray(R"(["\u00e9", "සිංහල"])");
    QTest::newRow("missing comma") << QByteArray("[1 2]");
    QTest::newRow("trailing comma") << QByteArray("[1,]");
    QTest::newRow("leading comma") << QByteArray("[,1]");
    QTest::newRow("double comma") << QByteArray("[1,,2]");
    QTest::newRow("unclosed") << QByteArray("[1");
    QTest::newRow("unclosed string") << QByteArray(R"(["a])");
    QTest::newRow("wrong closing bracket") << QByteArray("[1}");
    // The array is closed properly, but the object inside it is not, so kinds of brackets have to
    // be matched and not merely counted.
    QTest::newRow("bracket inside an element") << QByteArray(R"([{"a":1]}])");
    QTest::newRow("closed twice") << QByteArray("[1]]");
    QTest::newRow("text after") << QByteArray("[1] x");
    QTest::newRow("an object") << QByteArray(R"({"a":1})");
    QTest::newRow("nothing") << QByteArray("");
    QTest::newRow("bad element") << QByteArray("[tru]");
    QTest::newRow("bad escape") << QByteArray(R"(["\q"])");
}

void tst_jsonelements::arrayAsOneDocument()
{
    QFETCH(QByteArray, text);
    const auto whole = decodeJson<QList<QJsonValue>>(text);
    const auto pieces = decodeJsonArray<QJsonValue>(text);
    // Success is compared first, and the values only when there are some; the error texts of the
    // two ways may differ.
    QCOMPARE(pieces.has_value(), whole.has_value());
    if (whole)
        QCOMPARE(*pieces, *whole);
    // The same through the reply path.
    QCOMPARE(decodeReply<QList<QJsonValue>>(text).has_value(), whole.has_value());
}

void tst_jsonelements::keepsTheFirstButReadsAll()
{
    // The last argument limits how many elements are kept; the null pointer means that no stop can
    // be requested.
    const auto kept = decodeJsonArray<QJsonValue>("[1,2,3,4]", nullptr, 2);
    QVERIFY(kept);
    QCOMPARE(*kept, (QList<QJsonValue>{1, 2}));
    // A bad element past the kept ones still fails the whole.
    QVERIFY(!decodeJsonArray<QJsonValue>("[1,2,3,x]", nullptr, 2));
}

void tst_jsonelements::stops()
{
    // The stop is set before reading begins, so even this short, valid text must end in an error.
    // isStopped() lets a caller tell that from a text that could not be read.
    const DecodeStop stop(true);
    const auto stopped = decodeJsonArray<QJsonValue>("[1,2]", &stop);
    QVERIFY(!stopped);
    QVERIFY(JsonElements::isStopped(stopped.error()));
}

void tst_jsonelements::recordWithList_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("kept"); // -1: the reply fails

    // A single arg() call fills both %1 places, so note(7) has the id 7 and the title n7.
    const auto note = [](int id) { return u"{\"id\":%1,\"title\":\"n%1\"}"_s.arg(id).toUtf8(); };
    QByteArray many = R"({"unread_count":3,"data":[)";
    for (int i = 1; i <= 30; ++i)
        many += (i > 1 ? "," : "") + note(i);
    many += "]}";
    QByteArray badLate = many;
    // Element 25 lies past the 20 that are kept. Replacing its exact bytes leaves the JSON well
    // formed, so the failure can come only from the record's id being a text.
    badLate.replace(note(25), R"({"id":"x"})");

    QTest::newRow("a few") << QByteArray(R"({"data":[{"id":1},{"id":2}],"unread_count":1})") << 2;
    QTest::newRow("empty list") << QByteArray(R"({"data":[],"unread_count":0})") << 0;
    QTest::newRow("more than kept") << many << 20;
    QTest::newRow("a bad one past the kept") << badLate << -1;
    QTest::newRow("no list") << QByteArray(R"({"unread_count":1})") << -1;
    QTest::newRow("list is null") << QByteArray(R"({"data":null,"unread_count":1})") << -1;
    QTest::newRow("list is an object") << QByteArray(R"({"data":{},"unread_count":1})") << -1;
    QTest::newRow("no count") << QByteArray(R"({"data":[]})") << -1;
    QTest::newRow("count as text") << QByteArray(R"({"data":[],"unread_count":"1"})") << -1;
    QTest::newRow("not an object") << QByteArray(R"([1])") << -1;
    // The list itself is complete here; the stray comma after it must still fail the reply.
    QTest::newRow("broken after the list") << QByteArray(R"({"data":[],"unread_count":1,})") << -1;
}

// The notifications reply: its list read element by element, the rest as
// the record always read it; the first 20 kept.
void tst_jsonelements::recordWithList()
{
    QFETCH(QByteArray, text);
    QFETCH(int, kept);
    const auto whole = decodeJson<NotificationsResponse>(text);
    const auto pieces = decodeReply<NotificationsResponse>(text);
    // Both ways are held to the row's own expectation, because comparing them just with each other
    // would pass if both were wrong alike.
    QCOMPARE(pieces.has_value(), kept >= 0);
    QCOMPARE(whole.has_value(), kept >= 0);
    if (kept < 0)
        return;
    QCOMPARE(pieces->data.size(), kept);
    // The pieces stop keeping after 20 records, while the whole reading may hold more, so its
    // beginning is compared.
    QCOMPARE(pieces->data, whole->data.first(kept));
    QCOMPARE(pieces->unreadCount, whole->unreadCount);
}

// No row may fail, not even one where members is no list or contains an object. What the members
// then become is settled by the whole reading.
void tst_jsonelements::membersStayLenient_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("numbers") << QByteArray(R"({"id":4,"name":"Staff","members":["0771234567",771234568]})");
    QTest::newRow("no members") << QByteArray(R"({"id":4,"name":"Staff"})");
    QTest::newRow("members not a list") << QByteArray(R"({"id":4,"members":"0771234567"})");
    QTest::newRow("an object among them") << QByteArray(R"({"id":4,"members":["0771234567",{}]})");
    // The list comes before the other fields, so what follows it must still reach the record.
    QTest::newRow("members first") << QByteArray(R"({"members":["0771234567"],"name":"Staff","id":4})");
}

// A group's members: lenient as ever, whatever way they are read.
void tst_jsonelements::membersStayLenient()
{
    QFETCH(QByteArray, text);
    const auto whole = decodeJson<ContactGroupDetail>(text);
    const auto pieces = decodeReply<ContactGroupDetail>(text);
    QVERIFY(whole && pieces);
    QCOMPARE(pieces->id, whole->id);
    QCOMPARE(pieces->name, whole->name);
    QCOMPARE(pieces->members, whole->members);
}

// A long list of groups, a few statuses among them, `size` bytes or more.
static QByteArray groupsReply(qsizetype size)
{
    // Grows until the size is reached, then closes the array. Every third group is Paused, and the
    // count runs from 0 to 96, so group 97 has 0.
    QByteArray text = "[";
    for (int i = 1; text.size() < size; ++i) {
        text += (i > 1 ? "," : "") + u"{\"id\":%1,\"name\":\"Group %1\",\"status\":\"%2\",\"count\":%3}"_s
                    .arg(i).arg(i % 3 ? u"Active" : u"Paused").arg(i % 97).toUtf8();
    }
    return text + "]";
}

// A record whose list of groups is read element by element.
struct GroupPage
{
    QList<ContactGroup> data;
    // Ignores its input on purpose: the groups that end up in data can then only have come through
    // the member pointer given to decodeWithList.
    static Decoded<GroupPage> decode(const QJsonValue&) { return GroupPage{}; }
};

// The 6 MiB lists are long enough for text to be released during the reading; the short one has to
// stay untouched.
void tst_jsonelements::releasedTextReadsTheSame_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<bool>("inRecord");
    const QByteArray list = groupsReply(6 * 1024 * 1024);
    QTest::newRow("a list") << list << false;
    QTest::newRow("a list inside a record") << list << true;
    QTest::newRow("short") << groupsReply(1000) << false;
}

// Read with its text given back behind the reading, a long reply gives the
// same records as read whole; the pages it has passed are let go.
void tst_jsonelements::releasedTextReadsTheSame()
{
    QFETCH(QByteArray, list);
    QFETCH(bool, inRecord);
    // The reference is decoded from the list's own buffer before any text is released.
    const auto whole = decodeJson<QList<ContactGroup>>(list);
    QVERIFY(whole);

    const QByteArray text = inRecord ? R"({"current_page":1,"data":)" + list + "}" : list;
    QByteArray released = text;
    // A copied QByteArray shares its bytes. Without the detach, releasing pages would also wipe
    // text, and list where it shares the buffer, though text is still compared below.
    released.detach();
    Decoded<QList<ContactGroup>> read;
    {
        // Lives exactly as long as this block, so it is in place before the first byte is read and
        // gone before the checks. The result is declared outside to outlive it.
        const JsonElements::TextRelease release(released);
        if (inRecord) {
            const auto page = decodeWithList(released, u"data"_s, &GroupPage::data, nullptr);
            QVERIFY(page);
            read = page->data;
        } else {
            read = decodeJsonArray<ContactGroup>(released);
        }
    }
    QVERIFY(read);
    QCOMPARE(*read, *whole);
#if defined(Q_OS_LINUX)
    // The content of the buffer is checked on Linux only; on other platforms the equal records are
    // the whole test. A text under 4 MiB must come out unchanged.
    if (text.size() < 4 * 1024 * 1024) {
        QCOMPARE(released, text);
        return;
    }
    // From the second MiB on, the text reads as zeros once it is passed.
    const QByteArrayView passed = QByteArrayView(released).sliced(1024 * 1024, 64 * 1024);
    // Samples 64 KiB starting at byte 1048576. A view is used so that looking at the buffer does
    // not copy it.
    QVERIFY(std::all_of(passed.begin(), passed.end(), [](char c) { return c == 0; }));
#endif
}

QTEST_GUILESS_MAIN(tst_jsonelements)
#include "tst_jsonelements.moc"
