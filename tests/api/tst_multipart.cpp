/*
 * Pins down the exact bytes of a multipart/form-data upload body. The tests hand fixed fields,
 * files and a boundary to multipartBody and compare the whole result with a golden file or a
 * literal, so a change in header order, line breaks or escaping shows up. Passing the boundary in
 * is what makes the output repeatable; newMultipartBoundary, which makes a new one per call, is
 * checked only for its form and for not repeating.
 */
#include "api/MultipartFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

class tst_multipart : public QObject
{
    Q_OBJECT

private slots:
    void matchesGoldenBody();
    void fileNameCannotEscapeItsHeader_data();
    void fileNameCannotEscapeItsHeader();
    void partsAtTheEdges_data();
    void partsAtTheEdges();
    void boundaryIsFreshUpperCaseUuid();
    void partFromPickedFile();
};

void tst_multipart::matchesGoldenBody()
{
    // The folder macro must expand to a string literal, because it is joined to the rest of the
    // path at compile time.
    QFile golden(QStringLiteral(PELLIX_TEST_DATA_DIR "/api/multipart-upload.golden"));
    QVERIFY(golden.open(QIODevice::ReadOnly));

    const FormFields fields = {{QStringLiteral("amount"), QStringLiteral("1250.00")},
                               {QStringLiteral("note"), QStringLiteral("Paid at the Kandy branch; ref #42")}};
    // The length 10 is given because the image bytes contain a zero: 8 signature bytes, then 00
    // and 01. Without it the array would stop before the zero.
    const QList<MultipartFile> files = {
        {QStringLiteral("slip"), QStringLiteral("bank \"slip\" ü.png"), QStringLiteral("image/png"),
         QByteArray("\x89PNG\r\n\x1a\n\x00\x01", 10)},
        {QStringLiteral("contact_file"), QStringLiteral("contacts.csv"), QStringLiteral("text/csv"),
         QByteArray("0771234567\n0712345678\n")},
    };
    QCOMPARE(multipartBody(fields, files, QStringLiteral("PellixSMS-0F8E2A4C-1B3D-4E5F-8A9B-C0D1E2F3A4B5")),
             golden.readAll());
}

void tst_multipart::fileNameCannotEscapeItsHeader_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("sent");

    // Percent-encoded as browsers send them (RFC 7578, 4.2): every parser
    // reads one name, whether it takes a backslash as an escape or not.
    QTest::newRow("quotes") << QStringLiteral("a\"b\".pdf") << QByteArray("a%22b%22.pdf");
    // Sent raw, this backslash would escape the closing quote for a parser that honours
    // backslashes.
    QTest::newRow("backslash at the end") << QStringLiteral("slip.pdf\\") << QByteArray("slip.pdf%5C");
    QTest::newRow("backslash before a quote") << QStringLiteral("a\\\"b.pdf") << QByteArray("a%5C%22b.pdf");
    QTest::newRow("semicolon and non-ASCII kept") << QStringLiteral("x;y é.pdf") << QByteArray("x;y \xc3\xa9.pdf");
    QTest::newRow("CR LF cannot add a header")
        << QStringLiteral("slip.png\r\nContent-Type: text/html") << QByteArray("slip.png%0D%0AContent-Type: text/html");
    // These characters are dropped, not encoded: a, tab, b, 00, 7F, 85, c goes out as abc.
    QTest::newRow("other control characters") << QStringLiteral("a\tb") + QChar(0) + QChar(0x7f) + QChar(0x85) + "c"
                                              << QByteArray("abc");
}

void tst_multipart::fileNameCannotEscapeItsHeader()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, sent);

    const QByteArray body = multipartBody({}, {{QStringLiteral("noc_file"), name, QStringLiteral("application/pdf"), "%PDF"}},
                                          QStringLiteral("B"));
    QCOMPARE(body, "--B\r\nContent-Disposition: form-data; name=\"noc_file\"; filename=\"" + sent
                       + "\"\r\nContent-Type: application/pdf\r\n\r\n%PDF\r\n--B--\r\n");
}

void tst_multipart::partsAtTheEdges_data()
{
    QTest::addColumn<FormFields>("fields");
    QTest::addColumn<QList<MultipartFile>>("files");
    QTest::addColumn<QByteArray>("body");

    const MultipartFile empty{QStringLiteral("slip"), QStringLiteral("e.txt"), QStringLiteral("text/plain"), {}};
    // Of the three CRLFs in a row, the first ends the Content-Type line, the second is the blank
    // line and the third ends the empty content.
    QTest::newRow("empty file keeps blank line and CRLF")
        << FormFields{} << QList<MultipartFile>{empty}
        << QByteArray("--B\r\nContent-Disposition: form-data; name=\"slip\"; filename=\"e.txt\"\r\n"
                      "Content-Type: text/plain\r\n\r\n\r\n--B--\r\n");
    // Repeated names stay separate parts in their given order, and a lone line feed in a value is
    // not turned into CRLF.
    QTest::newRow("fields only, names repeat, value with line break")
        << FormFields{{QStringLiteral("id"), QStringLiteral("1")}, {QStringLiteral("id"), QStringLiteral("a\nb")}}
        << QList<MultipartFile>{}
        << QByteArray("--B\r\nContent-Disposition: form-data; name=\"id\"\r\n\r\n1\r\n"
                      "--B\r\nContent-Disposition: form-data; name=\"id\"\r\n\r\na\nb\r\n--B--\r\n");
    // Without parts only the closing delimiter remains.
    QTest::newRow("nothing at all") << FormFields{} << QList<MultipartFile>{} << QByteArray("--B--\r\n");
}

void tst_multipart::partsAtTheEdges()
{
    QFETCH(FormFields, fields);
    QFETCH(QList<MultipartFile>, files);
    QFETCH(QByteArray, body);

    QCOMPARE(multipartBody(fields, files, QStringLiteral("B")), body);
}

void tst_multipart::boundaryIsFreshUpperCaseUuid()
{
    static const QRegularExpression form(
        QStringLiteral("^PellixSMS-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    const QString first = newMultipartBoundary();
    const QString second = newMultipartBoundary();
    QVERIFY2(form.match(first).hasMatch(), qPrintable(first));
    QVERIFY2(form.match(second).hasMatch(), qPrintable(second));
    // A boundary made once and reused would pass both pattern checks, so the two are compared as
    // well.
    QVERIFY(first != second);
}

void tst_multipart::partFromPickedFile()
{
    // PickedFile lists its bytes before the type, MultipartFile the type before the bytes; mixing
    // them up would show here.
    const PickedFile picked{QStringLiteral("slip.pdf"), "%PDF-1.7", QStringLiteral("application/pdf")};
    const MultipartFile expected{QStringLiteral("slip"), QStringLiteral("slip.pdf"), QStringLiteral("application/pdf"),
                                 "%PDF-1.7"};
    QCOMPARE(MultipartFile::fromPicked(QStringLiteral("slip"), picked), expected);
}

QTEST_GUILESS_MAIN(tst_multipart)
#include "tst_multipart.moc"
