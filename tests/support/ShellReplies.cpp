/*
 * Builds the JSON that a test hands to the portal as a reply, and a ready-made menu in the decoded
 * form. The small helpers in the unnamed namespace shape one menu item, one section and one pair
 * of totals, and the public functions nest them into whole replies. Everything is built afresh on
 * each call and no state is kept, so a test may change what it gets. bytes() turns the finished
 * array or object into the body to send.
 */
#include "support/ShellReplies.h"

#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace ShellReplies {

namespace {

QJsonObject item(qint64 id, const char* name, const char* path)
{
    // The const char* texts are read as UTF-8, so a name may hold more than ASCII.
    return {{"id", id}, {"name", QString::fromUtf8(name)}, {"path", QString::fromUtf8(path)}};
}

QJsonObject section(qint64 id, const char* name, const QJsonArray& items)
{
    // The items go under "menus", not "items"; an empty array is still sent as "menus": [].
    return {{"id", id}, {"name", QString::fromUtf8(name)}, {"menus", items}};
}

QJsonObject typeTotal()
{
    return {{"total", 0}, {"count", 0}};
}

} // namespace

QJsonArray menu()
{
    // Sections and items are numbered separately: section 2 holds items 2 and 3, and section 4
    // holds item 4.
    return {
        section(1, "Dashboard", {item(1, "Dashboard", "/dashboard")}),
        section(2, "SMS", {item(2, "Send SMS", "/sms/send"), item(3, "Message History", "/sms/history")}),
        section(3, "Contacts", {}),
        section(4, "Settings", {item(4, "WhatsApp API", "/settings/whatsapp-api")}),
    };
}

QList<MenuSection> ownerMenu()
{
    // Records, not JSON, so nothing is decoded here. Item ids run on across the sections, from 1
    // to 12, and differ from those in menu(): "/sms/history" is 3 there and 4 here.
    return {
        {1, u"Dashboard"_s, {{1, u"Dashboard"_s, u"/dashboard"_s}}},
        {2, u"SMS"_s, {{2, u"Send SMS"_s, u"/sms/send"_s}, {3, u"Schedule SMS"_s, u"/sms/schedule"_s},
                       {4, u"Message History"_s, u"/sms/history"_s}, {5, u"Sender IDs"_s, u"/sender-ids"_s}}},
        {3, u"Contacts"_s, {{6, u"Contacts"_s, u"/contacts"_s}, {7, u"Contact Groups"_s, u"/contacts/groups"_s}}},
        {4, u"Analytics"_s, {{8, u"Analytics"_s, u"/analytics"_s}}},
        {5, u"Finance"_s, {{9, u"Billings"_s, u"/finance/billings"_s}}},
        {6, u"Referrals"_s, {{10, u"Referral Program"_s, u"/referral-program"_s}}},
        {7, u"Settings"_s, {{11, u"SMS Integrations"_s, u"/settings/sms-integrations"_s}}},
        {8, u"Administration"_s, {{12, u"System Users"_s, u"/system-users"_s}}},
    };
}

QJsonObject notification(qint64 id, const QString& title, const QString& body, const QString& readAt,
                         const QString& createdAt)
{
    QJsonObject n{{"id", id}};
    // Tests for null, not for empty: the default {} leaves the key out, while a non-null empty
    // string is sent as "". A test can thus tell a missing field from an empty one.
    if (!title.isNull())
        n.insert("title", title);
    if (!body.isNull())
        n.insert("body", body);
    if (!readAt.isNull())
        n.insert("read_at", readAt);
    if (!createdAt.isNull())
        n.insert("created_at", createdAt);
    return n;
}

QJsonObject notifications(const QJsonArray& data, qint64 unreadCount)
{
    return {{"data", data}, {"unread_count", unreadCount}};
}

QJsonObject referral(bool programEnabled, double totalEarned, double pending, double available)
{
    // Nothing is added up: total_earned goes out as given, even if it is not pending plus
    // available, so the caller picks amounts that agree.
    return {
        {"referral_code", "LANKA42"},
        {"referral_url", "https://www.pellixsms.example/r/LANKA42"},
        {"enabled", true},
        {"program_enabled", programEnabled},
        {"rates", QJsonObject{{"custom", false}}},
        {"stats", QJsonObject{{"referred", 3}, {"successful", 2}}},
        {"wallet", QJsonObject{{"pending", pending},
                               {"available", available},
                               {"total_earned", totalEarned},
                               {"total_transferred", 0}}},
        {"breakdown", QJsonObject{{"setup_fee", typeTotal()}, {"sms", typeTotal()}, {"sender_id", typeTotal()}}},
        {"hold_days", 14},
        {"min_transfer_amount", 100},
        {"sms_balance", 2500},
    };
}

QByteArray bytes(const QJsonArray& json)
{
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

QByteArray bytes(const QJsonObject& json)
{
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

} // namespace ShellReplies
