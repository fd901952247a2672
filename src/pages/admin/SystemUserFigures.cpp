/*
 * Works out the figures, search results and texts of the page from plain values, without widgets,
 * requests or stored state. The texts that mention the limit all read seatLimit, so they cannot
 * disagree on the number.
 */
#include "pages/admin/SystemUserFigures.h"

using namespace Qt::StringLiterals;

UserCounts UserCounts::of(const QList<SystemUser>& users)
{
    UserCounts counts;
    counts.users = users.size();
    for (const SystemUser& user : users) {
        counts.active += isActiveStatus(user.status);
        counts.resetDue += user.passwordResetRequired;
    }
    // Derived rather than counted, so active and deactivated always add up to users. Statuses
    // "Active", "active" and "Suspended" give 1 active and 2 deactivated.
    counts.deactivated = counts.users - counts.active;
    return counts;
}

bool isActiveStatus(const QString& status)
{
    return status == "Active"_L1;
}

bool isActionable(const SystemUser& user)
{
    return user.id != 0;
}

// QString::trimmed() would also strip line breaks, hence the hand-written loops. They narrow the
// half-open range from start to end; for two spaces start reaches 2, the second loop stops at once
// and the result is empty.
QString trimSpacesAndTabs(const QString& text)
{
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && blank(text.at(start)))
        ++start;
    while (end > start && blank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

QList<SystemUser> filteredUsers(const QList<SystemUser>& users, const QString& search)
{
    // The query is matched as one piece, inner spaces included: " Ann Lee " becomes "ann lee" and
    // must occur in a single field.
    const QString query = trimSpacesAndTabs(search).toLower();
    if (query.isEmpty())
        return users;
    QList<SystemUser> shown;
    for (const SystemUser& user : users) {
        for (const QString* field : {&user.name, &user.username, &user.email, &user.phone, &user.status}) {
            if (field->toLower().contains(query)) {
                shown.append(user);
                // Stops at the first matching field, so a user whose name and e-mail address both
                // match is listed once.
                break;
            }
        }
    }
    return shown;
}

QString addUserTitle(qsizetype userCount)
{
    return u"Add User (%1/%2)"_s.arg(userCount).arg(seatLimit);
}

QString seatsRingText(qsizetype userCount)
{
    return u"%1/%2"_s.arg(userCount).arg(seatLimit);
}

QString seatsHeadline(qsizetype userCount)
{
    // Using >= also covers an account already over the limit, so the subtraction below yields at
    // least 1.
    if (userCount >= seatLimit)
        return u"All seats in use"_s;
    const qsizetype free = seatLimit - userCount;
    return u"%1 seat%2 available"_s.arg(free).arg(userCount == 1 ? QString() : u"s"_s);
}

QString seatLimitMessage()
{
    return u"Account limit reached \u2014 a maximum of %1 users is allowed."_s.arg(seatLimit);
}
