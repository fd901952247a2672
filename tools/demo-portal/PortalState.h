#pragma once

#include "DemoPortalOptions.h"
#include "DemoRecords.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

// Everything the demo portal knows, in memory, changed by the endpoints while
// it runs. Tests read it to check what an action did.
class PortalState
{
public:
    explicit PortalState(const DemoPortalOptions& options);

    QDateTime now() const;

    // Sign-in
    QString username;
    QString password;
    QString otpCode;
    bool otpRequired = true;
    bool resetRequired = false;
    DemoAccount account;
    QHash<QString, DemoSession> sessions;   // by token

    // Money
    double balance = 0;
    double ratePerSms = 0.85;               // LKR per SMS page
    double levyPerPart = 0.02;              // tax per SMS page
    double senderIdFee = 1500;
    int freeSenderIdsRemaining = 0;
    QList<DemoTransaction> transactions;    // oldest first
    QList<DemoBankSlip> bankSlips;          // oldest first
    QList<DemoOrder> orders;
    QList<DemoInvoice> invoices;

    // Messaging
    QList<DemoSenderId> senderIds;
    QList<DemoMessage> messages;            // oldest first
    QList<DemoScheduled> scheduled;
    QString windowStart = QStringLiteral("08:00");
    QString windowEnd = QStringLiteral("20:00");

    // Contacts
    QList<DemoContact> contacts;            // oldest first
    QList<DemoGroup> groups;

    // Shell, referral, integration, administration
    QList<DemoMenuSection> menu;
    QList<DemoNotification> notifications;  // newest first
    QString referralCode;
    int referralHoldDays = 14;
    double minTransferAmount = 500;
    double referralTransferred = 0;
    QList<DemoCommission> commissions;      // newest first
    QList<DemoReferred> referred;
    QList<DemoTransfer> transfers;          // newest first
    qint64 apiUserId = 0;
    QString apiKey;
    QList<DemoSubUser> subUsers;

    // Where the payment stand-in page and the checkout target live.
    QString webBaseUrl;

    // Look-ups; null when there is no such record.
    DemoSenderId* findSenderId(qint64 id);
    DemoInvoice* findInvoice(qint64 id);
    DemoGroup* findGroup(qint64 id);
    DemoSubUser* findSubUser(qint64 id);
    DemoOrder* findOrder(const QString& orderId);
    DemoContact* findContactByNumber(const QString& phone);

    // What SMS of that many pages cost with the levy, and whether the balance
    // pays for them.
    double smsCost(int parts) const { return parts * (ratePerSms + levyPerPart); }
    bool affords(int parts) const { return smsCost(parts) <= balance + 1e-9; }

    // Changes shared by several endpoints.
    DemoTransaction& creditBalance(double amount, const QString& description,
                                   const QString& invoicePrefix, const QString& referenceId);
    DemoMessage& recordSend(const QString& phone, const DemoSenderId& sender,
                            const QString& text, int parts);
    void addNotification(const QString& title, const QString& body);
    // Settles the delivery reports that are due by now.
    void settleReports();
    // Runs the scheduled SMS that are due by now: "Scheduled" turns
    // "Processing" at its moment, and when the run is over "Sent", "Partially
    // Sent" or "Failed", by what the balance and the sender ID allowed.
    void runSchedules();
    // How long a schedule stays "Processing".
    static constexpr int scheduleRunSecs = 60;
    // A new card order, pending until the payment page settles it.
    DemoOrder& openOrder(const QString& orderId, DemoOrder::Kind kind, double amount, qint64 invoiceId = 0);
    // Marks a card order paid or failed, with its effects. False when unknown
    // or already settled.
    bool settleOrder(const QString& orderId, bool paid);

    int unreadNotifications() const;
    // Earnings by state; pending commissions past their hold count as available.
    DemoWallet referralWallet() const;
    QString newToken() const;
    QString newApiKey() const;

    template <typename T>
    static qint64 nextId(const QList<T>& list)
    {
        qint64 id = 0;
        for (const T& item : list)
            id = std::max(id, item.id);
        return id + 1;
    }

private:
    std::function<QDateTime()> m_clock;
};

// The local form 07XXXXXXXX of a number written as 07… or +947…
QString localNumber(const QString& phone);
double roundMoney(double amount);
