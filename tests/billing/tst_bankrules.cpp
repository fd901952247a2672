// The bank-transfer recharge without widgets, as tables: the strict bank
// details decoder, the amount filter, value and checks, the slip rules
// (the bank recharge's defaults and the hint over the shared slip rules),
// the upload's text parts, where a refused upload's texts go, and the recent
// transfers' badges and lines.
#include "model/JsonDecoding.h"
#include "model/PickedFile.h"
#include "pages/billing/BankRechargeRules.h"

#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;
using namespace BankRechargeRules;

namespace {

// Only the two amounts are set. The account, the slip rules and the recent list keep their
// defaults, so a test can add just the part it is about.
RechargeBankInfo limits(double minAmount, double maxAmount)
{
    RechargeBankInfo info;
    info.minAmount = minAmount;
    info.maxAmount = maxAmount;
    return info;
}

// Each rule is optional on its own, so a row can tell a rule the server left out from an empty
// list or a limit of 0. The amounts 1000 and 5000 are only filler: slipRules() checks nothing that
// depends on them.
std::optional<RechargeBankInfo> withRules(std::optional<QStringList> mimes, std::optional<qint64> maxKb)
{
    RechargeBankInfo info = limits(1000, 5000);
    // Positional initialisation: the type list comes first and the size in KB second, so this
    // depends on the member order of the shared SlipRules struct.
    info.slipRules = InvoicePaymentInfo::SlipRules{mimes, maxKb};
    return info;
}

// The id is fixed because none of the checks here read it. The optional parts default to absent,
// so a row names only what its badge, detail line or note depends on.
RechargeBankInfo::RecentSlip slip(const QString& status, std::optional<QString> invoice = std::nullopt,
                                  std::optional<QString> uploadedAt = std::nullopt,
                                  std::optional<QString> note = std::nullopt)
{
    RechargeBankInfo::RecentSlip out;
    out.id = 1;
    out.status = status;
    out.invoiceNumber = invoice;
    out.uploadedAt = uploadedAt;
    out.reviewNote = note;
    return out;
}

} // namespace

// Qt Test pairs the slots by name: for each X_data() it fills the table, then runs X() once per
// row. A new table test therefore needs both slots, with column names and types that match the
// QFETCH lines. guide() has no table and runs once.
class tst_bankrules : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all the tests. The expected texts use US English forms such as "1,000.00"
    // and "Mar 1, 2025", so the default locale is pinned and the result doesn't hang on the
    // machine's settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void decoder_data();
    void decoder();
    void amountFilter_data();
    void amountFilter();
    void amountChecks_data();
    void amountChecks();
    void slipRules_data();
    void slipRules();
    void quickAmounts_data();
    void quickAmounts();
    void uploadFields_data();
    void uploadFields();
    void uploadErrors_data();
    void uploadErrors();
    void recentSlips_data();
    void recentSlips();
    void guide();
};

// Rows that must fail carry 0.0, 0.0 and -1 as filler, since decoder() returns before it looks at
// those columns. Together the rows show where decoding is lenient (amounts as text or null,
// unknown keys) and where one wrong type refuses the whole document.
void tst_bankrules::decoder_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("minAmount");
    QTest::addColumn<double>("maxAmount");
    QTest::addColumn<int>("recent");  // -1: absent
    QTest::newRow("amounts only") << QByteArray(R"({"min_amount":1000,"max_amount":50000})") << true << 1000.0
                                  << 50000.0 << -1;
    // An amount may arrive as text. "1000" reads as 1000, but the grouping comma makes "1,000"
    // unreadable, which gives 0 and not a failed decode.
    QTest::newRow("grouped text reads 0") << QByteArray(R"({"min_amount":"1,000","max_amount":"1000"})") << true << 0.0
                                          << 1000.0 << -1;
    // Null is tolerated and reads 0, while a missing key fails, as the "no min" row shows for the
    // minimum. A maximum of 0 then refuses any amount above it; see the "maximum 0" row of
    // amountChecks.
    QTest::newRow("max null reads 0") << QByteArray(R"({"min_amount":1,"max_amount":null})") << true << 1.0 << 0.0
                                      << -1;
    QTest::newRow("recent empty") << QByteArray(R"({"min_amount":1,"max_amount":2,"recent":[]})") << true << 1.0
                                  << 2.0 << 0;
    // Both key spellings are accepted, an account may hold nothing but a name, and a null list
    // counts as absent (-1), not as empty (0).
    QTest::newRow("camelCase keys")
        << QByteArray(R"({"minAmount":5,"maxAmount":6,"bankAccount":{"bankName":"X"},"recent":null})") << true << 5.0
        << 6.0 << -1;
    // Unknown keys are ignored in the document and in a slip alike. The capital in "Pending"
    // matters too: decoder() checks that this row has no pending slip.
    QTest::newRow("extra keys") << QByteArray(R"({"min_amount":1,"max_amount":2,"colour":"blue",
        "recent":[{"id":3,"amount":"10","status":"Pending","extra":1}]})") << true << 1.0 << 2.0 << 1;
    QTest::newRow("no min") << QByteArray(R"({"max_amount":2})") << false << 0.0 << 0.0 << -1;
    QTest::newRow("account as text") << QByteArray(R"({"min_amount":1,"max_amount":2,"bank_account":"BOC"})") << false
                                     << 0.0 << 0.0 << -1;
    // The account number must be text. A JSON number is not converted, and it couldn't carry
    // leading zeros anyway.
    QTest::newRow("account number as number")
        << QByteArray(R"({"min_amount":1,"max_amount":2,"bank_account":{"account_number":1000452377}})") << false << 0.0
        << 0.0 << -1;
    // Unlike the amounts, the size limit isn't read from text: "5120" in quotes fails the decode.
    QTest::newRow("max_kb as text") << QByteArray(R"({"min_amount":1,"max_amount":2,"slip_rules":{"max_kb":"5120"}})")
                                    << false << 0.0 << 0.0 << -1;
    QTest::newRow("recent not a list") << QByteArray(R"({"min_amount":1,"max_amount":2,"recent":{}})") << false << 0.0
                                       << 0.0 << -1;
    QTest::newRow("slip id as text")
        << QByteArray(R"({"min_amount":1,"max_amount":2,"recent":[{"id":"3","amount":1,"status":"pending"}]})")
        << false << 0.0 << 0.0 << -1;
    QTest::newRow("slip without status")
        << QByteArray(R"({"min_amount":1,"max_amount":2,"recent":[{"id":3,"amount":1}]})") << false << 0.0 << 0.0 << -1;
    // The first slip is good and the second has a number for its invoice. The decode fails as a
    // whole; it doesn't return a list with the bad slip left out.
    QTest::newRow("one bad slip fails all") << QByteArray(R"({"min_amount":1,"max_amount":2,"recent":[
        {"id":3,"amount":1,"status":"pending"},{"id":4,"amount":1,"status":"pending","invoice_number":7}]})")
                                            << false << 0.0 << 0.0 << -1;
}

void tst_bankrules::decoder()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, ok);
    const Decoded<RechargeBankInfo> info = decodeJson<RechargeBankInfo>(json);
    QCOMPARE(bool(info), ok);
    // A failed decode holds no value, so the dereferences below must not be reached.
    if (!ok)
        return;
    QTEST(info->minAmount, "minAmount");
    QTEST(info->maxAmount, "maxAmount");
    // Keeps an absent list (-1) apart from an empty one (0).
    QTEST(info->recent ? int(info->recent->size()) : -1, "recent");
    // A status that differs from "pending" in case is no pending slip.
    QVERIFY(!hasPendingSlip(*info));
}

// Two steps are checked per row: what the filter leaves of the typed text, and what number that
// remainder reads as. Text that can't be read gives 0.
void tst_bankrules::amountFilter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<double>("value");
    QTest::newRow("grouping comma") << u"5,000"_s << u"5000"_s << 5000.0;
    // The point of "Rs." survives along with the one in 2500.5. The result ".2500.5" has two
    // points and so reads 0.
    QTest::newRow("currency and letters") << u"Rs. 2500.5 LKR"_s << u".2500.5"_s << 0.0;
    QTest::newRow("decimals") << u"2500.50"_s << u"2500.50"_s << 2500.5;
    QTest::newRow("two points") << u"1.2.3"_s << u"1.2.3"_s << 0.0;
    QTest::newRow("minus dropped") << u"-100"_s << u"100"_s << 100.0;
    // Arabic-Indic one and two. The filter keeps digits of other scripts, but the value is read
    // from plain digits only, so the result is 0.
    QTest::newRow("other digits kept, unreadable") << u"\u0661\u0662"_s << u"\u0661\u0662"_s << 0.0;
    QTest::newRow("fraction kept") << u"1\u00BD"_s << u"1\u00BD"_s << 0.0;
    // This digit takes two UTF-16 units. The filter must keep the pair whole, so it can't judge
    // one QChar at a time.
    QTest::newRow("digit outside the basic plane") << u"7\U0001D7D8"_s << u"7\U0001D7D8"_s << 0.0;
    // With the letter gone, "1e999" can't be read as an exponent that overflows. It becomes the
    // plain number 1999.
    QTest::newRow("exponent letter dropped") << u"1e999"_s << u"1999"_s << 1999.0;
    QTest::newRow("empty") << QString() << QString() << 0.0;
}

void tst_bankrules::amountFilter()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(double, value);
    QCOMPARE(filterAmountText(typed), kept);
    QCOMPARE(amountValue(filterAmountText(typed)), value);
}

// An empty error means the amount is accepted. Zero and unreadable text get the prompt to enter an
// amount, even though 0 is also below the minimum of 1000, so that check comes before the limits.
void tst_bankrules::amountChecks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("minAmount");
    QTest::addColumn<double>("maxAmount");
    QTest::addColumn<QString>("error");
    const QString enter = u"Enter the amount you'll transfer."_s;
    QTest::newRow("empty") << QString() << 1000.0 << 5000.0 << enter;
    QTest::newRow("zero") << u"0"_s << 1000.0 << 5000.0 << enter;
    QTest::newRow("two points") << u"1.2.3"_s << 1000.0 << 5000.0 << enter;
    QTest::newRow("a point") << u"."_s << 1000.0 << 5000.0 << enter;
    QTest::newRow("below the minimum") << u"999.99"_s << 1000.0 << 5000.0 << u"The minimum is LKR 1,000.00."_s;
    // Both limits are inclusive: exactly 1000 and exactly 5000 pass, while 999.99 and 5000.01
    // don't. The next row also shows that a grouping comma is accepted in the text.
    QTest::newRow("the minimum") << u"1000"_s << 1000.0 << 5000.0 << QString();
    QTest::newRow("the maximum, grouped") << u"5,000"_s << 1000.0 << 5000.0 << QString();
    QTest::newRow("above the maximum") << u"5000.01"_s << 1000.0 << 5000.0
                                       << u"For more than LKR 5,000.00, please contact PELLIX SMS."_s;
    // A maximum of 0 is a real limit and doesn't mean "no limit", so even 1 is too much.
    QTest::newRow("maximum 0") << u"1"_s << 0.0 << 0.0 << u"For more than LKR 0.00, please contact PELLIX SMS."_s;
    // 400 nines are beyond the range of a double, about 1.8e308. The text must still be reported
    // as above the maximum, not as unreadable.
    QTest::newRow("400 digits") << QString(400, u'9') << 1000.0 << 5000.0
                                << u"For more than LKR 5,000.00, please contact PELLIX SMS."_s;
}

void tst_bankrules::amountChecks()
{
    QFETCH(QString, text);
    QFETCH(double, minAmount);
    QFETCH(double, maxAmount);
    QFETCH(QString, error);
    QCOMPARE(validateAmount(text, limits(minAmount, maxAmount)).value_or(QString()), error);
}

void tst_bankrules::slipRules_data()
{
    QTest::addColumn<std::optional<RechargeBankInfo>>("info");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<QString>("hint");
    // The order counts: the list is compared in order, and the hint shows the same types
    // upper-cased in that order.
    const QStringList defaults{u"jpg"_s, u"jpeg"_s, u"png"_s, u"webp"_s, u"pdf"_s};
    const QString defaultHint = u"JPG, JPEG, PNG, WEBP, PDF \u00B7 up to 5.2 MB"_s;
    // Used for the ceiling row. largest / 1024 + 1 is 2^53 KB, and times 1024 that is 2^63, one
    // more than a qint64 can hold. The limit must come out as the ceiling and not as an overflowed
    // number.
    const qint64 largest = std::numeric_limits<qint64>::max();
    // The limit counts 1024 bytes to a KB, but the hint uses decimal units: 5120 KB is 5242880
    // bytes and shows as 5.2 MB, and 100 KB is 102400 bytes and shows as 102 KB.
    QTest::newRow("no details") << std::optional<RechargeBankInfo>() << defaults << qint64(5242880) << defaultHint;
    QTest::newRow("no rules") << std::optional(limits(1, 2)) << defaults << qint64(5242880) << defaultHint;
    QTest::newRow("no mimes, no max") << withRules(std::nullopt, std::nullopt) << defaults << qint64(5242880)
                                      << defaultHint;
    // The normalising itself is the shared rules' (tests/model/tst_slipuploadrules):
    // here the bank recharge's defaults and the hint it shows.
    QTest::newRow("server's upper-case types, with dots")
        << withRules(QStringList{u"PNG"_s, u".Pdf"_s, u"png"_s}, 2) << QStringList{u"png"_s, u"pdf"_s} << qint64(2048)
        << u"PNG, PDF \u00B7 up to 2 KB"_s;
    // An empty list would refuse every slip: the default five stand in.
    QTest::newRow("empty list is the default") << withRules(QStringList{}, 100) << defaults << qint64(102400)
                                               << u"JPG, JPEG, PNG, WEBP, PDF \u00B7 up to 102 KB"_s;
    // A limit of 0 is treated like a missing one, so it doesn't shut out every file.
    QTest::newRow("max 0 is the default") << withRules(std::nullopt, 0) << defaults << qint64(5242880) << defaultHint;
    // The client's own ceiling holds whatever the server says.
    QTest::newRow("past the ceiling") << withRules(std::nullopt, largest / 1024 + 1) << defaults
                                      << PickedFile::ceilingBytes << u"JPG, JPEG, PNG, WEBP, PDF \u00B7 up to 32 MB"_s;
}

void tst_bankrules::slipRules()
{
    QFETCH(std::optional<RechargeBankInfo>, info);
    QFETCH(QStringList, types);
    QFETCH(qint64, maxBytes);
    QFETCH(QString, hint);
    QCOMPARE(allowedSlipTypes(info), types);
    QCOMPARE(maxSlipBytes(info), maxBytes);
    QCOMPARE(slipHint(info), hint);
}

// The offers come from 1000, 2500, 5000 and 10000, and only those within the limits stay, both
// ends included. For 1000 to 5000 that drops 10000; from 20000 up nothing is left, so callers must
// cope with an empty list.
void tst_bankrules::quickAmounts_data()
{
    QTest::addColumn<double>("minAmount");
    QTest::addColumn<double>("maxAmount");
    QTest::addColumn<QList<qint64>>("amounts");
    QTest::newRow("1000 to 5000") << 1000.0 << 5000.0 << QList<qint64>{1000, 2500, 5000};
    QTest::newRow("from 20000") << 20000.0 << 50000.0 << QList<qint64>{};
    QTest::newRow("all") << 0.0 << 1e6 << QList<qint64>{1000, 2500, 5000, 10000};
    QTest::newRow("maximum 0") << 0.0 << 0.0 << QList<qint64>{};
}

void tst_bankrules::quickAmounts()
{
    QFETCH(double, minAmount);
    QFETCH(double, maxAmount);
    QFETCH(QList<qint64>, amounts);
    // The namespace is spelled out because the test slot has the same name and would hide the
    // function, in spite of the using directive. The same goes for uploadFields and uploadErrors
    // below.
    QCOMPARE(BankRechargeRules::quickAmounts(limits(minAmount, maxAmount)), amounts);
}

// The amount is sent with two decimals and no grouping, so "1,250" becomes "1250.00". The note is
// trimmed, and the field is left out when nothing remains.
void tst_bankrules::uploadFields_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("note");
    QTest::addColumn<FormFields>("fields");
    QTest::newRow("grouped, no note") << u"1,250"_s << QString() << FormFields{{u"amount"_s, u"1250.00"_s}};
    QTest::newRow("decimals, note trimmed") << u"2500.5"_s << u"  Paid at Kandana\n"_s
                                            << FormFields{{u"amount"_s, u"2500.50"_s}, {u"note"_s, u"Paid at Kandana"_s}};
    QTest::newRow("note of spaces") << u"5000"_s << u" \t \n"_s << FormFields{{u"amount"_s, u"5000.00"_s}};
    // uploadFields doesn't check the amount: unreadable text goes out as 0.00. validateAmount is
    // the function that reports such text.
    QTest::newRow("unreadable amount") << u"1.2.3"_s << QString() << FormFields{{u"amount"_s, u"0.00"_s}};
}

void tst_bankrules::uploadFields()
{
    QFETCH(QString, amount);
    QFETCH(QString, note);
    QFETCH(FormFields, fields);
    QCOMPARE(BankRechargeRules::uploadFields(amount, note), fields);
}

// A slip error has its own place. The message takes the amount's error, then the note's, and falls
// back to the general text only when none of these three fields is named.
void tst_bankrules::uploadErrors_data()
{
    QTest::addColumn<APIError>("error");
    QTest::addColumn<std::optional<QString>>("slipError");
    QTest::addColumn<std::optional<QString>>("message");
    using Fields = APIError::FieldErrors;
    const std::optional<QString> none;
    QTest::newRow("slip and note") << APIError::validation(u"Invalid"_s, Fields{{"slip", "Too big."}, {"note", "Too long."}})
                                   << std::optional(u"Too big."_s) << std::optional(u"Too long."_s);
    QTest::newRow("slip and amount")
        << APIError::validation(u"Invalid"_s, Fields{{"slip", "Wrong type."}, {"amount", "Too small."}, {"note", "x"}})
        << std::optional(u"Wrong type."_s) << std::optional(u"Too small."_s);
    // The general "Invalid" is not shown here, because the slip's own error already explains the
    // refusal.
    QTest::newRow("slip only") << APIError::validation(u"Invalid"_s, Fields{{"slip", "Required."}})
                               << std::optional(u"Required."_s) << none;
    QTest::newRow("message only") << APIError::validation(u"Try later."_s, Fields{{"other", "x"}}) << none
                                  << std::optional(u"Try later."_s);
    QTest::newRow("nothing named, no message") << APIError::validation(std::nullopt, Fields{{"other", "x"}}) << none
                                               << none;
    QTest::newRow("server error") << APIError::server(500, u"Down"_s) << none << std::optional(u"Down"_s);
}

void tst_bankrules::uploadErrors()
{
    QFETCH(APIError, error);
    QFETCH(std::optional<QString>, slipError);
    QFETCH(std::optional<QString>, message);
    const UploadErrors shown = BankRechargeRules::uploadErrors(error);
    QCOMPARE(shown.slipError, slipError);
    QCOMPARE(shown.errorMessage, message);
}

void tst_bankrules::recentSlips_data()
{
    QTest::addColumn<RechargeBankInfo::RecentSlip>("slip");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("note");
    // The detail line joins the invoice number and the upload time with a middle dot. The review
    // note is held back, since only a rejected slip shows one.
    QTest::newRow("approved") << slip(u"approved"_s, u"BNK-1"_s, u"2025-03-01 10:30:00"_s, u"ignored"_s) << u"Added"_s
                              << u"BNK-1 \u00B7 Mar 1, 2025, 10:30 AM"_s << QString();
    QTest::newRow("rejected with note") << slip(u"rejected"_s, std::nullopt, std::nullopt, u"Unreadable"_s)
                                        << u"Not accepted"_s << QString() << u"Unreadable"_s;
    // A time that can't be parsed is dropped along with its separator, which leaves just the
    // invoice number.
    QTest::newRow("rejected, empty note") << slip(u"rejected"_s, u"BNK-2"_s, u"garbage"_s, QString()) << u"Not accepted"_s
                                          << u"BNK-2"_s << QString();
    // Statuses are matched with their case, and one that isn't recognised falls back to "Under
    // review".
    QTest::newRow("Approved is under review") << slip(u"Approved"_s) << u"Under review"_s << QString() << QString();
    QTest::newRow("pending with note") << slip(u"pending"_s, std::nullopt, std::nullopt, u"Hidden"_s)
                                       << u"Under review"_s << QString() << QString();
}

void tst_bankrules::recentSlips()
{
    QFETCH(RechargeBankInfo::RecentSlip, slip);
    QFETCH(QString, badge);
    QFETCH(QString, detail);
    QFETCH(QString, note);
    QCOMPARE(slipBadge(slip.status).label, badge);
    // Newer locale data puts a narrow no-break space (U+202F) before AM and PM. It is turned into
    // a plain space so that the expected text holds with either form.
    QCOMPARE(slipDetailLine(slip).replace(QChar(0x202F), u' '), detail);
    QCOMPARE(slipReviewNote(slip).value_or(QString()), note);
}

// Follows the bank's name through the first step: without an account, or with an account that has
// no name, the text says "our bank account"; a name takes the place of the word "bank".
void tst_bankrules::guide()
{
    RechargeBankInfo info = limits(1, 2);
    QCOMPARE(guideSteps(info).first().detail, u"Send the amount to our bank account \u2014 details on the next step."_s);
    info.bankAccount = InvoicePaymentInfo::BankAccount{};
    QCOMPARE(guideSteps(info).first().detail, u"Send the amount to our bank account \u2014 details on the next step."_s);
    info.bankAccount->bankName = u"Commercial Bank"_s;
    QCOMPARE(guideSteps(info).first().detail,
             u"Send the amount to our Commercial Bank account \u2014 details on the next step."_s);
    info.bankAccount->bankName = QString();
    QCOMPARE(guideSteps(info).first().detail, u"Send the amount to our  account \u2014 details on the next step."_s);
    QCOMPARE(guideSteps(info).size(), 3);
    // The positive case for hasPendingSlip; decoder() only checks that it returns false.
    info.recent = QList<RechargeBankInfo::RecentSlip>{slip(u"pending"_s)};
    QVERIFY(hasPendingSlip(info));
}

// Runs on a QCoreApplication, so the tests need no display. The moc include below is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_bankrules)
#include "tst_bankrules.moc"
