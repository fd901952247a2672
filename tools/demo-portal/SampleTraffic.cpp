/*
 * Invents the account's past: referral commissions, ninety days of messages, the recharges that
 * paid for them and the bank slips. The steps share one PortalState, one random generator and one
 * fixed now. Messages are made first without balances; runBalance then replays them together with
 * the credits in time order, writes the balance before and after each message and records the
 * transactions. The contacts must already be filled in, because most recipients come from them.
 */
#include "SampleTraffic.h"

#include "PortalState.h"
#include "SampleNumbers.h"

#include "model/SmsPartCount.h"

#include <algorithm>

namespace {

struct Template
{
    const char* sender;
    const char* text;
};

// %1 an order or code number, %2 an amount.
const Template transactionalTemplates[] = {
    {"LANKASPICE", "Your Lanka Spice order #%1 has been confirmed. Total LKR %2. Thank you!"},
    {"LANKASPICE", "Your order #%1 is out for delivery today. Our rider will call you before arriving."},
    {"LANKASPICE", "Payment of LKR %2 received for order #%1. Thank you for shopping with Lanka Spice."},
    {"LSTOTP", "%1 is your Lanka Spice verification code. It expires in 5 minutes. Do not share it with anyone."},
    {"SPICEHUB", "Order #%1 update: your parcel reached the Kandy sorting centre."},
};

const Template promotionalTemplates[] = {
    {"SPICEDEALS", "Weekend offer! 20% off all curry powders at Lanka Spice outlets. Valid till Sunday. Reply STOP to opt out."},
    {"SPICEDEALS", "New stock: Ceylon cinnamon quills and cardamom are now at our Colombo and Kandy outlets. "
                   "Visit us today and enjoy free tasting sessions all week long. Reply STOP to opt out."},
    {"SPICEFEST", "සුබ අලුත් අවුරුද්දක් වේවා! Lanka Spice අවුරුදු දීමනා දැන් සියලුම ශාඛාවල."},
    {"SPICEFEST", "இனிய புத்தாண்டு வாழ்த்துக்கள்! Lanka Spice சிறப்பு சலுகைகள் இப்போது எல்லா கிளைகளிலும்."},
    {"SPICEFEST", "Festival hampers from LKR 1,500 with free delivery in Colombo. Order on 0112345678."},
};

// Relative weight of each hour of the day.
constexpr int hourWeights[24] = {1, 1, 0, 0, 0, 1, 3, 6, 10, 14, 15, 13, 9, 8, 11, 12, 12, 10, 8, 6, 5, 3, 2, 1};

struct Outcome
{
    const char* status;
    const char* reference;
    const char* error;
};

const Outcome failures[] = {
    {"Expired", "EXPIRED", "Validity period ended before delivery"},
    {"Undelivered", "UNDELIV 001", "Absent subscriber"},
    {"Undelivered", "UNDELIV 027", "Handset memory full"},
    {"Failed", "FAILED 069", "Network timeout"},
    {"Failed", "FAILED 088", "Routing failure"},
    {"Rejected", "REJECTD 011", "Subscriber barred"},
    {"Rejected", "REJECTD 034", "Number on the do-not-disturb list"},
};

} // namespace

SampleTraffic::SampleTraffic(PortalState& state, quint32 seed)
    : m_state(state)
    , m_rng(seed)
    , m_now(state.now().toLocalTime())
{
}

// runBalance needs the finished messages, sorted and with their costs, and bankSlips reads the
// transactions that runBalance records. referral comes first in the random sequence, so a change
// to its draws also changes the messages.
void SampleTraffic::fill(PortalState& state, quint32 seed)
{
    SampleTraffic traffic(state, seed);
    traffic.referral();
    traffic.messages();
    traffic.runBalance(traffic.credits());
    traffic.bankSlips();
}

QDateTime SampleTraffic::at(int daysAgo, int hour, int minute, int second) const
{
    return QDateTime(m_now.date().addDays(-daysAgo), QTime(hour, minute, second));
}

void SampleTraffic::referral()
{
    struct Customer { const char* name; const char* package; const char* status; int joined; double setupFee; double rate[3]; };
    // rate: setup fee, sms, sender ID, in percent
    const Customer customers[] = {
        {"Ceylon Tea Exports", "Enterprise", "active", 150, 15000, {15, 4, 10}},
        {"Kandy City Pharmacy", "Business", "active", 120, 7500, {12, 3, 7.5}},
        {"Galle Fort Boutique Hotel", "Business", "active", 95, 7500, {12, 3, 7.5}},
        {"Jaffna Motors", "Starter", "active", 60, 5000, {10, 2, 5}},
        {"Kurunegala Book Shop", "Starter", "active", 16, 5000, {10, 2, 5}},
        {"Negombo Fresh Seafood", "Business", "pending", 9, 7500, {12, 3, 7.5}},
        {"Matara Hardware Stores", "Starter", "pending", 4, 5000, {10, 2, 5}},
    };
    QList<DemoCommission> list;
    for (const Customer& c : customers) {
        DemoReferred referred{QLatin1String(c.name), QLatin1String(c.status), QLatin1String(c.package),
                              at(c.joined, 11, 0), 0};
        // Pending customers are listed with nothing earned; commissions start once a customer is
        // active.
        if (referred.status == QLatin1String("active")) {
            auto add = [&](int daysAgo, const char* type, double amount, double rate) {
                DemoCommission k;
                k.date = at(daysAgo, 9 + m_rng.bounded(9), m_rng.bounded(60));
                k.type = QLatin1String(type);
                k.customer = referred.companyName;
                k.transactionAmount = roundMoney(amount);
                k.rate = rate;
                // The rate is a percentage: a setup fee of 15000 at 15 gives 2250.
                k.amount = roundMoney(amount * rate / 100);
                k.status = QStringLiteral("available");
                list.append(k);
            };
            add(c.joined, "setup_fee", c.setupFee, c.rate[0]);
            // An odd joined gives a second sender ID: the customer of 95 days ago has two, dated
            // 92 and 83 days ago.
            const int senderIds = 1 + (c.joined % 2);
            for (int i = 0; i < senderIds; ++i)
                add(std::max(0, c.joined - 3 - 9 * i), "sender_id", 1500, c.rate[2]);
            for (int day = c.joined - 7; day >= 0; day -= 7)
                add(day, "sms", 800 + m_rng.bounded(3200), c.rate[1]);
        }
        m_state.referred.append(referred);
    }
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.date > b.date; });
    const QDateTime holdStart = m_now.addDays(-m_state.referralHoldDays);
    for (qsizetype i = 0; i < list.size(); ++i) {
        DemoCommission& k = list[i];
        // The list is newest first, so ids count down along it and the oldest commission gets
        // 5001.
        k.id = 5000 + list.size() - i;
        // The hold is tested first, so a commission still on hold is never reversed. Among the
        // rest, positions 11, 34, 57 and so on are.
        if (k.date > holdStart) {
            k.status = QStringLiteral("pending");
            k.availableAt = k.date.addDays(m_state.referralHoldDays);
        } else if (i % 23 == 11) {
            k.status = QStringLiteral("reversed");      // a refunded payment
        }
        // Pending commissions count as earned, reversed ones do not. Customers are matched by
        // company name, so names in the table must be unique.
        if (k.status != QLatin1String("reversed")) {
            for (DemoReferred& r : m_state.referred) {
                if (r.companyName == k.customer)
                    r.earned = roundMoney(r.earned + k.amount);
            }
        }
    }
    m_state.commissions = list;
}

// Must stay in order of time, oldest first: runBalance walks the list with one index and would
// apply a misplaced row late. The first row lies before the first day of messages.
QList<SampleTraffic::Credit> SampleTraffic::credits()
{
    return {
        {at(96, 10, 40), 1000, Credit::Bank},
        {at(85, 9, 10), 500, Credit::Card},
        {at(70, 12, 0), 500, Credit::Referral},
        {at(52, 10, 20), 1000, Credit::Bank},
        {at(40, 15, 0), 750, Credit::Referral},
        {at(35, 11, 45), 1000, Credit::Card},
        {at(11, 17, 30), 1000, Credit::Referral},
        {at(8, 9, 40), 2500, Credit::Card},
        {at(4, 7, 5), 2500, Credit::Card},
    };
}

// Of 100 messages about 15 go to the first 15 contacts, which are the oldest, 60 to anyone in the
// book and 25 to new numbers. The book needs at least 15 contacts.
QString SampleTraffic::pickPhone()
{
    const int pick = m_rng.bounded(100);
    if (pick < 15)
        return m_state.contacts.at(m_rng.bounded(15)).phone;     // the regulars
    if (pick < 75)
        return m_state.contacts.at(m_rng.bounded(int(m_state.contacts.size()))).phone;
    return SampleNumbers::randomNumber(m_rng);
}

void SampleTraffic::settleStatus(DemoMessage& m)
{
    const qint64 age = m.createdAt.secsTo(m_now);
    // Reports of the last hours may still be on their way.
    const int awaiting = age < 6 * 3600 ? 30 : age < 3 * 86400 ? 6 : 2;
    // awaiting is a percentage and roll runs to 999, hence the factor 10. For a message two hours
    // old, rolls below 300 stay Sent, 300 to 819 are Delivered and the rest fail. Age moves only
    // the first limit, so failures stay at 18 percent.
    const int roll = m_rng.bounded(1000);
    if (roll < awaiting * 10) {
        m.status = QStringLiteral("Sent");
        return;
    }
    if (roll < 820) {
        m.status = QStringLiteral("Delivered");
        m.reference = QStringLiteral("DELIVRD");
        m.finalStatusAt = m.createdAt.addSecs(3 + m_rng.bounded(240));
        return;
    }
    const Outcome& o = failures[m_rng.bounded(int(std::size(failures)))];
    m.status = QLatin1String(o.status);
    m.reference = QLatin1String(o.reference);
    m.lastError = QLatin1String(o.error);
    const qint64 delay = m.status == QLatin1String("Expired") ? 86400 : 5 + m_rng.bounded(900);
    m.finalStatusAt = m.createdAt.addSecs(delay);
    // Such a failure has not happened yet. A message of five hours ago that drew Expired would end
    // tomorrow, so it goes back to Sent and loses its failure details.
    if (m.finalStatusAt > m_now) {
        m.status = QStringLiteral("Sent");
        m.reference.clear();
        m.lastError.clear();
        m.finalStatusAt = {};
    }
}

void SampleTraffic::messages()
{
    int hourTotal = 0;
    for (int w : hourWeights)
        hourTotal += w;
    QList<DemoMessage> list;
    for (int daysAgo = 89; daysAgo >= 0; --daysAgo) {
        const QDate day = m_now.date().addDays(-daysAgo);
        const double weekday = day.dayOfWeek() == 7 ? 0.35 : day.dayOfWeek() == 6 ? 0.6 : 1.0;
        const double growth = 0.8 + 0.4 * (89 - daysAgo) / 89.0;
        // On a weekday, growth 1.2 and a middle draw of 0.5 give 58 * 1.2 = 69.6, so 69 messages;
        // a Sunday at the start of the period gives 16.
        const int count = int(58 * weekday * growth * (0.75 + 0.5 * m_rng.generateDouble()));
        for (int i = 0; i < count; ++i) {
            int pick = m_rng.bounded(hourTotal);
            int hour = 0;
            // Walks through the weights until the pick fits: 30 loses 22 on the hours before 9,
            // and the remaining 8 is below 14, so the hour is 9. Hours of weight 0 are passed
            // over.
            while (pick >= hourWeights[hour])
                pick -= hourWeights[hour++];
            DemoMessage m;
            m.createdAt = at(daysAgo, hour, m_rng.bounded(60), m_rng.bounded(60));
            // Drops what would fall later today, so the current day holds fewer messages than
            // count.
            if (m.createdAt > m_now)
                continue;
            const bool transactional = m_rng.bounded(100) < 65;
            const Template* t = nullptr;
            // Draws again until the sender was in use on that day. Only the template is redrawn,
            // so the 65 to 35 split holds. Each kind must keep a sender without a date limit, such
            // as LANKASPICE or SPICEDEALS, or the loop might not end.
            do {
                t = transactional ? &transactionalTemplates[m_rng.bounded(int(std::size(transactionalTemplates)))]
                                  : &promotionalTemplates[m_rng.bounded(int(std::size(promotionalTemplates)))];
                m.senderName = QLatin1String(t->sender);
                // SPICEHUB was suspended 40 days ago; SPICEFEST is active for 60.
            } while ((m.senderName == QLatin1String("SPICEHUB") && daysAgo < 40)
                     || (m.senderName == QLatin1String("SPICEFEST") && daysAgo > 58));
            m.type = transactional ? QStringLiteral("Transactional") : QStringLiteral("Promotional");
            m.text = QString::fromUtf8(t->text);
            const QString number = QString::number(100000 + m_rng.bounded(900000));
            const QString amount = QString::number(500 + m_rng.bounded(20) * 250) + QStringLiteral(".00");
            // The texts differ in their markers, so arg gets just as many values as each one
            // takes. Those without markers, including the ones with a plain percent sign, skip
            // arg.
            if (m.text.contains(QLatin1String("%2")))
                m.text = m.text.arg(number, amount);
            else if (m.text.contains(QLatin1String("%1")))
                m.text = m.text.arg(number);
            m.phone = pickPhone();
            m.parts = smsPartCount(m.text).parts;
            m.cost = roundMoney(m.parts * m_state.ratePerSms);
            m.levy = roundMoney(m.parts * m_state.levyPerPart);
            settleStatus(m);
            list.append(m);
        }
    }
    // Hours were drawn at random within a day, but runBalance and the ids need order of time. The
    // first message becomes id 1 and PX7300001.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.createdAt < b.createdAt; });
    for (qsizetype i = 0; i < list.size(); ++i) {
        list[i].id = i + 1;
        list[i].refId = QStringLiteral("PX%1").arg(7300000 + list[i].id);
    }
    m_state.messages = list;
}

void SampleTraffic::runBalance(const QList<Credit>& credits)
{
    // First pass from zero finds the lowest point; the account starts just
    // high enough that it never went below LKR 300.
    double running = 0;
    double lowest = 0;
    qsizetype c = 0;
    for (const DemoMessage& m : m_state.messages) {
        while (c < credits.size() && credits.at(c).at <= m.createdAt)
            running += credits.at(c++).amount;
        running -= m.cost + m.levy;
        lowest = std::min(lowest, running);
    }
    double& balance = m_state.balance;
    // If the first pass sank to -4200, the account opens with 4500 and touches 300 at its lowest.
    // If it never fell below zero, it opens with 300.
    balance = roundMoney(300 - lowest);

    c = 0;
    auto credit = [&](const Credit& k) {
        const qint64 id = PortalState::nextId(m_state.transactions);
        QString description;
        QString reference;
        switch (k.kind) {
        case Credit::Card:
            description = QStringLiteral("Card recharge (PayHere)");
            reference = QStringLiteral("3200%1").arg(41000000 + id * 7919);
            break;
        case Credit::Bank:
            description = QStringLiteral("Bank transfer recharge");
            reference = QStringLiteral("CMB%1").arg(880000 + id * 37);
            break;
        case Credit::Referral:
            description = QStringLiteral("Referral earnings transfer");
            break;
        }
        // Indexed by the kind, so the order here must match the values of Card, Bank and Referral.
        static const char* const prefixes[] = {"RCH", "BNK", "REF"};
        DemoTransaction& t = m_state.creditBalance(k.amount, description, QLatin1String(prefixes[k.kind]), reference);
        // Puts the transaction at its place in the past, whatever time it was created with.
        t.createdAt = k.at;
        if (k.kind == Credit::Referral) {
            m_state.transfers.prepend(DemoTransfer{PortalState::nextId(m_state.transfers), k.amount,
                                                   t.balanceBefore, t.balanceAfter, k.at});
            m_state.referralTransferred += k.amount;
        }
    };
    for (DemoMessage& m : m_state.messages) {
        // Same rule as in the first pass, and it must stay so, or the opening balance no longer
        // fits. A credit in the same second as a message comes before it.
        while (c < credits.size() && credits.at(c).at <= m.createdAt)
            credit(credits.at(c++));
        m.prevBalance = balance;
        balance = roundMoney(balance - m.cost - m.levy);
        m.afterBalance = balance;
    }
    // Applies credits that came after the last message, or the whole list if there are no
    // messages.
    while (c < credits.size() && credits.at(c).at <= m_now)
        credit(credits.at(c++));
}

void SampleTraffic::bankSlips()
{
    // The approved slips are the bank recharges of the history.
    for (const DemoTransaction& t : m_state.transactions) {
        // Finds the rows by the exact description that runBalance writes, so both texts must
        // change together. Each slip is dated 90 minutes before its credit: 09:10 for the one of
        // 10:40.
        if (t.description == QLatin1String("Bank transfer recharge")) {
            m_state.bankSlips.append(DemoBankSlip{PortalState::nextId(m_state.bankSlips), t.invoiceNumber, t.amount,
                                                  QStringLiteral("approved"), t.createdAt.addSecs(-5400), QString(),
                                                  QString()});
        }
    }
    // Neither this slip nor the pending one below has a transaction, since no money was credited.
    // A notification mentions this one, with the same day and amount.
    m_state.bankSlips.append(DemoBankSlip{PortalState::nextId(m_state.bankSlips), QString(),
                                          1000, QStringLiteral("rejected"), at(20, 13, 10),
                                          QStringLiteral("The slip is not readable. Please upload a clearer photo."),
                                          QString()});
    m_state.bankSlips.append(DemoBankSlip{PortalState::nextId(m_state.bankSlips), QString(), 2500,
                                          QStringLiteral("pending"), at(1, 15, 25), QString(),
                                          QStringLiteral("Deposited at the Kollupitiya branch")});
}
