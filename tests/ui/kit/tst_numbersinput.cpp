/*
 * Checks how phone numbers, pasted as text or uploaded as a file, become a summary and a file to
 * send. The static functions parseResult() and fileFor() are tested without a widget, on a mode,
 * an upload and a text; the widget tests then check that badges, drop zone and bound file keep to
 * the same rules as the input changes. Files for the drop zone are written into one temporary
 * directory shared by the tests, under differing names. The default locale is shared too, so it is
 * put back after each test.
 */
#include "ui/kit/AppFont.h"
#include "ui/kit/CapsuleBadge.h"
#include "ui/kit/FileDropZone.h"
#include "ui/kit/NumbersInput.h"
#include "ui/kit/SegmentedPills.h"

#include <QAbstractButton>
#include <QFile>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(std::optional<PickedFile>)

class TestNumbersInput : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Returns the full path, or an empty string if the file cannot be opened. A file of the same
    // name is overwritten. The QFile closes as it goes out of scope, so the data is written out
    // before the caller uses the path.
    QString writeFile(const QString& name, const QByteArray& data)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        file.write(data);
        return path;
    }

private slots:
    void initTestCase()
    {
        installAppFonts();
        // Without the directory writeFile() has nowhere to write; a failure here keeps the tests
        // from running at all.
        QVERIFY(m_dir.isValid());
    }
    // Runs after every test, failed ones too, so the locale set by countsAreGroupedForTheLocale()
    // cannot reach another test.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void pasted_data()
    {
        QTest::addColumn<QString>("text");
        // False just for the empty text. Spaces or words give a result whose counts are zero,
        // which is not the same as no result.
        QTest::addColumn<bool>("hasResult");
        QTest::addColumn<int>("valid");
        QTest::addColumn<int>("invalid");
        QTest::addColumn<int>("duplicates");
        QTest::addColumn<QByteArray>("csv"); // empty: no file
        QTest::newRow("nothing pasted") << "" << false << 0 << 0 << 0 << QByteArray();
        // Comma and semicolon both part the entries. The second repeats the first and counts as a
        // duplicate, which leaves 2 valid; the file lists those in the order they came, joined by
        // newlines with none at the end.
        QTest::newRow("repeat and two forms")
            << "0771234567, 0771234567; +94761234567" << true << 2 << 0 << 1 << QByteArray("0771234567\n+94761234567");
        // Numbers are compared as written: the local and the +94 form are not merged, and both go
        // into the file.
        QTest::newRow("07 and +947 forms are two numbers")
            << "0771234567\n+94771234567" << true << 2 << 0 << 0 << QByteArray("0771234567\n+94771234567");
        QTest::newRow("one invalid") << "0771234567\n12345" << true << 1 << 1 << 0 << QByteArray("0771234567");
        // A word without digits does not count as an invalid number; it is passed over. With no
        // valid number there is no file.
        QTest::newRow("words only") << "phone" << true << 0 << 0 << 0 << QByteArray();
        QTest::newRow("spaces only") << "   " << true << 0 << 0 << 0 << QByteArray();
        // The space does not part two numbers here; it is dropped along with the dash, which
        // leaves one number of ten digits.
        QTest::newRow("spaces and dashes removed") << "077 123-4567" << true << 1 << 0 << 0 << QByteArray("0771234567");
    }
    void pasted()
    {
        QFETCH(QString, text);
        QFETCH(bool, hasResult);
        QFETCH(int, valid);
        QFETCH(int, invalid);
        QFETCH(int, duplicates);
        QFETCH(QByteArray, csv);
        const auto result = NumbersInput::parseResult(NumbersInput::Mode::Paste, std::nullopt, text);
        QCOMPARE(result.has_value(), hasResult);
        if (result) {
            QCOMPARE(result->valid.size(), valid);
            QCOMPARE(result->invalid.size(), invalid);
            QCOMPARE(result->duplicates, duplicates);
        }
        const auto file = NumbersInput::fileFor(NumbersInput::Mode::Paste, std::nullopt, text);
        // In these rows a file is due exactly when there is a valid number, so an empty `csv` can
        // mean that none is expected.
        QCOMPARE(file.has_value(), !csv.isEmpty());
        if (file) {
            QCOMPARE(file->name, QStringLiteral("contacts.csv"));
            QCOMPARE(file->mimeType, QStringLiteral("text/csv"));
            QCOMPARE(file->data, csv);
        }
    }

    void uploaded()
    {
        // The upload is sent byte for byte, whatever the summary says.
        const PickedFile upload{QStringLiteral("list.txt"), QByteArray("0771234567\r\n\xff\xfe 0712\r\n"), QStringLiteral("text/plain")};
        // A pasted text is handed over as well and must play no part in Upload mode.
        QCOMPARE(NumbersInput::fileFor(NumbersInput::Mode::Upload, upload, QStringLiteral("0771234567")), std::optional(upload));
        const auto result = NumbersInput::parseResult(NumbersInput::Mode::Upload, upload, QString());
        QVERIFY(result);
        QCOMPARE(result->valid.size(), 1);
        // The bytes 0xFF 0xFE are not valid UTF-8 and are decoded to U+FFFD, which makes the
        // second line the one invalid entry. The file to send still holds the bytes as they were.
        QCOMPARE(result->invalid.size(), 1);
        QVERIFY(result->invalid.first().contains(QChar::ReplacementCharacter));

        // An empty upload gives a result without numbers; no upload gives no result, even when
        // there is pasted text.
        const PickedFile empty{QStringLiteral("empty.txt"), QByteArray(), QStringLiteral("text/plain")};
        const auto none = NumbersInput::parseResult(NumbersInput::Mode::Upload, empty, QString());
        QVERIFY(none);
        QCOMPARE(none->valid.size(), 0);
        QVERIFY(!NumbersInput::parseResult(NumbersInput::Mode::Upload, std::nullopt, QStringLiteral("077")));
    }

    void tooltipListsTheFirstTen()
    {
        QStringList invalid;
        for (int i = 1; i <= 12; ++i)
            invalid << QStringLiteral("bad%1").arg(i);
        // Entries after the tenth are dropped without a mark: bad11 and bad12 do not appear.
        QCOMPARE(NumbersInput::invalidSummary(invalid),
                 QStringLiteral("bad1, bad2, bad3, bad4, bad5, bad6, bad7, bad8, bad9, bad10"));
        QCOMPARE(NumbersInput::invalidSummary({QStringLiteral("12345")}), QStringLiteral("12345"));
    }

    void pastingShowsTheSummaryAndBindsTheFile()
    {
        NumbersInput input;
        input.show();
        auto* summary = input.findChild<QWidget*>(QStringLiteral("numbersInputSummary"));
        auto* valid = input.findChild<CapsuleBadge*>(QStringLiteral("numbersInputValid"));
        auto* invalid = input.findChild<CapsuleBadge*>(QStringLiteral("numbersInputInvalid"));
        auto* duplicates = input.findChild<CapsuleBadge*>(QStringLiteral("numbersInputDuplicates"));
        QVERIFY(!summary->isVisible());
        QCOMPARE(input.mode(), NumbersInput::Mode::Upload);

        auto* modes = input.findChild<SegmentedPills*>(QStringLiteral("numbersInputMode"));
        // Pills count from 0, so this is the second one. Clicking it, rather than calling
        // setMode(), also tests that the pills are connected to the input.
        QTest::mouseClick(modes->pill(1), Qt::LeftButton);
        QCOMPARE(input.mode(), NumbersInput::Mode::Paste);
        auto* paste = input.findChild<QPlainTextEdit*>(QStringLiteral("numbersInputPaste"));
        QVERIFY(paste->isVisible());
        QVERIFY(!input.dropZone()->isVisible());
        QCOMPARE(paste->height(), 150);
        QCOMPARE(paste->placeholderText(), QStringLiteral("0771234567\n0712345678\n+94761234567"));

        // Four entries: a number, its repeat, a second number and 12345. That gives 2 valid, 1
        // duplicate and 1 invalid, and a file with the two valid ones.
        input.setPasted(QStringLiteral("0771234567, 0771234567; +94761234567\n12345"));
        QVERIFY(summary->isVisible());
        QCOMPARE(valid->text(), QStringLiteral("2 valid"));
        QCOMPARE(invalid->text(), QStringLiteral("1 invalid"));
        QVERIFY(invalid->toolTip().contains(QStringLiteral("12345")));
        QCOMPARE(duplicates->text(), QStringLiteral("1 duplicate"));
        QVERIFY(input.file());
        QCOMPARE(input.file()->data, QByteArray("0771234567\n+94761234567"));

        // The text is not empty, so the summary stays and says "0 valid". The other two badges
        // hide at zero, and the file bound before must go.
        input.setPasted(QStringLiteral("phone"));
        QVERIFY(summary->isVisible());
        QCOMPARE(valid->text(), QStringLiteral("0 valid"));
        QVERIFY(!invalid->isVisible());
        QVERIFY(!duplicates->isVisible());
        QVERIFY(!input.file());
    }

    void modesKeepTheirOwnInput()
    {
        NumbersInput input;
        input.show();
        input.dropZone()->accept(QUrl::fromLocalFile(writeFile(QStringLiteral("list.csv"), "0771234567\n0712345678")));
        // Read right after accept(), so the file must be loaded and bound before that call
        // returns.
        QCOMPARE(input.file()->name, QStringLiteral("list.csv"));
        QCOMPARE(input.findChild<CapsuleBadge*>(QStringLiteral("numbersInputValid"))->text(), QStringLiteral("2 valid"));

        // Nothing was pasted, so this mode has no file. The upload is kept meanwhile and is bound
        // again when its mode returns.
        input.setMode(NumbersInput::Mode::Paste);
        QVERIFY(!input.file());
        input.setMode(NumbersInput::Mode::Upload);
        QCOMPARE(input.file()->name, QStringLiteral("list.csv"));

        // Removing the upload clears the bound file.
        QTest::mouseClick(input.dropZone()->findChild<QAbstractButton*>(QStringLiteral("fileDropZoneRemove")), Qt::LeftButton);
        QVERIFY(!input.file());
    }

    void sheetsFileStaysUntilTheFirstChange()
    {
        NumbersInput input;
        const PickedFile held{QStringLiteral("earlier.csv"), QByteArray("0771234567"), QStringLiteral("text/csv")};
        // A file set from outside is returned as it is, though nothing was dropped or pasted.
        // Switching the mode is enough to give it up.
        input.setFile(held);
        input.show();
        QCOMPARE(input.file(), std::optional(held));
        input.setMode(NumbersInput::Mode::Paste);
        QVERIFY(!input.file());
    }

    void uploadLimitIsTwoMebibytes()
    {
        NumbersInput input;
        const QByteArray line("0771234567\n");
        // 2097152 / 11 gives 190650 whole lines, or 2097150 bytes; two newlines fill the rest. The
        // file is then exactly at the limit and must still be accepted.
        QByteArray exact = line.repeated(2097152 / line.size());
        exact.append(QByteArray(2097152 - exact.size(), '\n'));
        QCOMPARE(exact.size(), 2097152);
        input.dropZone()->accept(QUrl::fromLocalFile(writeFile(QStringLiteral("exact.csv"), exact)));
        QVERIFY(input.file());
        QVERIFY(!input.dropZone()->error());

        input.dropZone()->accept(QUrl::fromLocalFile(writeFile(QStringLiteral("over.csv"), exact + "\n")));
        // One byte more is refused. The message counts in decimal megabytes: 2097152 / 1000000 is
        // about 2.097, shown as 2.1.
        QCOMPARE(input.dropZone()->error(), std::optional(QStringLiteral("File must be 2.1 MB or smaller.")));
        // The refused file does not displace the accepted one. That one repeats a single number,
        // so 1 is valid and the other 190649 are duplicates.
        QCOMPARE(input.file()->name, QStringLiteral("exact.csv"));
        QCOMPARE(input.findChild<CapsuleBadge*>(QStringLiteral("numbersInputValid"))->text(), QStringLiteral("1 valid"));
        QCOMPARE(input.findChild<CapsuleBadge*>(QStringLiteral("numbersInputDuplicates"))->text().endsWith(QStringLiteral(" duplicate")), true);
    }

    void countsAreGroupedForTheLocale()
    {
        // Set before any count is formatted: the C locale that cleanup() restores writes no group
        // separator.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        // Padding to five digits gives 0771200000 to 0771201203, ten digits each and no repeats,
        // so all 1204 are valid.
        QStringList numbers;
        for (int i = 0; i < 1204; ++i)
            numbers << QStringLiteral("07712%1").arg(i, 5, 10, QLatin1Char('0'));
        NumbersInput input;
        input.setMode(NumbersInput::Mode::Paste);
        input.setPasted(numbers.join(QLatin1Char('\n')));
        QCOMPARE(input.findChild<CapsuleBadge*>(QStringLiteral("numbersInputValid"))->text(), QStringLiteral("1,204 valid"));
    }
};

QTEST_MAIN(TestNumbersInput)
#include "tst_numbersinput.moc"
