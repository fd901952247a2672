/*
 * Converts moments, amounts and optional texts to the forms used in the JSON, and reads amounts
 * back from text.
 */
#include "PortalFormat.h"

#include "PortalState.h"

#include <QLocale>
#include <QRegularExpression>

QString serverDateTime(const QDateTime& at)
{
    return at.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString serverDay(const QDate& day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

QJsonValue dateValue(const QDateTime& at)
{
    return at.isValid() ? QJsonValue(serverDateTime(at)) : QJsonValue(QJsonValue::Null);
}

QJsonValue moneyText(double amount)
{
    return QString::number(roundMoney(amount), 'f', 2);
}

QJsonValue moneyNumber(double amount)
{
    return roundMoney(amount);
}

QJsonValue optionalText(const QString& text)
{
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

// Accepts "12" and "12.50" but not "12.", ".5", "-1" or "1,000". On false, *amount is left as it
// was. The C locale keeps the point as decimal sign.
bool parseAmount(const QString& text, double* amount)
{
    static const QRegularExpression pattern(QStringLiteral("^\\d{1,9}(\\.\\d{1,2})?$"));
    if (!pattern.match(text).hasMatch())
        return false;
    *amount = QLocale::c().toDouble(text);
    return true;
}
