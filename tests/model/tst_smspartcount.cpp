/*
 * Checks the character sets and the arithmetic that decide how many SMS parts a text needs.
 * setSizes first pins down the two GSM sets, on which the counts rest; the count table then walks
 * the limits of 160 and 153 for GSM text and 70 and 67 for Unicode. A last test covers the listing
 * of the characters that cost double.
 */
#include "model/SmsPartCount.h"

#include <QTest>

class TestSmsPartCount : public QObject
{
    Q_OBJECT

private slots:
    void setSizes()
    {
        int basic = 0;
        int extension = 0;
        // The scan runs over the first three Unicode planes. Together with the size checks below
        // it shows that neither set has a member outside that range.
        for (char32_t s = 0; s < 0x30000; ++s) {
            basic += gsmBasicSet().contains(s);
            extension += gsmExtensionSet().contains(s);
            // The sets must not overlap, or the cost of a character would be ambiguous.
            QVERIFY(!(gsmBasicSet().contains(s) && gsmExtensionSet().contains(s)));
        }
        // The GSM table has 128 positions, and one of them is the escape to the extension table,
        // which is no character.
        QCOMPARE(basic, 127);
        QCOMPARE(extension, 9);
        QCOMPARE(gsmBasicSet().size(), 127);
        QCOMPARE(gsmExtensionSet().size(), 9);
    }

    void count_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("parts");
        QTest::addColumn<int>("perPart");
        QTest::addColumn<bool>("isUnicode");
        QTest::addColumn<int>("length");
        const QString u = QString(QChar(0x0DC1));   // Sinhala letter
        QTest::newRow("empty") << "" << 1 << 160 << false << 0;
        QTest::newRow("160 basic") << QString(160, u'a') << 1 << 160 << false << 160;
        QTest::newRow("161 basic") << QString(161, u'a') << 2 << 153 << false << 161;
        // In a split text each part holds 153, so 2 × 153 = 306 just fits and the next character
        // needs a third part.
        QTest::newRow("306 basic") << QString(306, u'a') << 2 << 153 << false << 306;
        QTest::newRow("307 basic") << QString(307, u'a') << 3 << 153 << false << 307;
        QTest::newRow("765 basic") << QString(765, u'a') << 5 << 153 << false << 765;
        QTest::newRow("766 basic") << QString(766, u'a') << 6 << 153 << false << 766;
        QTest::newRow("70 unicode") << u.repeated(70) << 1 << 70 << true << 70;
        QTest::newRow("71 unicode") << u.repeated(71) << 2 << 67 << true << 71;
        // The same limit for Unicode: 2 × 67 = 134 fits in two parts, 135 does not.
        QTest::newRow("134 unicode") << u.repeated(134) << 2 << 67 << true << 134;
        QTest::newRow("135 unicode") << u.repeated(135) << 3 << 67 << true << 135;
        // A euro sign costs two: 150 + 6 × 2 = 162 passes 160 and makes two parts, yet length
        // still reports 156 characters.
        QTest::newRow("150 basic and 6 euro") << QString(150, u'a') + QString(6, QChar(0x20AC)) << 2 << 153 << false << 156;
        QTest::newRow("155 basic and 5 braces") << QString(155, u'a') + QString(5, u'{') << 2 << 153 << false << 160;
        // A single character outside both sets turns the whole text to Unicode, and the limit
        // falls from 160 to 70.
        QTest::newRow("backtick") << "a`" << 1 << 70 << true << 2;
        QTest::newRow("form feed") << "a\f" << 1 << 70 << true << 2;
        QTest::newRow("small c cedilla") << QString(QChar(0x00E7)) << 1 << 70 << true << 1;
        QTest::newRow("capital E grave") << QString(QChar(0x00C8)) << 1 << 70 << true << 1;
        QTest::newRow("right single quote") << QString(QChar(0x2019)) << 1 << 70 << true << 1;
        // Length counts UTF-16 units: three for "hi " and two for the emoji.
        QTest::newRow("emoji counts two") << QString::fromUtf8("hi 😀") << 1 << 70 << true << 5;
        QTest::newRow("precomposed e acute") << QString(QChar(0x00E9)) << 1 << 160 << false << 1;
        // The text is not composed first, so e with a combining accent is two units of Unicode,
        // although the single character é is in the basic set.
        QTest::newRow("combining acute") << QString::fromUtf8("e\u0301") << 1 << 70 << true << 2;
        // Doubling applies to GSM text only. Counted twice, the euro signs would give 121 and
        // break the limit of 70.
        QTest::newRow("euro signs in unicode count once")
            << QString(60, QChar(0x20AC)) + QChar(0x00E7) << 1 << 70 << true << 61;
        QTest::newRow("greek capitals") << QString::fromUtf8("ΔΩΣ") << 1 << 160 << false << 3;
        QTest::newRow("look-alike increment sign") << QString(QChar(0x2206)) << 1 << 70 << true << 1;
        QTest::newRow("CR LF") << "a\r\nb" << 1 << 160 << false << 4;
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << 1 << 70 << true << 1;
    }
    void count()
    {
        QFETCH(QString, text);
        const SmsPartCount c = smsPartCount(text);
        QTEST(c.parts, "parts");
        QTEST(c.perPart, "perPart");
        QTEST(c.isUnicode, "isUnicode");
        QTEST(c.length, "length");
        QCOMPARE(needsUnicodeEncoding(text), c.isUnicode);
    }

    void extensionCharactersInOrder()
    {
        // Repeats are kept: the brace that occurs twice in the text is listed twice, in its
        // places.
        QCOMPARE(extensionCharacters(QString::fromUtf8("a{b}€{")), QString::fromUtf8("{}€{"));
        QCOMPARE(extensionCharacters(u"plain text"), QString());
    }
};

QTEST_GUILESS_MAIN(TestSmsPartCount)
#include "tst_smspartcount.moc"
