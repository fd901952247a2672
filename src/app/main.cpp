#include "api/APIClient.h"
#include "pages/admin/SystemUsersView.h"
#include "pages/billing/BillingsView.h"
#include "pages/billing/RechargeSheet.h"
#include "pages/integrations/IntegrationsView.h"
#include "pages/messaging/MessageHistoryView.h"
#include "pages/messaging/SendSMSView.h"
#include "pages/sender_ids/SenderIdsView.h"
#include "session/SessionStore.h"
#include "shell/AppUpdater.h"
#include "shell/AppWindow.h"
#include "shell/RouteTable.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/LogoImage.h"

#include <QApplication>
#include <QIcon>

namespace {

// The pages of the signed-in shell. A path without a page here shows the
// coming-soon page; a page's issue swaps its view in with one line, e.g.
//   routes.setPage(RouteTable::dashboard, pageOf<DashboardView>());
RouteTable pageRoutes()
{
    RouteTable routes;
    routes.setPage(RouteTable::sendSMS, pageOf<SendSMSView>());
    routes.setPage(RouteTable::messageHistory, pageOf<MessageHistoryView>());
    routes.setPage(RouteTable::billings, pageOf<BillingsView>());
    routes.setRechargeSheet(sheetOf<RechargeSheet>());
    routes.setPage(RouteTable::integrations, pageOf<IntegrationsView>());
    routes.setPage(RouteTable::senderIDs, pageOf<SenderIdsView>());
    routes.setPage(RouteTable::systemUsers, pageOf<SystemUsersView>());
    return routes;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PellixSMS"));
    QApplication::setApplicationVersion(AppUpdater::runningVersion());
    QGuiApplication::setDesktopFileName(QStringLiteral("example.pellixsms.PellixSMS"));
    QApplication::setWindowIcon(QIcon(QString::fromLatin1(logoIconResource)));
    installAppFonts();

    SessionStore session;
    AppWindow window(session, pageRoutes(), AppUpdater::shared(), APIClient::shared());
    window.show();
    return app.exec();
}
