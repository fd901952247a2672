/*
 * Builds the application window over an in-process portal and signs in by typing into its screens.
 * The constructor makes each object after those it takes by reference, and the destructor releases
 * them the other way round. The sign-in helpers follow the phases the root view shows, and they
 * need a window, so isReady() is checked first.
 */
#include "support/shell/DemoAppWindow.h"

#include "shell/MainView.h"
#include "shell/RootView.h"

#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;
using Kind = SessionPhase::Kind;

DemoAppWindow::DemoAppWindow(const RouteTable& routes)
    : home(std::make_unique<TempDataHome>()),
      settings(std::make_unique<TempSettings>()),
      portal(std::make_unique<DemoPortal>())
{
    // Stopping here leaves the later members null and isReady() false; the helpers use window
    // without a check.
    if (portal->listen() == 0)
        return;
    api = std::make_unique<APIClient>(portal->baseUrl());
    biometrics = std::make_unique<FakeBiometricService>();
    biometrics->type = BiometryType::none;
    session = std::make_unique<SessionStore>(*api, *biometrics);
    updater = std::make_unique<AppUpdater>(QUrl(u"http://127.0.0.1:1/appcast.xml"_s), u"1.0"_s);
    window = std::make_unique<AppWindow>(*session, routes, *updater, *api);
    window->show();
    m_ready = QTest::qWaitForWindowExposed(window.get(), PellixTest::patienceMs);
}

DemoAppWindow::~DemoAppWindow()
{
    window.reset();
    updater.reset();
    session.reset();
    biometrics.reset();
    api.reset();
    portal.reset();
    settings.reset();
    home.reset();
}

void DemoAppWindow::signInThroughTheScreens(const QString& typedUserName, const QString& typedPassword)
{
    submitSignInScreens(typedUserName, typedPassword);
    // A failed check in the helper returns from the helper alone, so without this the wait below
    // would still run its full time.
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE_WITH_TIMEOUT(window->rootView()->shownKind(), Kind::signedIn, waitMs);
    QVERIFY(mainView());
}

void DemoAppWindow::submitSignInScreens(const QString& typedUserName, const QString& typedPassword)
{
    QTRY_COMPARE_WITH_TIMEOUT(window->rootView()->shownKind(), Kind::signedOut, waitMs);
    auto* user = window->findChild<QLineEdit*>(u"usernameField"_s);
    auto* password = window->findChild<QLineEdit*>(u"passwordField"_s);
    QVERIFY(user && password);
    // Typed keys are inserted into what a field already holds, so both are emptied first.
    user->clear();
    password->clear();
    QTest::keyClicks(user, typedUserName);
    QTest::keyClicks(password, typedPassword);
    QTest::keyClick(password, Qt::Key_Return);

    QTRY_COMPARE_WITH_TIMEOUT(window->rootView()->shownKind(), Kind::awaitingOtp, waitMs);
    auto* code = window->findChild<QLineEdit*>(u"otpCodeField"_s);
    QVERIFY(code);
    QTest::keyClicks(code, u"123456"_s);
    QTest::keyClick(code, Qt::Key_Return);
}

MainView* DemoAppWindow::mainView() const
{
    // Null while any other screen is current, which the sign-in's last check relies on.
    return qobject_cast<MainView*>(window->rootView()->currentScreen());
}
