#pragma once

#include "shell/PageContext.h"

#include <QList>
#include <QString>

#include <functional>

class QDialog;
class QWidget;

// Builds a page for the signed-in shell.
using PageFactory = std::function<QWidget*(const PageContext& context, QWidget* parent)>;
// Builds the recharge sheet (a window-modal dialog) over the shell.
using SheetFactory = std::function<QDialog*(const PageContext& context, QWidget* parent)>;

// The factory of a page view built as View(const PageContext&, QWidget* parent).
template<class View>
PageFactory pageOf()
{
    return [](const PageContext& context, QWidget* parent) -> QWidget* { return new View(context, parent); };
}

template<class Sheet>
SheetFactory sheetOf()
{
    return [](const PageContext& context, QWidget* parent) -> QDialog* { return new Sheet(context, parent); };
}

// Which page the shell shows for a path: the paths below, compared exactly
// (case-sensitive, a trailing "/" is another path), show their page once it
// is set; every other path, and a routed path whose page is not set yet,
// shows the coming-soon page titled from the menu.
//
// The application sets the pages (src/app/main.cpp); a page's issue swaps it
// in with one line there:
//
//   routes.setPage(RouteTable::dashboard, pageOf<DashboardView>());
class RouteTable
{
public:
    static inline const QString dashboard = QStringLiteral("/dashboard");
    static inline const QString billings = QStringLiteral("/finance/billings");
    static inline const QString sendSMS = QStringLiteral("/sms/send");
    static inline const QString scheduleSMS = QStringLiteral("/sms/schedule");
    static inline const QString messageHistory = QStringLiteral("/sms/history");
    static inline const QString senderIDs = QStringLiteral("/sender-ids");
    static inline const QString systemUsers = QStringLiteral("/system-users");
    static inline const QString integrations = QStringLiteral("/settings/sms-integrations");
    static inline const QString contacts = QStringLiteral("/contacts");
    static inline const QString contactGroups = QStringLiteral("/contacts/groups");
    static inline const QString analytics = QStringLiteral("/analytics");
    static inline const QString referralProgram = QStringLiteral("/referral-program");

    // Every routed path, in table order.
    static QList<QString> routedPaths();

    // Sets the page of a routed path; false (and nothing set) for any other.
    bool setPage(const QString& path, PageFactory factory);
    // The factory for exactly this path; empty when the path shows the
    // coming-soon page.
    PageFactory pageFor(const QString& path) const;

    void setRechargeSheet(SheetFactory factory) { m_rechargeSheet = std::move(factory); }
    // Empty until set: the shell then shows a placeholder sheet.
    const SheetFactory& rechargeSheet() const { return m_rechargeSheet; }

private:
    struct Route
    {
        QString path;
        PageFactory factory;
    };

    QList<Route> m_routes;
    SheetFactory m_rechargeSheet;
};
