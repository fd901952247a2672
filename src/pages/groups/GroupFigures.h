#pragma once

#include "model/ContactRecords.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The pure derivations of the contact groups page and its sheets.
namespace GroupFigures {

// The four figures over all groups (never the searched ones). Counts are
// summed saturating, so a sum past the 64-bit range stays at its largest.
struct Statistics
{
    qsizetype groups = 0;
    qint64 totalNumbers = 0;
    // The first group of the greatest count; none without groups.
    std::optional<ContactGroup> largest;
    // The whole-number average; none without groups.
    std::optional<qint64> averageSize;

    static Statistics of(const QList<ContactGroup>& groups);
};

// The greatest count, never below 1: what a card's share is measured by.
qint64 shareDenominator(const QList<ContactGroup>& groups);
double share(qint64 count, qint64 denominator);

// Spaces (any space separator) and tabs off both ends; line breaks stay.
QString trimSpacesAndTabs(const QString& text);

// Groups whose lower-cased name holds the trimmed, lower-cased search, in
// list order; all of them for an empty search.
QList<ContactGroup> filterGroups(const QList<ContactGroup>& groups, const QString& search);

// A number search keeps only its numeric characters and "+", in order.
QString numberSearchKey(QStringView search);
// Positions of the numbers that hold the key; every position for an empty key.
QList<qsizetype> filterNumbers(const QStringList& numbers, QStringView search);

// User-perceived characters, and the text cut back to `limit` of them.
qsizetype characterCount(const QString& text);
QString limitCharacters(const QString& text, qsizetype limit);

// The delete confirmation's texts.
QString deleteTitle(const std::optional<ContactGroup>& group);
QString deleteMessage(const std::optional<ContactGroup>& group);

// "Created <abbreviated date>", or "—" without a date.
QString createdText(const std::optional<QDateTime>& createdAt);
// The chip's text ("Active" without a status) and whether it is the green one.
QString statusText(const ContactGroup& group);
bool isActiveStatus(const QString& shown);

} // namespace GroupFigures
