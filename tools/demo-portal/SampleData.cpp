/*
 * Writes an invented account into a PortalState, partly from tables in the methods and partly from
 * a seeded random generator. fill is the way in: it runs the steps in a fixed order on one
 * SampleData, then passes the same state to SampleTraffic for the message and payment history.
 * Steps refer to each other's rows by plain id numbers, which follow from the order of the tables,
 * so those tables must be changed with care.
 */
#include "SampleData.h"

#include "PortalState.h"
#include "SampleNumbers.h"
#include "SampleTraffic.h"

#include <QSet>

#include <algorithm>

// Reads now once, so the steps agree on today even if midnight passes meanwhile. daysAgo joins
// this local date with local clock times.
SampleData::SampleData(PortalState& state, quint32 seed)
    : m_state(state)
    , m_rng(seed)
    , m_now(state.now().toLocalTime())
{
}

// The order matters: groups draws members from the contacts, scheduled looks up groups by id, and
// SampleTraffic sends to the contacts. One more random draw in contacts or groups shifts the
// values drawn after it for the same seed. Traffic has its own generator, started from seed + 1.
void SampleData::fill(PortalState& state, const DemoPortalOptions& options)
{
    SampleData data(state, options.seed);
    data.account();
    data.menu();
    data.senderIds();
    data.contacts();
    data.groups();
    data.scheduled();
    data.notifications();
    data.subUsers(std::clamp(options.subUsers, 0, 2));
    SampleTraffic::fill(state, options.seed + 1);
}

// Counts calendar days, not spans of 24 hours: 0 is today at the given time, which may still lie
// ahead, and -2 is the day after tomorrow.
QDateTime SampleData::daysAgo(int days, int hour, int minute) const
{
    return QDateTime(m_now.date().addDays(-days), QTime(hour, minute));
}

void SampleData::account()
{
    DemoAccount& a = m_state.account;
    a.id = 10234;
    a.name = QStringLiteral("Nuwan Perera");
    a.username = m_state.username;
    a.email = QStringLiteral("nuwan.perera@lankaspice.example");
    a.phone = QStringLiteral("0771234567");
    a.companyName = QStringLiteral("Lanka Spice Traders (Pvt) Ltd");
    a.accountType = QStringLiteral("prepaid");
    a.packageName = QStringLiteral("Business");
    m_state.apiUserId = a.id;
    m_state.referralCode = QStringLiteral("LSPICE25");
    m_state.freeSenderIdsRemaining = 1;
}

void SampleData::menu()
{
    struct Item { const char* name; const char* path; };
    struct Section { const char* name; std::initializer_list<Item> items; };
    const Section sections[] = {
        {"Dashboard", {{"Dashboard", "/dashboard"}}},
        {"SMS", {{"Send SMS", "/sms/send"}, {"Schedule SMS", "/sms/schedule"},
                 {"Message History", "/sms/history"}, {"Sender IDs", "/sender-ids"}}},
        {"Contacts", {{"Contacts", "/contacts"}, {"Contact Groups", "/contacts/groups"}}},
        {"Analytics", {{"Analytics", "/analytics"}}},
        {"Reports", {{"Delivery Reports", "/reports/delivery"}}},
        {"Finance", {{"Billings", "/finance/billings"}, {"Subscriptions", "/finance/subscriptions"}}},
        {"Referrals", {{"Referral Program", "/referral-program"}}},
        {"Settings", {{"SMS Integrations", "/settings/sms-integrations"}, {"WhatsApp API", "/settings/whatsapp-api"}}},
        {"Administration", {{"System Users", "/system-users"}}},
    };
    // itemId runs on across sections instead of restarting, so Send SMS is item 2 in section 2 and
    // Billings is item 10 in section 6. subUsers grants access by these numbers; a row put in the
    // middle of the table would move later grants to other pages.
    qint64 sectionId = 0;
    qint64 itemId = 0;
    for (const Section& s : sections) {
        DemoMenuSection section{++sectionId, QLatin1String(s.name), {}};
        for (const Item& i : s.items)
            section.items.append(DemoMenuItem{++itemId, QLatin1String(i.name), QLatin1String(i.path)});
        m_state.menu.append(section);
    }
}

void SampleData::senderIds()
{
    struct Invoice { const char* status; QStringList names; int daysAgo; bool slip; };
    // The row order gives the invoice ids that the senders below and the notification texts refer
    // to, so new rows belong at the end.
    const Invoice invoices[] = {
        {"paid", {QStringLiteral("LANKASPICE"), QStringLiteral("SPICEDEALS")}, 200, false},
        {"paid", {QStringLiteral("SPICEFEST")}, 62, false},
        {"unpaid", {QStringLiteral("SPICEMART")}, 5, false},
        {"unpaid", {QStringLiteral("KANDYSPICE")}, 3, true},
        {"cancelled", {QStringLiteral("LSPROMO")}, 30, false},
    };
    for (const Invoice& i : invoices) {
        DemoInvoice invoice;
        invoice.id = PortalState::nextId(m_state.invoices);
        invoice.number = QStringLiteral("SID-INV-%1").arg(invoice.id, 4, 10, QLatin1Char('0'));
        invoice.amount = m_state.senderIdFee * i.names.size();
        invoice.status = QLatin1String(i.status);
        invoice.senderIds = i.names;
        invoice.createdAt = daysAgo(i.daysAgo, 10, 15);
        if (i.slip)
            invoice.slip = DemoInvoiceSlip{QStringLiteral("pending"), daysAgo(1, 16, 40), QString(), QString()};
        m_state.invoices.append(invoice);
    }

    // invoice is the 1-based row in the table above, given that nextId starts at 1 on an empty
    // list; 0 means no invoice. SPICEFEST points to row 2, created on the same day, 62 days ago.
    struct Sender { const char* name; const char* type; const char* status; int daysAgo; qint64 invoice; const char* description; };
    const Sender senders[] = {
        {"SPICEHUB", "Transactional", "suspended", 320, 0, "Order updates of the old web shop"},
        {"LANKASPICE", "Transactional", "active", 200, 1, "Order confirmations and delivery alerts"},
        {"SPICEDEALS", "Promotional", "active", 200, 1, "Weekly offers to loyalty members"},
        {"LSTOTP", "Transactional", "active", 120, 0, "One-time codes for the mobile app"},
        {"SPICEFEST", "Promotional", "active", 62, 2, "Festival season campaigns"},
        {"LSPROMO", "Promotional", "rejected", 30, 5, ""},
        {"SPICEMART", "Transactional", "pending", 5, 3, "Alerts of the new Kandy outlet"},
        {"KANDYSPICE", "Promotional", "pending", 3, 4, "Offers of the Kandy outlet"},
    };
    for (const Sender& s : senders) {
        DemoSenderId sender;
        sender.id = PortalState::nextId(m_state.senderIds);
        sender.name = QLatin1String(s.name);
        sender.type = QLatin1String(s.type);
        sender.status = QLatin1String(s.status);
        sender.description = QLatin1String(s.description);
        sender.invoiceId = s.invoice;
        sender.createdAt = daysAgo(s.daysAgo, 10, 15);
        // Approval follows the request by two days: SPICEFEST, requested 62 days ago, was approved
        // 60 days ago. A suspended sender ID keeps its approval date.
        if (sender.status == QLatin1String("active") || sender.status == QLatin1String("suspended"))
            sender.approvedAt = daysAgo(s.daysAgo - 2, 14, 5);
        sender.nocFileName = QStringLiteral("noc.pdf");
        m_state.senderIds.append(sender);
    }
}

void SampleData::contacts()
{
    // Duplicates are judged by localNumber, because randomNumber may write a number with 0 or +94.
    // The contact keeps the form that was drawn.
    QSet<QString> seen;
    for (int i = 0; i < 360; ++i) {
        QString phone;
        do {
            phone = SampleNumbers::randomNumber(m_rng);
        } while (seen.contains(localNumber(phone)));
        seen.insert(localNumber(phone));
        // The book grew over half a year, faster lately.
        const double r = m_rng.generateDouble();
        // Squaring r, which is below 1, pulls ages towards today: r = 0.5 gives 45 days, so about
        // half of the contacts are newer than that. The highest age is 179.
        const int age = int(180 * r * r);
        m_state.contacts.append(DemoContact{0, phone, daysAgo(age, 8 + m_rng.bounded(11), m_rng.bounded(60))});
    }
    // Sorting comes before numbering so that ids follow age: the oldest contact gets 1001, the
    // newest 1360. SampleTraffic takes its regular recipients from the front of this order.
    std::sort(m_state.contacts.begin(), m_state.contacts.end(),
              [](const DemoContact& a, const DemoContact& b) { return a.createdAt < b.createdAt; });
    for (qsizetype i = 0; i < m_state.contacts.size(); ++i)
        m_state.contacts[i].id = 1001 + i;
}

void SampleData::groups()
{
    struct Group { const char* name; int members; int daysAgo; int outside; };
    // Row order gives the ids that scheduled uses; group 4 is Staff. Some sizes recur in the
    // notification texts.
    const Group groups[] = {
        {"Colombo Retail Customers", 120, 150, 0},
        {"Kandy Wholesale Buyers", 45, 110, 0},
        {"VIP Loyalty Club", 25, 90, 0},
        {"Staff", 12, 75, 0},
        {"Galle Distributors", 18, 40, 0},
        {"Avurudu Promo 2025", 64, 20, 16},     // uploaded list, partly new numbers
    };
    for (const Group& g : groups) {
        DemoGroup group;
        group.id = PortalState::nextId(m_state.groups);
        group.name = QLatin1String(g.name);
        group.status = QStringLiteral("Active");
        group.createdAt = daysAgo(g.daysAgo, 11, 30);
        // Keeps a contact from joining the same group twice; it may still be in several groups.
        // The loop below can end only if the book has enough contacts: the largest group needs 120
        // of 360.
        QSet<qsizetype> picked;
        while (group.members.size() < g.members - g.outside) {
            const qsizetype i = m_rng.bounded(int(m_state.contacts.size()));
            if (!picked.contains(i)) {
                picked.insert(i);
                group.members.append(m_state.contacts.at(i).phone);
            }
        }
        // members includes these numbers: the last group takes 64 - 16 = 48 from the book and 16
        // newly drawn.
        for (int i = 0; i < g.outside; ++i)
            group.members.append(SampleNumbers::randomNumber(m_rng));
        m_state.groups.append(group);
    }
}

void SampleData::scheduled()
{
    struct Entry { int daysAgo; const char* time; int group; const char* sender; const char* status; const char* text; };
    const Entry entries[] = {
        {40, "10:00:00", 1, "SPICEDEALS", "Sent", "Weekend offer: 20% off all curry powders at Lanka Spice. Show this SMS at the counter."},
        {30, "16:30:00", 3, "SPICEDEALS", "Partially Sent", "VIP members: double loyalty points on every purchase this week!"},
        {21, "09:30:00", 6, "SPICEFEST", "Sent", "Avurudu specials are here! Kokis, kavum and spice hampers from LKR 1,500."},
        {14, "18:00:00", 2, "SPICEDEALS", "Sent", "Wholesale price list for May is ready. Call 0112345678 to order."},
        {10, "11:00:00", 5, "LSPROMO", "Failed", "Galle distributors: new cinnamon stock arrives on Friday."},
        {7, "12:00:00", 1, "SPICEFEST", "Sent", "Vesak week: free delivery in Colombo for orders above LKR 3,000."},
        {2, "08:30:00", 3, "SPICEDEALS", "Sent", "Thank you for being a VIP member. Your birthday gift voucher is waiting in store."},
        {-2, "10:00:00", 1, "SPICEDEALS", "Scheduled", "Mid-month sale: buy two packs of chilli powder, get one free."},
        {-6, "16:30:00", 2, "SPICEFEST", "Scheduled", "Poson offers for wholesale buyers. Reply STOP to opt out."},
    };
    auto add = [this](const QDateTime& at, int group, const char* sender, const char* status, const char* text) {
        DemoScheduled s;
        s.id = PortalState::nextId(m_state.scheduled);
        s.groupId = group;
        // findGroup has to succeed here, so the group numbers passed in must be ids that groups()
        // gave out.
        s.groupName = m_state.findGroup(group)->name;
        s.senderName = QLatin1String(sender);
        s.date = at.date().toString(QStringLiteral("yyyy-MM-dd"));
        s.time = at.time().toString(QStringLiteral("HH:mm:ss"));
        s.message = QString::fromUtf8(text);
        s.status = QLatin1String(status);
        // A coming run counts from now instead of its own time, so one due in two days was still
        // created three days ago.
        s.createdAt = std::min(at, m_now).addDays(-3);
        m_state.scheduled.append(s);
        return &m_state.scheduled.last();
    };
    for (const Entry& e : entries) {
        add(QDateTime(m_now.date().addDays(-e.daysAgo), QTime::fromString(QLatin1String(e.time), QStringLiteral("HH:mm:ss"))),
            e.group, e.sender, e.status, e.text);
    }
    // Two that run while the demo is looked at: one going out to the staff
    // now, one due in a few minutes.
    const QDateTime minute(m_now.date(), QTime(m_now.time().hour(), m_now.time().minute()));
    // With the seconds dropped, a start at 14:37:25 gives a run from 14:37:00 to 14:39:00 and the
    // next one at 14:41:00.
    DemoScheduled* running = add(minute, 4, "SPICEFEST", "Processing",
                                 "Staff meeting on Monday at 9:00 in the Colombo office.");
    // The pointer leads into the list, and another append may move the entries, so it must be used
    // before the next add.
    running->runEndsAt = minute.addSecs(2 * 60);
    // Adding to the full date and time carries the day over: at 23:58 this run is due at 00:02
    // tomorrow.
    add(minute.addSecs(4 * 60), 4, "SPICEDEALS", "Scheduled", "Reminder: stock count this Saturday from 8:00.");
}

void SampleData::notifications()
{
    struct Note { int daysAgo; const char* title; const char* body; };
    // The texts repeat facts held elsewhere: invoice numbers from senderIds, group sizes from
    // groups, recharges and transfers from SampleTraffic::credits. The LKR 750.00 transfer of 40
    // days ago is one of those rows, so change both together.
    const Note notes[] = {
        {0, "Scheduled SMS sent", "Your scheduled SMS to VIP Loyalty Club was sent to 25 contacts."},
        {1, "Bank slip received", "We received your bank slip for invoice SID-INV-0004. It is under review."},
        {4, "Recharge successful", "LKR 2,500.00 was added to your SMS balance."},
        {3, "Invoice issued", "Invoice SID-INV-0004 for sender ID KANDYSPICE is due: LKR 1,500.00."},
        {5, "Invoice issued", "Invoice SID-INV-0003 for sender ID SPICEMART is due: LKR 1,500.00."},
        {6, "Referral commission earned", "You earned LKR 85.20 from SMS sent by Galle Fort Boutique Hotel."},
        {8, "Recharge successful", "LKR 2,500.00 was added to your SMS balance."},
        {11, "Referral transfer", "LKR 1,000.00 of referral earnings moved to your SMS balance."},
        {13, "Scheduled SMS sent", "Your scheduled SMS to Kandy Wholesale Buyers was sent to 45 contacts."},
        {16, "New referral", "Kurunegala Book Shop signed up with your referral link."},
        {20, "Bank slip rejected", "Your bank slip of LKR 1,000.00 could not be verified. Please upload a clearer copy."},
        {22, "Scheduled SMS sent", "Your scheduled SMS to Avurudu Promo 2025 was sent to 64 contacts."},
        {26, "Sender ID rejected", "Sender ID LSPROMO was rejected: the name is too close to another brand."},
        {31, "Maintenance", "Delivery reports of the Hutch network were delayed on Sunday night. All reports have arrived."},
        {35, "Recharge successful", "LKR 1,000.00 was added to your SMS balance."},
        {36, "Low balance", "Your SMS balance fell below LKR 500. Recharge to keep sending."},
        {40, "Referral transfer", "LKR 750.00 of referral earnings moved to your SMS balance."},
        {44, "New feature", "Analytics now shows send times by weekday and your balance runway."},
        {52, "Recharge successful", "LKR 1,000.00 was added to your SMS balance."},
        {60, "Sender ID approved", "Your sender ID SPICEFEST is now active."},
        {63, "Invoice paid", "Invoice SID-INV-0002 was paid. Your sender ID request is now under review."},
        {70, "Referral transfer", "LKR 500.00 of referral earnings moved to your SMS balance."},
        {78, "Security", "A new sign-in to your account from the PellixSMS desktop app."},
        {85, "Recharge successful", "LKR 500.00 was added to your SMS balance."},
        {89, "Welcome", "Welcome to the new PellixSMS portal."},
    };
    qint64 id = std::size(notes);
    for (const Note& n : notes) {
        DemoNotification note;
        note.id = id--;
        note.title = QLatin1String(n.title);
        note.body = QLatin1String(n.body);
        // Derives the time from the id without a random draw: id 25 gives hour 9 + 7 and minute
        // 175 % 60, so 16:55.
        note.createdAt = daysAgo(n.daysAgo, 9 + int(note.id % 9), int(note.id * 7 % 60));
        // Today's row may come out later than now, as when the portal starts in the morning; it
        // then moves to ten minutes ago.
        if (note.createdAt > m_now)
            note.createdAt = m_now.addSecs(-600);
        // Leaves the first four rows unread; the older ones were read an hour after they came.
        if (n.daysAgo > 4)
            note.readAt = note.createdAt.addSecs(3600);
        m_state.notifications.append(note);
    }
}

void SampleData::subUsers(int count)
{
    if (count >= 1) {
        DemoSubUser kasun;
        kasun.id = 201;
        kasun.name = QStringLiteral("Kasun Jayasinghe");
        kasun.username = QStringLiteral("kasun.j");
        kasun.email = QStringLiteral("kasun@lankaspice.example");
        kasun.phone = QStringLiteral("0712345678");
        kasun.status = QStringLiteral("Active");
        kasun.createdAt = daysAgo(80, 10, 5);
        // The leading numbers are ids from menu(): sections 2 and 3 are SMS and Contacts, and the
        // items below run from Send SMS to Contact Groups, leaving out 5, Sender IDs. The second
        // user gets Billings in Finance.
        kasun.sections = {{2, true}, {3, true}};
        kasun.menus = {{2, {true, true, false}}, {3, {true, true, false}}, {4, {true, false, false}},
                       {6, {true, false, false}}, {7, {true, false, false}}};
        m_state.subUsers.append(kasun);
    }
    if (count >= 2) {
        DemoSubUser dilani;
        dilani.id = 202;
        dilani.name = QStringLiteral("Dilani Fernando");
        dilani.username = QStringLiteral("dilani.f");
        dilani.email = QStringLiteral("dilani@lankaspice.example");
        dilani.phone = QStringLiteral("0765432198");
        dilani.status = QStringLiteral("Deactivated");
        dilani.passwordResetRequired = true;
        dilani.createdAt = daysAgo(30, 14, 45);
        dilani.sections = {{6, true}};
        dilani.menus = {{10, {true, false, false}}};
        m_state.subUsers.append(dilani);
    }
}
