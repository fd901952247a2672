/*
 * Feeds small JSON texts to the tolerant value types, to plain and optional double, and to the
 * flexible boolean, and compares the decoded result with the expected one. Qt Test runs a slot
 * ending in _data first, then calls the slot of the same name once per row, where QFETCH and QTEST
 * pick columns by name. The rows mark out which kinds are converted, which fall back to a default,
 * and where falling back must not count as a failure. The slots share no state, so they can run in
 * any order.
 */
#include "model/FlexibleValues.h"

#include <QTest>

#include <cmath>

class TestFlexibleValues : public QObject
{
    Q_OBJECT

private slots:
    // Numbers and booleans become text, while null, arrays and objects decode to an empty text
    // instead of failing. A double without a fraction loses its point, so 3.0 gives 3.
    void flexibleString_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("text");
        QTest::newRow("integer") << QByteArray("42") << "42";
        QTest::newRow("negative integer") << QByteArray("-42") << "-42";
        QTest::newRow("fraction") << QByteArray("12.5") << "12.5";
        QTest::newRow("whole double") << QByteArray("3.0") << "3";
        QTest::newRow("true") << QByteArray("true") << "1";
        QTest::newRow("false") << QByteArray("false") << "0";
        QTest::newRow("null") << QByteArray("null") << "";
        QTest::newRow("array") << QByteArray("[1]") << "";
        QTest::newRow("object") << QByteArray("{}") << "";
        // The leading zero survives because a JSON text is passed on as it is; read as a number it
        // would shrink to 771234567.
        QTest::newRow("ten digit text") << QByteArray("\"0771234567\"") << "0771234567";
        // This is 2^63 - 1, which a double would round to 9223372036854775808, so the row passes
        // only if integers skip the detour through double.
        QTest::newRow("largest integer") << QByteArray("9223372036854775807") << "9223372036854775807";
    }
    void flexibleString()
    {
        QFETCH(QByteArray, json);
        // The result is dereferenced without asking for success, so a row belongs here only if the
        // type accepts its JSON.
        QTEST(decodeJson<FlexibleString>(json)->value, "text");
    }

    // The exact spelling of a huge double is left open; what counts is that its text reads back as
    // the same value.
    void flexibleStringLargeDoubleReadsBack()
    {
        const QString text = decodeJson<FlexibleString>(QByteArray("1e300"))->value;
        QCOMPARE(text.toDouble(), 1e300);
    }

    // A text counts as a number only as a whole: spaces, units and separators are not skipped, and
    // a readable beginning is not kept, so "7kg" gives 0 and not 7.
    void flexibleDouble_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("value");
        QTest::newRow("number") << QByteArray("7") << 7.0;
        QTest::newRow("text 7") << QByteArray("\"7\"") << 7.0;
        QTest::newRow("text 7.25") << QByteArray("\"7.25\"") << 7.25;
        QTest::newRow("text 12.50") << QByteArray("\"12.50\"") << 12.5;
        QTest::newRow("exponent") << QByteArray("\"1e3\"") << 1000.0;
        QTest::newRow("signed") << QByteArray("\"-2.5\"") << -2.5;
        QTest::newRow("plus sign") << QByteArray("\"+2\"") << 2.0;
        // The p marks a power of two in hexadecimal notation: 1 * 2^3 = 8.
        QTest::newRow("hexadecimal") << QByteArray("\"0x1p3\"") << 8.0;
        QTest::newRow("empty") << QByteArray("\"\"") << 0.0;
        QTest::newRow("letters") << QByteArray("\"abc\"") << 0.0;
        QTest::newRow("leading space") << QByteArray("\" 7\"") << 0.0;
        QTest::newRow("trailing space") << QByteArray("\"7 \"") << 0.0;
        QTest::newRow("trailing letters") << QByteArray("\"7kg\"") << 0.0;
        QTest::newRow("thousands separator") << QByteArray("\"1,200.00\"") << 0.0;
        QTest::newRow("decimal comma") << QByteArray("\"7,5\"") << 0.0;
        QTest::newRow("two signs") << QByteArray("\"+-1\"") << 0.0;
        QTest::newRow("null") << QByteArray("null") << 0.0;
        QTest::newRow("true") << QByteArray("true") << 0.0;
        QTest::newRow("array") << QByteArray("[7]") << 0.0;
    }
    void flexibleDouble()
    {
        QFETCH(QByteArray, json);
        QTEST(decodeJson<FlexibleDouble>(json)->value, "value");
    }

    // A non-finite number is no number: 0 for an amount, none for an
    // optional one ("LKR nan" and "Min. inf" are never shown).
    void nonFiniteIsMissing_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("optionalPresent");
        QTest::newRow("nan") << QByteArray(R"("nan")") << 0.0 << false;
        QTest::newRow("NaN with a sign") << QByteArray(R"("-NaN")") << 0.0 << false;
        QTest::newRow("inf") << QByteArray(R"("inf")") << 0.0 << false;
        QTest::newRow("Infinity") << QByteArray(R"("Infinity")") << 0.0 << false;
        QTest::newRow("-INF") << QByteArray(R"("-INF")") << 0.0 << false;
        // The largest double is about 1.8e308, so this text overflows; it is treated like infinity
        // and not cut down to the maximum.
        QTest::newRow("beyond a double") << QByteArray(R"("1e999")") << 0.0 << false;
        QTest::newRow("hexadecimal beyond") << QByteArray(R"("0x1p99999")") << 0.0 << false;
        QTest::newRow("the largest double") << QByteArray(R"("1.7976931348623157e308")") << 1.7976931348623157e308
                                            << true;
        // Unreadable text differs from a non-finite number: an optional is still present for it,
        // whereas "nan" leaves the optional empty.
        QTest::newRow("no number at all") << QByteArray(R"("abc")") << 0.0 << true;
        QTest::newRow("a number") << QByteArray(R"("7.5")") << 7.5 << true;
    }
    void nonFiniteIsMissing()
    {
        QFETCH(QByteArray, json);
        QFETCH(double, amount);
        QFETCH(bool, optionalPresent);
        // Four routes must agree on the same input: the tolerant type, a plain double, a bare
        // optional, and an optional field of an object.
        QCOMPARE(decodeJson<FlexibleDouble>(json)->value, amount);
        QCOMPARE(decodeJson<double>(json).value(), amount);
        const auto optional = decodeJson<std::optional<double>>(json);
        // The outer result must succeed even when the inner optional is empty, since a missing
        // number is not a decoding failure.
        QVERIFY(optional);
        QCOMPARE(optional->has_value(), optionalPresent);

        // The row's JSON, quotes included, is spliced in as a member value, giving for example
        // {"amount":"nan"}. Strict mode is used so that a refused value would show in failed().
        auto reader = ObjectReader::open(*parseJson("{\"amount\":" + json + "}"), ObjectReader::Strict);
        QCOMPARE(reader->optional<double>("amount").has_value(), optionalPresent);
        QVERIFY(!reader->failed());
    }

    // The text reader itself takes them (a user's amount past any limit).
    void flexibleDoubleSpecialTexts()
    {
        QVERIFY(std::isinf(FlexibleDouble::parse(u"Infinity").value()));
        QVERIFY(std::isinf(FlexibleDouble::parse(u"-INF").value()));
        QVERIFY(std::isnan(FlexibleDouble::parse(u"nan").value()));
        // Unicode classes this character as a digit, yet only ASCII digits are read.
        QVERIFY(!FlexibleDouble::parse(u"７"));   // full-width digit
    }

    // Just true, 1, "1" and "true" count as true. The match is exact, so 2 and "True" give false,
    // as do a missing key and null.
    void flexibleBool_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("value");
        QTest::newRow("missing") << QByteArray("{}") << false;
        QTest::newRow("null") << QByteArray(R"({"is_active":null})") << false;
        QTest::newRow("object") << QByteArray(R"({"is_active":{}})") << false;
        QTest::newRow("true") << QByteArray(R"({"is_active":true})") << true;
        QTest::newRow("one") << QByteArray(R"({"is_active":1})") << true;
        QTest::newRow("text one") << QByteArray(R"({"is_active":"1"})") << true;
        QTest::newRow("text true") << QByteArray(R"({"isActive":"true"})") << true;
        QTest::newRow("false") << QByteArray(R"({"is_active":false})") << false;
        QTest::newRow("zero") << QByteArray(R"({"is_active":0})") << false;
        QTest::newRow("two") << QByteArray(R"({"is_active":2})") << false;
        QTest::newRow("True") << QByteArray(R"({"is_active":"True"})") << false;
        QTest::newRow("yes") << QByteArray(R"({"is_active":"yes"})") << false;
        QTest::newRow("empty text") << QByteArray(R"({"is_active":""})") << false;
    }
    void flexibleBool()
    {
        QFETCH(QByteArray, json);
        // Whole objects are used instead of bare values because a missing key is one of the cases.
        auto reader = ObjectReader::open(*parseJson(json), ObjectReader::Strict);
        QVERIFY(reader);
        QTEST(decodeFlexibleBool(*reader, "isActive"), "value");
        // Even in strict mode an odd kind reads as false without marking the reader as failed.
        QVERIFY(!reader->failed());
    }
};

// Supplies a main() with a QCoreApplication, so no display is needed. The .moc include after it is
// required because a Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(TestFlexibleValues)
#include "tst_flexiblevalues.moc"
