#pragma once

#include "model/ReferralRecords.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QUrl>

#include <optional>
#include <utility>

// The texts of the referral page that follow from its data, as free
// functions so they can be checked without widgets. Numbers follow the
// default QLocale unless a function says otherwise.
namespace ReferralTexts {

// What "Max" puts in the amount field: the value cut (not rounded) to whole
// cents as written in decimal, two digits after a point, no grouping. The cut
// works on the value's shortest decimal form, so 19.99 stays 19.99 (binary
// arithmetic would make it 19.98). Below zero, or not finite: "0.00".
QString quickFillAmount(double value);

// "10%", "2.5%", "1.25%": the locale's number with at most two fraction
// digits; an absent rate reads 0%.
QString ratePercent(std::optional<double> rate);

// "0.065": the LKR a referrer earns per SMS of a package (sms % of smsRate),
// three digits after a point, never localised.
QString commissionPerSms(double smsPercent, double smsRate);

// A server date as the tables show it ("Mar 5, 2025" in en_US): a timestamp
// or a bare day; "—" when absent or unreadable.
QString tableDate(const std::optional<QString>& text);

// tableDate() for the rows of one table, each distinct text read once: a
// long list repeats its dates, and reading one (a pattern match and a local
// time conversion) is a good part of making a row. Made per table, so a
// later table follows a changed locale or time zone.
class TableDates
{
public:
    QString text(const std::optional<QString>& date);

private:
    QHash<QString, QString> m_shown;
};

// "Setup fee", "SMS", "Sender ID"; any other type as the server sent it.
QString commissionTypeLabel(const QString& type);
QString commissionTypeLabel(ReferralCommissionType type);

// The status chip's words: "Pending · <available date>" for exactly
// "pending", else the status with each word capitalised.
QString commissionStatusText(const ReferralCommission& commission);
QString commissionStatusText(const ReferralCommission& commission, TableDates& dates);
// Each word's first letter upper-case, the rest lower-case.
QString capitalizedWords(const QString& text);

// "1 day", "0 days", "30 days".
QString dayCount(qint64 days);
// "1 commission", "12 commissions".
QString commissionCount(qint64 count);

// The hero's paragraph, with the hold time.
QString heroParagraph(qint64 holdDays);
// The notice shown while the account earns nothing.
QString programNotice(bool programEnabled);

// The chip colours of a status (compared exactly): background, then text.
std::pair<QColor, QColor> statusColors(const QString& status);

// The share link: `base` with one query item, "text", holding `message`
// percent-encoded whole (an "&" or "#" in it stays inside the text).
QUrl shareLink(const QUrl& base, const QString& message);

// The build's click-to-chat address that shareLink() extends.
QUrl shareBaseURL();

} // namespace ReferralTexts
