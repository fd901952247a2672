/*
 * Checks the JSON decoding layer through three small records that cover its modes: strict,
 * lenient, and strict with tolerant field types. A record's decode() opens an ObjectReader, reads
 * its fields by their camel case names, and lets finish() turn the outcome into a record or an
 * error. Other slots check the pieces around it: key conversion, lists, maps, optional replies,
 * parsing and the simple action replies. Most bodies are given as literals, so the input stands
 * beside its expected result.
 */
#include "model/ActionReplies.h"
#include "model/FlexibleValues.h"
#include "model/JsonDecoding.h"

#include <QTest>

namespace {

// A strict record: both keys must be there with exactly the right kind. It also serves as a list
// element, to show how one bad element affects the list around it.
struct Item
{
    qint64 id = 0;
    QString name;

    static Decoded<Item> decode(const QJsonValue& json)
    {
        // Opening fails for anything but an object, and that error is passed straight up before a
        // field is read.
        auto r = ObjectReader::open(json, ObjectReader::Strict);
        if (!r)
            return std::unexpected(r.error());
        Item out;
        out.id = r->required<qint64>("id");
        out.name = r->required<QString>("name");
        // The reads above return plain values and are not checked one by one. finish() must come
        // last, as it is where a failure noted by the reader becomes the returned error.
        return r->finish(out);
    }
};

// A lenient record: a field that is missing or of the wrong kind falls back on its own, and the
// record still decodes.
struct Holder
{
    // The default is not an empty text, so a test can tell the record's own fallback from a blank
    // QString.
    QString title = QStringLiteral("—");
    qint64 count = 0;
    QList<Item> items;
    std::optional<QString> note;
    double amount = 0;

    static Decoded<Holder> decode(const QJsonValue& json)
    {
        auto r = ObjectReader::open(json, ObjectReader::Lenient);
        if (!r)
            return std::unexpected(r.error());
        Holder out;
        // The initial value is handed in as the fallback, so a null title leaves the dash in
        // place.
        out.title = r->lenient<QString>("title", out.title);
        out.count = r->lenient<qint64>("totalSmsCount");
        // The list counts as one field. Its elements are strict, so a single bad one makes the
        // whole list fall back to empty.
        out.items = r->lenient<QList<Item>>("items");
        // In this mode a wrong kind gives none; the same call on the strict reader in Flags fails
        // the record.
        out.note = r->optional<QString>("note");
        out.amount = r->lenient<double>("amount");
        return r->finish(out);
    }
};

// A strict record with tolerant types: strictness demands that code and amount are present, while
// their types decide which values are accepted.
struct Flags
{
    std::optional<bool> otpRequired;
    FlexibleString code;
    double amount = 0;

    static Decoded<Flags> decode(const QJsonValue& json)
    {
        auto r = ObjectReader::open(json, ObjectReader::Strict);
        if (!r)
            return std::unexpected(r.error());
        Flags out;
        out.otpRequired = r->optional<bool>("otpRequired");
        // For a tolerant type, required concerns the key alone: null is accepted and gives an
        // empty text, a missing key fails.
        out.code = r->required<FlexibleString>("code");
        out.amount = r->required<double>("amount");
        return r->finish(out);
    }
};

// Dereferences the parsed result at once, so it is meant for well-formed literals only.
QJsonValue json(const char* text)
{
    return *parseJson(QByteArray(text));
}

} // namespace

class TestJsonDecoding : public QObject
{
    Q_OBJECT

private slots:
    // A key with no underscore between its pieces stays as it is, capitals included. Otherwise the
    // first piece becomes lower case, later ones get one capital followed by lower case, and
    // underscores at both ends are kept.
    void keyConversion_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("converted");
        QTest::newRow("snake") << "total_sms_count" << "totalSmsCount";
        QTest::newRow("upper") << "TOTAL_SMS" << "totalSms";
        // The empty piece between the two underscores vanishes instead of leaving an underscore
        // behind.
        QTest::newRow("double underscore") << "sms__count" << "smsCount";
        QTest::newRow("wrapped") << "_private_" << "_private_";
        // The two leading underscores and the trailing one are set aside, rate, per and day become
        // ratePerDay, and the outer ones are put back.
        QTest::newRow("leading and trailing kept") << "__rate_per_day_" << "__ratePerDay_";
        QTest::newRow("mixed case piece") << "rate_per_SMS" << "ratePerSms";
        QTest::newRow("camel unchanged") << "otpRequired" << "otpRequired";
        QTest::newRow("capitalised unchanged") << "Transactional" << "Transactional";
        QTest::newRow("digit piece") << "last_7_Days" << "last7Days";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("only underscores") << "___" << "___";
    }
    void keyConversion()
    {
        QFETCH(QString, key);
        QFETCH(QString, converted);
        QCOMPARE(convertJsonKey(key), converted);
    }

    void snakeAndCamelKeysSetTheSameField()
    {
        // These bodies go in as parsed values, while most other tests pass bytes, so both ways
        // into decodeJson are used.
        QCOMPARE(decodeJson<Flags>(json(R"({"otp_required":true,"code":1,"amount":2})"))->otpRequired, true);
        QCOMPARE(decodeJson<Flags>(json(R"({"otpRequired":false,"code":1,"amount":2})"))->otpRequired, false);
    }

    // A strict field does not convert between kinds: "7" is no integer, 5 is no text, and true is
    // not 1.
    void fieldKinds_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::newRow("integer") << QByteArray(R"({"id":7,"name":"a"})") << true;
        QTest::newRow("integer as text") << QByteArray(R"({"id":"7","name":"a"})") << false;
        QTest::newRow("fractional integer") << QByteArray(R"({"id":7.5,"name":"a"})") << false;
        // This is 2^63, one more than a qint64 holds; it must be refused, not wrapped or rounded
        // down.
        QTest::newRow("integer too large") << QByteArray(R"({"id":9223372036854775808,"name":"a"})") << false;
        QTest::newRow("integer null") << QByteArray(R"({"id":null,"name":"a"})") << false;
        QTest::newRow("boolean as integer") << QByteArray(R"({"id":true,"name":"a"})") << false;
        QTest::newRow("text as number") << QByteArray(R"({"id":1,"name":5})") << false;
        QTest::newRow("text missing") << QByteArray(R"({"id":1})") << false;
        QTest::newRow("not an object") << QByteArray(R"([{"id":1,"name":"a"}])") << false;
    }
    void fieldKinds()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        QCOMPARE(decodeJson<Item>(body).has_value(), ok);
    }

    void integersAreExactTo64Bits()
    {
        auto item = decodeJson<Item>(QByteArray(R"({"id":9223372036854775807,"name":""})"));
        QVERIFY(item);
        QCOMPARE(item->id, std::numeric_limits<qint64>::max());
        // This is 2^53 + 1, the first whole number a double cannot hold; a detour through double
        // would give 9007199254740992.
        QCOMPARE(decodeJson<Item>(QByteArray(R"({"id":9007199254740993,"name":""})"))->id, 9007199254740993LL);
        QCOMPARE(decodeJson<Item>(QByteArray(R"({"id":-0,"name":""})"))->id, 0);
    }

    // The pair of rows without otp_required shows the difference between null, which a tolerant
    // type takes, and a missing key, which it does not.
    void strictOptionalAndTolerantFields_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("amount");
        QTest::newRow("null tolerant values") << QByteArray(R"({"code":null,"amount":null})") << true << "" << 0.0;
        QTest::newRow("missing tolerant value") << QByteArray(R"({"amount":1})") << false << "" << 0.0;
        // An optional field may be missing or null, but a value of another kind still fails a
        // strict record.
        QTest::newRow("optional of wrong kind") << QByteArray(R"({"otp_required":1,"code":1,"amount":1})") << false << "" << 0.0;
        QTest::newRow("optional null") << QByteArray(R"({"otp_required":null,"code":"x","amount":"2.5"})") << true << "x" << 2.5;
    }
    void strictOptionalAndTolerantFields()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        auto flags = decodeJson<Flags>(body);
        QCOMPARE(flags.has_value(), ok);
        if (ok) {
            QTEST(flags->code.value, "code");
            QTEST(flags->amount, "amount");
            // The accepted rows either lack this key or hold null, and both must read as none, not
            // as false.
            QVERIFY(!flags->otpRequired);
        }
    }

    void lenientRecordDefaultsEachKeyAlone()
    {
        // The second element lacks "name": the whole list empties, nothing else changes.
        auto holder = decodeJson<Holder>(QByteArray(
            R"({"title":"T","total_sms_count":3,"items":[{"id":1,"name":"a"},{"id":2},{"id":3,"name":"c"}],"note":5,"amount":"12.50"})"));
        QVERIFY(holder);
        QCOMPARE(holder->title, u"T");
        QCOMPARE(holder->count, 3);
        QVERIFY(holder->items.isEmpty());
        QVERIFY(!holder->note);
        QCOMPARE(holder->amount, 12.5);

        // Three fallbacks at once: null for the title, text for the count and an object for the
        // list. The title returns to the dash, not to an empty text.
        auto defaults = decodeJson<Holder>(QByteArray(R"({"title":null,"total_sms_count":"x","items":{}})"));
        QVERIFY(defaults);
        QCOMPARE(defaults->title, u"—");
        QCOMPARE(defaults->count, 0);

        // Leniency covers the keys of an object, not the object itself: an array or null in its
        // place is an error.
        QVERIFY(!decodeJson<Holder>(QByteArray("[]")));
        QVERIFY(!decodeJson<Holder>(QByteArray("null")));
    }

    void keysOfEveryElementAreReadAnew()
    {
        // Elements of one list with different layouts and spellings: a lookup
        // that remembered the previous element's layout must not be misled.
        auto holders = decodeJson<QList<Holder>>(QByteArray(R"([
            {"total_sms_count":1,"title":"a"},
            {"a":0,"b":0,"c":0,"totalSmsCount":2},
            {"TOTAL_SMS_COUNT":3},
            {"total_sms_count":"x","title":"d","totalSmsCount":4},
            {"title":"e"},
            {"total_sms_count":6}])"));
        QVERIFY(holders);
        QList<qint64> counts;
        for (const Holder& h : *holders)
            counts.append(h.count);
        // The fourth element gives 0 because its snake case key wins and holds a text; the valid
        // camel case 4 beside it is not tried. The fifth has no such key, and the sixth shows that
        // neither result carries over to the next element.
        QCOMPARE(counts, (QList<qint64>{1, 2, 3, 0, 0, 6}));
    }

    // When several keys convert to the same name, snake case wins over camel case, and camel case
    // over other spellings. The expected values are cast because Qt Test insists on the exact
    // column type.
    void spellingsOfOneFieldSideBySide_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<qint64>("count");
        QTest::newRow("snake over camel") << QByteArray(R"({"totalSmsCount":1,"total_sms_count":2})") << qint64(2);
        QTest::newRow("camel over other") << QByteArray(R"({"TOTAL_SMS_COUNT":1,"totalSmsCount":2})") << qint64(2);
        // Key order is sorted order, not the order in the text: capital T sorts before small t, so
        // the second key is taken and gives 2.
        QTest::newRow("others in key order") << QByteArray(R"({"total__sms_count":1,"TOTAL_SMS_COUNT":2})") << qint64(2);
    }
    void spellingsOfOneFieldSideBySide()
    {
        QFETCH(QByteArray, body);
        QTEST(decodeJson<Holder>(body)->count, "count");
    }

    // Outside a lenient record there is no fallback: the third element lacks its name, and the two
    // good ones before it are lost too.
    void topLevelListFailsOnOneElement()
    {
        QCOMPARE(decodeJson<QList<Item>>(QByteArray(R"([{"id":1,"name":"a"},{"id":2,"name":"b"}])"))->size(), 2);
        QVERIFY(!decodeJson<QList<Item>>(QByteArray(R"([{"id":1,"name":"a"},{"id":2,"name":"b"},{"id":3}])")));
    }

    void optionalReplyAcceptsOnlyNull()
    {
        auto none = decodeJson<std::optional<Item>>(QByteArray(" null "));
        // Two levels are asked: the decoding succeeded, and what it found is no item. An empty or
        // blank reply fails at the first level, since it is not the word null.
        QVERIFY(none && !none->has_value());
        QVERIFY(!decodeJson<std::optional<Item>>(QByteArray("")));
        QVERIFY(!decodeJson<std::optional<Item>>(QByteArray("  ")));
        // Anything but null is read as an Item, so an empty object fails for want of its id.
        QVERIFY(!decodeJson<std::optional<Item>>(QByteArray("{}")));
        QVERIFY(decodeJson<std::optional<Item>>(QByteArray(R"({"id":1,"name":"a"})"))->has_value());
    }

    // A complete value at the start is not enough; whatever follows it, apart from white space,
    // makes the parse fail.
    void parseJsonRejectsTrailingValues()
    {
        QVERIFY(!parseJson("1,2"));
        QVERIFY(!parseJson("{} x"));
        QCOMPARE(parseJson("\"text\"")->toString(), u"text");
    }

    void mapsKeepServerKeys()
    {
        auto map = decodeJson<QMap<QString, qint64> >(QByteArray(R"({"sender_id":1,"Other":2})"));
        QVERIFY(map);
        // Map keys are data, not field names, so sender_id is not converted. QMap sorts them,
        // which puts the capital O first.
        QCOMPARE(map->keys(), QStringList({"Other", "sender_id"}));
        using Counts = QMap<QString, qint64>;
        // One value of the wrong kind fails the whole map. The alias keeps the comma between the
        // template arguments away from the macro, which would take it for an argument separator.
        QVERIFY(!decodeJson<Counts>(QByteArray(R"({"a":1,"b":"2"})")));
    }

    // Both replies accept an empty object, but only the action result looks at success, and it
    // takes a real boolean there: "true" and 1 fail it and leave the message reply unaffected.
    void actionReplies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("messageOk");
        QTest::addColumn<bool>("actionOk");
        QTest::newRow("empty object") << QByteArray("{}") << true << true;
        QTest::newRow("message number") << QByteArray(R"({"message":5})") << false << false;
        QTest::newRow("array") << QByteArray("[]") << false << false;
        QTest::newRow("success text") << QByteArray(R"({"success":"true"})") << true << false;
        QTest::newRow("success one") << QByteArray(R"({"success":1})") << true << false;
        QTest::newRow("success true") << QByteArray(R"({"success":true})") << true << true;
    }
    void actionReplies()
    {
        QFETCH(QByteArray, body);
        QTEST(decodeJson<MessageResponse>(body).has_value(), "messageOk");
        QTEST(decodeJson<SMSActionResult>(body).has_value(), "actionOk");
    }

    void actionReplyFields()
    {
        auto result = decodeJson<SMSActionResult>(QByteArray(R"({"success":true})"));
        QCOMPARE(result->success, true);
        // A reply without a message gives none, which callers can tell from an empty text.
        QVERIFY(!result->message);
        QVERIFY(!decodeJson<MessageResponse>(QByteArray("{}"))->message);
        QCOMPARE(decodeJson<MessageResponse>(QByteArray(R"({"message":"Done"})"))->message.value_or(QString()), QStringLiteral("Done"));
    }
};

QTEST_GUILESS_MAIN(TestJsonDecoding)
#include "tst_jsondecoding.moc"
