#pragma once

#include "api/APIClient.h"
#include "demo-portal/DemoPortal.h"
#include "session/SessionStore.h"
#include "shell/AppUpdater.h"
#include "shell/AppWindow.h"
#include "shell/RouteTable.h"
#include "support/TempDataHome.h"
#include "support/TempSettings.h"
#include "support/TestWaits.h"
#include "support/session/FakeBiometricService.h"

#include <memory>

class MainView;

// The whole application window against an in-process demo portal, with a
// private token folder and settings and no biometric reader. Members are
// destroyed in reverse order: the window first, the portal and folders last.
struct DemoAppWindow
{
    // The sign-in runs several requests; machines under load are slow.
    static constexpr int waitMs = PellixTest::patienceMs;

    explicit DemoAppWindow(const RouteTable& routes);
    ~DemoAppWindow();

    // The portal listens and the window is on screen.
    bool isReady() const { return m_ready; }

    // Signs in as the demo user (or another login of the account) through the
    // login and code screens; check QTest::currentTestFailed() afterwards.
    void signInThroughTheScreens(const QString& typedUserName = QStringLiteral("demo"),
                                 const QString& password = QStringLiteral("demo1234"));
    // The same up to the code's Return, without waiting for the signed-in
    // window: a test whose first load ends the session may never see it.
    void submitSignInScreens(const QString& typedUserName = QStringLiteral("demo"),
                             const QString& password = QStringLiteral("demo1234"));

    MainView* mainView() const;

    std::unique_ptr<TempDataHome> home;
    std::unique_ptr<TempSettings> settings;
    std::unique_ptr<DemoPortal> portal;
    std::unique_ptr<APIClient> api;
    std::unique_ptr<FakeBiometricService> biometrics;
    std::unique_ptr<SessionStore> session;
    std::unique_ptr<AppUpdater> updater;
    std::unique_ptr<AppWindow> window;

private:
    bool m_ready = false;
};
