#pragma once

#include "pages/admin/SystemUsersView.h"
#include "pages/analytics/AnalyticsView.h"
#include "pages/billing/BillingsView.h"
#include "pages/billing/RechargeSheet.h"
#include "pages/contacts/ContactsView.h"
#include "pages/dashboard/DashboardView.h"
#include "pages/groups/ContactGroupsView.h"
#include "pages/integrations/IntegrationsView.h"
#include "pages/messaging/MessageHistoryView.h"
#include "pages/messaging/ScheduleSMSView.h"
#include "pages/messaging/SendSMSView.h"
#include "pages/referral/ReferralProgramView.h"
#include "pages/sender_ids/SenderIdsView.h"
#include "shell/RouteTable.h"

// The pages of the signed-in shell, for the application and for whatever
// opens the whole application's window (tests, page shots). A path without a
// page here shows the coming-soon page; a page's view is swapped in with one
// line, e.g.
//   routes.setPage(RouteTable::sendSMS, pageOf<SendSMSView>());
inline RouteTable appRoutes()
{
    RouteTable routes;
    routes.setPage(RouteTable::dashboard, pageOf<DashboardView>());
    routes.setPage(RouteTable::sendSMS, pageOf<SendSMSView>());
    routes.setPage(RouteTable::scheduleSMS, pageOf<ScheduleSMSView>());
    routes.setPage(RouteTable::contacts, pageOf<ContactsView>());
    routes.setPage(RouteTable::contactGroups, pageOf<ContactGroupsView>());
    routes.setPage(RouteTable::messageHistory, pageOf<MessageHistoryView>());
    routes.setPage(RouteTable::billings, pageOf<BillingsView>());
    routes.setRechargeSheet(sheetOf<RechargeSheet>());
    routes.setPage(RouteTable::integrations, pageOf<IntegrationsView>());
    routes.setPage(RouteTable::senderIDs, pageOf<SenderIdsView>());
    routes.setPage(RouteTable::analytics, pageOf<AnalyticsView>());
    routes.setPage(RouteTable::referralProgram, pageOf<ReferralProgramView>());
    routes.setPage(RouteTable::systemUsers, pageOf<SystemUsersView>());
    return routes;
}
