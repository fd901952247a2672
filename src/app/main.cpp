#include "api/APIClient.h"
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
#include "session/SessionStore.h"
#include "shell/AppUpdater.h"
#include "shell/ApplicationIdentity.h"
#include "shell/AppWindow.h"
#include "shell/RouteTable.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/FirstFrameExit.h"
#include "ui/kit/SessionBus.h"

#include <QApplication>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// The pages of the signed-in shell. A path without a page here shows the
// coming-soon page; a page's issue swaps its view in with one line, e.g.
//   routes.setPage(RouteTable::sendSMS, pageOf<SendSMSView>());
RouteTable pageRoutes()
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

} // namespace

int main(int argc, char* argv[])
{
#if defined(__GLIBC__)
    // The backdrops are drawn on Qt's pool threads, and each thread that
    // allocates gets an arena of its own that keeps what it frees: one
    // arena holds the application in far less memory at no cost in speed.
    mallopt(M_ARENA_MAX, 1);
#endif
    prepareAppFonts();
    QApplication app(argc, argv);
    connectSessionBusAhead();
    // Before anything reads a setting.
    ApplicationIdentity::apply();
    installAppFonts();

    SessionStore session;
    AppWindow window(session, pageRoutes(), AppUpdater::shared(), APIClient::shared());
    quitAfterFirstFrameIfAsked(window);
    ApplicationIdentity::setIconOnceShown(window);
    window.show();
    return app.exec();
}
