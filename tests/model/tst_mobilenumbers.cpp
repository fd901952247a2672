/*
 * Checks four things about mobile numbers: the strict test of one number, the looser guess of its
 * network, the splitting of a text into valid, invalid and repeated entries, and the CSV bytes
 * written from a list. Each slot ending in _data fills a table, and Qt Test runs the slot of the
 * same name once for each row. The strict test takes a number only as written, while the network
 * guess and the parser see past spaces and dashes. What the parser finds valid is a compact list,
 * which the CSV writer takes as well as a QStringList.
 */
#include "model/MobileNumbers.h"

#include <QTest>

class TestMobileNumbers : public QObject
{
    Q_OBJECT

private slots:
    // Two forms pass: 07, an operator digit and seven more digits, or the same with +94 in place
    // of the leading 0. So 0771234567 and +94761234567 are valid, while operator digits 3 and 9
    // are refused at full length.
    void isValid_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("dialog") << "0771234567" << true;
        QTest::newRow("mobitel") << "0712345678" << true;
        QTest::newRow("international") << "+94761234567" << true;
        QTest::newRow("operator 0") << "0701234567" << true;
        QTest::newRow("operator 3") << "0731234567" << false;
        QTest::newRow("operator 9") << "0791234567" << false;
        QTest::newRow("international without plus") << "94771234567" << false;
        QTest::newRow("nine digits") << "077123456" << false;
        QTest::newRow("eleven digits") << "07712345678" << false;
        // Nothing is trimmed or cleaned here. The parser strips separators itself, which is why
        // 077-123-4567 is refused in this strict form but counts there.
        QTest::newRow("leading space") << " 0771234567" << false;
        QTest::newRow("spaced") << "077 123 4567" << false;
        QTest::newRow("empty") << "" << false;
        // Only ASCII digits pass. QChar::isDigit is also true for these two scripts, so a check
        // built on it would let both rows through.
        QTest::newRow("arabic-indic digits") << QString::fromUtf8("077١٢٣٤٥٦٧") << false;
        QTest::newRow("full-width digits") << QString::fromUtf8("０７７１２３４５６７") << false;
    }
    void isValid()
    {
        QFETCH(QString, text);
        QTEST(isValidMobileNumber(text), "valid");
    }

    // The network is read from the first digits alone, and the number need not be valid. The case
    // travels as an int and is cast back in network().
    void network_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("network");
        // Spaces and the plus drop out, leaving 94771234567. The 94 stands for the leading 0, and
        // the 77 after it gives Dialog.
        QTest::newRow("international spaced") << "+94 77 123 4567" << int(MobileNetwork::Dialog);
        QTest::newRow("074") << "0741234567" << int(MobileNetwork::Dialog);
        QTest::newRow("076") << "0761234567" << int(MobileNetwork::Dialog);
        QTest::newRow("071") << "0711234567" << int(MobileNetwork::Mobitel);
        QTest::newRow("070") << "0701234567" << int(MobileNetwork::Mobitel);
        QTest::newRow("078") << "0781234567" << int(MobileNetwork::Hutch);
        QTest::newRow("072") << "072-1234567" << int(MobileNetwork::Hutch);
        QTest::newRow("075") << "0751234567" << int(MobileNetwork::Airtel);
        QTest::newRow("073") << "0731234567" << int(MobileNetwork::Other);
        // The digits begin with 00, which is neither 07 nor 94, so the 77 further on is not looked
        // at.
        QTest::newRow("0094 prefix") << "0094771234567" << int(MobileNetwork::Other);
        QTest::newRow("94 alone") << "94" << int(MobileNetwork::Other);
        // Three digits are enough to name a network, though isValidMobileNumber refuses anything
        // this short.
        QTest::newRow("077 alone") << "077" << int(MobileNetwork::Dialog);
        QTest::newRow("empty") << "" << int(MobileNetwork::Other);
        // Every character with a numeric value counts, ideographs too: the
        // number then begins with it.
        QTest::newRow("ideograph one in front") << QString::fromUtf8("一0771234567") << int(MobileNetwork::Other);
        // \U takes exactly eight hex digits, so the literal is U+20001 followed by 0771234567.
        // That character fills two UTF-16 units, and its value is seen only when they are read as
        // one code point. Skipping it would give Dialog.
        QTest::newRow("ideograph seven outside the BMP in front")
            << QString::fromUtf8("\U000200010771234567") << int(MobileNetwork::Other);
        QTest::newRow("ideographs without a value") << QString::fromUtf8("電話 077 1234567") << int(MobileNetwork::Dialog);
    }
    void network()
    {
        QFETCH(QString, number);
        QFETCH(int, network);
        QCOMPARE(MobileNetwork(QStringView(number)).value(), MobileNetwork::Case(network));
    }

    // The list fixes the order of allCases() as well as the names, so a reordered case fails here
    // too.
    void networkNamesAndColours()
    {
        QStringList names;
        for (MobileNetwork n : MobileNetwork::allCases())
            names << n.name();
        QCOMPARE(names, QStringList({"Dialog", "Mobitel", "Hutch", "Airtel", "Other"}));
        QCOMPARE(MobileNetwork(MobileNetwork::Dialog).color(), 0xDC2626u);
        QCOMPARE(MobileNetwork(MobileNetwork::Other).color(), 0x64748Bu);
    }

    // Line breaks, commas, semicolons and tabs separate entries, but a space does not. Valid
    // entries are listed cleaned and once each, and each further copy adds one to duplicates.
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("valid");
        QTest::addColumn<QStringList>("invalid");
        QTest::addColumn<int>("duplicates");
        // The header holds no digit and is dropped without being listed as invalid. CR LF leaves
        // no stray entry, nor does the line end after the last number.
        QTest::newRow("csv export with header and CR LF")
            << "phone\r\n0771234567\r\n0712345678\r\n" << QStringList{"0771234567", "0712345678"}
            << QStringList{} << 0;
        // The whole entry is one candidate of 20 digits, so it is invalid and is listed with its
        // space as written.
        QTest::newRow("two numbers separated by a space")
            << "0771234567 0712345678" << QStringList{} << QStringList{"0771234567 0712345678"} << 0;
        // All three entries clean to 0771234567: the first is kept and the other two are counted.
        QTest::newRow("repeats, one with dashes")
            << "0771234567,0771234567;077-123-4567" << QStringList{"0771234567"} << QStringList{} << 2;
        QTest::newRow("spaced repeat of a cleaned number")
            << "077 123 4567\t0771234567" << QStringList{"0771234567"} << QStringList{} << 1;
        // Repeats are found by comparing the cleaned text, with no conversion between 0 and +94,
        // so one subscriber can appear twice.
        QTest::newRow("local and international are different")
            << "0771234567\n+94771234567" << QStringList{"0771234567", "+94771234567"} << QStringList{} << 0;
        // Invalid entries are not merged: 12345 is listed twice and duplicates stays 0.
        QTest::newRow("short entries, words ignored, repeats listed")
            << "12345\n077-12\nabc\n12345" << QStringList{} << QStringList{"12345", "077-12", "12345"} << 0;
        // A pair of quotes around an entry is removed, but a quote in the middle makes the entry
        // invalid.
        QTest::newRow("quoted")
            << "\"0771234567\"\n'0712345678'\n077\"1234567" << QStringList{"0771234567", "0712345678"}
            << QStringList{"077\"1234567"} << 0;
        QTest::newRow("trimmed white space kept inside invalid")
            << "  077 12 ;" << QStringList{} << QStringList{"077 12"} << 0;
        QTest::newRow("empty") << "" << QStringList{} << QStringList{} << 0;
        // Mathematical bold digits, outside the Basic Multilingual Plane.
        const QString bold = QString::fromUtf8("\U0001D7CE\U0001D7D5\U0001D7D5\U0001D7CF\U0001D7D0"
                                               "\U0001D7D1\U0001D7D2\U0001D7D3\U0001D7D4\U0001D7D5");
        // These digits spell 0771234567, yet only ASCII digits make a valid number. They still
        // count as digits, so the entry is listed as invalid and not ignored as a word.
        QTest::newRow("only mathematical digits listed as invalid")
            << bold + QStringLiteral("\n0771234567") << QStringList{"0771234567"} << QStringList{bold} << 0;
        // Unlike in the network guess, a numeral that is not a decimal digit counts for nothing
        // here, so the entry is ignored like a word.
        QTest::newRow("ideograph numerals are no digits")
            << QString::fromUtf8("七七七\n0771234567") << QStringList{"0771234567"} << QStringList{} << 0;
    }
    void parse()
    {
        QFETCH(QString, text);
        const ParsedPhoneNumbers parsed = parsePhoneNumbers(text);
        QTEST(parsed.valid.toStringList(), "valid");
        QTEST(parsed.invalid, "invalid");
        QTEST(int(parsed.duplicates), "duplicates");
    }

    void csvFile()
    {
        // Numbers are joined by a line feed with none after the last: 10 + 1 + 10 = 21 bytes.
        const PickedFile file = numbersCSVFile({"0771234567", "0712345678"}, "contacts.csv");
        QCOMPARE(file.data, QByteArray("0771234567\n0712345678"));
        QCOMPARE(file.data.size(), 21);
        QCOMPARE(file.name, u"contacts.csv");
        QCOMPARE(file.mimeType, u"text/csv");
        QVERIFY(numbersCSVFile(QStringList(), "x.csv").data.isEmpty());

        // The compact list of parsed numbers writes the same bytes.
        const ParsedPhoneNumbers parsed = parsePhoneNumbers(u"0771234567\n+94712345678\n0700000001");
        QCOMPARE(numbersCSVFile(parsed.valid, "contacts.csv"),
                 numbersCSVFile(parsed.valid.toStringList(), "contacts.csv"));
        // The compact list gives back the international form with its plus, not a local one.
        QCOMPARE(parsed.valid.at(1), u"+94712345678");
        QVERIFY(numbersCSVFile(parsePhoneNumbers(u"abc").valid, "x.csv").data.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestMobileNumbers)
#include "tst_mobilenumbers.moc"
