// The schedule page in the whole window against the in-process demo portal:
// opened from the sidebar, a schedule for tomorrow, and signing out while a
// schedule runs. With PELLIX_SCREENSHOT_DIR set it also saves the window at
// 1440 x 900 and at the smallest size, 1000 x 640.
#include "pages/messaging/ScheduleChip.h"
#include "pages/messaging/ScheduleForm.h"
#include "pages/messaging/ScheduleSMSView.h"
#include "pages/messaging/SendSMSButton.h"
#include "session/SessionStore.h"
#include "shell/MainView.h"
#include "shell/RootView.h"
#include "shell/ShellStore.h"
#include "shell/SidebarButton.h"
#include "shell/SidebarView.h"
#include "support/PendingTask.h"
#include "support/shell/DemoAppWindow.h"
#include "ui/kit/OptionPicker.h"
#include "ui/kit/ToastOverlay.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using Kind = SessionPhase::Kind;

namespace {
constexpr int waitMs = DemoAppWindow::waitMs;
} // namespace

// Each test builds a new window, signs in, opens the page by sidebar clicks, fills the form and
// presses the schedule button. Results are then read from two sides: the page (toast, history) and
// the portal's own state. A failed QVERIFY in a helper returns only from that helper, so callers
// ask QTest::currentTestFailed() before they use what it set up.
class tst_schedulewindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void schedulesForTomorrowThroughTheShell();
    void signingOutWhileScheduling();

private:
    void signInAndOpenSchedulePage();
    void fillForTomorrow() const;
    void choose(const QString& picker, int index) const;
    void saveScreens(const QString& name) const;

    std::unique_ptr<DemoAppWindow> m_app;
    // Not owned: the page belongs to the window. The pointer turns null by itself when the page is
    // destroyed, as happens on sign-out.
    QPointer<ScheduleSMSView> m_page;
};

void tst_schedulewindow::init()
{
    RouteTable routes;
    // The route has to be set before the window is built, because the window takes the table in
    // its constructor.
    QVERIFY(routes.setPage(RouteTable::scheduleSMS, pageOf<ScheduleSMSView>()));
    m_app = std::make_unique<DemoAppWindow>(routes);
    QVERIFY(m_app->isReady());
}

void tst_schedulewindow::cleanup()
{
    m_app.reset();
}

void tst_schedulewindow::signInAndOpenSchedulePage()
{
    m_app->signInThroughTheScreens();
    if (QTest::currentTestFailed())
        return;
    MainView* shell = m_app->mainView();
    SidebarButton* sms = nullptr;
    // The button may not exist yet, so the search is repeated. The assignment sits inside the
    // condition so that sms keeps the result of the successful try.
    QTRY_VERIFY_WITH_TIMEOUT((sms = shell->sidebar()->findChild<SidebarButton*>(u"sidebarSection:SMS"_s)), waitMs);
    QTest::mouseClick(sms, Qt::LeftButton);
    SidebarButton* item = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((item = shell->sidebar()->findChild<SidebarButton*>(u"sidebarItem:/sms/schedule"_s)),
                             waitMs);
    QTest::mouseClick(item, Qt::LeftButton);
    // The cast gives null while another page is current, and && then skips isLoading(). Waiting
    // for the load to end means the pickers are not used too early.
    QTRY_VERIFY_WITH_TIMEOUT((m_page = qobject_cast<ScheduleSMSView*>(shell->currentPage())) && !m_page->isLoading(),
                             waitMs);
}

// Picks an entry through the picker's own menu; index counts its actions from 0 and must be in
// range.
void tst_schedulewindow::choose(const QString& picker, int index) const
{
    auto* p = m_page->findChild<OptionPicker*>(picker);
    QVERIFY(p);
    p->openMenu();
    QVERIFY(p->menu());
    p->menu()->actions().at(index)->trigger();
    // Triggering an action from code does not close the menu, so it is closed by hand.
    p->menu()->close();
}

void tst_schedulewindow::fillForTomorrow() const
{
    ScheduleForm* form = m_page->form();
    choose(u"groupPicker"_s, 3);
    choose(u"senderPicker"_s, 1);
    // Tomorrow keeps the 10:00 slot in the future at whatever hour the test runs; with today's
    // date it would be over in an afternoon run.
    form->setDate(QDate::currentDate().addDays(1));
    auto* chip = m_page->findChild<ScheduleChip*>(u"quickSlot:10:00"_s);
    QVERIFY(chip);
    QTest::mouseClick(chip, Qt::LeftButton);
    m_page->findChild<QPlainTextEdit*>(u"messageEditorText"_s)->setPlainText(u"Poya day: the shop opens at noon."_s);
}

void tst_schedulewindow::saveScreens(const QString& name) const
{
    const QByteArray dir = qgetenv("PELLIX_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(QString::fromLocal8Bit(dir));
    for (const QSize size : {QSize(1440, 900), QSize(1000, 640)}) {
        // The window may keep a little more than the smallest size asked for.
        m_app->window->resize(size);
        QTRY_VERIFY(m_app->window->width() == size.width());
        QCoreApplication::processEvents();
        auto* scroll = m_page->findChild<QScrollArea*>(u"scheduleScroll"_s);
        for (int part = 0; part < 3; ++part) {
            // One viewport height per step: with a 500 pixel viewport the offsets are 0, 500 and
            // 1000. The scroll bar caps the value at its maximum, so a short page repeats its end.
            scroll->verticalScrollBar()->setValue(part * scroll->viewport()->height());
            // For example schedule-filled-1000x640-2.png is the third part at the smallest size.
            const QString file = QStringLiteral("%1/schedule-%2-%3x%4-%5.png")
                                     .arg(QString::fromLocal8Bit(dir), name)
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(part);
            QVERIFY(m_app->window->grab().save(file));
            qInfo("saved %s", qPrintable(file));
        }
        scroll->verticalScrollBar()->setValue(0);
    }
}

void tst_schedulewindow::schedulesForTomorrowThroughTheShell()
{
    signInAndOpenSchedulePage();
    if (QTest::currentTestFailed())
        return;
    saveScreens(u"loaded"_s);
    // Counted first because the portal may already hold schedules; the test checks for exactly one
    // more.
    const qsizetype before = m_app->portal->state().scheduled.size();
    fillForTomorrow();
    if (QTest::currentTestFailed())
        return;
    saveScreens(u"filled"_s);
    QTest::mouseClick(m_page->findChild<SendSMSButton*>(u"scheduleButton"_s), Qt::LeftButton);
    // Waiting for the toast as well as the end of saving makes it valid to dereference the toast
    // below.
    QTRY_VERIFY_WITH_TIMEOUT(!m_page->isSaving() && m_page->toastOverlay()->toast(), waitMs);
    QCOMPARE(m_page->toastOverlay()->toast()->kind, ToastMessage::Kind::Success);
    QCOMPARE(m_app->portal->state().scheduled.size(), before + 1);
    const DemoScheduled& made = m_app->portal->state().scheduled.last();
    QCOMPARE(made.date, QDate::currentDate().addDays(1).toString(u"yyyy-MM-dd"_s));
    QCOMPARE(made.time, u"10:00:00"_s);
    QCOMPARE(made.senderName, u"SPICEFEST"_s);
    QCOMPARE(m_page->history().size(), before + 1);
    // Scheduling touches no balance.
    QCOMPARE(m_app->mainView()->shell().balanceVersion(), 0);
}

void tst_schedulewindow::signingOutWhileScheduling()
{
    signInAndOpenSchedulePage();
    if (QTest::currentTestFailed())
        return;
    fillForTomorrow();
    QTest::mouseClick(m_page->findChild<SendSMSButton*>(u"scheduleButton"_s), Qt::LeftButton);
    // No event loop turn lies between the click and this check, so the save is known to be under
    // way when the logout starts.
    QVERIFY(m_page->isSaving());
    PendingTask logout(m_app->session->logout());
    QTRY_COMPARE_WITH_TIMEOUT(m_app->window->rootView()->shownKind(), Kind::signedOut, waitMs);
    // The page must be gone too, not just hidden, although its save was running when the logout
    // began.
    QTRY_VERIFY_WITH_TIMEOUT(logout.isDone() && !m_app->window->findChild<ScheduleSMSView*>(), waitMs);
}

QTEST_MAIN(tst_schedulewindow)
#include "tst_schedulewindow.moc"
