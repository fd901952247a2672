// The request sheet without widgets: the fee of a request, the rows and
// their active row, the checks before sending, the text parts sent, and
// where a failed submission's texts land.
#include "pages/sender_ids/FeeSummary.h"
#include "pages/sender_ids/FeeSummaryCard.h"
#include "pages/sender_ids/RequestRowEditor.h"
#include "pages/sender_ids/SenderIdRequestForm.h"

#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;

using Errors = QList<std::optional<QString>>;
// Needed for the table columns of these types, which are stored as QVariants.
Q_DECLARE_METATYPE(APIError::FieldErrors)
Q_DECLARE_METATYPE(FormFields)

namespace {

// A form with one row per name, typed in.
SenderIdRequestForm formWith(const QStringList& names)
{
    // A new form already has one row, so the loop below starts at 1 and adds one row fewer than
    // there are names. More than ten names would not work, as addRow() refuses beyond ten and the
    // row lookup would then leave the list.
    SenderIdRequestForm form;
    for (qsizetype i = 1; i < names.size(); ++i)
        form.addRow();
    // Rows are addressed by id, not by position. Each setName() makes its row active, so the last
    // named row is the active one in the returned form.
    for (qsizetype i = 0; i < names.size(); ++i)
        form.setName(form.rows().at(i).id, names.at(i));
    return form;
}

// Gives one entry per row in row order, empty where the row has no error, so that a whole form
// compares with a list of expected texts.
Errors errorsOf(const SenderIdRequestForm& form)
{
    Errors out;
    for (const SenderIdRequestRow& row : form.rows())
        out.append(form.rowError(row.id));
    return out;
}

} // namespace

// Each test builds its own form and drives it through its public calls. Rows keep their id for
// life while their position can change, which is why the tests hold on to ids.
class tst_senderidrequestform : public QObject
{
    Q_OBJECT

private slots:
    // The fee texts are expected with English grouping, as in "LKR 1,000.00", whatever the locale
    // of the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void feeSummary_data();
    void feeSummary();
    void feeTexts();

    void freshForm();
    void rowsStayBetweenOneAndTen();
    void activeRowFollowsTheEdits();
    void removingRows();
    void namesAreCutAtElevenCharacters_data();
    void namesAreCutAtElevenCharacters();
    void counter_data();
    void counter();

    void validation_data();
    void validation();
    void fieldsSent_data();
    void fieldsSent();
    void failureMapping_data();
    void failureMapping();
    void otherFailuresOnlyWriteTheGeneralLine();
};

// The free count is the remaining one kept between zero and the number of rows, and the rest is
// paid at 1000 each: three rows with one free leave 2 × 1000 = 2000.
void tst_senderidrequestform::feeSummary_data()
{
    QTest::addColumn<qint64>("rows");
    QTest::addColumn<qint64>("freeRemaining");
    QTest::addColumn<qint64>("free");
    QTest::addColumn<double>("totalDue");
    QTest::addColumn<bool>("feeDue");

    QTest::newRow("one row, none free") << qint64(1) << qint64(0) << qint64(0) << 1000.0 << true;
    QTest::newRow("one row, one free") << qint64(1) << qint64(1) << qint64(1) << 0.0 << false;
    // Without the upper limit, five free for one row would leave −4 rows to pay.
    QTest::newRow("one row, more free than rows") << qint64(1) << qint64(5) << qint64(1) << 0.0 << false;
    QTest::newRow("three rows, one free") << qint64(3) << qint64(1) << qint64(1) << 2000.0 << true;
    QTest::newRow("three rows, none free") << qint64(3) << qint64(0) << qint64(0) << 3000.0 << true;
    QTest::newRow("three rows, as many free") << qint64(3) << qint64(3) << qint64(3) << 0.0 << false;
    QTest::newRow("two rows, more free than rows") << qint64(2) << qint64(9) << qint64(2) << 0.0 << false;
    // A negative count from the server never raises the fee above rows × fee.
    QTest::newRow("one row, negative free") << qint64(1) << qint64(-3) << qint64(0) << 1000.0 << true;
    QTest::newRow("ten rows, negative free") << qint64(10) << qint64(-1) << qint64(0) << 10000.0 << true;
}

void tst_senderidrequestform::feeSummary()
{
    QFETCH(qint64, rows);
    QFETCH(qint64, freeRemaining);
    QFETCH(qint64, free);
    QFETCH(double, totalDue);
    QFETCH(bool, feeDue);

    // The fee is the same 1000 in each row, so the expected gross and free amounts can be worked
    // out below from the counts.
    const FeeSummary summary = FeeSummary::of(rows, SenderIdFeeInfo{1000, freeRemaining, u"Business"_s});
    QCOMPARE(summary.freeCount, free);
    QCOMPARE(summary.payableCount, rows - free);
    QCOMPARE(summary.grossAmount, 1000.0 * double(rows));
    QCOMPARE(summary.freeAmount, 1000.0 * double(free));
    QCOMPARE(summary.totalDue, totalDue);
    QCOMPARE(summary.isFeeDue(), feeDue);
    // The total has to agree with the two amounts it is made of, not just with the table.
    QCOMPARE(summary.grossAmount - summary.freeAmount, summary.totalDue);
}

void tst_senderidrequestform::feeTexts()
{
    // Three rows with one free give a different figure in each line: 3 in the rows text, 1 in the
    // free text and 2000 in the total.
    const FeeSummary three = FeeSummary::of(3, SenderIdFeeInfo{1000, 1, u"Business"_s});
    QCOMPARE(FeeSummaryCard::rowsText(three), u"3 × LKR 1,000.00"_s);
    QCOMPARE(FeeSummaryCard::freeText(three, u"Business"_s), u"1 free · Business"_s);
    QCOMPARE(FeeSummaryCard::freeText(three, std::nullopt), u"1 free · package"_s);
    // The sign is U+2212, the true minus, followed by a space; a typed hyphen would not match.
    QCOMPARE(FeeSummaryCard::freeAmountText(three), u"\u2212 LKR 1,000.00"_s);
    QCOMPARE(FeeSummaryCard::totalText(three), u"LKR 2,000.00"_s);
    // A total of zero is shown as a word and not as an amount of 0.00.
    QCOMPARE(FeeSummaryCard::totalText(FeeSummary::of(1, SenderIdFeeInfo{1000, 1, std::nullopt})), u"Free"_s);
}

void tst_senderidrequestform::freshForm()
{
    const SenderIdRequestForm form;
    QCOMPARE(form.rows().size(), 1);
    const SenderIdRequestRow& row = form.rows().first();
    QVERIFY(!row.id.isNull());
    QCOMPARE(row.name, QString());
    QCOMPARE(row.type, u"Transactional"_s);
    QCOMPARE(row.description, QString());
    // No row was touched, yet the first is drawn active and previewed.
    QVERIFY(!form.activeRow());
    QVERIFY(form.isActive(row.id));
    QCOMPARE(form.previewRow().id, row.id);
    QVERIFY(form.rowErrors().isEmpty());
    QVERIFY(!form.canRemoveRow());
    QVERIFY(form.canAddRow());
    // The empty name already makes the form invalid although no row has an error yet: errors are
    // written by validate(), while isValid() looks at the present names.
    QVERIFY(!form.isValid());
}

// The lower limit is tested on a fresh form and the upper one after nine additions. A refused call
// has to report it and leave the rows as they were.
void tst_senderidrequestform::rowsStayBetweenOneAndTen()
{
    SenderIdRequestForm form;
    QVERIFY(!form.removeRow(form.rows().first().id));
    // Starts at 2 because the form already has its first row; the last pass adds the tenth.
    for (int i = 2; i <= 10; ++i) {
        QVERIFY(form.canAddRow());
        QVERIFY(form.addRow());
    }
    QCOMPARE(form.rows().size(), 10);
    QVERIFY(!form.canAddRow());
    QVERIFY(!form.addRow());
    QCOMPARE(form.rows().size(), 10);
    // Taking one out of a full form makes room again at once.
    QVERIFY(form.removeRow(form.rows().at(4).id));
    QVERIFY(form.canAddRow());
    QCOMPARE(form.rows().size(), 9);
}

void tst_senderidrequestform::activeRowFollowsTheEdits()
{
    SenderIdRequestForm form;
    const QUuid first = form.rows().first().id;
    // addRow() returns an optional id. It can be unwrapped without a check here, since a form with
    // one row is far from the limit of ten.
    const QUuid second = *form.addRow();
    // A new row is active and previewed: empty name, transactional.
    QCOMPARE(form.activeRow(), second);
    QCOMPARE(form.previewRow().id, second);
    QVERIFY(!form.isActive(first));

    // An edit of the type, the description or the name makes its row active, without a call to
    // activate(). The steps below switch between the two rows so that each edit has to move the
    // mark.
    form.setType(first, u"Promotional"_s);
    QCOMPARE(form.activeRow(), first);
    QCOMPARE(form.previewRow().type, u"Promotional"_s);
    form.setDescription(second, u"Offers"_s);
    QCOMPARE(form.activeRow(), second);
    form.activate(first);
    QCOMPARE(form.activeRow(), first);
    form.setName(second, u"DEALS"_s);
    QCOMPARE(form.activeRow(), second);
    // An unknown row changes nothing.
    form.activate(QUuid::createUuid());
    QCOMPARE(form.activeRow(), second);
}

void tst_senderidrequestform::removingRows()
{
    // Three empty names, so that validate() gives every row an error to follow through the
    // removals.
    SenderIdRequestForm form = formWith({u""_s, u""_s, u""_s});
    const QUuid a = form.rows().at(0).id;
    const QUuid b = form.rows().at(1).id;
    const QUuid c = form.rows().at(2).id;
    form.validate();
    QCOMPARE(form.rowErrors().size(), 3);

    // Removing another row leaves the active one; the errors go with their rows.
    form.activate(c);
    QVERIFY(form.removeRow(b));
    QCOMPARE(form.activeRow(), c);
    // The row moves up from position 2 to 1 while its id stays the same, so a kept position would
    // be out of date here and a kept id is not.
    QCOMPARE(form.indexOf(c), 1);
    QVERIFY(!form.rowError(b));
    QCOMPARE(form.rowErrors().size(), 2);

    // Removing the active row falls back to the first.
    QVERIFY(form.removeRow(c));
    // The active id is cleared and not left pointing at a removed row; the preview then uses the
    // first row.
    QVERIFY(!form.activeRow());
    QCOMPARE(form.previewRow().id, a);

    // Typing a name drops that row's error; choosing a type keeps it.
    QVERIFY(form.rowError(a));
    // The error is about the name, so changes to type and description must not hide it.
    form.setType(a, u"Promotional"_s);
    QVERIFY(form.rowError(a));
    form.setDescription(a, u"x"_s);
    QVERIFY(form.rowError(a));
    // The error goes with the edit itself, without another validate().
    form.setName(a, u"M"_s);
    QVERIFY(!form.rowError(a));
}

// The limit counts characters as a reader sees them, not UTF-16 units or code points, and applies
// to what is typed or pasted.
void tst_senderidrequestform::namesAreCutAtElevenCharacters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    QTest::newRow("eleven stay") << u"ABCDEFGHIJK"_s << u"ABCDEFGHIJK"_s;
    QTest::newRow("a twelfth is cut") << u"ABCDEFGHIJKL"_s << u"ABCDEFGHIJK"_s;
    QTest::newRow("fifteen pasted") << u"ABCDEFGHIJKLMNO"_s << u"ABCDEFGHIJK"_s;
    QTest::newRow("lower case stays") << u"myshop"_s << u"myshop"_s;
    // The name is stored with its spaces. They are left out later, in the counter and in the
    // fields that are sent.
    QTest::newRow("spaces are not trimmed") << u" MYSHOP "_s << u" MYSHOP "_s;
    // Eleven emoji are 22 UTF-16 units; accents combine with their letter.
    const QString emoji = (u"\U0001F600"_s).repeated(11);
    // All 22 units have to stay. A cut after eleven units would keep five emoji and half of the
    // sixth.
    QTest::newRow("eleven emoji") << emoji << emoji;
    QTest::newRow("twelve emoji") << (u"\U0001F600"_s).repeated(12) << emoji;
    // Each letter is followed by a combining accent, two code points that count as one character.
    const QString accented = (u"e\u0301"_s).repeated(11);
    QTest::newRow("eleven combined accents") << accented << accented;
    // A flag is a pair of regional indicators, four UTF-16 units in all, so the eleven that are
    // kept take 44 units.
    QTest::newRow("twelve flags") << (u"\U0001F1F1\U0001F1F0"_s).repeated(12)
                                  << (u"\U0001F1F1\U0001F1F0"_s).repeated(11);
}

void tst_senderidrequestform::namesAreCutAtElevenCharacters()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);

    SenderIdRequestForm form;
    const QUuid id = form.rows().first().id;
    // The kept text is returned as well as stored, so a caller can tell that its input was cut.
    QCOMPARE(form.setName(id, typed), kept);
    QCOMPARE(form.rows().first().name, kept);
}

// Counter and validity both go by the trimmed name: " MYSHOP " has eight characters but counts as
// 6, and a name made of spaces counts as 0 and is not valid.
void tst_senderidrequestform::counter_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("counter");
    QTest::addColumn<bool>("valid");

    QTest::newRow("empty") << u""_s << u"0/11"_s << false;
    QTest::newRow("only spaces") << u"   "_s << u"0/11"_s << false;
    QTest::newRow("spaces around") << u" MYSHOP "_s << u"6/11"_s << true;
    QTest::newRow("eleven") << u"ABCDEFGHIJK"_s << u"11/11"_s << true;
    QTest::newRow("eleven emoji") << (u"\U0001F600"_s).repeated(11) << u"11/11"_s << true;
}

void tst_senderidrequestform::counter()
{
    QFETCH(QString, name);
    QFETCH(QString, counter);
    QFETCH(bool, valid);

    SenderIdRequestForm form;
    form.setName(form.rows().first().id, name);
    // The counter takes the raw name and trims it itself; it needs neither a form nor an editor.
    QCOMPARE(RequestRowEditor::counterFor(name), counter);
    QCOMPARE(form.isValid(), valid);
}

void tst_senderidrequestform::validation_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<Errors>("errors");

    // One text covers both ways in which a name can be wrong on its own.
    const QString required = u"Required, max 11 characters."_s;
    const QString twice = u"Listed twice."_s;
    QTest::newRow("one good row") << QStringList{u"MYSHOP"_s} << Errors{std::nullopt};
    // All three names are empty once trimmed and so equal, yet each is reported as missing. Blank
    // names take no part in the search for duplicates.
    QTest::newRow("empty and blank rows never read twice")
        << QStringList{u""_s, u"  "_s, u"\n"_s} << Errors{required, required, required};
    // Names are compared trimmed and without regard to case. The first one stays free of errors
    // and each later copy gets the text.
    QTest::newRow("same name by case and spaces")
        << QStringList{u"MyShop"_s, u" myshop"_s, u"MYSHOP \n"_s} << Errors{std::nullopt, twice, twice};
    // The blank row doesn't shift the outcome: DEALS is the first of its name and only the row
    // after it is a duplicate.
    QTest::newRow("twice after a blank")
        << QStringList{u" "_s, u"DEALS"_s, u"deals"_s} << Errors{required, std::nullopt, twice};
    QTest::newRow("different names") << QStringList{u"MYSHOP"_s, u"DEALS"_s} << Errors{std::nullopt, std::nullopt};
}

void tst_senderidrequestform::validation()
{
    QFETCH(QStringList, names);
    QFETCH(Errors, errors);

    SenderIdRequestForm form = formWith(names);
    // Errors of an earlier attempt go.
    form.validate();
    // validate() must return true exactly when no row is expected to have an error, so the result
    // is derived from the list and needs no column.
    const bool clean = std::all_of(errors.begin(), errors.end(), [](const auto& e) { return !e; });
    QCOMPARE(form.validate(), clean);
    // The form has been validated twice by now, and the errors must be those of a single run.
    QCOMPARE(errorsOf(form), errors);
}

// Keys carry the row's position counted from zero. Name and type are expected for every row, the
// description only where there is one.
void tst_senderidrequestform::fieldsSent_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QStringList>("descriptions");
    QTest::addColumn<FormFields>("fields");

    QTest::newRow("two rows, one description")
        << QStringList{u"MYSHOP"_s, u"DEALS"_s} << QStringList{u"Transactional"_s, u"Promotional"_s}
        << QStringList{u""_s, u"Weekly offers"_s}
        << FormFields{{u"sender_ids[0][sender_id]"_s, u"MYSHOP"_s},
                      {u"sender_ids[0][type]"_s, u"Transactional"_s},
                      {u"sender_ids[1][sender_id]"_s, u"DEALS"_s},
                      {u"sender_ids[1][type]"_s, u"Promotional"_s},
                      {u"sender_ids[1][description]"_s, u"Weekly offers"_s}};
    // The middle row keeps index 1 although its neighbours send no description. Name and
    // description are both trimmed here, the name even of a line break, and the tabbed blank
    // description leaves no field behind.
    QTest::newRow("trimmed name, blank description dropped, positions kept")
        << QStringList{u" MYSHOP\n"_s, u"B"_s, u"C"_s} << QStringList{u"Transactional"_s, u"Transactional"_s, u"Promotional"_s}
        << QStringList{u" \t "_s, u"  Alerts  "_s, u""_s}
        << FormFields{{u"sender_ids[0][sender_id]"_s, u"MYSHOP"_s}, {u"sender_ids[0][type]"_s, u"Transactional"_s},
                      {u"sender_ids[1][sender_id]"_s, u"B"_s},      {u"sender_ids[1][type]"_s, u"Transactional"_s},
                      {u"sender_ids[1][description]"_s, u"Alerts"_s},
                      {u"sender_ids[2][sender_id]"_s, u"C"_s},      {u"sender_ids[2][type]"_s, u"Promotional"_s}};
}

void tst_senderidrequestform::fieldsSent()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, types);
    QFETCH(QStringList, descriptions);
    QFETCH(FormFields, fields);

    // The names go in untrimmed, so the trimming seen in the result is done by fields(), which
    // here runs without an earlier validate().
    SenderIdRequestForm form = formWith(names);
    for (qsizetype i = 0; i < names.size(); ++i) {
        form.setType(form.rows().at(i).id, types.at(i));
        form.setDescription(form.rows().at(i).id, descriptions.at(i));
    }
    QCOMPARE(form.fields(), fields);
}

// A server key has the pieces sender_ids, a row index from zero and possibly a part. Its text goes
// to that row, whichever part is named, and noc_file goes to the separate NOC error.
void tst_senderidrequestform::failureMapping_data()
{
    QTest::addColumn<APIError::FieldErrors>("serverErrors");
    QTest::addColumn<std::optional<QString>>("message");
    QTest::addColumn<Errors>("rowErrors");  // three rows
    QTest::addColumn<std::optional<QString>>("nocError");
    QTest::addColumn<QString>("generalLine");

    // The general line when the server sends no message of its own.
    const QString check = u"Please check the highlighted fields."_s;
    // Index 1 is the second of the three rows.
    QTest::newRow("row name and NOC")
        << APIError::FieldErrors{{u"sender_ids.1.sender_id"_s, u"Taken."_s}, {u"noc_file"_s, u"Too big."_s}}
        << std::optional<QString>() << Errors{std::nullopt, u"Taken."_s, std::nullopt}
        << std::optional<QString>(u"Too big."_s) << check;
    // There is no row 5 among three, so its text is dropped. The server's message still reaches
    // the user as the general line.
    QTest::newRow("row out of range is ignored")
        << APIError::FieldErrors{{u"sender_ids.5.type"_s, u"Bad type."_s}} << std::optional<QString>(u"Invalid."_s)
        << Errors{std::nullopt, std::nullopt, std::nullopt} << std::optional<QString>() << u"Invalid."_s;
    QTest::newRow("index only")
        << APIError::FieldErrors{{u"sender_ids.1"_s, u"Whole row."_s}} << std::optional<QString>()
        << Errors{std::nullopt, u"Whole row."_s, std::nullopt} << std::optional<QString>() << check;
    // Split at the dots, the key gives empty pieces around "sender_ids" and "2". Without them it
    // reads like sender_ids.2, the third row.
    QTest::newRow("empty pieces dropped")
        << APIError::FieldErrors{{u".sender_ids..2."_s, u"Last row."_s}} << std::optional<QString>()
        << Errors{std::nullopt, std::nullopt, u"Last row."_s} << std::optional<QString>() << check;
    // Only digits make an index. QString::toInt() alone would not do, since it reads "+1" as 1 and
    // the text would land on the second row.
    QTest::newRow("not a whole number")
        << APIError::FieldErrors{{u"sender_ids.-1.type"_s, u"a"_s}, {u"sender_ids.1x"_s, u"b"_s},
                                 {u"sender_ids.+1"_s, u"c"_s}}
        << std::optional<QString>() << Errors{std::nullopt, std::nullopt, std::nullopt} << std::optional<QString>()
        << check;
    // The first key has no index, and the other two are not exactly noc_file, one of them only by
    // case. Their texts are not shown, but the general line still reports the failure.
    QTest::newRow("other keys ignored")
        << APIError::FieldErrors{{u"sender_ids"_s, u"At most 10."_s}, {u"noc"_s, u"x"_s}, {u"NOC_FILE"_s, u"y"_s}}
        << std::optional<QString>() << Errors{std::nullopt, std::nullopt, std::nullopt} << std::optional<QString>()
        << check;
}

void tst_senderidrequestform::failureMapping()
{
    QFETCH(APIError::FieldErrors, serverErrors);
    QFETCH(std::optional<QString>, message);
    QFETCH(Errors, rowErrors);
    QFETCH(std::optional<QString>, nocError);
    QFETCH(QString, generalLine);

    SenderIdRequestForm form = formWith({u"A"_s, u"B"_s, u"C"_s});
    // Starts from a form without errors, so those found below can only come from applyFailure().
    QVERIFY(form.validate());
    std::optional<QString> noc;
    // The general line is the return value, while the NOC error is written to the second argument
    // and the row errors to the form.
    QCOMPARE(form.applyFailure(APIError::validation(message, serverErrors), noc), generalLine);
    QCOMPARE(errorsOf(form), rowErrors);
    QCOMPARE(noc, nocError);
}

void tst_senderidrequestform::otherFailuresOnlyWriteTheGeneralLine()
{
    SenderIdRequestForm form = formWith({u"A"_s});
    // Filled beforehand, because an empty value could not show that a failure of another kind
    // leaves it alone.
    std::optional<QString> noc = u"earlier"_s;
    QCOMPARE(form.applyFailure(APIError::server(500, std::nullopt), noc), u"The server returned an error (500)."_s);
    // The detail "x" is not part of the text that is shown.
    QCOMPARE(form.applyFailure(APIError::decoding(u"x"_s), noc), u"Unexpected response from the server."_s);
    QCOMPARE(noc, u"earlier"_s);
    QVERIFY(form.rowErrors().isEmpty());
}

// No GUI application is started, so FeeSummaryCard and RequestRowEditor are used here through
// static calls only.
QTEST_GUILESS_MAIN(tst_senderidrequestform)
#include "tst_senderidrequestform.moc"
