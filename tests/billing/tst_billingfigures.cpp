// The billing page's and the recharge sheet's figures as tables: SMS counts
// (with the quotients that do not fit), the stat tiles, the history cells,
// the package tiers and ribbons, the pay button and the status readings.
#include "model/JsonDecoding.h"
#include "pages/billing/BillingFigures.h"
#include "pages/billing/BillingHistoryTableModel.h"
#include "pages/billing/RechargeFigures.h"

#include <QJsonDocument>
#include <QSet>
#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;
using namespace BillingFigures;
using namespace RechargeFigures;

namespace {

// Fed in as an amount and as a rate, because the two behave differently: an infinite amount has no
// count, while an infinite rate divides to 0 and counts as 0.
const double inf = std::numeric_limits<double>::infinity();
// NaN compares false with everything, itself included, so a bounds check written as "too small or
// too large" would let it through. The rows using it expect no count at all.
const double notANumber = std::numeric_limits<double>::quiet_NaN();

// Builds a record directly, without the JSON reader, for rows where just the balance and the rate
// matter. std::nullopt leaves a figure absent, which the tests keep apart from 0. The other fields
// keep their defaults, so a status or account type has to be set afterwards, as payButton_data
// does.
BillingInfo record(std::optional<double> balance, std::optional<double> rate)
{
    BillingInfo info;
    info.balance = balance;
    info.ratePerSms = rate;
    return info;
}

// A record decoded from the server's JSON, so texts such as "1e999" go
// through the same reader as in the application.
BillingInfo decoded(const QByteArray& json)
{
    const Decoded<BillingInfo> info = decodeJson<BillingInfo>(json);
    // The JSON passed in has to decode. QVERIFY can't be used here, as it leaves the function with
    // a plain return and this one returns a value.
    Q_ASSERT(info);
    return *info;
}

} // namespace

// Each figure is tested by a pair of slots: Qt Test runs the _data slot first to fill a table,
// then calls the slot of the same name once a row, where QFETCH reads the columns back by name and
// type. A column's name and type must therefore match in both. The slots call free functions from
// BillingFigures and RechargeFigures and one static function of the history table model, so no
// window or server is involved.
class tst_billingfigures : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tables. Expected texts such as "2,857" and "Mar 1, 2025" are written
    // for US English, so the default locale is fixed here instead of being taken from the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void wholeSmsCount_data();
    void wholeSmsCount();
    void smsLeftFootnote_data();
    void smsLeftFootnote();
    void capitalizedWords_data();
    void capitalizedWords();
    void tiles_data();
    void tiles();
    void amountCell_data();
    void amountCell();
    void historyCells_data();
    void historyCells();

    void packageEstimate_data();
    void packageEstimate();
    void tiers_data();
    void tiers();
    void payButton_data();
    void payButton();
    void summary_data();
    void summary();
    void statusReading_data();
    void statusReading();
};

// The count is the quotient rounded towards minus infinity, and it is absent when the rate is not
// above zero or the result is no 64-bit number. The column is an optional so that "no count" and a
// count of 0 stay different results.
void tst_billingfigures::wholeSmsCount_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("rate");
    QTest::addColumn<std::optional<qint64>>("count");
    QTest::newRow("1000 at 0.35") << 1000.0 << 0.35 << std::optional<qint64>(2857);
    QTest::newRow("2500 at 0.35") << 2500.0 << 0.35 << std::optional<qint64>(7142);
    QTest::newRow("1000 at 0.15 rounds down") << 1000.0 << 0.15 << std::optional<qint64>(6666);
    // -100 / 0.35 is about -285.7. Rounding down gives -286, where a plain cast to an integer
    // would cut it to -285.
    QTest::newRow("negative balance") << -100.0 << 0.35 << std::optional<qint64>(-286);
    QTest::newRow("rate 0") << 1000.0 << 0.0 << std::optional<qint64>();
    QTest::newRow("negative rate") << 1000.0 << -0.35 << std::optional<qint64>();
    QTest::newRow("nan rate") << 1000.0 << notANumber << std::optional<qint64>();
    QTest::newRow("nan amount") << notANumber << 0.35 << std::optional<qint64>();
    QTest::newRow("infinite amount") << inf << 0.35 << std::optional<qint64>();
    QTest::newRow("infinite rate") << 1000.0 << inf << std::optional<qint64>(0);
    // 1000 / 1e-300 is 1e303, a finite double far beyond 64 bits. Testing the quotient for
    // infinity would not catch it; a range check is needed before the conversion, since converting
    // a double that doesn't fit is undefined behaviour in C++.
    QTest::newRow("tiny rate overflows") << 1000.0 << 1e-300 << std::optional<qint64>();
    // 2^63 is one more than the largest qint64. That maximum, 2^63 - 1, has no exact double and
    // rounds up to 2^63, so comparing with "greater than the maximum" would wrongly accept this
    // row.
    QTest::newRow("quotient 2^63") << 9223372036854775808.0 << 1.0 << std::optional<qint64>();
    // The range is lopsided: -2^63 is exactly the smallest qint64, so the lower bound is inclusive
    // while the upper one is not.
    QTest::newRow("quotient -2^63 fits") << -9223372036854775808.0 << 1.0
                                          << std::optional<qint64>(std::numeric_limits<qint64>::min());
    // Doubles just under 2^63 are 1024 apart, so this value, 2^63 - 1024, is the largest one that
    // still fits. Together with the 2^63 row it pins the upper bound from both sides.
    QTest::newRow("largest below 2^63") << 9223372036854774784.0 << 1.0
                                         << std::optional<qint64>(9223372036854774784LL);
}

void tst_billingfigures::wholeSmsCount()
{
    QFETCH(double, amount);
    QFETCH(double, rate);
    QFETCH(std::optional<qint64>, count);
    // The namespace is spelled out because this slot has the same name, and inside the class the
    // member would hide the free function in spite of the using directive.
    QCOMPARE(BillingFigures::wholeSmsCount(amount, rate), count);
}

// The footnote shows the balance divided by the rate, grouped in thousands. Whenever there is no
// count, be it for a missing record, balance or rate or for a quotient that doesn't fit, it falls
// back to the plan text.
void tst_billingfigures::smsLeftFootnote_data()
{
    QTest::addColumn<std::optional<BillingInfo>>("billing");
    QTest::addColumn<QString>("footnote");
    const QString plan = u"Set by your plan"_s;
    QTest::newRow("no record") << std::optional<BillingInfo>() << plan;
    QTest::newRow("1000 at 0.35") << std::optional(record(1000, 0.35)) << u"\u2248 2,857 SMS left"_s;
    QTest::newRow("grouped") << std::optional(record(1e6, 0.5)) << u"\u2248 2,000,000 SMS left"_s;
    // A negative balance still has a count, so it is shown with its sign and does not fall back to
    // the plan text.
    QTest::newRow("negative count") << std::optional(record(-100, 0.35)) << u"\u2248 -286 SMS left"_s;
    QTest::newRow("no rate") << std::optional(record(1000, std::nullopt)) << plan;
    QTest::newRow("rate 0") << std::optional(record(1000, 0)) << plan;
    QTest::newRow("no balance") << std::optional(record(std::nullopt, 0.35)) << plan;
    // These rows go through the JSON reader, since a server text can hold a number that a double
    // can't. The expected footnote is the same whether the reader drops such a value or passes on
    // an infinity or a NaN.
    QTest::newRow("balance 1e999") << std::optional(decoded(R"({"balance":"1e999","rate_per_sms":"0.35"})")) << plan;
    QTest::newRow("balance nan") << std::optional(decoded(R"({"balance":"nan","rate_per_sms":"0.35"})")) << plan;
    QTest::newRow("rate nan") << std::optional(decoded(R"({"balance":"100","rate_per_sms":"nan"})")) << plan;
    // 1e-320 is above zero but below the normal range of a double. 100 divided by it passes the
    // largest double and becomes infinite, so a check for a positive rate alone is not enough.
    QTest::newRow("rate 1e-320") << std::optional(decoded(R"({"balance":"100","rate_per_sms":"1e-320"})")) << plan;
}

void tst_billingfigures::smsLeftFootnote()
{
    QFETCH(std::optional<BillingInfo>, billing);
    QFETCH(QString, footnote);
    QCOMPARE(BillingFigures::smsLeftFootnote(billing), footnote);
}

// The first letter of each word is raised and the rest lowered, so "ACTIVE" becomes "Active".
// Words are split at white space, which is kept as it was: the tab and the double space come
// through unchanged. A hyphen does not start a new word.
void tst_billingfigures::capitalizedWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("upper-case") << u"ACTIVE"_s << u"Active"_s;
    QTest::newRow("two words") << u"prepaid business"_s << u"Prepaid Business"_s;
    QTest::newRow("tab and double space") << u"a\tb  c"_s << u"A\tB  C"_s;
    QTest::newRow("hyphen stays in the word") << u"pay-as-you-go"_s << u"Pay-as-you-go"_s;
    QTest::newRow("empty") << QString() << QString();
}

void tst_billingfigures::capitalizedWords()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // Callable without its namespace because the slot is named capitalizedWords; a slot named
    // capitalized would hide it.
    QCOMPARE(capitalized(text), expected);
}

// Values and footnotes are listed in the order in which tiles() joins the two groups: total
// recharged, last recharge, rate, account type. An absent text shows a dash, while a text that is
// present but empty stays empty.
void tst_billingfigures::tiles_data()
{
    QTest::addColumn<std::optional<BillingInfo>>("billing");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("footnotes");
    const QString dash = u"\u2014"_s;
    QTest::newRow("no record") << std::optional<BillingInfo>()
                               << QStringList{u"LKR 0.00"_s, dash, dash, dash}
                               << QStringList{u"0 recharges"_s, u"No recharges yet"_s, u"Set by your plan"_s, dash};

    // The rate keeps its four decimals, as rounding it to LKR 0.35 would misstate the price. The
    // count uses the full rate too: 1000 / 0.3512 is about 2847.4, shown as 2,847.
    BillingInfo one = decoded(R"({"balance":"1000","account_type":"prepaid business","status":"SUSPENDED",
        "rate_per_sms":"0.3512","total_recharged":"12500.5",
        "transactions":[{"amount":"2500","created_at":"2025-03-01 10:30:00"}]})");
    QTest::newRow("one transaction") << std::optional(one)
                                     << QStringList{u"LKR 12,500.50"_s, u"LKR 2,500.00"_s, u"LKR 0.3512"_s,
                                                    u"Prepaid Business"_s}
                                     << QStringList{u"1 recharges"_s, u"Mar 1, 2025"_s, u"\u2248 2,847 SMS left"_s,
                                                    u"Suspended"_s};

    // The first transaction supplies the last recharge, even with a negative amount. Its footnote
    // depends on that row having a date, not on the number of rows. A rate of 0 is still a known
    // rate, so its value reads LKR 0.00 and not a dash, but it gives no SMS count.
    BillingInfo undated = decoded(R"({"rate_per_sms":0,"account_type":"","status":"",
        "transactions":[{"amount":-100},{"amount":50}]})");
    QTest::newRow("undated first, rate 0, empty texts")
        << std::optional(undated) << QStringList{u"LKR 0.00"_s, u"LKR -100.00"_s, u"LKR 0.00"_s, QString()}
        << QStringList{u"2 recharges"_s, u"No recharges yet"_s, u"Set by your plan"_s, QString()};

    // The test runs in Colombo (+05:30): both fall on 1 March there and on
    // 28 February in UTC.
    QTest::newRow("recharge before 05:30 local")
        << std::optional(decoded(R"({"transactions":[{"amount":100,"created_at":"2025-03-01 02:10:00"}]})"))
        << QStringList{u"LKR 0.00"_s, u"LKR 100.00"_s, dash, dash}
        << QStringList{u"1 recharges"_s, u"Mar 1, 2025"_s, u"Set by your plan"_s, dash};
    // Without created_at the day comes from payment_date. It has to remain 1 March: read as
    // midnight UTC or shifted between zones, a bare date can slip to a neighbouring day.
    QTest::newRow("payment day only")
        << std::optional(decoded(R"({"transactions":[{"amount":100,"payment_date":"2025-03-01"}]})"))
        << QStringList{u"LKR 0.00"_s, u"LKR 100.00"_s, dash, dash}
        << QStringList{u"1 recharges"_s, u"Mar 1, 2025"_s, u"Set by your plan"_s, dash};

    // Rates show at least two decimals and more when they have them: 0.35 stays 0.35, where the
    // earlier 0.3512 kept four. 10 / 0.35 is about 28.6, so 28 SMS.
    QTest::newRow("rate with two digits") << std::optional(record(10, 0.35))
                                          << QStringList{u"LKR 0.00"_s, dash, u"LKR 0.35"_s, dash}
                                          << QStringList{u"0 recharges"_s, u"No recharges yet"_s,
                                                         u"\u2248 28 SMS left"_s, dash};
}

void tst_billingfigures::tiles()
{
    QFETCH(std::optional<BillingInfo>, billing);
    QFETCH(QStringList, values);
    QFETCH(QStringList, footnotes);
    const QList<Tile> all = rechargeTiles(billing) + planTiles(billing);
    // Pins the number of tiles, two groups making four, before their texts are compared as lists.
    QCOMPARE(all.size(), 4);
    QStringList shownValues, shownFootnotes, labels;
    for (const Tile& tile : all) {
        shownValues.append(tile.value);
        shownFootnotes.append(tile.footnote);
        labels.append(tile.label);
    }
    QCOMPARE(shownValues, values);
    QCOMPARE(shownFootnotes, footnotes);
    // The extra parentheses are needed: the preprocessor would otherwise take the commas inside
    // the braces as separators between macro arguments.
    QCOMPARE(labels, (QStringList{u"Total recharged"_s, u"Last recharge"_s, u"Rate per SMS"_s, u"Account type"_s}));
}

// The sign belongs to the amount as shown with two decimals, not to the raw number. Anything that
// rounds to zero gets a plus, so "-0.00" never appears in these rows.
void tst_billingfigures::amountCell_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("text");
    QTest::newRow("credit") << 2500.0 << u"+2,500.00"_s;
    QTest::newRow("debit") << -100.0 << u"-100.00"_s;
    QTest::newRow("zero") << 0.0 << u"+0.00"_s;
    // Negative zero is equal to 0.0 yet formats with a minus sign, so a test for "below zero"
    // would end in "+-0.00".
    QTest::newRow("negative zero") << -0.0 << u"+0.00"_s;
    // -0.004 is below zero but reads 0.00 once rounded, so it takes the plus; the next row,
    // -0.005, rounds away to -0.01 and keeps its minus.
    QTest::newRow("rounds to zero from below") << -0.004 << u"+0.00"_s;
    QTest::newRow("rounds to a cent below zero") << -0.005 << u"-0.01"_s;
    // Rounding by multiplying by 100 would turn 1e307 into infinity, as 1e309 is beyond a double.
    // The expected text comes from QLocale because it runs to more than 300 digits.
    QTest::newRow("huge") << 1e307 << u"+"_s + QLocale().toString(1e307, 'f', 2);
}

void tst_billingfigures::amountCell()
{
    QFETCH(double, amount);
    QFETCH(QString, text);
    QCOMPARE(signedAmountText(amount), text);
    // States the rule directly, whatever the table expects: a plus is never put in front of a text
    // that already carries a minus.
    QVERIFY(!signedAmountText(amount).contains(u"+-"_s));
}

// Cells are listed in column order: date, invoice, amount, balance before, balance after,
// reference, description. Empty texts differ by column: an empty invoice number stays empty, while
// an empty reference or description becomes a dash.
void tst_billingfigures::historyCells_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("cells");
    const QString dash = u"\u2014"_s;
    QTest::newRow("full") << QByteArray(R"({"invoice_number":"RCH-7","amount":"2500","balance_before":"100",
        "balance_after":"2600","reference_id":"PAY-1","description":"Card recharge","created_at":"2025-03-01 10:30:00"})")
                          << QStringList{u"Mar 1, 2025, 10:30\u202fAM"_s, u"RCH-7"_s, u"+2,500.00"_s, u"100.00"_s,
                                         u"2,600.00"_s, u"PAY-1"_s, u"Card recharge"_s};
    // A row with just a payment day is shown at midnight of that day. The two balances are missing
    // here and show dashes, not 0.00.
    QTest::newRow("payment day only, empties")
        << QByteArray(R"({"invoice_number":"","amount":-100,"payment_date":"2025-02-03","reference_id":"","description":""})")
        << QStringList{u"Feb 3, 2025, 12:00\u202fAM"_s, QString(), u"-100.00"_s, dash, dash, dash, dash};
    // A date that can't be read is treated like a missing one and does not fail the decoding. With
    // no invoice number at all the cell is a dash, unlike the empty one above, and a missing
    // amount counts as 0.
    QTest::newRow("nothing") << QByteArray(R"({"created_at":"yesterday"})")
                             << QStringList{dash, dash, u"+0.00"_s, dash, dash, dash, dash};
}

void tst_billingfigures::historyCells()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, cells);
    const Decoded<BalanceTransactionRow> row = decodeJson<BalanceTransactionRow>(json);
    QVERIFY(row);
    QStringList shown;
    // Running up to ColumnCount means that a column added to the model makes the lists differ in
    // length and fails here until the table is extended.
    for (int column = 0; column < BillingHistoryTableModel::ColumnCount; ++column)
        shown.append(BillingHistoryTableModel::cellText(*row, column));
    // The short time style's space differs between locale data versions.
    shown[0].replace(u' ', u'\u202f');
    // The same replacement on the expected side. It swaps each ordinary space in the date, not
    // just the one before AM, so both texts must go through it to stay comparable.
    cells[0].replace(u' ', u'\u202f');
    QCOMPARE(shown, cells);
}

// The estimate divides the package's price by the rate and leaves the balance out, which is why
// the records have a balance of 0. When there is no estimate the line is a single space, not an
// empty text.
void tst_billingfigures::packageEstimate_data()
{
    QTest::addColumn<std::optional<BillingInfo>>("billing");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<std::optional<qint64>>("estimate");
    QTest::addColumn<QString>("line");
    QTest::newRow("no record") << std::optional<BillingInfo>() << qint64(2500) << std::optional<qint64>() << u" "_s;
    QTest::newRow("2500 at 0.35") << std::optional(record(0, 0.35)) << qint64(2500) << std::optional<qint64>(7142)
                                  << u"\u2248 7,142 SMS"_s;
    QTest::newRow("1000 at 0.15") << std::optional(record(0, 0.15)) << qint64(1000) << std::optional<qint64>(6666)
                                  << u"\u2248 6,666 SMS"_s;
    QTest::newRow("no rate") << std::optional(record(0, std::nullopt)) << qint64(2500) << std::optional<qint64>()
                             << u" "_s;
    QTest::newRow("rate 0") << std::optional(record(0, 0)) << qint64(2500) << std::optional<qint64>() << u" "_s;
    QTest::newRow("negative rate") << std::optional(record(0, -1)) << qint64(2500) << std::optional<qint64>()
                                   << u" "_s;
    // 25000 / 1e-320 exceeds the largest double, so the quotient is infinite and there is no
    // estimate, although the rate is above zero.
    QTest::newRow("rate 1e-320 overflows") << std::optional(decoded(R"({"rate_per_sms":"1e-320"})")) << qint64(25000)
                                           << std::optional<qint64>() << u" "_s;
    QTest::newRow("rate nan") << std::optional(decoded(R"({"rate_per_sms":"nan"})")) << qint64(2500)
                              << std::optional<qint64>() << u" "_s;
}

void tst_billingfigures::packageEstimate()
{
    QFETCH(std::optional<BillingInfo>, billing);
    QFETCH(qint64, amount);
    QFETCH(std::optional<qint64>, estimate);
    QFETCH(QString, line);
    QCOMPARE(smsEstimate(billing, amount), estimate);
    QCOMPARE(estimateLine(smsEstimate(billing, amount)), line);
}

// Each threshold is tested with the amount on it and the one just below: a tier starts at 500,
// 2500, 5000 and 15000, that amount included. Zero and negative amounts fall into the lowest tier.
// The accessible name writes the amount without grouping, "Rs. 2500", and leaves the ribbon out.
void tst_billingfigures::tiers_data()
{
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QString>("tier");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<QString>("accessibleName");
    QTest::newRow("-5") << qint64(-5) << u"Starter"_s << QString() << u"Rs. -5 Starter package"_s;
    QTest::newRow("0") << qint64(0) << u"Starter"_s << QString() << u"Rs. 0 Starter package"_s;
    QTest::newRow("499") << qint64(499) << u"Starter"_s << QString() << u"Rs. 499 Starter package"_s;
    QTest::newRow("500") << qint64(500) << u"Standard"_s << QString() << u"Rs. 500 Standard package"_s;
    QTest::newRow("2400") << qint64(2400) << u"Standard"_s << QString() << u"Rs. 2400 Standard package"_s;
    QTest::newRow("2499") << qint64(2499) << u"Standard"_s << QString() << u"Rs. 2499 Standard package"_s;
    // Ribbons belong to exact amounts and not to tiers: 2500 has one while 4999, also Growth, has
    // none, and 25000 has one while 25001 has not.
    QTest::newRow("2500") << qint64(2500) << u"Growth"_s << u"Most Popular"_s << u"Rs. 2500 Growth package"_s;
    QTest::newRow("4999") << qint64(4999) << u"Growth"_s << QString() << u"Rs. 4999 Growth package"_s;
    QTest::newRow("5000") << qint64(5000) << u"Business"_s << QString() << u"Rs. 5000 Business package"_s;
    QTest::newRow("14999") << qint64(14999) << u"Business"_s << QString() << u"Rs. 14999 Business package"_s;
    QTest::newRow("15000") << qint64(15000) << u"Enterprise"_s << QString() << u"Rs. 15000 Enterprise package"_s;
    QTest::newRow("25000") << qint64(25000) << u"Enterprise"_s << u"Best Value"_s << u"Rs. 25000 Enterprise package"_s;
    QTest::newRow("25001") << qint64(25001) << u"Enterprise"_s << QString() << u"Rs. 25001 Enterprise package"_s;
}

void tst_billingfigures::tiers()
{
    QFETCH(qint64, amount);
    QFETCH(QString, tier);
    QFETCH(QString, badge);
    QFETCH(QString, accessibleName);
    // QFETCH has just declared local strings called tier and badge, which hide the functions of
    // the same names; hence the namespace on these two calls.
    QCOMPARE(RechargeFigures::tier(amount).name, tier);
    QCOMPARE(RechargeFigures::badge(amount).value_or(QString()), badge);
    QCOMPARE(packageAccessibleName(amount), accessibleName);
    // Five tiers, each its own symbol.
    QSet<QString> symbols;
    // One amount from each tier, its lower threshold. The set drops duplicates, so two tiers
    // sharing a symbol would leave fewer than five entries.
    for (qint64 a : {0, 500, 2500, 5000, 15000})
        symbols.insert(RechargeFigures::tier(a).systemImage);
    QCOMPARE(symbols.size(), 5);
}

// The button needs an amount, a loaded record whose status is "active" or empty, and no payment
// being started. The label follows the amount and the starting flag alone, and the notice follows
// the record alone, so a disabled button can still read "Continue to Pay".
void tst_billingfigures::payButton_data()
{
    QTest::addColumn<std::optional<qint64>>("amount");
    QTest::addColumn<std::optional<BillingInfo>>("billing");
    QTest::addColumn<bool>("starting");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("notice");
    BillingInfo active = record(500, 0.35);
    active.status = u"active"_s;
    BillingInfo suspended = active;
    suspended.status = u"suspended"_s;
    // The status is compared exactly, capitals included. "Active" is refused like any other
    // status, and the notice repeats the text as the server sent it.
    BillingInfo activeCapital = active;
    activeCapital.status = u"Active"_s;
    BillingInfo emptyStatus = active;
    emptyStatus.status = QString();
    const QString refusal = u"This account is suspended and can't be recharged online. Please contact support."_s;
    const QString noRecord = u"We couldn't load your account details. Please try again in a moment."_s;
    QTest::newRow("nothing chosen") << std::optional<qint64>() << std::optional(active) << false << false
                                    << u"Select a package"_s << QString();
    QTest::newRow("chosen") << std::optional<qint64>(2500) << std::optional(active) << false << true
                            << u"Continue to Pay Rs. 2,500"_s << QString();
    // Starting takes the place of the amount in the label and disables the button, which keeps a
    // second click from starting another payment.
    QTest::newRow("starting") << std::optional<qint64>(2500) << std::optional(active) << true << false
                              << u"Preparing secure payment\u2026"_s << QString();
    QTest::newRow("no record") << std::optional<qint64>(2500) << std::optional<BillingInfo>() << false << false
                               << u"Continue to Pay Rs. 2,500"_s << noRecord;
    QTest::newRow("suspended") << std::optional<qint64>(2500) << std::optional(suspended) << false << false
                               << u"Continue to Pay Rs. 2,500"_s << refusal;
    QTest::newRow("Active is not active")
        << std::optional<qint64>(100) << std::optional(activeCapital) << false << false
        << u"Continue to Pay Rs. 100"_s
        << u"This account is Active and can't be recharged online. Please contact support."_s;
    // An empty status does not block the payment and raises no notice, in contrast to a missing
    // record, which does both.
    QTest::newRow("empty status") << std::optional<qint64>(100) << std::optional(emptyStatus) << false << true
                                  << u"Continue to Pay Rs. 100"_s << QString();
}

void tst_billingfigures::payButton()
{
    QFETCH(std::optional<qint64>, amount);
    QFETCH(std::optional<BillingInfo>, billing);
    QFETCH(bool, starting);
    QFETCH(bool, enabled);
    QFETCH(QString, label);
    QFETCH(QString, notice);
    QCOMPARE(canContinue(amount, billing, starting), enabled);
    QCOMPARE(payLabel(amount, starting).title, label);
    // The lock ignores the record: it is shown for a suspended account as long as an amount is
    // chosen and nothing is starting.
    QCOMPARE(payLabel(amount, starting).showsLock, amount && !starting);
    QCOMPARE(RechargeFigures::notice(billing).value_or(QString()), notice);
}

// The figures are the price, the balance after the recharge and, when the rate allows one, the SMS
// count. For 500 + 2500 at 0.35 they are 2,500.00, 3,000.00 and 7,142; the count comes from the
// price and not from the new balance, which would give 8,571.
void tst_billingfigures::summary_data()
{
    QTest::addColumn<std::optional<BillingInfo>>("billing");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QStringList>("figures");
    QTest::newRow("500 + 2500 at 0.35") << std::optional(record(500, 0.35)) << qint64(2500)
                                        << QStringList{u"Rs. 2,500.00"_s, u"LKR 3,000.00"_s, u"7,142"_s};
    QTest::newRow("no rate") << std::optional(record(500, std::nullopt)) << qint64(1000)
                             << QStringList{u"Rs. 1,000.00"_s, u"LKR 1,500.00"_s};
    // Without a record the old balance counts as 0, so the new balance equals the amount paid.
    QTest::newRow("no record") << std::optional<BillingInfo>() << qint64(50)
                               << QStringList{u"Rs. 50.00"_s, u"LKR 50.00"_s};
    QTest::newRow("rate overflows") << std::optional(decoded(R"({"balance":"10","rate_per_sms":"1e-320"})"))
                                    << qint64(5000) << QStringList{u"Rs. 5,000.00"_s, u"LKR 5,010.00"_s};
}

void tst_billingfigures::summary()
{
    QFETCH(std::optional<BillingInfo>, billing);
    QFETCH(qint64, amount);
    QFETCH(QStringList, figures);
    const Summary shown = RechargeFigures::summary(billing, amount);
    QStringList texts{shown.youPay, shown.newBalance};
    // The SMS text is added only when present, so a two-entry row also proves that no count is
    // shown.
    if (shown.sms)
        texts.append(*shown.sms);
    QCOMPARE(texts, figures);
}

// A payment is Paid only when it was found and its status is exactly "paid". It is Failed when it
// was found with a gateway code other than 0 or 2. The remaining rows are NotFinished. The message
// column does not depend on the reading: the fallback is there for paid rows too.
void tst_billingfigures::statusReading_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<StatusReading>("reading");
    QTest::addColumn<QString>("message");
    const QString fallback = u"Your payment could not be completed. You have not been charged for this attempt."_s;
    QTest::newRow("paid") << QByteArray(R"({"found":true,"status":"paid"})") << StatusReading::Paid << fallback;
    QTest::newRow("paid but not found") << QByteArray(R"({"found":false,"status":"paid"})") << StatusReading::NotFinished
                                        << fallback;
    QTest::newRow("Paid") << QByteArray(R"({"found":true,"status":"Paid"})") << StatusReading::NotFinished << fallback;
    QTest::newRow("code 2") << QByteArray(R"({"found":true,"status":"pending","gateway_status_code":"2"})")
                            << StatusReading::NotFinished << fallback;
    QTest::newRow("code 0") << QByteArray(R"({"found":true,"gateway_status_code":"0"})") << StatusReading::NotFinished
                            << fallback;
    // An empty code counts as no code. Taking it for "some code other than 0 and 2" would report a
    // failure for a payment that may still go through.
    QTest::newRow("code empty") << QByteArray(R"({"found":true,"gateway_status_code":""})")
                                << StatusReading::NotFinished << fallback;
    // The code may arrive as a JSON number or as a text; 2 and "2" have to read alike.
    QTest::newRow("number 2") << QByteArray(R"({"found":true,"gateway_status_code":2})") << StatusReading::NotFinished
                              << fallback;
    QTest::newRow("number -2") << QByteArray(R"({"found":true,"gateway_status_code":-2})") << StatusReading::Failed
                               << fallback;
    // found decides first: code 5 means Failed in the last row of this table, but not while the
    // payment hasn't been found.
    QTest::newRow("code 5 not found") << QByteArray(R"({"found":false,"gateway_status_code":5})")
                                      << StatusReading::NotFinished << fallback;
    QTest::newRow("code -1 with message")
        << QByteArray(R"({"found":true,"status":"failed","gateway_status_code":"-1","gateway_status_message":"Declined"})")
        << StatusReading::Failed << u"Declined"_s;
    // The fallback replaces a missing message only. One that is present but empty is passed on as
    // it is.
    QTest::newRow("empty message") << QByteArray(R"({"found":true,"gateway_status_code":"5","gateway_status_message":""})")
                                   << StatusReading::Failed << QString();
}

void tst_billingfigures::statusReading()
{
    QFETCH(QByteArray, json);
    QFETCH(StatusReading, reading);
    QFETCH(QString, message);
    const Decoded<RechargeStatus> status = decodeJson<RechargeStatus>(json);
    QVERIFY(status);
    QCOMPARE(readStatus(*status), reading);
    QCOMPARE(failureMessage(*status), message);
}

// Runs with a QCoreApplication, as nothing here creates a widget, so no display is needed. The
// .moc file is included below because the Q_OBJECT class is defined in this .cpp and not in a
// header.
QTEST_GUILESS_MAIN(tst_billingfigures)
#include "tst_billingfigures.moc"
