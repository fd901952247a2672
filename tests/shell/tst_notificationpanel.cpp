/*
 * Checks the notification panel and the referral earnings badge as real widgets over a ShellStore
 * that the tests fill by hand. Sample JSON from ShellReplies passes through the app's own decoder,
 * goes into the store through its setters, and the widgets are then searched by object name for
 * what they show. Most cases give the API client an address on the local host's port 1 and start
 * no load themselves; the mark-all-read case talks to a FakePortal, which records requests. Each
 * case builds client, store and widget in that order, so the widget is destroyed before the store
 * it reads.
 */
#include "api/APIClient.h"
#include "shell/NotificationPanel.h"
#include "shell/ReferralEarningsBadge.h"
#include "shell/ShellStore.h"
#include "support/FakePortal.h"
#include "support/ShellReplies.h"
#include "ui/kit/CapsuleBadge.h"

#include <QAccessible>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>
#include <QTest>

using namespace Qt::StringLiterals;
using Reply = FakePortal::Reply;

namespace {

// Wraps the rows in a whole reply with an unread count of 0 and hands back the decoded rows alone;
// that count never reaches the store. A sample that fails to decode gives an empty list, so it
// shows up as missing rows in the calling test.
QList<AppNotification> notificationsOf(const QJsonArray& data)
{
    auto decoded = decodeJson<NotificationsResponse>(ShellReplies::bytes(ShellReplies::notifications(data, 0)));
    return decoded ? decoded->data : QList<AppNotification>{};
}

// Builds the summary through the JSON decoder, as a load would. A failed decode gives nullopt, the
// same value as having no summary, so a broken sample fails the cases that expect a visible badge.
std::optional<ReferralSummary> summary(bool enabled, double total, double pending, double available)
{
    auto decoded =
        decodeJson<ReferralSummary>(ShellReplies::bytes(ShellReplies::referral(enabled, total, pending, available)));
    return decoded ? std::optional(*decoded) : std::nullopt;
}

} // namespace

class tst_notificationpanel : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test. The expected text "1,000,000" depends on the default
    // locale, so it is fixed here and the machine's own settings cannot change the result.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void headerFollowsTheServerCount();
    void rows();
    void longListScrolls_data();
    void longListScrolls();
    void unbrokenTextsWrapInsideThePanel();
    void ageIsReadableOnItsRow();
    void markAllReadPostsAndReloads();
    void badgeVisibility_data();
    void badgeVisibility();
    void badgeOpensReferralPage();
};

void tst_notificationpanel::headerFollowsTheServerCount()
{
    APIClient api(QUrl(u"http://127.0.0.1:1/api/pulse"_s));
    ShellStore store(api);
    // Unread rows but a count of 0: no badge, no action.
    store.setNotifications(notificationsOf({ShellReplies::notification(1, u"A"_s)}));
    NotificationPanel panel(store);
    QVERIFY(!panel.findChild<QPushButton*>(u"markAllReadButton"_s));
    QVERIFY(!panel.findChild<CapsuleBadge*>(u"notificationUnreadBadge"_s));

    // A count but no rows: both, and the empty notice.
    store.setNotifications({});
    store.setUnreadCount(3);
    // The panel was built before the list and count changed, so this proves that it follows the
    // store. The waiting form allows the rebuild to come through the event loop.
    QTRY_VERIFY(panel.findChild<QLabel*>(u"noNotificationsLabel"_s));
    QTRY_VERIFY(panel.findChild<QPushButton*>(u"markAllReadButton"_s));
    QCOMPARE(panel.findChild<CapsuleBadge*>(u"notificationUnreadBadge"_s)->text(), u"3"_s);
    QCOMPARE(panel.findChild<QLabel*>(u"noNotificationsLabel"_s)->text(), u"No notifications"_s);

    // In the locale's digit groups.
    store.setUnreadCount(1000000);
    QTRY_COMPARE(panel.findChild<CapsuleBadge*>(u"notificationUnreadBadge"_s)->text(), u"1,000,000"_s);
}

void tst_notificationpanel::rows()
{
    APIClient api(QUrl(u"http://127.0.0.1:1/api/pulse"_s));
    ShellStore store(api);
    // 600 seconds back, written as local time without a zone. Ages are cut to whole minutes, so
    // the moments the test itself takes still leave "10m ago".
    const QString tenMinutesAgo = QDateTime::currentDateTime().addSecs(-600).toString(u"yyyy-MM-dd HH:mm:ss"_s);
    // After id, title and body come the read time and the creation time. Row 1 has no read time
    // and counts as unread, row 2 has an empty read time and an unreadable creation time, and row
    // 3 has no title.
    store.setNotifications(notificationsOf({
        ShellReplies::notification(1, u"<b>Low balance</b>"_s, u"Top up soon."_s, {}, tenMinutesAgo),
        ShellReplies::notification(2, u"Read"_s, {}, u""_s, u"yesterday-ish"_s),
        ShellReplies::notification(3, {}),
    }));
    NotificationPanel panel(store);

    QWidget* unread = panel.findChild<QWidget*>(u"notificationRow:1"_s);
    QWidget* read = panel.findChild<QWidget*>(u"notificationRow:2"_s);
    QWidget* bare = panel.findChild<QWidget*>(u"notificationRow:3"_s);
    QVERIFY(unread && read && bare);
    QVERIFY(unread->property("unread").toBool());
    QVERIFY(!read->property("unread").toBool()); // an empty read time is a read time
    auto* title = unread->findChild<QLabel*>(u"notificationTitle"_s);
    // With QLabel's default of guessing the format, the bold tags in this title would be taken as
    // markup and vanish from the text on screen.
    QCOMPARE(title->textFormat(), Qt::PlainText);
    QCOMPARE(title->text(), u"<b>Low balance</b>"_s);
    QCOMPARE(unread->findChild<QLabel*>(u"notificationAge"_s)->text(), u"10m ago"_s);
    // An unreadable creation time leaves the age out; a missing title is empty.
    QVERIFY(!read->findChild<QLabel*>(u"notificationAge"_s));
    QCOMPARE(bare->findChild<QLabel*>(u"notificationTitle"_s)->text(), QString());
}

void tst_notificationpanel::longListScrolls_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("three rows fit") << 3 << false;
    QTest::newRow("twenty rows scroll") << 20 << true;
}

// Measures the laid-out panel with a list that fits and one that does not. Three things must hold
// together: the list stays under its height limit, its lower edge falls between rows, and no text
// is clipped after scrolling to the end.
void tst_notificationpanel::longListScrolls()
{
    QFETCH(int, count);
    QFETCH(bool, scrolls);
    APIClient api(QUrl(u"http://127.0.0.1:1/api/pulse"_s));
    ShellStore store(api);
    QJsonArray many;
    // Bodies long enough to wrap, more so beside a scroll bar.
    for (int i = 1; i <= count; ++i)
        many.append(ShellReplies::notification(i, u"Notification %1 about your sender ID request"_s.arg(i),
                                               u"Your sender ID LANKASPICE was approved and can be used for "
                                               "promotional and transactional messages from today."_s));
    store.setNotifications(notificationsOf(many));
    NotificationPanel panel(store);
    panel.show();
    // Sizes and scroll bar visibility are settled only once the window is shown and laid out, so
    // nothing is measured before this.
    QVERIFY(QTest::qWaitForWindowExposed(&panel, PellixTest::patienceMs));
    auto* list = panel.findChild<QScrollArea*>(u"notificationList"_s);
    QVERIFY(list);
    QCOMPARE(panel.width(), NotificationPanel::panelWidth);
    QVERIFY(list->height() <= NotificationPanel::maxListHeight);
    QCOMPARE(list->verticalScrollBar()->isVisible(), scrolls);
    // The list's bottom edge runs between rows, never through a line of text.
    QWidget* rows = list->widget();
    // Direct children are the rows themselves; a deeper search would also return the labels inside
    // them.
    for (QWidget* row : rows->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QRect inView(row->mapTo(list->viewport(), QPoint(0, 0)), row->size());
        // QRect's bottom() is top + height - 1. In a viewport 300 high, a row at 240 with height
        // 60 ends at 299 and is wholly in view; a row starting at 300 is wholly below. A row from
        // 280 to 339 meets neither test and fails.
        QVERIFY2(inView.bottom() < list->viewport()->height() || inView.top() >= list->viewport()->height(),
                 qPrintable(row->objectName()));
    }
    // Ending between rows could also be met by a list shrunk to almost nothing, so a scrolling
    // list must use more than half of the height it may have.
    if (scrolls)
        QVERIFY(list->height() > NotificationPanel::maxListHeight / 2);
    // A slim bar of the panel's own look, not the platform's grey one.
    QVERIFY(list->verticalScrollBar()->sizeHint().width() <= 10);
    QVERIFY(!list->verticalScrollBar()->styleSheet().isEmpty());

    // Scrolled to the end, the last row shows whole: every line of it.
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    QWidget* last = panel.findChild<QWidget*>(u"notificationRow:%1"_s.arg(count));
    QVERIFY(last);
    // Mapped again after scrolling, since the row's place in the viewport has moved.
    const QRect inView(last->mapTo(list->viewport(), QPoint(0, 0)), last->size());
    QVERIFY2(list->viewport()->rect().contains(inView),
             qPrintable(u"row %1..%2 in %3"_s.arg(inView.top()).arg(inView.bottom()).arg(list->viewport()->height())));
    // heightForWidth gives the height the wrapped text needs at the width the label really got. A
    // label lower than that would lose its last lines even though the row itself lies in view.
    for (QLabel* label : last->findChildren<QLabel*>())
        QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                 qPrintable(u"%1: %2 < %3"_s.arg(label->text()).arg(label->height())
                                .arg(label->heightForWidth(label->width()))));
}

void tst_notificationpanel::unbrokenTextsWrapInsideThePanel()
{
    APIClient api(QUrl(u"http://127.0.0.1:1/api/pulse"_s));
    ShellStore store(api);
    // A title as long as a name may be, with no space in it, and a link.
    const QString title(512, u'W');
    // The address has more than 300 characters without a space, so breaking lines at spaces alone
    // cannot make it fit.
    const QString body = u"Pay at https://pay.example.lk/"_s + QString(300, u'a') + u" today."_s;
    store.setNotifications(notificationsOf(QJsonArray{ShellReplies::notification(1, title, body)}));
    NotificationPanel panel(store);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel, PellixTest::patienceMs));
    auto* list = panel.findChild<QScrollArea*>(u"notificationList"_s);
    QWidget* row = panel.findChild<QWidget*>(u"notificationRow:1"_s);
    QVERIFY(list && row);
    const QList<QLabel*> labels = row->findChildren<QLabel*>();
    // The title and the body, so the loop below covers both long texts and no other label.
    QCOMPARE(labels.size(), 2);
    for (QLabel* label : labels) {
        const QRect inView(label->mapTo(list->viewport(), QPoint(0, 0)), label->size());
        // right() is the last column inside the label, so it must be strictly less than the
        // viewport's width.
        QVERIFY2(inView.right() < list->viewport()->width(),
                 qPrintable(u"%1 ends at %2"_s.arg(label->objectName()).arg(inView.right())));
        // Its longest unbreakable piece fits the width it got, so no text is cut off.
        QVERIFY2(label->minimumSizeHint().width() <= label->width(),
                 qPrintable(u"%1 needs %2 of %3"_s.arg(label->objectName())
                                .arg(label->minimumSizeHint().width()).arg(label->width())));
        QVERIFY(label->height() >= label->heightForWidth(label->width()));
        // What is read out is the text as sent.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(label);
        QVERIFY(a);
        // Comparing with the strings as sent catches anything added to the shown text to make it
        // wrap, such as break characters, that reaches a screen reader.
        const QString read = a->text(QAccessible::Name);
        QVERIFY(read == title || read == body);
    }
}

void tst_notificationpanel::ageIsReadableOnItsRow()
{
    APIClient api(QUrl(u"http://127.0.0.1:1/api/pulse"_s));
    ShellStore store(api);
    // 7300 seconds are two hours and 100 seconds, far enough from both the two-hour and the
    // three-hour mark for "2h ago" to hold while the test runs.
    const QString twoHoursAgo = QDateTime::currentDateTime().addSecs(-7300).toString(u"yyyy-MM-dd HH:mm:ss"_s);
    store.setNotifications(notificationsOf({
        ShellReplies::notification(1, u"Unread"_s, {}, {}, twoHoursAgo),
        ShellReplies::notification(2, u"Read"_s, {}, u"2026-01-01 10:00:00"_s, twoHoursAgo),
    }));
    NotificationPanel panel(store);
    // WCAG's contrast ratio of two colours.
    auto luminance = [](const QColor& c) {
        // Turns an sRGB channel in the range 0 to 1 into linear light: a straight line near black,
        // a power curve above it.
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        // The weights add up to 1, so white has luminance 1 and black 0.
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    auto contrast = [&](const QColor& a, const QColor& b) {
        const double la = luminance(a), lb = luminance(b);
        // The lighter colour goes on top, so the order of the arguments does not matter. Black on
        // white gives 1.05 / 0.05 = 21, equal colours give 1.
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    // The fills are written out here, not read from the rows, so a change to the row colours must
    // be repeated in this list.
    for (const auto& [id, fill] : {std::pair{1, QColor(0xF0F7FF)}, std::pair{2, QColor(Qt::white)}}) {
        QWidget* row = panel.findChild<QWidget*>(u"notificationRow:%1"_s.arg(id));
        auto* age = row->findChild<QLabel*>(u"notificationAge"_s);
        QCOMPARE(age->text(), u"2h ago"_s);
        const double ratio = contrast(age->palette().color(QPalette::WindowText), fill);
        // 4.5 is the least ratio WCAG's level AA accepts for text of normal size.
        QVERIFY2(ratio >= 4.5, qPrintable(u"row %1: %2"_s.arg(id).arg(ratio)));
    }
}

void tst_notificationpanel::markAllReadPostsAndReloads()
{
    FakePortal portal;
    portal.route("POST", "notifications/mark-all-read", Reply::json(200, R"({"message":"ok"})"));
    portal.route("GET", "notifications", Reply::json(200, ShellReplies::bytes(ShellReplies::notifications({}, 0))));
    APIClient api(portal.baseURL());
    ShellStore store(api);
    store.setUnreadCount(2);
    // Held by pointer so that the panel can be destroyed halfway through the test while the store
    // lives on.
    auto panel = std::make_unique<NotificationPanel>(store);
    auto* mark = panel->findChild<QPushButton*>(u"markAllReadButton"_s);
    QVERIFY(mark);
    mark->click();
    mark->click(); // each press posts and reloads
    // The panel may close meanwhile; the store carries on.
    panel.reset();
    // Two presses, each with one POST and one GET. The event loop does not run between the presses
    // and the panel's end, so the store has to finish this work without the panel.
    QTRY_COMPARE(portal.requests().size(), 4);
    QTRY_COMPARE(store.unreadCount(), 0);
}

void tst_notificationpanel::badgeVisibility_data()
{
    QTest::addColumn<std::optional<ReferralSummary>>("referral");
    QTest::addColumn<bool>("inMenu");
    QTest::addColumn<bool>("shown");

    QTest::newRow("no summary") << std::optional<ReferralSummary>() << true << false;
    QTest::newRow("off, nothing earned") << summary(false, 0, 0, 0) << true << false;
    QTest::newRow("off, 12.50 earned") << summary(false, 12.5, 0, 12.5) << true << true;
    QTest::newRow("on, all zero") << summary(true, 0, 0, 0) << true << true;
    // A sub-user whose menu lacks the referral programme.
    QTest::newRow("on, not in the menu") << summary(true, 1250.5, 200, 1050.5) << false << false;
}

// The badge needs a summary, a menu that holds the referral page, and either a running programme
// or something already earned. With the programme off and 12.50 earned it stays; with nothing
// earned it goes.
void tst_notificationpanel::badgeVisibility()
{
    QFETCH(std::optional<ReferralSummary>, referral);
    QFETCH(bool, inMenu);
    QFETCH(bool, shown);
    APIClient api(QUrl(u"http://127.0.0.1:1/api/pulse"_s));
    ShellStore store(api);
    // The first section of the owner's menu alone stands for a menu without the referral page.
    store.setMenuSections(inMenu ? ShellReplies::ownerMenu() : QList<MenuSection>{ShellReplies::ownerMenu().first()});
    QWidget bar;
    auto* badge = new ReferralEarningsBadge(store, false, &bar);
    // A child widget counts as visible only when its parent is shown. Setting the referral
    // afterwards also checks that the badge reacts to the store, and does so at once, as the
    // comparison does not wait.
    bar.show();
    store.setReferral(referral);
    QCOMPARE(badge->isVisible(), shown);
    if (shown) {
        QVERIFY(badge->toolTip().contains(u"Total earned LKR"_s));
        QVERIFY(badge->accessibleName().startsWith(u"Referral earnings: available LKR"_s));
    }
    // Among the data rows, only "off, 12.50 earned" gets here.
    if (referral && !referral->programEnabled && shown)
        QVERIFY(badge->toolTip().contains(u"LKR 12.50"_s));
}

void tst_notificationpanel::badgeOpensReferralPage()
{
    APIClient api(QUrl(u"http://127.0.0.1:1/api/pulse"_s));
    ShellStore store(api);
    store.setMenuSections(ShellReplies::ownerMenu());
    store.setReferral(summary(true, 1250.5, 200, 1050.5));
    ReferralEarningsBadge badge(store, false);
    badge.show();
    // Taken before the switch, as the size hint describes the current form of the badge.
    const int wide = badge.sizeHint().width();
    badge.setCompact(true);
    QVERIFY(badge.sizeHint().width() < wide);
    // The compact badge's tooltip still names all three amounts.
    QCOMPARE(badge.toolTip().count(u"LKR"_s), 3);
    // A click goes through the store's navigation, so the menu set above must hold the referral
    // page.
    QTest::mouseClick(&badge, Qt::LeftButton);
    QCOMPARE(store.currentPath(), u"/referral-program"_s);
}

// QTEST_MAIN creates the application object that widgets need. The moc include after it is
// required because the test class is declared in a source file, not a header.
QTEST_MAIN(tst_notificationpanel)
#include "tst_notificationpanel.moc"
