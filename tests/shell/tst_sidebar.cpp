/*
 * Drives the sidebar column through real mouse, key and wheel events and checks both the store
 * behind it and the widgets it shows. Most tests share one store and one sidebar, made anew for
 * each test row, with a canned menu put straight into the store; the menu loading tests build
 * their own against a fake portal. A click changes the store at once, while the buttons are
 * rebuilt a little later, so store values are compared directly and widgets are waited for. The
 * later tests measure geometry and painting: header lines, scrolling, the backdrop's landmarks,
 * what the column covers and how it repaints.
 */
#include "api/APIClient.h"
#include "shell/MenuSectionIcon.h"
#include "shell/ShellStore.h"
#include "shell/SidebarHeaderGlyphs.h"
#include "shell/SidebarButton.h"
#include "shell/SidebarMenuError.h"
#include "shell/SidebarMenuLoading.h"
#include "shell/SidebarView.h"
#include "support/FakePortal.h"
#include "support/PoolHandoff.h"
#include "support/ShellReplies.h"
#include "support/SignedInPortal.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/ReducedMotion.h"
#include "ui/scenes/CommNetworkRenderer.h"
#include "ui/scenes/CommNetworkScene.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPaintEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QWheelEvent>

// addColumn and QFETCH carry values by their meta type, so the fault enum has to be known as one
// before it can be a table column.
Q_DECLARE_METATYPE(PortalFault)

using namespace Qt::StringLiterals;
using Highlight = SidebarButton::Highlight;

namespace {

// Collects the regions a widget paints.
class PaintRecorder : public QObject
{
public:
    // The region belongs to the caller and is held by reference, so it must outlive the recorder.
    // The caller may empty it between steps to count afresh.
    PaintRecorder(QWidget* widget, QRegion& region) : m_region(region) { widget->installEventFilter(this); }

protected:
    // Adds up the update region of each paint event, so several partial repaints count together as
    // one area.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_region += static_cast<QPaintEvent*>(event)->region();
        // False lets the event go on to the widget, which still paints itself.
        return false;
    }

private:
    QRegion& m_region;
};

} // namespace

// QTest runs init and cleanup around every test row, so no row sees the paths, open sections or
// collapsed state left by another. A slot ending in _data supplies the rows for the slot of the
// same name.
class tst_sidebar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sectionIcons_data();
    void sectionIcons();
    void sectionsOpenAndItemsNavigate();
    void dashboardSectionIsALink();
    void collapsedSectionTapExpands();
    void toggleAndShortcut();
    void highlightFollowsThePath_data();
    void highlightFollowsThePath();
    void serverNamesBindNoShortcut();
    void failedMenuLoadOffersRetry_data();
    void failedMenuLoadOffersRetry();
    void menuLoadNeverLeavesTheListBlank_data();
    void menuLoadNeverLeavesTheListBlank();
    void headerKeepsItsLinesTogether();
    void scrolledListLeavesNoTrails();
    void landmarksStayBelowTheMenu_data();
    void landmarksStayBelowTheMenu();
    void columnHidesWhatLiesBehindIt();
    void columnRepaintsWithoutWakingThePool_data();
    void columnRepaintsWithoutWakingThePool();

private:
    // Finds a button by object name: "sidebarSection:" plus the section's name, or "sidebarItem:"
    // plus the item's path. Returns null when there is none, which the tests use to show that a
    // list is closed. Look a button up again after a change instead of keeping the pointer, since
    // the rebuilt list may hold a new one.
    SidebarButton* button(const QString& name) const
    {
        return m_sidebar->findChild<SidebarButton*>(name);
    }

    // The store is built on the client and the sidebar on the store. Client, store and host are
    // deleted by cleanup; the sidebar is a child of the host and goes with it.
    APIClient* m_api = nullptr;
    ShellStore* m_shell = nullptr;
    QWidget* m_host = nullptr;
    SidebarView* m_sidebar = nullptr;
};

void tst_sidebar::init()
{
    // A loopback address on port 1, just to construct the client: the menu these tests work on
    // comes from the canned reply below, not from a request.
    m_api = new APIClient(QUrl(u"http://127.0.0.1:1/api/pulse"_s));
    m_shell = new ShellStore(*m_api);
    auto menu = decodeJson<QList<MenuSection>>(ShellReplies::bytes(ShellReplies::menu()));
    QVERIFY(menu);
    m_shell->setMenuSections(*menu);
    m_host = new QWidget();
    m_host->resize(600, 900);
    // The 20 is the top inset; headerKeepsItsLinesTogether counts on it when it expects the
    // header's lines centred at 20 + 40 = 60.
    m_sidebar = new SidebarView(*m_shell, 20, m_host);
    m_sidebar->resize(SidebarView::expandedWidth, 900);
    m_host->show();
    // Visibility, painting and visible regions mean little before the window is on screen, so the
    // tests start from an exposed one.
    QVERIFY(QTest::qWaitForWindowExposed(m_host, PellixTest::patienceMs));
}

void tst_sidebar::cleanup()
{
    // Reverse order of construction: the sidebar, deleted with its host, refers to the store, and
    // the store to the client.
    delete m_host;
    delete m_shell;
    delete m_api;
}

// "SMS" and "Sms" give one symbol, as do "Report" and "Reports", but the match is not loose:
// "Referral" and " SMS" with its leading space both get "folder".
void tst_sidebar::sectionIcons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("symbol");

    QTest::newRow("Dashboard") << "DASHBOARD" << "square.grid.2x2";
    QTest::newRow("SMS") << "SMS" << "message";
    QTest::newRow("Sms") << "Sms" << "message";
    QTest::newRow("Report") << "Report" << "doc.text";
    QTest::newRow("Reports") << "Reports" << "doc.text";
    QTest::newRow("Settings") << "Settings" << "gearshape";
    QTest::newRow("singular Referral") << "Referral" << "folder";
    QTest::newRow("padded") << " SMS" << "folder";
}

void tst_sidebar::sectionIcons()
{
    QFETCH(QString, name);
    QFETCH(QString, symbol);
    QCOMPARE(menuSectionIcon(name), symbol);
}

// Follows one section from closed to open and back. The item buttons exist only while their
// section is open, so finding or missing "/sms/send" tells which state is on screen.
void tst_sidebar::sectionsOpenAndItemsNavigate()
{
    QVERIFY(button(u"sidebarSection:SMS"_s));
    QVERIFY(!button(u"sidebarItem:/sms/send"_s));
    QVERIFY(button(u"sidebarSection:SMS"_s)->toolTip().contains(u"SMS"_s));

    QTest::mouseClick(button(u"sidebarSection:SMS"_s), Qt::LeftButton);
    // The store has the new set as soon as the click returns; the item button below comes with the
    // rebuild and is waited for.
    QCOMPARE(m_shell->expandedSections(), QSet<QString>{u"SMS"_s});
    QTRY_VERIFY(button(u"sidebarItem:/sms/send"_s));
    QVERIFY(button(u"sidebarSection:SMS"_s)->isOpen());

    QTest::mouseClick(button(u"sidebarItem:/sms/history"_s), Qt::LeftButton);
    QCOMPARE(m_shell->currentPath(), u"/sms/history"_s);
    QTRY_VERIFY(button(u"sidebarItem:/sms/history"_s) && button(u"sidebarItem:/sms/history"_s)->isSelected());
    QVERIFY(!button(u"sidebarItem:/sms/send"_s)->isSelected());
    // Choosing an item leaves the sections as they were.
    QCOMPARE(m_shell->expandedSections(), QSet<QString>{u"SMS"_s});

    // A section without items toggles its name and shows nothing.
    QTest::mouseClick(button(u"sidebarSection:Contacts"_s), Qt::LeftButton);
    QVERIFY(m_shell->expandedSections().contains(u"Contacts"_s));

    // The Contacts click changed the store as well, so the SMS button is looked up anew before it
    // is clicked to close its list.
    QTRY_VERIFY(button(u"sidebarSection:SMS"_s));
    QTest::mouseClick(button(u"sidebarSection:SMS"_s), Qt::LeftButton);
    QTRY_VERIFY(!button(u"sidebarItem:/sms/send"_s));
}

// Dashboard differs from the sections in collapsedSectionTapExpands: a click navigates, leaves the
// column collapsed and opens nothing.
void tst_sidebar::dashboardSectionIsALink()
{
    // Starts on another page so that arriving at "/dashboard" is a visible change.
    m_shell->navigate(u"/sms/send"_s);
    m_shell->setSidebarCollapsed(true);
    QTRY_VERIFY(button(u"sidebarSection:Dashboard"_s));
    QTest::mouseClick(button(u"sidebarSection:Dashboard"_s), Qt::LeftButton);
    QCOMPARE(m_shell->currentPath(), u"/dashboard"_s);
    QVERIFY(m_shell->sidebarCollapsed());
    QVERIFY(m_shell->expandedSections().isEmpty());
}

void tst_sidebar::collapsedSectionTapExpands()
{
    // Settings is opened before collapsing to show that the collapsed column hides its items
    // without forgetting that it is open.
    m_shell->toggleSection(u"Settings"_s);
    m_shell->setSidebarCollapsed(true);
    QTRY_COMPARE(m_sidebar->width(), SidebarView::collapsedWidth);
    QTRY_VERIFY(button(u"sidebarSection:SMS"_s));
    QVERIFY(!button(u"sidebarItem:/settings/whatsapp-api"_s));

    QTest::mouseClick(button(u"sidebarSection:SMS"_s), Qt::LeftButton);
    QVERIFY(!m_shell->sidebarCollapsed());
    // The tap adds to the open set instead of replacing it: {Settings} becomes {SMS, Settings}.
    QCOMPARE(m_shell->expandedSections(), (QSet<QString>{u"SMS"_s, u"Settings"_s}));
    QTRY_COMPARE(m_sidebar->width(), SidebarView::expandedWidth);
    // Both open sections show their lists again.
    QTRY_VERIFY(button(u"sidebarItem:/sms/send"_s) && button(u"sidebarItem:/settings/whatsapp-api"_s));
}

// The button's accessible name tells what a press will do next, so it reads "Minimise sidebar"
// while expanded and "Expand sidebar" while collapsed.
void tst_sidebar::toggleAndShortcut()
{
    IconButton* toggle = m_sidebar->toggleButton();
    QCOMPARE(toggle->objectName(), u"sidebarToggle"_s);
    QCOMPARE(toggle->accessibleName(), u"Minimise sidebar"_s);
    QVERIFY(toggle->toolTip().contains(u"Minimise sidebar ("_s));

    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(m_shell->sidebarCollapsed());
    QCOMPARE(toggle->accessibleName(), u"Expand sidebar"_s);
    QTRY_VERIFY(toggle->isVisible());

    // The click left the column collapsed, so the first key press expands it and the second
    // collapses it again: the shortcut works both ways.
    QTest::keySequence(m_sidebar, SidebarView::toggleShortcut());
    QVERIFY(!m_shell->sidebarCollapsed());
    QTest::keySequence(m_sidebar, SidebarView::toggleShortcut());
    QVERIFY(m_shell->sidebarCollapsed());
}

// Paths are matched exactly, so "/sms/send/" and "/SMS/send" light up nothing even though they
// differ from the item's path by just a slash or by case. The enum values travel as int columns.
void tst_sidebar::highlightFollowsThePath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("dashboard");
    QTest::addColumn<int>("sms");

    QTest::newRow("dashboard") << "/dashboard" << int(Highlight::Dashboard) << int(Highlight::None);
    QTest::newRow("an SMS page") << "/sms/send" << int(Highlight::None) << int(Highlight::CurrentItem);
    QTest::newRow("trailing slash") << "/sms/send/" << int(Highlight::None) << int(Highlight::None);
    QTest::newRow("other case") << "/SMS/send" << int(Highlight::None) << int(Highlight::None);
}

void tst_sidebar::highlightFollowsThePath()
{
    QFETCH(QString, path);
    QFETCH(int, dashboard);
    QFETCH(int, sms);
    // The SMS item has a button only while its section is open, and its selected state is checked
    // below.
    m_shell->toggleSection(u"SMS"_s);
    m_shell->navigate(path);
    QTRY_VERIFY(button(u"sidebarItem:/sms/send"_s));
    QTRY_COMPARE(int(button(u"sidebarSection:Dashboard"_s)->highlight()), dashboard);
    QCOMPARE(int(button(u"sidebarSection:SMS"_s)->highlight()), sms);
    // The item is selected in just the row where its section is marked CurrentItem, so one column
    // serves both checks.
    QCOMPARE(button(u"sidebarItem:/sms/send"_s)->isSelected(), sms == int(Highlight::CurrentItem));
}

// In a Qt button text, "&P" would bind Alt+P. The test presses the very keys these names would
// bind and expects no button to react.
void tst_sidebar::serverNamesBindNoShortcut()
{
    // Server names are shown as written; an "&" in them is no Alt shortcut.
    auto menu = decodeJson<QList<MenuSection>>(ShellReplies::bytes(QJsonArray{
        QJsonObject{{"id", 1}, {"name", "Billing &Payments"}, {"menus", QJsonArray{
            QJsonObject{{"id", 2}, {"name", "Invoices && &Receipts"}, {"path", "/finance/billings"}}}}}}));
    QVERIFY(menu);
    m_shell->setMenuSections(*menu);
    // Shortcuts fire only in the active window; without this wait the key presses below could pass
    // by having no effect at all.
    QVERIFY(QTest::qWaitForWindowActive(m_host, PellixTest::patienceMs));
    SidebarButton* section = nullptr;
    QTRY_VERIFY((section = button(u"sidebarSection:Billing &Payments"_s)));
    QCOMPARE(section->name(), u"Billing &Payments"_s);
    QCOMPARE(section->accessibleName(), u"Billing &Payments"_s);
    // A mnemonic would press the button at once (and click it a moment later).
    QSignalSpy sectionPressed(section, &QAbstractButton::pressed);
    QTest::keyClick(m_host, Qt::Key_P, Qt::AltModifier);
    QCOMPARE(sectionPressed.size(), 0);
    QVERIFY(!section->isDown());

    QTest::mouseClick(section, Qt::LeftButton);
    SidebarButton* item = nullptr;
    QTRY_VERIFY((item = button(u"sidebarItem:/finance/billings"_s)));
    QCOMPARE(item->name(), u"Invoices && &Receipts"_s);
    QSignalSpy itemPressed(item, &QAbstractButton::pressed);
    // In "Invoices && &Receipts" the "&&" would be an escaped ampersand and "&R" the mnemonic, so
    // Alt+R is the key to try.
    QTest::keyClick(m_host, Qt::Key_R, Qt::AltModifier);
    QCOMPARE(itemPressed.size(), 0);
}

// Each row pairs a reply with the words the sidebar must show: the server's own message where it
// sends one, the store's text where a 200 carries null instead of a menu.
void tst_sidebar::failedMenuLoadOffersRetry_data()
{
    QTest::addColumn<FakePortal::Reply>("failure");
    QTest::addColumn<QString>("words");

    QTest::newRow("server error") << FakePortal::Reply::json(500, R"({"message":"Menu service down"})")
                                  << u"Menu service down"_s;
    QTest::newRow("null") << FakePortal::Reply::json(200, "null") << ShellStore::noMenuText();
}

void tst_sidebar::failedMenuLoadOffersRetry()
{
    QFETCH(FakePortal::Reply, failure);
    QFETCH(QString, words);
    // Declared in order of dependence: locals are destroyed in reverse, so the host and its
    // sidebar go first, then the store, the client and the portal.
    FakePortal portal;
    portal.enqueue(failure);
    // Held back 300 ms so that the busy state after Retry lasts long enough to be seen and pressed
    // again.
    portal.enqueue(FakePortal::Reply::json(200, ShellReplies::bytes(ShellReplies::menu())).after(
        std::chrono::milliseconds(300)));
    APIClient api(portal.baseURL());
    ShellStore shell(api);
    QWidget host;
    auto* sidebar = new SidebarView(shell, 20, &host);
    sidebar->resize(SidebarView::expandedWidth, 700);
    host.resize(600, 700);
    host.show();
    shell.loadMenus();

    // No menu to keep: the failure in words, with a way to try again.
    QWidget* retry = nullptr;
    QTRY_VERIFY((retry = sidebar->findChild<QWidget*>(u"sidebarMenuRetry"_s)) && retry->isVisible());
    QVERIFY(sidebar->findChild<SidebarMenuError*>(u"sidebarMenuError"_s));
    QCOMPARE(sidebar->findChild<QLabel*>(u"sidebarMenuErrorText"_s)->text(), words);
    QVERIFY(retry->isEnabled());

    QTest::mouseClick(retry, Qt::LeftButton);
    // Busy until its reply; a second press sends nothing.
    QTRY_VERIFY((retry = sidebar->findChild<QWidget*>(u"sidebarMenuRetry"_s)) && !retry->isEnabled());
    // QTest still delivers this click to the disabled button; the request count below proves that
    // nothing came of it.
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_VERIFY(sidebar->findChild<SidebarButton*>(u"sidebarSection:SMS"_s));
    QTRY_VERIFY(!sidebar->findChild<SidebarMenuError*>());
    // One request from loadMenus and one from the first press of Retry; the press while busy would
    // have made it 3.
    QCOMPARE(portal.requests().size(), 2);

    // Collapsed, the retry button alone stands in the strip.
    shell.setMenuSections({});
    // With the sections just emptied there is again no menu to keep, so this failure shows as an
    // error and not as the old list.
    portal.enqueue(FakePortal::Reply::json(503, R"({"message":"Try later"})"));
    shell.setSidebarCollapsed(true);
    shell.loadMenus();
    QTRY_VERIFY((retry = sidebar->findChild<QWidget*>(u"sidebarMenuRetry"_s)) && retry->isEnabled());
    // The narrow strip has no label for the failure, so its words move to the button's tooltip.
    QVERIFY(qobject_cast<IconButton*>(retry));
    QVERIFY(retry->toolTip().contains(u"Try later"_s));
    QVERIFY(!sidebar->findChild<QLabel*>(u"sidebarMenuErrorText"_s));
}

void tst_sidebar::menuLoadNeverLeavesTheListBlank_data()
{
    QTest::addColumn<PortalFault>("fault");
    QTest::addColumn<bool>("collapsed");
    // Six faults, each expanded and collapsed, make 12 rows.
    for (const PortalFault fault : {PortalFault::Slow, PortalFault::ServerError, PortalFault::Garbage, PortalFault::Null,
                                    PortalFault::Truncated, PortalFault::Validation}) {
        QTest::newRow(qPrintable(faultName(fault))) << fault << false;
        QTest::newRow(qPrintable(faultName(fault) + u", collapsed"_s)) << fault << true;
    }
}

// Checks the list twice, once on the way and once when settled, against one fault given to the
// demo portal's next reply.
void tst_sidebar::menuLoadNeverLeavesTheListBlank()
{
    QFETCH(PortalFault, fault);
    QFETCH(bool, collapsed);
    SignedInPortal portal;
    QVERIFY(portal.isListening());
    ShellStore shell(portal.api());
    shell.setSidebarCollapsed(collapsed);
    QWidget host;
    auto* sidebar = new SidebarView(shell, 20, &host);
    sidebar->resize(collapsed ? SidebarView::collapsedWidth : SidebarView::expandedWidth, 700);
    host.resize(600, 700);
    host.show();
    // Every state the list goes through shows something: the menu, the
    // load on its way, or the failure with a way to try again.
    QStringList blank;
    // Notes a blank list by the store's state instead of failing on the spot: a QVERIFY inside the
    // lambda would return from the lambda alone, and the test would run on.
    auto check = [&] {
        if (sidebar->menuButtons().isEmpty() && !sidebar->findChild<SidebarMenuLoading*>()
            && !sidebar->findChild<QWidget*>(u"sidebarMenuRetry"_s))
            blank.append(shell.isLoadingMenus() ? u"loading"_s : u"done"_s);
    };
    // The fault is queued for the next request, so it has to be set before loadMenus sends one.
    portal.demo().setFaults({.next = {fault}, .rate = 0, .slowDelay = std::chrono::milliseconds(300)});
    shell.loadMenus();
    // The list is rebuilt a moment after each change.
    QTRY_VERIFY(sidebar->findChild<SidebarMenuLoading*>() || !shell.isLoadingMenus());
    check();
    QTRY_VERIFY(!shell.isLoadingMenus());
    // The store finishes first and the list follows; checking before the indicator has gone would
    // test the loading state a second time.
    QTRY_VERIFY(!sidebar->findChild<SidebarMenuLoading*>());
    check();
    QVERIFY2(blank.isEmpty(), qPrintable(blank.join(u", "_s)));
    // A slow reply is still a good one and ends in a menu; the other five faults end in an error
    // with a working Retry.
    if (fault != PortalFault::Slow) {
        QWidget* retry = sidebar->findChild<QWidget*>(u"sidebarMenuRetry"_s);
        QVERIFY(retry && retry->isVisible() && retry->isEnabled());
        QVERIFY(shell.menuLoadError());
    } else {
        QVERIFY(!sidebar->menuButtons().isEmpty());
    }
}

void tst_sidebar::headerKeepsItsLinesTogether()
{
    QWidget* header = m_sidebar->findChild<QWidget*>(u"sidebarHeader"_s);
    // Gives a child's rectangle in header coordinates, whatever layouts lie between. A missing
    // child gives an empty QRect, which the isValid check below catches.
    auto rectIn = [header](const char* name) {
        auto* w = header->findChild<QWidget*>(QString::fromLatin1(name));
        return w ? QRect(w->mapTo(header, QPoint(0, 0)), w->size()) : QRect();
    };
    const QRect product = rectIn("sidebarProductName");
    const QRect portal = rectIn("sidebarPortalName");
    const QRect bars = rectIn("sidebarSignalBars");
    QVERIFY(product.isValid() && portal.isValid() && bars.isValid());
    // "Management Portal" right under "PellixSMS", 2 points apart.
    const int gap = portal.top() - product.bottom() - 1;
    QVERIFY2(gap <= 3, qPrintable(u"gap %1"_s.arg(gap)));
    // The two lines centred in the 80 points below the 20-point inset.
    const int middle = (product.top() + portal.bottom() + 1) / 2;
    QVERIFY2(std::abs(middle - (20 + 40)) <= 2, qPrintable(u"middle %1"_s.arg(middle)));
    // The signal bars beside "Management Portal", not under it.
    QVERIFY(bars.left() >= portal.right());
    QVERIFY(bars.top() >= portal.top() && bars.bottom() <= portal.bottom());
}

void tst_sidebar::scrolledListLeavesNoTrails()
{
    // The list scrolls over the column's backdrop. Moving it must draw the
    // backdrop under it anew; copying the list's old pixels up left trails of
    // earlier rows on screen.
    auto* scene = m_sidebar->findChild<CommNetworkScene*>();
    ReducedMotion still(true); // no frames of its own: only what the scroll asks for
    scene->setReducedMotion(&still);
    QRegion redrawn;
    PaintRecorder recorder(scene, redrawn);

    QSet<QString> all;
    for (const MenuSection& section : m_shell->menuSections())
        all.insert(section.name);
    // All sections open in a column only 330 high make the list longer than its view, so there is
    // something to scroll.
    m_shell->setExpandedSections(all);
    m_host->resize(600, 330);
    m_sidebar->resize(SidebarView::expandedWidth, 330);
    auto* menu = m_sidebar->findChild<QScrollArea*>(u"sidebarMenu"_s);
    // The list grows when it is rebuilt; a range above 100 shows that the open sections have
    // arrived.
    QTRY_VERIFY(menu->verticalScrollBar()->maximum() > 100);
    // The scene fills the column: its points are the column's.
    const QRect under(menu->viewport()->mapTo(m_sidebar, QPoint(0, 0)), menu->viewport()->size());

    const QPoint at = menu->viewport()->rect().center();
    for (int step = 0; step < 3; ++step) {
        // Lets pending rebuilds and paints finish before the region is emptied, so that what is
        // recorded next comes from the wheel and not from earlier changes.
        QTRY_VERIFY(!m_host->testAttribute(Qt::WA_UpdatesDisabled));
        QCoreApplication::processEvents();
        redrawn = QRegion();
        // An angle delta of -120 is one notch of a usual wheel, turned to scroll down.
        QWheelEvent wheel(at, menu->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(menu->viewport(), &wheel);
        QTRY_VERIFY2(redrawn.contains(under) || QRegion(under).subtracted(redrawn).isEmpty(),
                     qPrintable(u"step %1: %2 of %3 rows of pixels redrawn"_s.arg(step)
                                    .arg(redrawn.intersected(under).boundingRect().height())
                                    .arg(under.height())));
    }
    // Shows that the notches really moved the list.
    QVERIFY(menu->verticalScrollBar()->value() > 0);
    // The override is a local of this test while the scene lives on until cleanup, so the scene
    // must let go of it here.
    scene->setReducedMotion(nullptr);
}

void tst_sidebar::landmarksStayBelowTheMenu_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<QStringList>("open");
    QTest::addColumn<bool>("collapsed");
    const QStringList all{u"SMS"_s, u"Settings"_s, u"Finance"_s, u"Reports"_s, u"Contacts"_s};
    // Four heights with four menu states each make 16 rows, from a column too short for the open
    // menu to one with room to spare.
    for (const int height : {640, 900, 1000, 1400}) {
        const QString size = QString::number(height);
        QTest::newRow(qPrintable(size + u", closed"_s)) << height << QStringList() << false;
        QTest::newRow(qPrintable(size + u", SMS open"_s)) << height << QStringList{u"SMS"_s} << false;
        QTest::newRow(qPrintable(size + u", all open"_s)) << height << all << false;
        QTest::newRow(qPrintable(size + u", collapsed"_s)) << height << QStringList() << true;
    }
}

void tst_sidebar::landmarksStayBelowTheMenu()
{
    QFETCH(int, height);
    QFETCH(QStringList, open);
    QFETCH(bool, collapsed);
    // A menu as long as the portal's: nine sections, two items each.
    QList<MenuSection> sections;
    for (const QString& name : {u"Dashboard"_s, u"SMS"_s, u"Contacts"_s, u"Analytics"_s, u"Reports"_s, u"Finance"_s,
                                u"Referrals"_s, u"Settings"_s, u"Administration"_s}) {
        MenuSection section;
        // Ids count from 1 and item ids build on them: SMS is section 2, so its items are 20 and
        // 21 with the paths "/sms/0" and "/sms/1".
        section.id = sections.size() + 1;
        section.name = name;
        // The name test in the loop condition leaves Dashboard without items.
        for (int i = 0; i < 2 && name != u"Dashboard"_s; ++i)
            section.menus.append({section.id * 10 + i, name + u" item "_s + QString::number(i),
                                  u"/"_s + name.toLower() + u"/"_s + QString::number(i)});
        sections.append(section);
    }
    m_shell->setMenuSections(sections);
    m_shell->setSidebarCollapsed(collapsed);
    m_shell->setExpandedSections(QSet<QString>(open.cbegin(), open.cend()));
    m_host->resize(600, height);
    m_sidebar->resize(collapsed ? SidebarView::collapsedWidth : SidebarView::expandedWidth, height);
    // Administration is the last section and is not in the canned menu, so its button shows that
    // the new list is in place before anything is measured.
    QTRY_VERIFY(button(u"sidebarSection:Administration"_s));
    if (!open.isEmpty() && !collapsed)
        QTRY_VERIFY(button(u"sidebarItem:/sms/0"_s));

    // The scene fills the column; the network is laid out tall enough that
    // its landmarks begin below the last entry (or below the column).
    CommNetworkScene* scene = m_sidebar->backdrop();
    QTRY_COMPARE(scene->geometry(), m_sidebar->rect());
    int entries = 0;
    // Finds the lowest edge of the entries in column coordinates. With a long list this can lie
    // below the column itself, since the list scrolls.
    for (SidebarButton* entry : m_sidebar->menuButtons())
        entries = std::max(entries, entry->mapTo(m_sidebar, QPoint(0, entry->height())).y());
    QVERIFY(entries > 0);
    // The network may be laid out taller than the scene. The landmarks' top is a share of that
    // height: a share of 0.8 in a layout of 1000 puts them at 800, out of sight in a column 640
    // high.
    const double laidOut = std::max(scene->layoutHeight(), double(scene->height()));
    const double landmarks = CommNetworkRenderer::landmarkTopShare(scene->model(), QSizeF(scene->width(), laidOut)) * laidOut;
    // The smaller of the two bounds applies: with entries down to 700 in a column of 1000 the
    // landmarks must start at 700 or lower, but with entries down to 1200 in a column of 640, from
    // 640 on is enough.
    QVERIFY2(landmarks >= std::min(entries, m_sidebar->height()),
             qPrintable(u"landmarks from %1, menu to %2"_s.arg(landmarks).arg(entries)));
    // Where the column has room under the menu, they stay in view.
    if (open.isEmpty() && height >= SidebarView::backdropMinimumHeight)
        QVERIFY2(landmarks < height - 100, qPrintable(u"landmarks from %1"_s.arg(landmarks)));
}

void tst_sidebar::columnHidesWhatLiesBehindIt()
{
    // The column's backdrop paints all of it: the window's own backdrop
    // behind the column is not painted there, nor counted as seen, so it
    // can rest while the pages cover the rest of it.
    auto* behind = new QWidget(m_host);
    behind->setGeometry(m_host->rect());
    // A new child is stacked on top of its siblings; lowered, it lies behind the column as a
    // window backdrop would.
    behind->lower();
    behind->show();
    // visibleRegion leaves out what opaque siblings cover, so no overlap means that Qt takes the
    // whole column as opaque. The next check, just right of the column, shows that the widget is
    // visible elsewhere.
    QVERIFY(!behind->visibleRegion().intersects(m_sidebar->geometry()));
    QVERIFY(behind->visibleRegion().intersects(QRect(SidebarView::expandedWidth, 0, 10, 10)));
    m_shell->setSidebarCollapsed(true);
    // The width follows the store with a delay; measured sooner, the strip beside the collapsed
    // column would still be covered.
    QTRY_COMPARE(m_sidebar->width(), SidebarView::collapsedWidth);
    QVERIFY(!behind->visibleRegion().intersects(m_sidebar->geometry()));
    QVERIFY(behind->visibleRegion().intersects(QRect(SidebarView::collapsedWidth, 0, 10, 10)));
}

// Runs at both densities, as 2x has four times the pixels to paint.
void tst_sidebar::columnRepaintsWithoutWakingThePool_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1x") << 1.0;
    QTest::newRow("2x") << 2.0;
}

void tst_sidebar::columnRepaintsWithoutWakingThePool()
{
    // What lies over the backdrop repaints on each of its frames: handing a
    // share of that to other threads and waiting for them costs more than
    // the share. Painted over one turn of the logo's ring.
    QFETCH(qreal, ratio);
    auto* scene = m_sidebar->findChild<CommNetworkScene*>();
    QVERIFY(scene);
    // With the scene hidden, render paints just what lies over it, which is the part being
    // measured.
    scene->hide();
    // The image has the column's size in device pixels, and the ratio set on it keeps painting in
    // points: 900 points high become 1800 pixels at 2x.
    QImage picture((QSizeF(m_sidebar->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    // The first paint makes the pictures the later ones reuse.
    m_sidebar->render(&picture);
    // A ring at rest would give the same picture each time, and the loop below would miss the work
    // of its moving frames.
    QVERIFY(m_sidebar->findChild<LogoBadge*>()->isPulsing());
    QVERIFY(paintsWithoutPoolHandoff([&] {
        QElapsedTimer turn;
        turn.start();
        // With 20 ms of sleep after each, 1300 ms hold at most about 65 paints, spread over the
        // ring's turn.
        while (turn.elapsed() < 1300) {
            m_sidebar->render(&picture);
            QThread::msleep(20);
        }
    }));
}

QTEST_MAIN(tst_sidebar)
#include "tst_sidebar.moc"
