// Outside text as the model keeps it: bounded, without directional controls,
// and read by the kind of field it fills (label, prose, whole text).
#include "model/AccountRecords.h"
#include "model/FlexibleValues.h"
#include "model/JsonDecoding.h"
#include "model/OutsideText.h"
#include "model/ShellRecords.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The JSON text of an object with these members.
QByteArray jsonOf(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

class tst_outsidetext : public QObject
{
    Q_OBJECT

private slots:
    void bounded_data();
    void bounded();
    void fieldKinds_data();
    void fieldKinds();
    void wholeTextRefusedNotCut_data();
    void wholeTextRefusedNotCut();
    void tenMegabyteFieldsOfARecord();
};

void tst_outsidetext::bounded_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");  // at a limit of 8
    QTest::newRow("short") << u"Kamala"_s << u"Kamala"_s;
    QTest::newRow("exactly the limit") << u"abcdefgh"_s << u"abcdefgh"_s;
    QTest::newRow("one over") << u"abcdefghi"_s << u"abcdefg…"_s;
    QTest::newRow("no half surrogate pair") << u"abcdef\U0001F600x"_s << u"abcdef…"_s;
    QTest::newRow("zero-width flood") << QString(100, QChar(0x200B)) << QString(7, QChar(0x200B)) + u"…"_s;
    QTest::newRow("override") << u"evil\u202Egnp.exe"_s << u"evilgnp…"_s;
    QTest::newRow("embeddings and isolates") << u"\u202Aa\u202Bb\u202Cc\u202Dd\u2066e\u2067f\u2068g\u2069"_s
                                             << u"abcdefg"_s;
    QTest::newRow("controls count for nothing") << u"abcd\u202Eefgh\u202C"_s << u"abcdefgh"_s;
    QTest::newRow("marks, joiners, Sinhala kept") << u"\u200F\u200Dශ්‍රී"_s << u"\u200F\u200Dශ්‍රී"_s;
    QTest::newRow("right-to-left letters kept") << u"שלום"_s << u"שלום"_s;
}

void tst_outsidetext::bounded()
{
    QFETCH(QString, text);
    QTEST(OutsideText::bounded(text, 8), "kept");
}

// Every text field reads through one of three kinds; a text of another kind
// of field (FlexibleString) is a label.
void tst_outsidetext::fieldKinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qsizetype>("limit");
    QTest::newRow("label") << u"label"_s << OutsideText::labelLength;
    QTest::newRow("prose") << u"prose"_s << OutsideText::proseLength;
    QTest::newRow("flexible text") << u"flexible"_s << OutsideText::labelLength;
}

void tst_outsidetext::fieldKinds()
{
    QFETCH(QString, kind);
    QFETCH(qsizetype, limit);
    auto read = [&kind](const QJsonValue& v) -> QString {
        if (kind == u"label")
            return *JsonRead<QString>::read(v);
        if (kind == u"prose")
            return *JsonRead<Prose>::read(v);
        return FlexibleString::fromJson(v).value;
    };
    const QString fits(limit, u'a');
    QCOMPARE(read(fits), fits);
    const QString longer = read(QString(limit + 1, u'a'));
    QCOMPARE(longer.size(), limit);
    QVERIFY(longer.endsWith(u'…'));
    QCOMPARE(read(u"Nuwan\u202Egnp.exe"_s), u"Nuwangnp.exe"_s);
}

void tst_outsidetext::wholeTextRefusedNotCut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("kept");
    QTest::newRow("an address") << u"https://pay.example/checkout?x=1"_s << true;
    QTest::newRow("the longest") << QString(OutsideText::wholeLength, u'a') << true;
    QTest::newRow("one longer") << QString(OutsideText::wholeLength + 1, u'a') << false;
    QTest::newRow("an override inside") << u"https://evil.example/\u202Egnp.exe"_s << false;
}

void tst_outsidetext::wholeTextRefusedNotCut()
{
    QFETCH(QString, text);
    QFETCH(bool, kept);
    const Decoded<QString> read = JsonRead<WholeText>::read(text);
    QCOMPARE(read.has_value(), kept);
    if (kept)
        QCOMPARE(*read, text);
    // A token no client could send back fails the sign-in reply as a whole.
    QCOMPARE(decodeJson<LoginResponse>(jsonOf({{u"token"_s, text}})).has_value(), kept);
}

// A record's fields from a reply of allowed size that no server should send.
void tst_outsidetext::tenMegabyteFieldsOfARecord()
{
    const QString huge(10 * 1024 * 1024, u'x');
    const Decoded<AppNotification> note = decodeJson<AppNotification>(
        jsonOf({{u"id"_s, 1}, {u"title"_s, huge}, {u"body"_s, huge}, {u"created_at"_s, huge}}));
    QVERIFY(note);
    QCOMPARE(note->title->size(), OutsideText::labelLength);
    QCOMPARE(note->body->size(), OutsideText::proseLength);
    QCOMPARE(note->createdAt->size(), OutsideText::labelLength);
    // The model keeps nothing of the rest.
    QVERIFY(note->title->capacity() <= OutsideText::labelLength);
}

QTEST_GUILESS_MAIN(tst_outsidetext)
#include "tst_outsidetext.moc"
