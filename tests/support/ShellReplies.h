#pragma once

#include "model/ShellRecords.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>

// Replies of the shell's endpoints for the fake portal.
namespace ShellReplies {

// "my-menus": Dashboard, SMS (Send SMS, Message History), Contacts (no items)
// and Settings (WhatsApp API).
QJsonArray menu();

// The account owner's menu as the shell store holds it: every page of the
// application (page tests set it so that what the owner is offered shows).
QList<MenuSection> ownerMenu();

// One notification; an absent text is left out of the object.
QJsonObject notification(qint64 id, const QString& title, const QString& body = {}, const QString& readAt = {},
                         const QString& createdAt = {});
QJsonObject notifications(const QJsonArray& data, qint64 unreadCount);

// "referral" with the fields the shell reads set as given.
QJsonObject referral(bool programEnabled, double totalEarned, double pending, double available);

QByteArray bytes(const QJsonArray& json);
QByteArray bytes(const QJsonObject& json);

} // namespace ShellReplies
