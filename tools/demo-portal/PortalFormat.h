#pragma once

#include <QDateTime>
#include <QJsonValue>
#include <QString>

// How the portal writes values into its JSON: timestamps as local
// "yyyy-MM-dd HH:mm:ss", stored money as decimal text with two digits.

QString serverDateTime(const QDateTime& at);
QString serverDay(const QDate& day);
// null for an invalid moment
QJsonValue dateValue(const QDateTime& at);
// "1250.00"
QJsonValue moneyText(double amount);
// the number rounded to cents
QJsonValue moneyNumber(double amount);
// null for an empty text
QJsonValue optionalText(const QString& text);
// A whole number of LKR or cents written as plain decimal text; none otherwise.
bool parseAmount(const QString& text, double* amount);
