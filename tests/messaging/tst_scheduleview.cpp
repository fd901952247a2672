// The schedule page against the in-process demo portal: scheduling to a
// group, the new schedule in the list, choices that went stale (a slot the
// clock passed, ids the lists no longer hold, the day turning), the hand-off
// of a group from another page, the portal's refusals and faults, and
// closing the page while a schedule runs.
#include "pages/messaging/ScheduleChip.h"
#include "pages/messaging/ScheduleForm.h"
#include "pages/messaging/ScheduleHistoryCard.h"
#include "pages/messaging/ScheduleQuickSlots.h"
#include "pages/messaging/ScheduleSMSView.h"
#include "pages/messaging/ScheduleSummaryPanel.h"
#include "pages/messaging/SendSMSButton.h"
#include "shell/ShellStore.h"
#include "support/SignedInPortal.h"
#include "ui/blocks/ContentUnavailablePanel.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/FieldError.h"
#include "ui/kit/FormFieldLabel.h"
#include "ui/kit/OptionPicker.h"
#include "ui/kit/ToastOverlay.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include <chrono>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Kind = ToastMessage::Kind;

namespace {
// Loads on a busy machine under the sanitizers.
constexpr int loadMs = PellixTest::patienceMs;
// The demo's groups in its order: "Staff" is the fourth, with 12 contacts.
constexpr int staffIndex = 3;
constexpr qint64 staffId = 4;
} // namespace

class tst_scheduleview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void schedulesToAGroupAndListsIt();
    void requestBodyIsStrings();
    void slotPassedByTheClockIsMissingAtSubmit();
    void slotWatchAndTheTurnOfTheDay();
    void lateEveningOffersNoSlot();
    void idsNotInTheListsAreMissing();
    void windowFromTheServer_data();
    void windowFromTheServer();
    void handOffChoosesAGroup_data();
    void handOffChoosesAGroup();
    void refusals_data();
    void refusals();
    void loadFaultsKeepTheLastGoodData();
    void closingDuringASchedule();
    void failedHistoryKeepsTheSuccess();
    void layoutFollowsTheWidth();

private:
    ScheduleSMSView* open();
    bool waitLoaded() { return QTest::qWaitFor([this] { return !m_page->isLoading(); }, loadMs); }
    ScheduleForm* form() const { return m_page->form(); }
    template<class T = QWidget>
    T* find(const QString& name) const
    {
        T* found = m_page->findChild<T*>(name);
        if (!found)
            qFatal("no %s on the page", qPrintable(name));
        return found;
    }
    OptionPicker* picker(const QString& name) const { return find<OptionPicker>(name + u"Picker"_s); }
    QString line(const QString& name) const
    {
        auto* error = find<FieldError>(name);
        return error->isVisibleTo(m_page.get()) ? error->text() : QString();
    }
    void choose(const QString& name, int index) const;
    void fill(const QString& slot, const QString& message) const;
    void press() const { QTest::mouseClick(find<SendSMSButton>(u"scheduleButton"_s), Qt::LeftButton); }
    std::optional<ToastMessage> toast() const { return m_page->toastOverlay()->toast(); }
    QDateTime now() const { return m_portal->now().addSecs(m_clockShift); }

    std::unique_ptr<SignedInPortal> m_portal;
    std::unique_ptr<ShellStore> m_shell;
    std::unique_ptr<ScheduleSMSView> m_page;
    // The page's clock runs ahead of the portal's by this much.
    qint64 m_clockShift = 0;
};

void tst_scheduleview::initTestCase()
{
    installAppFonts();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

void tst_scheduleview::init()
{
    m_clockShift = 0;
    m_portal = std::make_unique<SignedInPortal>();
    QVERIFY(m_portal->isListening());
    m_shell = std::make_unique<ShellStore>(m_portal->api());
}

void tst_scheduleview::cleanup()
{
    m_page.reset();
    m_shell.reset();
    m_portal.reset();
}

ScheduleSMSView* tst_scheduleview::open()
{
    AuthUser user;
    user.id = 1;
    user.name = u"Nimal Perera"_s;
    m_page = std::make_unique<ScheduleSMSView>(PageContext{nullptr, m_shell.get(), &m_portal->api(), nullptr, user},
                                               nullptr, [this] { return now(); });
    m_page->resize(1300, 1000);
    m_page->show();
    return m_page.get();
}

void tst_scheduleview::choose(const QString& name, int index) const
{
    OptionPicker* p = picker(name);
    p->openMenu();
    QMenu* menu = p->menu();
    QVERIFY(menu);
    QVERIFY(index < menu->actions().size());
    menu->actions().at(index)->trigger();
    menu->close();
}

void tst_scheduleview::fill(const QString& slot, const QString& message) const
{
    choose(u"group"_s, staffIndex);
    choose(u"sender"_s, 0);
    QTest::mouseClick(find<ScheduleChip>(u"quickSlot:"_s + slot), Qt::LeftButton);
    find<QPlainTextEdit>(u"messageEditorText"_s)->setPlainText(message);
}

// The demo clock stands at Friday 7 March 2025, 14:10; the window is 08:00–20:00.
void tst_scheduleview::schedulesToAGroupAndListsIt()
{
    open();
    QVERIFY(waitLoaded());
    QCOMPARE(m_portal->requestCount(u"GET", u"schedule/meta"), 1);
    QCOMPARE(m_portal->requestCount(u"GET", u"schedule"), 1);
    QCOMPARE(picker(u"group"_s)->displayedText(), u"Select contact group…"_s);
    // Two promotional senders: none is chosen for the user.
    QCOMPARE(picker(u"sender"_s)->options().size(), 2);
    QCOMPARE(picker(u"sender"_s)->displayedText(), u"Select sender ID…"_s);
    QCOMPARE(picker(u"time"_s)->options().size(), 12);  // 14:30 … 20:00
    QCOMPARE(find<ScheduleQuickSlots>(u"quickSlots"_s)->chips().size(), 8);
    const qsizetype listed = m_page->history().size();
    QVERIFY(listed > 0);

    // Spaces around the text are part of the message.
    const QString message = u"  Fresh stock of cinnamon today!  "_s;
    fill(u"15:00"_s, message);
    QCOMPARE(picker(u"time"_s)->displayedText(), u"03:00 PM"_s);
    QCOMPARE(find<SendSMSButton>(u"scheduleButton"_s)->displayedTitle(), u"Schedule for 7 Mar, 03:00 PM"_s);
    press();
    QVERIFY(m_page->isSaving());
    QCOMPARE(find<SendSMSButton>(u"scheduleButton"_s)->displayedTitle(), u"Scheduling..."_s);
    // A second press while saving does nothing.
    press();

    QTRY_VERIFY_WITH_TIMEOUT(!m_page->isSaving(), loadMs);
    QVERIFY(toast());
    QCOMPARE(toast()->kind, Kind::Success);
    QCOMPARE(toast()->text, u"SMS scheduled for 2025-03-07 at 15:00 to 12 contacts."_s);
    QCOMPARE(m_portal->requestCount(u"POST", u"schedule"), 1);
    const DemoScheduled& made = m_portal->demo().state().scheduled.last();
    QCOMPARE(made.groupId, staffId);
    QCOMPARE(made.senderName, u"SPICEDEALS"_s);
    QCOMPARE(made.date, u"2025-03-07"_s);
    QCOMPARE(made.time, u"15:00:00"_s);
    QCOMPARE(made.message, message);

    // Reset, and the history again (once).
    QCOMPARE(m_portal->requestCount(u"GET", u"schedule"), 2);
    QVERIFY(!form()->groupId());
    QVERIFY(!form()->slot());
    QVERIFY(form()->message().isEmpty());
    QVERIFY(!form()->isTouched());
    QCOMPARE(line(u"groupError"_s), QString());
    QCOMPARE(m_page->history().size(), listed + 1);
    QCOMPARE(m_page->historyCard()->shownIds().first(), made.id);
    QCOMPARE(find<ScheduleChip>(u"scheduleFilter:All"_s)->count().value_or(-1), listed + 1);
}

void tst_scheduleview::requestBodyIsStrings()
{
    const StringMap body = ScheduleSMSView::requestBody({12, 3, QDate(2027, 3, 5), u"14:30"_s, u" hi "_s});
    QCOMPARE(body, (StringMap{{u"group_id"_s, u"12"_s}, {u"sender_id"_s, u"3"_s}, {u"sch_date"_s, u"2027-03-05"_s},
                              {u"sch_time"_s, u"14:30"_s}, {u"message"_s, u" hi "_s}}));
}

// 14:30 is chosen at 14:10; at 14:35 the press finds it gone: no request,
// the time is missing.
void tst_scheduleview::slotPassedByTheClockIsMissingAtSubmit()
{
    open();
    QVERIFY(waitLoaded());
    fill(u"14:30"_s, u"Hello"_s);
    QCOMPARE(form()->slot().value_or(QString()), u"14:30"_s);
    m_portal->advance(25min);
    press();
    QCOMPARE(m_portal->requestCount(u"POST", u"schedule"), 0);
    QVERIFY(!form()->slot());
    QCOMPARE(line(u"timeError"_s), u"Select a time."_s);
    QCOMPARE(line(u"groupError"_s), QString());
    QVERIFY(picker(u"time"_s)->isInvalid());
    QCOMPARE(picker(u"time"_s)->displayedText(), u"Select time…"_s);
}

// The minute's check drops a slot the clock passed; across midnight the
// earliest day moves on and the chosen evening slot of the old day goes.
void tst_scheduleview::slotWatchAndTheTurnOfTheDay()
{
    open();
    QVERIFY(waitLoaded());
    QCOMPARE(m_page->slotWatch()->interval(), 60000);
    QVERIFY(m_page->slotWatch()->isActive());

    fill(u"14:30"_s, u"Hello"_s);
    m_clockShift = 21 * 60;  // 14:31
    // Before the check the title already stops naming the passed slot.
    QCOMPARE(form()->submitTitle(), u"Schedule SMS"_s);
    m_page->slotWatch()->setInterval(10);
    QTRY_VERIFY(!form()->slot());
    QCOMPARE(picker(u"time"_s)->options().size(), 11);
    m_page->slotWatch()->setInterval(ScheduleSMSView::slotWatchMs);

    // 19:40: the last slot of the day, chosen; then 00:10 of Saturday.
    m_clockShift = (5 * 60 + 30) * 60;
    m_page->recheckClock();
    QCOMPARE(picker(u"time"_s)->options().size(), 1);
    QTest::mouseClick(find<ScheduleChip>(u"quickSlot:20:00"_s), Qt::LeftButton);
    QCOMPARE(find<SendSMSButton>(u"scheduleButton"_s)->displayedTitle(), u"Schedule for 7 Mar, 08:00 PM"_s);
    m_clockShift = (10 * 60) * 60;
    m_page->recheckClock();
    QVERIFY(!form()->slot());
    QCOMPARE(form()->date(), QDate(2025, 3, 8));
    QCOMPARE(picker(u"time"_s)->options().size(), 25);
    QCOMPARE(line(u"timeNote"_s), QString());
    QCOMPARE(find<SendSMSButton>(u"scheduleButton"_s)->displayedTitle(), u"Schedule SMS"_s);
}

void tst_scheduleview::lateEveningOffersNoSlot()
{
    m_clockShift = 6 * 3600;  // 20:10
    open();
    QVERIFY(waitLoaded());
    QCOMPARE(picker(u"time"_s)->displayedText(), u"No slots left today"_s);
    QCOMPARE(line(u"timeNote"_s), u"Today's sending window has ended — pick a later date."_s);
    QVERIFY(!find(u"quickSlots"_s)->isVisibleTo(m_page.get()));
    // Tomorrow offers the whole window; back to today drops its slot.
    form()->setDate(QDate(2025, 3, 8));
    QCOMPARE(picker(u"time"_s)->options().size(), 25);
    QTest::mouseClick(find<ScheduleChip>(u"quickSlot:09:00"_s), Qt::LeftButton);
    QCOMPARE(form()->slot().value_or(QString()), u"09:00"_s);
    form()->setDate(QDate(2025, 3, 7));
    QVERIFY(!form()->slot());
}

// A group or sender the new lists no longer hold is dropped on reload; one
// that never was in them is missing at the press.
void tst_scheduleview::idsNotInTheListsAreMissing()
{
    open();
    QVERIFY(waitLoaded());
    fill(u"16:00"_s, u"Hello"_s);
    QCOMPARE(form()->groupId().value_or(0), staffId);

    PortalState& state = m_portal->demo().state();
    state.groups.removeIf([](const DemoGroup& g) { return g.id == staffId; });
    QCoro::waitFor(m_page->loadAll());
    QVERIFY(!form()->groupId());
    QVERIFY(form()->senderId());
    QCOMPARE(picker(u"group"_s)->displayedText(), u"Select contact group…"_s);

    // An id from elsewhere (a stale hand-off) is not taken as chosen.
    form()->setGroupId(424242);
    QCOMPARE(picker(u"group"_s)->displayedText(), u"Select contact group…"_s);
    press();
    QCOMPARE(m_portal->requestCount(u"POST", u"schedule"), 0);
    QVERIFY(!form()->groupId());
    QCOMPARE(line(u"groupError"_s), u"Select a contact group."_s);
}

void tst_scheduleview::windowFromTheServer_data()
{
    QTest::addColumn<QJsonValue>("window");
    QTest::addColumn<int>("today");  // slots offered at 14:10
    QTest::addColumn<QString>("hint");
    QTest::newRow("to midnight") << QJsonValue(QJsonObject{{u"start"_s, u"09:15"_s}, {u"end"_s, u"24:00"_s}}) << 19
                                 << u"09:15 AM – 12:00 PM"_s;
    QTest::newRow("malformed") << QJsonValue(QJsonObject{{u"start"_s, u"nine"_s}, {u"end"_s, u"five"_s}}) << 0
                               << u"12:00 AM – 12:00 AM"_s;
    QTest::newRow("half a window: the default") << QJsonValue(QJsonObject{{u"start"_s, u"10:00"_s}}) << 12
                                                << u"08:00 AM – 08:00 PM"_s;
    QTest::newRow("null: the default") << QJsonValue() << 12 << u"08:00 AM – 08:00 PM"_s;
}

void tst_scheduleview::windowFromTheServer()
{
    QFETCH(QJsonValue, window);
    QFETCH(int, today);
    QFETCH(QString, hint);
    const QJsonObject meta{{u"groups"_s, QJsonArray{QJsonObject{{u"id"_s, 4}, {u"name"_s, u"Staff"_s}}}},
                           {u"senders"_s, QJsonArray{QJsonObject{{u"id"_s, 3}, {u"sender_id"_s, u"DEALS"_s}}}},
                           {u"window"_s, window}};
    m_portal->demo().overrideReply(u"GET"_s, u"schedule/meta"_s, 200, meta);
    open();
    QVERIFY(waitLoaded());
    // The only sender is chosen for the user.
    QCOMPARE(picker(u"sender"_s)->displayedText(), u"DEALS"_s);
    QCOMPARE(picker(u"time"_s)->options().size(), today);
    QCOMPARE(form()->windowText(), hint);
    QCOMPARE(m_page->findChild<OptionPicker*>(u"timePicker"_s)->parentWidget()->findChild<FormFieldLabel*>()->hint(),
             std::optional(hint));
    QVERIFY(m_page->summary()->ruleText().contains(u"<b>"_s + hint + u"</b>"_s));
    QCOMPARE(line(u"timeNote"_s),
             today ? QString() : u"Today's sending window has ended — pick a later date."_s);
    // Every offered slot is a time of the day.
    for (const OptionPicker::Option& option : picker(u"time"_s)->options())
        QVERIFY(option.id >= 0 && option.id < 24 * 60);
}

void tst_scheduleview::handOffChoosesAGroup_data()
{
    QTest::addColumn<qint64>("group");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a listed group") << staffId << u"Staff"_s;
    QTest::newRow("a group the lists lack") << qint64(9999) << u"Select contact group…"_s;
}

void tst_scheduleview::handOffChoosesAGroup()
{
    QFETCH(qint64, group);
    QFETCH(QString, shown);
    m_shell->openScheduleForGroup(group);
    QCOMPARE(m_shell->currentPath(), u"/sms/schedule"_s);
    open();
    QVERIFY(waitLoaded());
    QCOMPARE(picker(u"group"_s)->displayedText(), shown);
    // Taken once.
    QVERIFY(!m_shell->takeScheduleGroup());

    // While the page shows, a new hand-off reaches it at once.
    m_shell->openScheduleForGroup(2);
    QCOMPARE(picker(u"group"_s)->displayedText(), u"Kandy Wholesale Buyers"_s);

    // A hand-off no schedule page took does not wait for a later visit.
    m_page.reset();
    m_shell->openScheduleForGroup(5);
    m_shell->navigate(u"/dashboard"_s);
    QVERIFY(!m_shell->takeScheduleGroup());
}

void tst_scheduleview::refusals_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<std::optional<PortalFault>>("fault");
    QTest::addColumn<QString>("text");
    const QJsonObject fieldErrors{{u"message"_s, u"The given data was invalid."_s},
                                  {u"errors"_s, QJsonObject{{u"sch_time"_s, QJsonArray{u"Too late."_s}}}}};
    QTest::newRow("422") << 422 << fieldErrors << std::optional<PortalFault>() << u"The given data was invalid."_s;
    QTest::newRow("success false") << 200
                                   << QJsonObject{{u"success"_s, false}, {u"message"_s, u"Insufficient balance."_s}}
                                   << std::optional<PortalFault>() << u"Insufficient balance."_s;
    QTest::newRow("success false, no message") << 200 << QJsonObject{{u"success"_s, false}}
                                               << std::optional<PortalFault>() << u"Failed to schedule SMS."_s;
    QTest::newRow("no success") << 200 << QJsonObject{} << std::optional<PortalFault>() << u"Failed to schedule SMS."_s;
    // The portal took it but the reply broke off: say so honestly.
    QTest::newRow("truncated") << 0 << QJsonObject{} << std::optional(PortalFault::Truncated)
                               << ScheduleSMSView::unconfirmedScheduleMessage;
}

void tst_scheduleview::refusals()
{
    QFETCH(int, status);
    QFETCH(QJsonObject, body);
    QFETCH(std::optional<PortalFault>, fault);
    QFETCH(QString, text);

    open();
    QVERIFY(waitLoaded());
    fill(u"17:30"_s, u"Hello"_s);
    if (fault)
        m_portal->demo().setFaults({.next = {*fault}, .rate = 0});
    else
        m_portal->demo().overrideReply(u"POST"_s, u"schedule"_s, status, body);
    press();
    QTRY_VERIFY_WITH_TIMEOUT(!m_page->isSaving(), loadMs);
    QVERIFY(toast());
    QCOMPARE(toast()->kind, Kind::Error);
    QCOMPARE(toast()->text, text);
    // The form keeps every choice; only a schedule that may have been made
    // reloads the history.
    QCOMPARE(form()->groupId().value_or(0), staffId);
    QCOMPARE(form()->slot().value_or(QString()), u"17:30"_s);
    QCOMPARE(form()->message(), u"Hello"_s);
    QTRY_COMPARE(m_portal->requestCount(u"GET", u"schedule"), fault ? 2 : 1);
    QVERIFY(find<SendSMSButton>(u"scheduleButton"_s)->isEnabled());
}

void tst_scheduleview::loadFaultsKeepTheLastGoodData()
{
    open();
    QVERIFY(waitLoaded());
    const QList<ScheduledSMS> history = m_page->history();
    const qsizetype groups = picker(u"group"_s)->options().size();

    for (const PortalFault fault : {PortalFault::ServerError, PortalFault::Garbage, PortalFault::Null}) {
        m_page->toastOverlay()->clear();
        m_portal->demo().setFaults({.next = {fault, fault}, .rate = 0});
        QCoro::waitFor(m_page->loadAll());
        QVERIFY(toast());
        QCOMPARE(toast()->kind, Kind::Error);
        QVERIFY(toast()->text == u"Failed to load scheduled SMS history"_s
                || toast()->text == u"Failed to load groups/sender IDs"_s);
        QCOMPARE(m_page->history(), history);
        QCOMPARE(picker(u"group"_s)->options().size(), groups);
        QVERIFY(!m_page->isLoading());
    }
    m_portal->demo().clearFaults();

    // A first load that fails: empty lists, their notices, the loader gone.
    m_page.reset();
    m_portal->demo().overrideReply(u"GET"_s, u"schedule/meta"_s, 500, QJsonObject{});
    open();
    QVERIFY(waitLoaded());
    QCOMPARE(toast()->text, u"Failed to load groups/sender IDs"_s);
    QCOMPARE(line(u"groupNote"_s), u"Create a contact group first."_s);
    QCOMPARE(picker(u"group"_s)->displayedText(), u"No contact groups yet"_s);
    QCOMPARE(line(u"senderNote"_s), u"No active promotional sender ID on this account yet."_s);
    QVERIFY(!m_page->history().isEmpty());
    press();
    QCOMPARE(m_portal->requestCount(u"POST", u"schedule"), 0);
    QCOMPARE(line(u"groupNote"_s), u"Create a contact group first."_s);
}

// Closing the page while its POST is held back by the portal: clean under
// the sanitizers, the schedule is made all the same, and the shell tells the
// user.
void tst_scheduleview::closingDuringASchedule()
{
    open();
    QVERIFY(waitLoaded());
    fill(u"18:00"_s, u"Hello"_s);
    FaultPlan plan{.next = {PortalFault::Slow}, .rate = 0};
    plan.slowDelay = 500ms;
    m_portal->demo().setFaults(plan);
    QList<ToastMessage> reports;
    connect(m_shell.get(), &ShellStore::reportRequested, this, [&reports](const ToastMessage& t) { reports << t; });
    const qsizetype before = m_portal->demo().state().scheduled.size();
    press();
    QVERIFY(m_page->isSaving());
    m_page.reset();
    QTRY_COMPARE_WITH_TIMEOUT(reports.size(), 1, loadMs);
    QCOMPARE(reports.first().kind, Kind::Success);
    QCOMPARE(reports.first().text, u"SMS scheduled for 2025-03-07 at 18:00 to 12 contacts."_s);
    QCOMPARE(m_portal->demo().state().scheduled.size(), before + 1);
}

// The schedule is made but the history that should list it fails: the
// success stays on screen, with a word that the history is not current.
void tst_scheduleview::failedHistoryKeepsTheSuccess()
{
    open();
    QVERIFY(waitLoaded());
    fill(u"18:00"_s, u"Hello"_s);
    m_portal->demo().overrideReply(u"GET"_s, u"schedule"_s, 500, QJsonObject{{u"message"_s, u"Down"_s}});
    press();
    QTRY_VERIFY_WITH_TIMEOUT(!m_page->isSaving(), loadMs);
    QCOMPARE(m_portal->requestCount(u"GET", u"schedule"), 2);
    QVERIFY(toast());
    QCOMPARE(toast()->kind, Kind::Success);
    QCOMPARE(toast()->text, u"SMS scheduled for 2025-03-07 at 18:00 to 12 contacts. "_s
                                + ScheduleSMSView::staleHistoryText);
    // A refresh of its own still says plainly that it failed.
    QCoro::waitFor(m_page->loadHistory());
    QCOMPARE(toast()->text, ScheduleSMSView::historyFailedText);
}

void tst_scheduleview::layoutFollowsTheWidth()
{
    QVERIFY(!ScheduleSMSView::isSideBySide(979));
    QVERIFY(ScheduleSMSView::isSideBySide(980));
    open();
    QVERIFY(waitLoaded());
    auto* summary = find(u"scheduleSummary"_s);
    QTRY_VERIFY(m_page->isSideBySide());
    QTRY_COMPARE(summary->width(), 320);
    QVERIFY(summary->geometry().left() > form()->geometry().right());
    m_page->resize(900, 800);
    QTRY_VERIFY(!m_page->isSideBySide());
    QTRY_VERIFY(summary->geometry().top() > form()->geometry().bottom());
}

QTEST_MAIN(tst_scheduleview)
#include "tst_scheduleview.moc"
