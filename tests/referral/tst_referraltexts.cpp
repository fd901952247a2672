// The referral page's texts as tables: "Max" amounts cut to whole cents,
// rates, the per-SMS figure, table dates, type and status words, counts, the
// hero's paragraph, the chip colours, the share link, and the rows of the
// three activity tables. Runs with TZ=Asia/Colombo and the en_US locale
// unless a row says otherwise.
#include "pages/referral/ReferralTableModel.h"
#include "pages/referral/ReferralTexts.h"

#include <QLocale>
#include <QTest>
#include <QUrlQuery>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using namespace ReferralTexts;

// Qt Test calls each slot ending in _data to fill a table, then runs the slot named without that
// suffix once per row. Slots without such a partner run once.
class tst_referraltexts : public QObject
{
    Q_OBJECT

private slots:
    // Called before every row and not just once per slot, so a German default left behind by one
    // slot does not reach the next.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // No init() follows the last slot, so the process-wide default locale is put back here.
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void quickFill_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("filled");
        // The third decimal is dropped: 1234.567 gives 1234.56, where rounding would give 1234.57,
        // more than the amount passed in.
        QTest::newRow("cut, not rounded") << 1234.567 << u"1234.56"_s;
        QTest::newRow("one decimal padded") << 1200.5 << u"1200.50"_s;
        QTest::newRow("negative") << -5.0 << u"0.00"_s;
        QTest::newRow("zero") << 0.0 << u"0.00"_s;
        QTest::newRow("whole") << 500.0 << u"500.00"_s;
        // Binary arithmetic (floor(v * 100) / 100) gives 19.98, 0.28, 4.34.
        QTest::newRow("19.99 stays") << 19.99 << u"19.99"_s;
        QTest::newRow("0.29 stays") << 0.29 << u"0.29"_s;
        QTest::newRow("4.35 stays") << 4.35 << u"4.35"_s;
        // Rounding the written decimals would give 1.01. Cutting leaves 1.00, and the stored
        // double lies slightly below 1.005 anyway.
        QTest::newRow("1.005 cut") << 1.005 << u"1.00"_s;
        QTest::newRow("just under a cent") << 0.009 << u"0.00"_s;
        // The en_US default would group this as 1,234,567.89 if the locale were used. The fill is
        // plain digits, and .891 is cut to .89.
        QTest::newRow("no grouping") << 1234567.891 << u"1234567.89"_s;
        // NaN and infinity have no cents to cut, so both must give the zero amount and not a word
        // such as "nan" or "inf".
        QTest::newRow("not a number") << std::nan("") << u"0.00"_s;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << u"0.00"_s;
    }
    void quickFill()
    {
        QFETCH(double, value);
        // QTEST compares the result with the named column of the current row, which is why
        // "filled" is never fetched.
        QTEST(quickFillAmount(value), "filled");
    }

    // German writes a comma before the decimals, so formatting through the default locale would
    // give 1234,56 here.
    void quickFillIgnoresTheLocale()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(quickFillAmount(1234.567), u"1234.56"_s);
    }

    void rates_data()
    {
        // The column holds the optional itself, which keeps an absent rate and a rate of 0 apart
        // as inputs although both must read 0%.
        QTest::addColumn<std::optional<double>>("rate");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << std::optional(10.0) << u"10%"_s;
        // Two decimals are the most, not a fixed number: 2.5 is not padded to 2.50, and 10 has no
        // point at all.
        QTest::newRow("one digit") << std::optional(2.5) << u"2.5%"_s;
        QTest::newRow("two digits") << std::optional(1.25) << u"1.25%"_s;
        QTest::newRow("zero") << std::optional(0.0) << u"0%"_s;
        QTest::newRow("absent") << std::optional<double>() << u"0%"_s;
        QTest::newRow("0.29") << std::optional(0.29) << u"0.29%"_s;
        QTest::newRow("4.35") << std::optional(4.35) << u"4.35%"_s;
        // Rates are rounded, unlike the quick fill, which would cut 3.456 to 3.45.
        QTest::newRow("rounded to two") << std::optional(3.456) << u"3.46%"_s;
        QTest::newRow("grouped") << std::optional(1234.5) << u"1,234.5%"_s;
    }
    void rates()
    {
        QFETCH(std::optional<double>, rate);
        QTEST(ratePercent(rate), "text");
    }

    void ratesInADecimalCommaLocale()
    {
        // ratePercent() has to read the default locale when it is called, or this change would not
        // show in the next line.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(ratePercent(2.5), u"2,5%"_s);
        // The per-SMS figure keeps its point.
        QCOMPARE(commissionPerSms(10, 0.65), u"0.065"_s);
    }

    // The figure is the percentage of the SMS price with three decimals: 10 / 100 * 0.65 = 0.065.
    void perSms_data()
    {
        QTest::addColumn<double>("sms");
        QTest::addColumn<double>("smsRate");
        QTest::addColumn<QString>("text");
        QTest::newRow("10% of 0.65") << 10.0 << 0.65 << u"0.065"_s;
        QTest::newRow("12% of 0.85") << 12.0 << 0.85 << u"0.102"_s;
        // 4.35 / 100 * 0.29 = 0.012615, which rounds up to 0.013; a cut would leave 0.012.
        QTest::newRow("4.35% of 0.29") << 4.35 << 0.29 << u"0.013"_s;
    }
    void perSms()
    {
        QFETCH(double, sms);
        QFETCH(double, smsRate);
        QTEST(commissionPerSms(sms, smsRate), "text");
    }

    void dates_data()
    {
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("absent") << std::optional<QString>() << u"\u2014"_s;
        // This optional has a value, a null string, so it gets past a test for absence and must
        // still end in the dash.
        QTest::newRow("empty") << std::optional(QString()) << u"\u2014"_s;
        QTest::newRow("no date") << std::optional(u"soon"_s) << u"\u2014"_s;
        QTest::newRow("timestamp") << std::optional(u"2025-03-05 14:30:00"_s) << u"Mar 5, 2025"_s;
        QTest::newRow("day only") << std::optional(u"2025-03-05"_s) << u"Mar 5, 2025"_s;
        // Colombo is at UTC+5:30, so 14:30 UTC is 20:00 on the same day, and the milliseconds must
        // not stop the parsing. In the next row 20:00 UTC is 01:30 on March 6.
        QTest::newRow("ISO, local day") << std::optional(u"2025-03-05T14:30:00.123Z"_s) << u"Mar 5, 2025"_s;
        // 20:00 UTC is past midnight in Colombo.
        QTest::newRow("ISO, next local day") << std::optional(u"2025-03-05T20:00:00Z"_s) << u"Mar 6, 2025"_s;
    }
    void dates()
    {
        QFETCH(std::optional<QString>, text);
        QTEST(tableDate(text), "shown");
    }

    // A table reads each distinct date once and shows what tableDate()
    // shows, the second time from what it kept as well; a later table
    // follows a changed locale.
    void tableDatesAsTableDate_data() { dates_data(); }
    void tableDatesAsTableDate()
    {
        QFETCH(std::optional<QString>, text);
        QFETCH(QString, shown);
        TableDates dates;
        QCOMPARE(dates.text(text), shown);
        QCOMPARE(dates.text(text), shown);
        // Another date is read between two reads of the same text, so an object that mixed up its
        // kept texts would fail on the line after. In the "day only" row both are the same text.
        QCOMPARE(dates.text(u"2025-03-05"_s), u"Mar 5, 2025"_s);
        QCOMPARE(dates.text(text), shown);

        // The new default is set before `later` is built, so it and tableDate() both format in
        // German. The first object is not asked again after the change.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        TableDates later;
        QCOMPARE(later.text(text), tableDate(text));
    }

    // Rows that share their dates show each as tableDate() does, in the
    // date column and the pending status alike.
    void rowsShareDates()
    {
        // Entries 0 and 3 are the same text, as are 1 and 5, and entry 2 is no date. The tables
        // therefore meet repeated dates as well as one that ends in the dash.
        const QStringList texts{u"2025-03-05T20:00:00Z"_s, u"2025-03-05 14:30:00"_s, u"soon"_s,
                                u"2025-03-05T20:00:00Z"_s, u"2025-12-31"_s, u"2025-03-05 14:30:00"_s};
        QList<ReferralCommission> commissions;
        QList<ReferralTransfer> transfers;
        QList<ReferredCustomer> customers;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            ReferralCommission c;
            c.id = i;
            c.type = u"sms"_s;
            c.status = u"pending"_s;
            c.date = texts[i];
            // Counting from the other end gives each row two different texts: row 1 takes its date
            // from entry 1 and its available date from entry 4, December 31. A mix-up of the two
            // columns would show.
            c.availableAt = texts[texts.size() - 1 - i];
            commissions.append(c);
            ReferralTransfer t;
            t.createdAt = texts[i];
            transfers.append(t);
            ReferredCustomer r;
            r.joined = texts[i];
            customers.append(r);
        }
        const auto commissionTable = ReferralTableModel::commissions(commissions);
        const auto transferTable = ReferralTableModel::transfers(transfers);
        const auto referredTable = ReferralTableModel::referred(customers);
        // The second round asks for rows whose dates have all been shown before, so a text kept
        // from the first round must still be the right one.
        for (int round = 0; round < 2; ++round) {
            for (qsizetype i = 0; i < texts.size(); ++i) {
                QCOMPARE(commissionTable.row(i)[0].text, tableDate(texts[i]));
                QCOMPARE(commissionTable.row(i)[6].text, commissionStatusText(commissions[i]));
                QCOMPARE(transferTable.row(i)[0].text, tableDate(texts[i]));
                QCOMPARE(referredTable.row(i)[2].text, tableDate(texts[i]));
            }
        }
        // Literal texts back up the loop, which compares the table with functions that could share
        // a mistake with it. Row 0 is 20:00 UTC, hence the next day in Colombo.
        QCOMPARE(commissionTable.row(1)[6].text, u"Pending \u00B7 Dec 31, 2025"_s);
        QCOMPARE(commissionTable.row(0)[0].text, u"Mar 6, 2025"_s);
    }

    void words()
    {
        QCOMPARE(commissionTypeLabel(u"setup_fee"_s), u"Setup fee"_s);
        QCOMPARE(commissionTypeLabel(u"sms"_s), u"SMS"_s);
        QCOMPARE(commissionTypeLabel(u"sender_id"_s), u"Sender ID"_s);
        // A type without a label of its own is shown as it came, not capitalised and not replaced
        // by a dash.
        QCOMPARE(commissionTypeLabel(u"bonus"_s), u"bonus"_s);
        QCOMPARE(commissionTypeLabel(u"SMS"_s), u"SMS"_s);
        // Labels are matched by exact case. If case were ignored, this would read "Sender ID".
        QCOMPARE(commissionTypeLabel(u"Sender_id"_s), u"Sender_id"_s);

        QCOMPARE(capitalizedWords(u"available"_s), u"Available"_s);
        // The first letter of each word goes up and the rest goes down, so "ON" becomes "On" and
        // "now" becomes "Now".
        QCOMPARE(capitalizedWords(u"ON HOLD now"_s), u"On Hold Now"_s);
        QCOMPARE(capitalizedWords(QString()), QString());

        QCOMPARE(dayCount(1), u"1 day"_s);
        QCOMPARE(dayCount(0), u"0 days"_s);
        QCOMPARE(dayCount(30), u"30 days"_s);
        QCOMPARE(commissionCount(1), u"1 commission"_s);
        QCOMPARE(commissionCount(0), u"0 commissions"_s);
        // Counts are not grouped even though the locale is en_US: 1234 and not 1,234, unlike the
        // amounts in the tables.
        QCOMPARE(commissionCount(1234), u"1234 commissions"_s);
    }

    void commissionStatus_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<std::optional<QString>>("availableAt");
        QTest::addColumn<QString>("text");
        // A pending commission keeps its separator without a date and shows the dash in the date's
        // place.
        QTest::newRow("pending, no date") << u"pending"_s << std::optional<QString>() << u"Pending \u00B7 \u2014"_s;
        QTest::newRow("pending, dated")
            << u"pending"_s << std::optional(u"2025-04-01 00:00:00"_s) << u"Pending \u00B7 Apr 1, 2025"_s;
        // Just the exact word "pending" brings the date with it. This one is treated as an
        // ordinary status, so its availableAt is left out.
        QTest::newRow("capital Pending is another word") << u"Pending"_s << std::optional(u"2025-04-01"_s)
                                                         << u"Pending"_s;
        QTest::newRow("available") << u"available"_s << std::optional<QString>() << u"Available"_s;
        QTest::newRow("reversed") << u"REVERSED"_s << std::optional<QString>() << u"Reversed"_s;
    }
    void commissionStatus()
    {
        QFETCH(QString, status);
        QFETCH(std::optional<QString>, availableAt);
        ReferralCommission commission;
        commission.status = status;
        commission.availableAt = availableAt;
        QTEST(commissionStatusText(commission), "text");
    }

    void chipColours_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        // Each pair is a chip's fill and the text colour that belongs on it.
        const QColor amber(0xFF, 0xFB, 0xEB), amberText(0xB4, 0x53, 0x09);
        const QColor green(0xEC, 0xFD, 0xF5), greenText(0x04, 0x78, 0x57);
        const QColor rose(0xFF, 0xF1, 0xF2), roseText(0xBE, 0x12, 0x3C);
        const QColor grey(0xF1, 0xF5, 0xF9), greyText(0x47, 0x55, 0x69);
        QTest::newRow("pending") << u"pending"_s << amber << amberText;
        QTest::newRow("available") << u"available"_s << green << greenText;
        QTest::newRow("active") << u"active"_s << green << greenText;
        QTest::newRow("reversed") << u"reversed"_s << rose << roseText;
        // Matching is exact here too: a capital letter, a leading space or an empty status falls
        // through to the grey pair.
        QTest::newRow("Pending") << u"Pending"_s << grey << greyText;
        QTest::newRow("padded") << u" active"_s << grey << greyText;
        QTest::newRow("empty") << QString() << grey << greyText;
    }
    void chipColours()
    {
        QFETCH(QString, status);
        // The parts are bound by position, background first, so swapping them in the returned type
        // would compile and fail here.
        const auto [background, text] = statusColors(status);
        QTEST(background, "background");
        QTEST(text, "text");
    }

    void heroTexts()
    {
        // Fragments are compared instead of the whole paragraph; they pin the number and "day"
        // against "days", with zero taking the plural.
        QVERIFY(heroParagraph(1).contains(u"available after 1 day and can be moved"_s));
        QVERIFY(heroParagraph(30).contains(u"available after 30 days and"_s));
        QVERIFY(heroParagraph(0).contains(u"available after 0 days and"_s));
        // The argument tells whether the programme itself runs: true leaves the account as the
        // reason for the notice, false gives the pause.
        QVERIFY(programNotice(true).startsWith(u"Referral earnings aren't enabled on your account yet."_s));
        QVERIFY(programNotice(false).startsWith(u"The referral program is paused at the moment."_s));
    }

    void shareMessage()
    {
        ReferralSummary summary;
        // Without a URL the message stops after "my link: " with its trailing space; no
        // placeholder is put in.
        QCOMPARE(summary.shareMessage(),
                 u"Send bulk SMS, OTP and alerts across Sri Lanka with PellixSMS. Sign up with my link: "_s);
        summary.referralUrl = u"https://www.pellixsms.example/register?ref=LSPICE25"_s;
        QCOMPARE(summary.shareMessage(), u"Send bulk SMS, OTP and alerts across Sri Lanka with PellixSMS. Sign up "
                                         u"with my link: https://www.pellixsms.example/register?ref=LSPICE25"_s);
    }

    void shareLinks_data()
    {
        QTest::addColumn<QString>("message");
        QTest::newRow("plain link") << u"Sign up with my link: https://x.example/register?ref=AB12"_s;
        // The link inside the message has delimiters of its own. Left as they are, "&" would split
        // the text into two query items and "#" would begin a fragment.
        QTest::newRow("query delimiters") << u"Join: https://x.example/r?ref=A&b=1+2#top"_s;
        // The "%" itself has to be encoded as %25. Otherwise the "%20" in the message would come
        // back as a space and not as the three characters written here.
        QTest::newRow("percent and unicode") << u"100% \u0DC3\u0DD2\u0D82\u0DC4\u0DBD \u2014 https://x.example/?a=%20"_s;
    }
    void shareLinks()
    {
        QFETCH(QString, message);
        const QUrl link = shareLink(QUrl(u"https://wa.me/"_s), message);
        QVERIFY(link.isValid());
        QCOMPARE(link.scheme(), u"https"_s);
        QCOMPARE(link.host(), u"wa.me"_s);
        QVERIFY(!link.hasFragment());
        // One item, "text", carrying the whole message.
        const QUrlQuery query(link);
        QCOMPARE(query.queryItems(QUrl::FullyDecoded).size(), 1);
        QCOMPARE(query.queryItemValue(u"text"_s, QUrl::FullyDecoded), message);
        // Sent with every delimiter of the text encoded.
        const QByteArray encoded = link.toEncoded();
        // The one question mark allowed is the one that starts the query; those inside the message
        // must travel as %3F.
        QCOMPARE(encoded.count('?'), 1);
        QVERIFY(!encoded.contains('#'));
        QCOMPARE(encoded.count('&'), 0);
        QVERIFY(!encoded.contains(' '));
    }

    void shareBase()
    {
        const QUrl base = shareBaseURL();
        QVERIFY(base.isValid());
        QCOMPARE(base.scheme(), u"https"_s);
    }

    // The commission has no customer and no available date, so the row shows how both gaps are
    // filled while the other columns have values.
    void commissionRows()
    {
        ReferralCommission c;
        c.id = 4;
        c.date = u"2025-03-05 14:30:00"_s;
        c.type = u"bonus"_s;
        c.transactionAmount = 1250;
        c.rate = 2.5;
        c.amount = 1.5;
        c.status = u"pending"_s;
        const auto table = ReferralTableModel::commissions({c});
        // The extra parentheses keep the commas of the braced list from splitting the macro's
        // arguments.
        QCOMPARE(table.titles, (QStringList{u"Date"_s, u"Customer"_s, u"Type"_s, u"Amount"_s, u"Rate"_s,
                                            u"Commission"_s, u"Status"_s}));
        // Columns are counted from 0, so these are Amount, Rate and Commission.
        QCOMPARE(table.numericColumns, (QSet<int>{3, 4, 5}));
        QStringList texts;
        QCOMPARE(table.count, 1);
        for (const auto& cell : table.row(0))
            texts << cell.text;
        QCOMPARE(texts, (QStringList{u"Mar 5, 2025"_s, u"\u2014"_s, u"bonus"_s, u"1,250.00"_s, u"2.5%"_s, u"1.5000"_s,
                                     u"Pending \u00B7 \u2014"_s}));
        // The chip carries the raw status, the word that statusColors() matches, while the cell's
        // text has the capital and the date added.
        QCOMPARE(table.row(0).last().chipStatus, u"pending"_s);
    }

    void referredRows()
    {
        ReferredCustomer bare;
        // Every other field keeps its default, so the first four cells must all fall back to the
        // dash.
        bare.earned = 1234.5;
        const auto table = ReferralTableModel::referred({bare});
        QCOMPARE(table.numericColumns, QSet<int>{4});
        const auto row = table.row(0);
        QCOMPARE(row[0].text, u"\u2014"_s);
        QCOMPARE(row[1].text, u"\u2014"_s);
        QCOMPARE(row[2].text, u"\u2014"_s);
        QCOMPARE(row[3].text, u"\u2014"_s);
        // A grey chip: no status word.
        QCOMPARE(row[3].chipStatus, QString());
        QCOMPARE(row[4].text, u"LKR 1,234.50"_s);
    }

    void transferRows()
    {
        ReferralTransfer t;
        t.id = 1;
        t.amount = 500;
        t.smsBalanceBefore = 1250.75;
        t.smsBalanceAfter = 1750.75;
        const auto table = ReferralTableModel::transfers({t});
        QCOMPARE(table.numericColumns, (QSet<int>{1, 2, 3}));
        const auto row = table.row(0);
        // The transferred amount carries the currency, while the two balances beside it are plain
        // numbers with two decimals.
        QCOMPARE(row[1].text, u"LKR 500.00"_s);
        QCOMPARE(row[2].text, u"1,250.75"_s);
        QCOMPARE(row[3].text, u"1,750.75"_s);
    }
};

// No widget is created here, so a core application without a GUI is enough. The .moc include below
// is needed because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(tst_referraltexts)
#include "tst_referraltexts.moc"
