/*
 * Turns group records and typed text into the figures, filtered lists and captions that the groups
 * UI shows. Every function works from its arguments alone and keeps no state, so the calls can
 * come in any order. The filters first reduce the search to a key, and an empty key lets
 * everything through. The length functions count grapheme clusters rather than UTF-16 units, so a
 * cut never splits a character.
 */
#include "pages/groups/GroupFigures.h"

#include "model/DateStyles.h"
#include "ui/kit/Formatters.h"

#include <QLocale>
#include <QTextBoundaryFinder>

#include <limits>

namespace GroupFigures {

Statistics Statistics::of(const QList<ContactGroup>& groups)
{
    Statistics s;
    s.groups = groups.size();
    for (const ContactGroup& group : groups) {
        qint64 sum = 0;
        // A sum can only overflow in the direction of the count being added, so the sign of that
        // count picks the limit to stay at.
        if (__builtin_add_overflow(s.totalNumbers, group.count, &sum))
            sum = group.count > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
        s.totalNumbers = sum;
        // The strict comparison keeps the earlier group on a tie: counts 5, 9, 9 give the second
        // group.
        if (!s.largest || group.count > s.largest->count)
            s.largest = group;
    }
    // Guards the division by zero. The quotient drops its fraction: 10 numbers in 4 groups average
    // 2.
    if (s.groups > 0)
        s.averageSize = s.totalNumbers / s.groups;
    return s;
}

qint64 shareDenominator(const QList<ContactGroup>& groups)
{
    // Starting at 1 gives an empty list, or one with only zero counts, a denominator that can be
    // divided by.
    qint64 largest = 1;
    for (const ContactGroup& group : groups)
        largest = std::max(largest, group.count);
    return largest;
}

double share(qint64 count, qint64 denominator)
{
    return double(count) / double(std::max<qint64>(denominator, 1));
}

static bool isSpaceOrTab(QChar c)
{
    // Unlike QChar::isSpace(), this leaves out line feeds and carriage returns but still takes the
    // no-break space.
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

QString trimSpacesAndTabs(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isSpaceOrTab(text.at(start)))
        ++start;
    while (end > start && isSpaceOrTab(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

QList<ContactGroup> filterGroups(const QList<ContactGroup>& groups, const QString& search)
{
    // Trimming comes before the empty check, so a search of blanks alone shows every group.
    const QString key = trimSpacesAndTabs(search).toLower();
    if (key.isEmpty())
        return groups;
    QList<ContactGroup> shown;
    for (const ContactGroup& group : groups) {
        if (group.name.toLower().contains(key))
            shown.append(group);
    }
    return shown;
}

QString numberSearchKey(QStringView search)
{
    QString key;
    for (QChar c : search) {
        // "+44 (20)" becomes "+4420", while a search such as "abc" becomes empty and so matches
        // every number.
        if (c == u'+' || c.isNumber())
            key.append(c);
    }
    return key;
}

QList<qsizetype> filterNumbers(const QStringList& numbers, QStringView search)
{
    const QString key = numberSearchKey(search);
    QList<qsizetype> shown;
    shown.reserve(numbers.size());
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        if (key.isEmpty() || numbers.at(i).contains(key))
            shown.append(i);
    }
    return shown;
}

qsizetype characterCount(const QString& text)
{
    if (text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    // Each step ends one character, so a letter followed by its combining accent counts once.
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

QString limitCharacters(const QString& text, qsizetype limit)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (qsizetype i = 0; i < limit; ++i) {
        const qsizetype next = finder.toNextBoundary();
        // The text ran out before the limit, so nothing has to be cut.
        if (next == -1)
            return text;
        end = next;
    }
    return text.left(end);
}

QString deleteTitle(const std::optional<ContactGroup>& group)
{
    return QStringLiteral("Delete \"") + (group ? group->name : QStringLiteral("this group")) + QStringLiteral("\"?");
}

QString deleteMessage(const std::optional<ContactGroup>& group)
{
    return QStringLiteral("The group and its ") + formatInteger(group ? group->count : 0)
           + QStringLiteral(" number(s) are removed. Your contacts aren't affected.");
}

QString createdText(const std::optional<QDateTime>& createdAt)
{
    if (!createdAt)
        return QStringLiteral("—");
    const QLocale locale;
    // The conversion to local time must precede date(): 23:30 UTC is already the next day at
    // UTC+2.
    return QStringLiteral("Created ") + locale.toString(createdAt->toLocalTime().date(), abbreviatedDateFormat(locale));
}

QString statusText(const ContactGroup& group)
{
    return group.status.value_or(QStringLiteral("Active"));
}

bool isActiveStatus(const QString& shown)
{
    return shown == QStringLiteral("Active");
}

} // namespace GroupFigures
