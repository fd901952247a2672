// The main road in the whole window against the in-process demo portal: sign
// in, open "Send SMS" from the sidebar, send; a 401 on the send returns to the
// login screen, and signing out while a send runs is clean.
#include "SendFormDriver.h"

#include "api/APIClient.h"
#include "demo-portal/DemoPortal.h"
#include "pages/messaging/SendSMSView.h"
#include "session/SessionStore.h"
#include "shell/AppUpdater.h"
#include "shell/AppWindow.h"
#include "shell/MainView.h"
#include "shell/RootView.h"
#include "shell/ShellStore.h"
#include "shell/SidebarButton.h"
#include "shell/SidebarView.h"
#include "support/PendingTask.h"
#include "support/TempDataHome.h"
#include "support/TempSettings.h"
#include "support/session/FakeBiometricService.h"
#include "ui/ToastOverlay.h"

#include <QJsonObject>
#include <QPointer>

#include <memory>

using Kind = SessionPhase::Kind;

namespace {
// Generous: the sign-in runs several requests, and machines under load are slow.
constexpr int waitMs = 20000;
} // namespace

class tst_sendsmswindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sendsThroughTheShell();
    void unauthorizedSendReturnsToLogin();
    void signingOutWhileSending();

private:
    // Leaves the page in m_page.
    void signInAndOpenSendPage();
    MainView* mainView() const { return qobject_cast<MainView*>(m_window->rootView()->currentScreen()); }
    SendFormDriver fillTransactional(SendSMSView* page) const;

    std::unique_ptr<TempDataHome> m_home;
    std::unique_ptr<TempSettings> m_settings;
    std::unique_ptr<DemoPortal> m_portal;
    std::unique_ptr<APIClient> m_api;
    std::unique_ptr<FakeBiometricService> m_biometrics;
    std::unique_ptr<SessionStore> m_session;
    std::unique_ptr<AppUpdater> m_updater;
    std::unique_ptr<AppWindow> m_window;
    QPointer<SendSMSView> m_page;
};

void tst_sendsmswindow::init()
{
    m_home = std::make_unique<TempDataHome>();
    m_settings = std::make_unique<TempSettings>();
    m_portal = std::make_unique<DemoPortal>();
    QVERIFY(m_portal->listen() != 0);
    m_api = std::make_unique<APIClient>(m_portal->baseUrl());
    m_biometrics = std::make_unique<FakeBiometricService>();
    m_biometrics->type = BiometryType::none;
    m_session = std::make_unique<SessionStore>(*m_api, *m_biometrics);
    m_updater = std::make_unique<AppUpdater>(QUrl(u"http://127.0.0.1:1/appcast.xml"_s), u"1.0"_s);
    RouteTable routes;
    QVERIFY(routes.setPage(RouteTable::sendSMS, pageOf<SendSMSView>()));
    m_window = std::make_unique<AppWindow>(*m_session, routes, *m_updater, *m_api);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_sendsmswindow::cleanup()
{
    m_window.reset();
    m_updater.reset();
    m_session.reset();
    m_biometrics.reset();
    m_api.reset();
    m_portal.reset();
    m_settings.reset();
    m_home.reset();
}

void tst_sendsmswindow::signInAndOpenSendPage()
{
    QTRY_COMPARE_WITH_TIMEOUT(m_window->rootView()->shownKind(), Kind::signedOut, waitMs);
    QTest::keyClicks(m_window->findChild<QLineEdit*>(u"usernameField"_s), u"demo"_s);
    auto* password = m_window->findChild<QLineEdit*>(u"passwordField"_s);
    QTest::keyClicks(password, u"demo1234"_s);
    QTest::keyClick(password, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->rootView()->shownKind(), Kind::awaitingOtp, waitMs);
    auto* code = m_window->findChild<QLineEdit*>(u"otpCodeField"_s);
    QTest::keyClicks(code, u"123456"_s);
    QTest::keyClick(code, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->rootView()->shownKind(), Kind::signedIn, waitMs);

    MainView* shell = mainView();
    SidebarButton* sms = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((sms = shell->sidebar()->findChild<SidebarButton*>(u"sidebarSection:SMS"_s)), waitMs);
    QTest::mouseClick(sms, Qt::LeftButton);
    SidebarButton* send = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((send = shell->sidebar()->findChild<SidebarButton*>(u"sidebarItem:/sms/send"_s)), waitMs);
    QTest::mouseClick(send, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT((m_page = qobject_cast<SendSMSView*>(shell->currentPage())) && !m_page->isLoading(),
                             waitMs);
}

SendFormDriver tst_sendsmswindow::fillTransactional(SendSMSView* page) const
{
    const SendFormDriver f{page->form(SMSKind::transactional)};
    f.fill(u"0771234567"_s, 0, u"Your order has shipped."_s);
    return f;
}

void tst_sendsmswindow::sendsThroughTheShell()
{
    signInAndOpenSendPage();
    if (QTest::currentTestFailed())
        return;
    SendSMSView* page = m_page;
    // The demo account's active senders, per kind.
    QCOMPARE(page->meta().transactional.size(), 2);
    QCOMPARE(page->meta().promotional.size(), 2);
    const qsizetype before = m_portal->state().messages.size();

    const SendFormDriver f = fillTransactional(page);
    f.press();
    QTRY_VERIFY_WITH_TIMEOUT(page->toastOverlay()->toast(), waitMs);
    QCOMPARE(page->toastOverlay()->toast()->kind, ToastMessage::Kind::Success);
    QCOMPARE(page->toastOverlay()->toast()->text, u"Message sent successfully to 0771234567."_s);
    QCOMPARE(mainView()->shell().balanceVersion(), 1);
    QCOMPARE(f.phone()->text(), QString());
    QCOMPARE(f.form->message(), QString());

    QCOMPARE(m_portal->state().messages.size(), before + 1);
    const DemoMessage& message = m_portal->state().messages.last();
    QCOMPARE(message.phone, u"0771234567"_s);
    QCOMPARE(message.senderName, page->meta().transactional.first().senderId);
    QCOMPARE(message.text, u"Your order has shipped."_s);
}

void tst_sendsmswindow::unauthorizedSendReturnsToLogin()
{
    signInAndOpenSendPage();
    if (QTest::currentTestFailed())
        return;
    SendSMSView* page = m_page;
    m_portal->overrideReply(u"POST"_s, u"sms/send-transactional"_s, 401, QJsonObject{{"message", "Unauthenticated."}});
    fillTransactional(page).press();
    QTRY_COMPARE_WITH_TIMEOUT(m_window->rootView()->shownKind(), Kind::signedOut, waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_window->findChild<QLineEdit*>(u"usernameField"_s), waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->findChild<SendSMSView*>(), waitMs);
}

void tst_sendsmswindow::signingOutWhileSending()
{
    signInAndOpenSendPage();
    if (QTest::currentTestFailed())
        return;
    SendSMSView* page = m_page;
    fillTransactional(page).press();
    QVERIFY(page->isSending(SMSKind::transactional));
    // The page goes with the shell while its request is on its way.
    PendingTask logout(m_session->logout());
    QTRY_COMPARE_WITH_TIMEOUT(m_window->rootView()->shownKind(), Kind::signedOut, waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(logout.isDone() && !m_window->findChild<SendSMSView*>(), waitMs);
}

QTEST_MAIN(tst_sendsmswindow)
#include "tst_sendsmswindow.moc"
