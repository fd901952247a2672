#pragma once

#include "model/SubUserRecords.h"

#include <QList>
#include <QString>

// The pure rules of the system users page: the seat limit, the counters, the
// search, and the texts that follow the number of users.

// A customer account has at most this many sub-user logins.
inline constexpr qsizetype seatLimit = 2;

struct UserCounts
{
    qsizetype users = 0;        // every record, whatever its status
    qsizetype active = 0;       // status exactly "Active"
    qsizetype deactivated = 0;  // every other status
    qsizetype resetDue = 0;     // password reset required, whatever the status

    static UserCounts of(const QList<SystemUser>& users);
    friend bool operator==(const UserCounts&, const UserCounts&) = default;
};

// Only exactly "Active" (letter case included) is active.
bool isActiveStatus(const QString& status);

// A record the server sent without an id cannot be edited or given
// permissions: every request would go to "system-users/0".
bool isActionable(const SystemUser& user);

// Spaces and tabs removed from both ends; line breaks stay.
QString trimSpacesAndTabs(const QString& text);

// The records whose name, username, e-mail address, phone number or status
// contains the trimmed, lower-cased search in any letter case, in the
// server's order; all of them for an empty search.
QList<SystemUser> filteredUsers(const QList<SystemUser>& users, const QString& search);

// "Add User (1/2)".
QString addUserTitle(qsizetype userCount);
// "1/2" in the seats ring.
QString seatsRingText(qsizetype userCount);
// "2 seats available", "1 seat available", "All seats in use".
QString seatsHeadline(qsizetype userCount);
// The error toast of "Add User" at the limit.
QString seatLimitMessage();
