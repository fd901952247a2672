/*
 * Keeps the demo portal's records in memory and makes the changes that several endpoints share.
 * creditBalance() and recordSend() move the balance and write the matching transaction or message
 * with the balance before and after. Nothing here runs on a timer: settleReports() and
 * runSchedules() catch up with now() when they are called, so statuses stay as they were until
 * then. Card orders go from openOrder() to settleOrder(), which credits a recharge or marks an
 * invoice paid.
 */
#include "PortalState.h"

#include "model/SmsPartCount.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace {

// Each byte becomes two hex digits, so 32 bytes give 64 characters.
QString randomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(raw.begin(), raw.end());
    return QString::fromLatin1(raw.toHex());
}

// The first item that matches, or none.
template <class T, class Match>
T* findFirst(QList<T>& list, Match match)
{
    // The result points into the list itself, so a caller can change the record in place but must
    // not keep the pointer once the list grows or shrinks.
    auto it = std::find_if(list.begin(), list.end(), match);
    return it == list.end() ? nullptr : &*it;
}

} // namespace

QString localNumber(const QString& phone)
{
    // +94770000000 loses three characters and gains a 0, giving 0770000000; a number in another
    // form comes back unchanged.
    if (phone.startsWith(QLatin1String("+94")))
        return QLatin1Char('0') + phone.mid(3);
    return phone;
}

double roundMoney(double amount)
{
    // Works in whole cents: 12.3456 becomes 1234.56, rounds to 1235 and returns 12.35. Rounding
    // after each change keeps tiny double errors from adding up in the balance.
    return std::round(amount * 100.0) / 100.0;
}

PortalState::PortalState(const DemoPortalOptions& options)
    : username(options.username)
    , password(options.password)
    , otpCode(options.otpCode)
    , otpRequired(options.otpRequired)
    , resetRequired(options.resetRequired)
    , m_clock(options.clock)
{
    account.approval = options.approval;
    account.rejectionReason = options.rejectionReason;
    apiKey = newApiKey();
}

QDateTime PortalState::now() const
{
    // An empty clock means the system time; a clock from the options lets the caller move reports,
    // schedules and commission holds through time.
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

DemoSenderId* PortalState::findSenderId(qint64 id)
{
    return findFirst(senderIds, [id](const auto& s) { return s.id == id; });
}

DemoInvoice* PortalState::findInvoice(qint64 id)
{
    return findFirst(invoices, [id](const auto& i) { return i.id == id; });
}

DemoGroup* PortalState::findGroup(qint64 id)
{
    return findFirst(groups, [id](const auto& g) { return g.id == id; });
}

void DemoSubUser::setPassword(const QString& password)
{
    // Each call makes a new salt, and it is set before the hash because checkPassword() must hash
    // the same salt and password bytes in the same order.
    passwordSalt = QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    passwordHash = QCryptographicHash::hash(passwordSalt + password.toUtf8(), QCryptographicHash::Sha256);
}

bool DemoSubUser::checkPassword(const QString& password) const
{
    // No password matches until setPassword() has stored a hash.
    return !passwordHash.isEmpty()
           && QCryptographicHash::hash(passwordSalt + password.toUtf8(), QCryptographicHash::Sha256) == passwordHash;
}

DemoSubUser* PortalState::findSubUser(qint64 id)
{
    return findFirst(subUsers, [id](const auto& u) { return u.id == id; });
}

DemoOrder* PortalState::findOrder(const QString& orderId)
{
    return findFirst(orders, [&](const auto& o) { return o.orderId == orderId; });
}

DemoContact* PortalState::findContactByNumber(const QString& phone)
{
    // Both sides are brought to the local form, so a contact saved as 0770000000 is also found by
    // +94770000000.
    const QString local = localNumber(phone);
    return findFirst(contacts, [&](const auto& c) { return localNumber(c.phone) == local; });
}

DemoTransaction& PortalState::creditBalance(double amount, const QString& description,
                                            const QString& invoicePrefix, const QString& referenceId)
{
    DemoTransaction tx;
    tx.id = nextId(transactions);
    tx.invoiceNumber = QStringLiteral("%1-%2").arg(invoicePrefix).arg(tx.id, 5, 10, QLatin1Char('0'));
    tx.amount = roundMoney(amount);
    tx.balanceBefore = balance;
    // The amount was rounded first and both balances are stored, so balanceBefore plus amount
    // matches balanceAfter to the cent.
    balance = roundMoney(balance + tx.amount);
    tx.balanceAfter = balance;
    tx.description = description;
    tx.referenceId = referenceId;
    tx.createdAt = now();
    transactions.append(tx);
    return transactions.last();
}

DemoMessage& PortalState::recordSend(const QString& phone, const DemoSenderId& sender,
                                     const QString& text, int parts)
{
    DemoMessage m;
    // Relies on the list being in id order, oldest first; unlike nextId() it does not scan for the
    // highest id.
    m.id = messages.isEmpty() ? 1 : messages.last().id + 1;
    m.refId = QStringLiteral("PX%1").arg(7300000 + m.id);
    m.phone = phone;
    m.senderName = sender.name;
    m.type = sender.type;
    m.text = text;
    m.parts = parts;
    m.cost = roundMoney(parts * ratePerSms);
    m.levy = roundMoney(parts * levyPerPart);
    m.prevBalance = balance;
    // Funds are not checked here, so callers ask affords() first. At the default rates two parts
    // cost 1.70 plus a levy of 0.04, and a balance of 10.00 falls to 8.26.
    balance = roundMoney(balance - m.cost - m.levy);
    m.afterBalance = balance;
    m.createdAt = now();
    m.status = QStringLiteral("Sent");
    // The handset's report follows a few seconds later.
    m.reportAt = m.createdAt.addSecs(8);
    m.reportedStatus = QStringLiteral("Delivered");
    messages.append(m);
    return messages.last();
}

void PortalState::addNotification(const QString& title, const QString& body)
{
    DemoNotification n;
    n.id = nextId(notifications);
    n.title = title;
    n.body = body;
    n.createdAt = now();
    notifications.prepend(n);
}

void PortalState::settleReports()
{
    const QDateTime at = now();
    for (DemoMessage& m : messages) {
        if (m.reportAt.isValid() && m.reportAt <= at) {
            m.status = m.reportedStatus;
            m.finalStatusAt = m.reportAt;
            m.reference = m.status == QLatin1String("Delivered") ? QStringLiteral("DELIVRD") : QString();
            // Clearing the time makes sure that a report is applied once.
            m.reportAt = {};
        }
    }
}

void PortalState::runSchedules()
{
    const QDateTime at = now();
    // One call can take a schedule through both steps. Due at 10:00:00, it turns Processing in a
    // call at 10:00:30 and sends in a call at 10:01:00 or later; if the first call comes at
    // 10:05:00, both happen at once.
    for (DemoScheduled& s : scheduled) {
        if (s.status == QLatin1String("Scheduled")) {
            const QDateTime due(QDate::fromString(s.date, QStringLiteral("yyyy-MM-dd")),
                                QTime::fromString(s.time, QStringLiteral("HH:mm:ss")));
            if (!due.isValid() || due > at)
                continue;
            s.status = QStringLiteral("Processing");
            s.runEndsAt = due.addSecs(scheduleRunSecs);
        }
        if (s.status != QLatin1String("Processing") || s.runEndsAt > at)
            continue;
        // Each member gets the SMS while the balance lasts; a sender ID that is
        // no longer active sends nothing.
        const DemoGroup* group = findGroup(s.groupId);
        const auto sender = std::find_if(senderIds.cbegin(), senderIds.cend(), [&](const DemoSenderId& id) {
            return id.name == s.senderName && id.status == QLatin1String("active");
        });
        const int parts = smsPartCount(s.message).parts;
        qsizetype sent = 0;
        if (group && sender != senderIds.cend()) {
            for (const QString& phone : group->members) {
                // Asked again for each member because recordSend() lowers the balance. With 2.00
                // left and one part at 0.87, two members get the SMS and the third does not.
                if (!affords(parts))
                    break;
                recordSend(phone, *sender, s.message, parts);
                ++sent;
            }
        }
        // The group is read only when something was sent, which cannot happen without a group. A
        // missing group therefore ends as Failed, and so does an empty one.
        s.status = sent == 0                     ? QStringLiteral("Failed")
                 : sent < group->members.size() ? QStringLiteral("Partially Sent")
                                                  : QStringLiteral("Sent");
        s.runEndsAt = {};
    }
}

DemoOrder& PortalState::openOrder(const QString& orderId, DemoOrder::Kind kind, double amount, qint64 invoiceId)
{
    DemoOrder order;
    order.orderId = orderId;
    order.kind = kind;
    order.amount = amount;
    order.invoiceId = invoiceId;
    order.status = QStringLiteral("pending");
    order.gatewayCode = QStringLiteral("0");
    order.createdAt = now();
    orders.append(order);
    return orders.last();
}

bool PortalState::settleOrder(const QString& orderId, bool paid)
{
    DemoOrder* order = findOrder(orderId);
    // Only a pending order goes on, so settling the same order again cannot credit the balance
    // twice.
    if (!order || order->status != QLatin1String("pending"))
        return false;
    if (!paid) {
        order->status = QStringLiteral("failed");
        order->gatewayCode = QStringLiteral("-2");
        order->gatewayMessage = QStringLiteral("Payment declined by the card issuer.");
        return true;
    }
    order->status = QStringLiteral("paid");
    order->gatewayCode = QStringLiteral("2");
    order->gatewayMessage = QStringLiteral("Successfully completed the payment.");
    // The remainder has at most eight digits and is padded with zeros, so the payment id is always
    // 12 characters long.
    const QString paymentId = QStringLiteral("3200%1").arg(qHash(orderId) % 100000000u, 8, 10, QLatin1Char('0'));
    if (order->kind == DemoOrder::Kind::Recharge) {
        const DemoTransaction& tx = creditBalance(order->amount, QStringLiteral("Card recharge (PayHere)"),
                                                  QStringLiteral("RCH"), paymentId);
        order->invoiceNumber = tx.invoiceNumber;
        order->balanceAfter = tx.balanceAfter;
        addNotification(QStringLiteral("Recharge successful"),
                        QStringLiteral("LKR %1 was added to your SMS balance.").arg(order->amount, 0, 'f', 2));
    } else if (DemoInvoice* invoice = findInvoice(order->invoiceId)) {
        invoice->status = QStringLiteral("paid");
        order->invoiceNumber = invoice->number;
        // Paying an invoice does not touch the SMS balance; its current value is recorded.
        order->balanceAfter = balance;
        addNotification(QStringLiteral("Invoice paid"),
                        QStringLiteral("Invoice %1 was paid. Your sender ID request is now under review.")
                            .arg(invoice->number));
    }
    return true;
}

int PortalState::unreadNotifications() const
{
    return int(std::count_if(notifications.begin(), notifications.end(),
                             [](const auto& n) { return !n.readAt.isValid(); }));
}

DemoWallet PortalState::referralWallet() const
{
    const QDateTime at = now();
    DemoWallet wallet;
    for (const DemoCommission& c : commissions) {
        if (c.status == QLatin1String("reversed"))
            continue;
        wallet.totalEarned += c.amount;
        // A commission whose hold ends exactly now counts as available, the same rule that
        // currentStatus() in the referral endpoints follows.
        if (c.status == QLatin1String("pending") && c.availableAt > at)
            wallet.pending += c.amount;
        else
            wallet.available += c.amount;
    }
    wallet.totalTransferred = referralTransferred;
    // The sum so far covers everything released, so what was already moved out is taken off here:
    // 800 released and 500 transferred leave 300. The floor of zero covers commissions reversed
    // after their money was transferred.
    wallet.available = roundMoney(std::max(0.0, wallet.available - referralTransferred));
    wallet.pending = roundMoney(wallet.pending);
    wallet.totalEarned = roundMoney(wallet.totalEarned);
    return wallet;
}

QString PortalState::newToken() const
{
    return randomHex(32);
}

QString PortalState::newApiKey() const
{
    return randomHex(24);
}
