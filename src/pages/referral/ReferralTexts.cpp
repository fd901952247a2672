/*
 * Turns the numbers, dates and status words of the referral records into the page's texts, and
 * builds the share link. The functions keep no state except TableDates, which remembers dates
 * already formatted so that long tables don't parse the same text again. Rates and dates follow
 * the user's locale, whereas quickFillAmount() and commissionPerSms() always write a plain decimal
 * point.
 */
#include "pages/referral/ReferralTexts.h"

#include "model/DateStyles.h"
#include "model/ServerDates.h"

#include <QLocale>

#include <charconv>
#include <cmath>

#ifndef PELLIX_SHARE_BASE_URL
// Applies only if the build sets no address of its own. A replacement must be a string literal
// too, because shareBaseURL() puts it into QStringLiteral.
#define PELLIX_SHARE_BASE_URL "https://wa.me/"
#endif

namespace ReferralTexts {

QString quickFillAmount(double value)
{
    if (!std::isfinite(value) || value <= 0)
        return QStringLiteral("0.00");
    // The shortest decimal that reads back as this double is what the
    // server wrote ("19.99", "1234.567"); cutting its digits is exact.
    char digits[400];
    // The buffer is large enough for any double: the largest has 309 digits and the smallest takes
    // about 326 characters. to_chars() writes no terminating null, so the length comes from end.
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
    if (error != std::errc())
        return QStringLiteral("0.00");
    QString text = QString::fromLatin1(digits, end - digits);
    qsizetype point = text.indexOf(u'.');
    // A whole number comes without a point. For "5" the point is added at position 1, and the loop
    // below pads the text to "5.00".
    if (point < 0) {
        point = text.size();
        text += u'.';
    }
    text = text.left(point + 3);
    while (text.size() < point + 3)
        text += u'0';
    return text;
}

// Drops decimals that say nothing: 2.5 goes from "2.50" to "2.5%", and 100 from "100.00" to
// "100%". The zeros before the point survive because the loop stops at the point. A missing rate
// reads as 0%.
QString ratePercent(std::optional<double> rate)
{
    const QLocale locale;
    QString text = locale.toString(rate.value_or(0), 'f', 2);
    const QString point = locale.decimalPoint();
    // Locales may have digits of their own, so the zero to strip is taken from the locale.
    const QString zero = locale.zeroDigit();
    if (text.contains(point)) {
        while (text.endsWith(zero))
            text.chop(zero.size());
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text + u'%';
}

// For example, 10 percent of 0.75 gives "0.075".
QString commissionPerSms(double smsPercent, double smsRate)
{
    return QString::asprintf("%.3f", smsPercent * smsRate / 100);
}

QString tableDate(const std::optional<QString>& text)
{
    if (!text)
        return QStringLiteral("\u2014");
    // A full timestamp is tried first, then a bare day; text that is neither shows the same dash
    // as a missing date.
    std::optional<QDateTime> moment = parseServerDate(*text);
    if (!moment)
        moment = parseServerDay(*text);
    if (!moment)
        return QStringLiteral("\u2014");
    const QLocale locale;
    // The day is the user's, not the server's: 20:00 UTC already falls on the next day at
    // UTC+5:30.
    return locale.toString(moment->toLocalTime().date(), abbreviatedDateFormat(locale));
}

// Keyed by the raw server text, so only identical texts share an entry. A missing date skips the
// cache.
QString TableDates::text(const std::optional<QString>& date)
{
    if (!date)
        return tableDate(date);
    if (const auto found = m_shown.constFind(*date); found != m_shown.cend())
        return *found;
    // Bounded: a list of all-different timestamps gains nothing from more.
    if (m_shown.size() >= 4096)
        m_shown.clear();
    const QString shown = tableDate(date);
    m_shown.insert(*date, shown);
    return shown;
}

QString commissionTypeLabel(ReferralCommissionType type)
{
    switch (type.value()) {
    case ReferralCommissionType::SetupFee:
        return QStringLiteral("Setup fee");
    case ReferralCommissionType::Sms:
        return QStringLiteral("SMS");
    case ReferralCommissionType::SenderId:
        return QStringLiteral("Sender ID");
    }
    return {};
}

// A type this program doesn't know is shown as the server wrote it instead of being left blank.
QString commissionTypeLabel(const QString& type)
{
    if (const auto known = ReferralCommissionType::fromRawValue(type))
        return commissionTypeLabel(*known);
    return type;
}

// Only white space starts a new word, and the other letters are lowered: "PENDING review" becomes
// "Pending Review", "on-hold" becomes "On-hold".
QString capitalizedWords(const QString& text)
{
    QString out;
    out.reserve(text.size());
    bool wordStart = true;
    for (const QChar c : text) {
        if (c.isSpace()) {
            out += c;
            wordStart = true;
            continue;
        }
        out += wordStart ? c.toUpper() : c.toLower();
        wordStart = false;
    }
    return out;
}

QString commissionStatusText(const ReferralCommission& commission, TableDates& dates)
{
    // The match is exact and in lower case. A pending commission without a date still gets the
    // separator, followed by a dash.
    if (commission.status == QLatin1String("pending"))
        return QStringLiteral("Pending \u00B7 ") + dates.text(commission.availableAt);
    return capitalizedWords(commission.status);
}

// For a single text; the date cache lasts only for this call, so tables pass their own.
QString commissionStatusText(const ReferralCommission& commission)
{
    TableDates dates;
    return commissionStatusText(commission, dates);
}

QString dayCount(qint64 days)
{
    // Only 1 takes the singular, so 0 reads "0 days".
    return QString::number(days) + (days == 1 ? QStringLiteral(" day") : QStringLiteral(" days"));
}

QString commissionCount(qint64 count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" commission") : QStringLiteral(" commissions"));
}

QString heroParagraph(qint64 holdDays)
{
    return QStringLiteral("Earn a commission on your referrals\u2019 setup fee, their Sender ID registrations and every "
                          "billable SMS \u2014 for as long as they use PellixSMS. Earnings become available after ")
        + dayCount(holdDays) + QStringLiteral(" and can be moved into your SMS balance.");
}

QString programNotice(bool programEnabled)
{
    if (programEnabled)
        return QStringLiteral("Referral earnings aren't enabled on your account yet. You can still share your link "
                              "\u2014 contact PellixSMS support to start earning commissions.");
    return QStringLiteral("The referral program is paused at the moment. Commissions aren't being earned right now.");
}

// Gives a light and a dark colour, in that order. Pass the raw status word, not the output of
// capitalizedWords(), as the comparison is case-sensitive; an unknown word gets the grey pair.
std::pair<QColor, QColor> statusColors(const QString& status)
{
    if (status == QLatin1String("pending"))
        return {QColor(0xFF, 0xFB, 0xEB), QColor(0xB4, 0x53, 0x09)};
    if (status == QLatin1String("available") || status == QLatin1String("active"))
        return {QColor(0xEC, 0xFD, 0xF5), QColor(0x04, 0x78, 0x57)};
    if (status == QLatin1String("reversed"))
        return {QColor(0xFF, 0xF1, 0xF2), QColor(0xBE, 0x12, 0x3C)};
    return {QColor(0xF1, 0xF5, 0xF9), QColor(0x47, 0x55, 0x69)};
}

QUrl shareLink(const QUrl& base, const QString& message)
{
    QUrl url = base;
    // Every byte but the unreserved ones encoded: a "+" left as it is would
    // reach the other end as a space, an "&" or "#" would cut the text.
    url.setQuery(QStringLiteral("text=") + QString::fromLatin1(QUrl::toPercentEncoding(message)), QUrl::StrictMode);
    return url;
}

QUrl shareBaseURL()
{
    return QUrl(QStringLiteral(PELLIX_SHARE_BASE_URL));
}

} // namespace ReferralTexts
