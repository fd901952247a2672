#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The demo portal's in-memory records. Plain values; PortalState owns them and
// the endpoint classes turn them into the portal's JSON replies.

enum class DemoApproval { Approved, Pending, Rejected };

struct DemoAccount
{
    qint64 id = 0;
    QString name;
    QString username;
    QString email;
    QString phone;
    QString companyName;
    QString accountType;
    QString packageName;
    DemoApproval approval = DemoApproval::Approved;
    QString rejectionReason;
};

struct DemoSession
{
    QString token;
    bool verified = false;      // the one-time code was confirmed (or not needed)
    qint64 subUserId = 0;       // a sub-user's session; 0 for the account owner
};

struct DemoInvoiceSlip
{
    QString status;             // "pending", "approved", "rejected"
    QDateTime uploadedAt;
    QString reviewNote;
    QString note;
};

struct DemoInvoice
{
    qint64 id = 0;
    QString number;
    double amount = 0;
    QString status;             // "unpaid", "paid", "cancelled"
    QStringList senderIds;
    QDateTime createdAt;
    std::optional<DemoInvoiceSlip> slip;
};

struct DemoSenderId
{
    qint64 id = 0;
    QString name;
    QString type;               // "Transactional" or "Promotional"
    QString description;
    QString status;             // "active", "pending", "suspended", "rejected"
    qint64 invoiceId = 0;       // 0: no fee invoice
    QDateTime createdAt;
    QDateTime approvedAt;
    QString nocFileName;
    QString nocMimeType;
    QByteArray nocData;         // empty: the generated placeholder document
};

struct DemoMessage
{
    qint64 id = 0;
    QString refId;
    QString phone;
    QString senderName;
    QString type;               // "Transactional" or "Promotional"
    QString text;
    int parts = 1;
    double cost = 0;
    double levy = 0;
    double prevBalance = 0;
    double afterBalance = 0;
    QDateTime createdAt;
    QString status;             // what the gateway reported, or "Sent"
    QDateTime finalStatusAt;    // when that report came
    QDateTime reportAt;         // when a report arrives for a message still "Sent"
    QString reportedStatus;     // the status that report carries
    QString reference;          // delivery-report reference, empty while awaiting
    QString lastError;
};

struct DemoContact
{
    qint64 id = 0;
    QString phone;
    QDateTime createdAt;
};

struct DemoGroup
{
    qint64 id = 0;
    QString name;
    QString status;             // "Active"
    QStringList members;
    QDateTime createdAt;
};

struct DemoScheduled
{
    qint64 id = 0;
    qint64 groupId = 0;
    QString groupName;
    QString senderName;
    QString date;               // yyyy-MM-dd
    QString time;               // HH:mm:ss
    QString message;
    QString status;             // "Scheduled", "Processing", "Sent", "Partially Sent", "Failed"
    QDateTime createdAt;
    QDateTime runEndsAt;        // while "Processing": when the run is over
};

struct DemoTransaction
{
    qint64 id = 0;
    QString invoiceNumber;
    double amount = 0;
    double balanceBefore = 0;
    double balanceAfter = 0;
    QString description;
    QString referenceId;
    QDateTime createdAt;
};

struct DemoBankSlip
{
    qint64 id = 0;
    QString invoiceNumber;
    double amount = 0;
    QString status;             // "pending", "approved", "rejected"
    QDateTime uploadedAt;
    QString reviewNote;
    QString note;
};

struct DemoOrder
{
    enum class Kind { Recharge, Invoice };
    QString orderId;
    Kind kind = Kind::Recharge;
    double amount = 0;
    qint64 invoiceId = 0;
    QString status;             // "pending", "paid", "failed"
    QString gatewayCode;        // "0" pending, "2" paid, "-2" failed
    QString gatewayMessage;
    QString invoiceNumber;      // set once paid
    double balanceAfter = 0;
    QDateTime createdAt;
};

struct DemoCommission
{
    qint64 id = 0;
    QDateTime date;
    QString type;               // "setup_fee", "sms", "sender_id"
    QString customer;
    double transactionAmount = 0;
    double rate = 0;
    double amount = 0;
    QString status;             // "pending", "available", "reversed"
    QDateTime availableAt;
};

struct DemoReferred
{
    QString companyName;
    QString status;             // "active", "pending"
    QString packageName;
    QDateTime joined;
    double earned = 0;
};

struct DemoTransfer
{
    qint64 id = 0;
    double amount = 0;
    double balanceBefore = 0;
    double balanceAfter = 0;
    QDateTime createdAt;
};

struct DemoWallet
{
    double pending = 0;
    double available = 0;
    double totalEarned = 0;
    double totalTransferred = 0;
};

struct DemoNotification
{
    qint64 id = 0;
    QString title;
    QString body;
    QDateTime createdAt;
    QDateTime readAt;           // invalid while unread
};

struct DemoMenuItem
{
    qint64 id = 0;
    QString name;
    QString path;
};

struct DemoMenuSection
{
    qint64 id = 0;
    QString name;
    QList<DemoMenuItem> items;
};

struct DemoMenuRights
{
    bool canView = false;
    bool canAdd = false;
    bool canEdit = false;
};

struct DemoSubUser
{
    qint64 id = 0;
    QString name;
    QString username;
    QString email;
    QString phone;
    QString status;             // "Active" or "Deactivated"
    bool passwordResetRequired = false;
    QDateTime createdAt;
    QMap<qint64, bool> sections;            // section id -> enabled
    QMap<qint64, DemoMenuRights> menus;     // menu id -> rights
    // The password the owner set, salted and hashed; empty until one is set.
    QByteArray passwordSalt;
    QByteArray passwordHash;

    void setPassword(const QString& password);
    bool checkPassword(const QString& password) const;
};
