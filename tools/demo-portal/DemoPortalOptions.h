#pragma once

#include "DemoRecords.h"

#include <QDateTime>
#include <QString>

#include <functional>

// How a demo portal starts: the demo account's sign-in and approval state, the
// seed of its sample data and the clock it reads.
struct DemoPortalOptions
{
    QString username = QStringLiteral("demo");
    QString password = QStringLiteral("demo1234");
    QString otpCode = QStringLiteral("123456");
    bool otpRequired = true;
    bool resetRequired = false;
    DemoApproval approval = DemoApproval::Approved;
    QString rejectionReason = QStringLiteral("The business registration document could not be verified.");
    // Sub-users in the sample data (the account allows two).
    int subUsers = 2;
    quint32 seed = 20240501;
    // Empty: the system clock. Sample dates are relative to its first reading.
    std::function<QDateTime()> clock;
};
