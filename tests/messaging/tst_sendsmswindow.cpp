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
#include "support/shell/DemoAppWindow.h"
#include "ui/kit/ToastOverlay.h"

#include <QJsonObject>
#include <QPointer>

#include <memory>

using Kind = SessionPhase::Kind;

namespace {
// Waits here span sign-in and page loads, so they use the limit of the window fixture instead of
// the QTRY default.
constexpr int waitMs = DemoAppWindow::waitMs;
} // namespace

// Each test gets a new window with its own portal, signs in through the screens and clicks its way
// to the send page. As the portal runs in this process, a test can read its stored messages
// directly or replace one of its replies.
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
    MainView* mainView() const { return m_app->mainView(); }
    SendFormDriver fillTransactional(SendSMSView* page) const;

    // Owns the window and, through it, the send page. m_page is a QPointer because the page is
    // destroyed on sign-out and must not leave a dangling pointer behind.
    std::unique_ptr<DemoAppWindow> m_app;
    QPointer<SendSMSView> m_page;
};

// Only the send page is put into the route table. A QVERIFY that fails here makes Qt Test skip the
// test function.
void tst_sendsmswindow::init()
{
    RouteTable routes;
    QVERIFY(routes.setPage(RouteTable::sendSMS, pageOf<SendSMSView>()));
    m_app = std::make_unique<DemoAppWindow>(routes);
    QVERIFY(m_app->isReady());
}

void tst_sendsmswindow::cleanup()
{
    m_app.reset();
}

// A failed check in a helper returns from the helper alone, so callers must ask
// currentTestFailed() before they use m_page.
void tst_sendsmswindow::signInAndOpenSendPage()
{
    m_app->signInThroughTheScreens();
    if (QTest::currentTestFailed())
        return;

    MainView* shell = mainView();
    SidebarButton* sms = nullptr;
    // The assignment is part of the polled condition: the lookup repeats until the button exists,
    // and sms is not null once the wait succeeds.
    QTRY_VERIFY_WITH_TIMEOUT((sms = shell->sidebar()->findChild<SidebarButton*>(u"sidebarSection:SMS"_s)), waitMs);
    QTest::mouseClick(sms, Qt::LeftButton);
    SidebarButton* send = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((send = shell->sidebar()->findChild<SidebarButton*>(u"sidebarItem:/sms/send"_s)), waitMs);
    QTest::mouseClick(send, Qt::LeftButton);
    // The cast gives null while another page is current. Waiting for the load as well means the
    // senders are there to choose from.
    QTRY_VERIFY_WITH_TIMEOUT((m_page = qobject_cast<SendSMSView*>(shell->currentPage())) && !m_page->isLoading(),
                             waitMs);
}

// Picks index 0, the first sender of the loaded list, which sendsThroughTheShell() later expects
// in the stored message.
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
    // Taken before the send, so the check does not depend on how many messages the demo data
    // holds.
    const qsizetype before = m_app->portal->state().messages.size();

    const SendFormDriver f = fillTransactional(page);
    f.press();
    QTRY_VERIFY_WITH_TIMEOUT(page->toastOverlay()->toast(), waitMs);
    QCOMPARE(page->toastOverlay()->toast()->kind, ToastMessage::Kind::Success);
    QCOMPARE(page->toastOverlay()->toast()->text, u"Message sent successfully to 0771234567."_s);
    QCOMPARE(mainView()->shell().balanceVersion(), 1);
    QCOMPARE(f.phone()->text(), QString());
    QCOMPARE(f.form->message(), QString());

    // Exactly one message was added, so last() below is the one just sent.
    QCOMPARE(m_app->portal->state().messages.size(), before + 1);
    const DemoMessage& message = m_app->portal->state().messages.last();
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
    // Set after signing in and limited to this method and path, so the sign-in and the sender load
    // ran normally.
    m_app->portal->overrideReply(u"POST"_s, u"sms/send-transactional"_s, 401, QJsonObject{{"message", "Unauthenticated."}});
    fillTransactional(page).press();
    // The sign-out destroys the page, so page must not be used from here on; the last check
    // searches the window instead.
    QTRY_COMPARE_WITH_TIMEOUT(m_app->window->rootView()->shownKind(), Kind::signedOut, waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_app->window->findChild<QLineEdit*>(u"usernameField"_s), waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->window->findChild<SendSMSView*>(), waitMs);
}

void tst_sendsmswindow::signingOutWhileSending()
{
    signInAndOpenSendPage();
    if (QTest::currentTestFailed())
        return;
    SendSMSView* page = m_page;
    fillTransactional(page).press();
    // Makes sure that the send is still running when the logout starts.
    QVERIFY(page->isSending(SMSKind::transactional));
    // The page goes with the shell while its request is on its way.
    PendingTask logout(m_app->session->logout());
    QTRY_COMPARE_WITH_TIMEOUT(m_app->window->rootView()->shownKind(), Kind::signedOut, waitMs);
    // Both must hold: the logout ran to its end, and no send page is left in the window although
    // its request had not been answered when the logout began.
    QTRY_VERIFY_WITH_TIMEOUT(logout.isDone() && !m_app->window->findChild<SendSMSView*>(), waitMs);
}

QTEST_MAIN(tst_sendsmswindow)
#include "tst_sendsmswindow.moc"
