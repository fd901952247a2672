// Photographs the signed-in window against an in-process demo portal, for
// looking at layout by eye: every page of the sidebar at the default and the
// smallest window size, a screenful at a time down the page, again with every
// sidebar section open (with --pages: the first section with items), and the
// sheets, dialogs and sidebar states named by --scenes. For each page it
// prints what reaches past the page's right edge, and the widgets asking for
// more width than the page has. Run it on an X display (Xvfb) larger than the
// window, so that a sheet reaching past the window shows:
//
//   Xvfb :42 -screen 0 1700x1100x24 &
//   DISPLAY=:42 build/tools/page-shots --out /tmp/shots
//   DISPLAY=:42 build/tools/page-shots --scenes none --pages /dashboard --sizes 1600x1000
//   DISPLAY=:42 build/tools/page-shots --sub-user --scenes none --no-expanded
//
// Each picture is the screen around the window (40 px of margin), named after
// the page or scene and the size: "finance-billings-1000x640.png".
#include "api/APIClient.h"
#include "app/AppRoutes.h"
#include "demo-portal/DemoPortal.h"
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
#include "session/BiometricService.h"
#include "session/SessionStore.h"
#include "shell/AppUpdater.h"
#include "shell/AppWindow.h"
#include "shell/ApplicationIdentity.h"
#include "shell/MainView.h"
#include "shell/RootView.h"
#include "shell/RouteTable.h"
#include "shell/ShellStore.h"
#include "pages/admin/UserFormSheet.h"
#include "pages/admin/UserPermissionsSheet.h"
#include "pages/contacts/ContactsModel.h"
#include "pages/groups/GroupsModel.h"
#include "pages/sender_ids/InvoicePaySheet.h"
#include "ui/blocks/PageLoader.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/NumbersInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Runs the event loop until `done` holds or the time is up.
bool settle(const std::function<bool()>& done, int ms = 8000)
{
    // The condition is tested before the clock, so one that already holds returns at once, even
    // with ms = 0. Most callers ignore the result and carry on after a timeout, with whatever is
    // on screen by then.
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // One round handles pending events for about 20 ms at most; the short sleep after it keeps
        // an idle wait from using a whole processor core.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// Waits a fixed time with the event loop running, so painting, timers and the portal's answers go
// on. It serves where there is no condition for settle() to test.
void pause(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

// Returns the first descendant of type T with that name, or null. Hidden widgets are passed over,
// so settle() can use it to wait until something shows; a T that is no widget skips the visibility
// test. The root must not be null.
template<class T = QWidget>
T* find(const QObject* root, const QString& name)
{
    for (T* w : root->findChildren<T*>(name)) {
        if (auto* widget = qobject_cast<QWidget*>(w); !widget || widget->isVisible())
            return w;
    }
    return nullptr;
}

// Turns a route into a file name: "/finance/billings" becomes "finance-billings". The first
// character goes whatever it is, so a path given to --pages must start with its slash.
QString pathName(QString path)
{
    path.remove(0, 1);
    return path.replace(u'/', u'-');
}

// Takes the pictures. The window must be set before the first take(), and the suffix is replaced
// for each window size so that the sizes don't overwrite each other's files.
struct Shots
{
    QString out;
    QWidget* window = nullptr;
    QString suffix;

    void take(const QString& name) const
    {
        // Gives repaints and short animations time to reach the screen, since the picture is read
        // from there.
        pause(350);
        QScreen* screen = window->screen();
        // 40 px more on each side, cut to the screen. Without window decorations, a 1440x900
        // window at (40, 40) gives a picture of 1520x980 from the screen's corner.
        const QRect frame = window->frameGeometry().adjusted(-40, -40, 40, 40).intersected(screen->geometry());
        // Window 0 is the whole screen, so dialogs, which are windows of their own, are in the
        // picture; grabbing the main window's widget would leave them out.
        const QPixmap shot = screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
        const QString file = out + u'/' + name + suffix + u".png"_s;
        // A picture that can't be written is reported and the run goes on.
        std::printf("%s %s\n", shot.save(file) ? "saved" : "FAILED", qPrintable(file));
        // Without the flush, the lines would come late when the output goes to a pipe or file.
        std::fflush(stdout);
    }
};

// A page counts as loaded when it is visible and no PageLoader below it is. With no current page
// the answer is false, so a settle() on this keeps waiting until its time is up.
bool pageLoaded(MainView* main)
{
    QWidget* page = main->currentPage();
    if (!page || !page->isVisible())
        return false;
    for (QWidget* loader : page->findChildren<PageLoader*>())
        if (loader->isVisible())
            return false;
    return true;
}

// Clicks the visible widget of that name under root; false when there is none.
bool click(const QObject* root, const QString& name)
{
    // A null root is allowed, so callers can pass a sheet or page that may not exist and just test
    // the result.
    QWidget* w = root ? find(root, name) : nullptr;
    if (!w)
        return false;
    QTest::mouseClick(w, Qt::LeftButton);
    return true;
}

// Returns the first visible top-level QDialog, or null. An empty name matches any dialog;
// otherwise the object name must be equal.
QWidget* visibleDialog(const QString& name = QString())
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && qobject_cast<QDialog*>(w) && (name.isEmpty() || w->objectName() == name))
            return w;
    }
    return nullptr;
}

// Rejects every visible dialog, as Escape would, then waits up to 3 seconds until none shows, so
// that one scene's sheet does not end up in the next scene's picture.
void closeDialogs()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
            dialog->reject();
    }
    settle([] { return !visibleDialog(); }, 3000);
}

// The page's own vertical scroll area: the visible one with the largest viewport.
QScrollArea* pageScroll(QWidget* page)
{
    QScrollArea* best = nullptr;
    for (QScrollArea* area : page->findChildren<QScrollArea*>()) {
        if (!area->isVisible())
            continue;
        // Compares by area, so a 1000x600 page wins over a 200x600 side list even though both are
        // equally high. On a tie the first one found stays.
        const auto size = [](QScrollArea* a) { return a->viewport()->width() * a->viewport()->height(); };
        if (!best || size(area) > size(best))
            best = area;
    }
    return best;
}

// The innermost widgets that reach past `right` (window coordinates), with
// their minimum and actual widths: what makes a page wider than its window.
QStringList stickingOut(QWidget* root, int right)
{
    // Works from the inside out: each visible child is searched first, and is named itself only
    // when nothing inside it sticks out. A long button in a card in a column is thus reported
    // once, as the button.
    QStringList names;
    for (QWidget* child : root->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isVisible() || child->inherits("SurfaceShadow"))
            continue;
        // What scrolls inside its own area is clipped by it, by design.
        const QStringList inner =
            child->inherits("QAbstractScrollArea") ? QStringList() : stickingOut(child, right);
        // Both sides of the comparison below are window coordinates. With right = 1000, a widget
        // from 900 that is 120 wide ends at 1020 and is listed; one ending exactly at 1000 is not.
        if (!inner.isEmpty())
            names += inner;
        else if (child->mapTo(child->window(), QPoint(child->width(), 0)).x() > right)
            names += u"%1 \"%2\" min %3 width %4"_s.arg(QString::fromLatin1(child->metaObject()->className()),
                                                          child->objectName())
                         .arg(child->minimumSizeHint().width())
                         .arg(child->width());
    }
    return names;
}

} // namespace

// Starts the portal and signs in once, then for each size runs the wanted scenes in a fixed order
// and after them the pages. The result is 1 only when the start or the sign-in fails; waits that
// run out and pictures that can't be saved leave it at 0.
int main(int argc, char* argv[])
{
    // Points the data, config and cache folders into a temporary folder, removed at the end, so
    // that a run neither reads nor changes the user's own. It has to come before the application
    // and its settings look these paths up.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(u"data"_s).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(u"config"_s).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", home.filePath(u"cache"_s).toLocal8Bit());
    prepareAppFonts();
    QApplication app(argc, argv);
    ApplicationIdentity::apply();
    installAppFonts();

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption outOption(u"out"_s, u"Folder of the pictures."_s, u"folder"_s, u"page-shots"_s);
    const QCommandLineOption pagesOption(u"pages"_s, u"Comma-separated page paths (default: every routed page)."_s,
                                         u"paths"_s);
    const QCommandLineOption sizesOption(u"sizes"_s, u"Window sizes (default 1440x900,1000x640)."_s, u"sizes"_s,
                                         u"1440x900,1000x640"_s);
    const QCommandLineOption noExpandOption(u"no-expanded"_s, u"Skip the pass with every section expanded."_s);
    const QCommandLineOption scenesOption(
        u"scenes"_s,
        u"Comma-separated scenes: recharge, recharge-resize, add-user, permissions, confirm, csv-paste, "
        u"invoice, sidebar, bell; \"all\" for every one, \"none\" for pages only (default all)."_s,
        u"scenes"_s, u"all"_s);
    const QCommandLineOption subUserOption(
        u"sub-user"_s, u"Sign in as the demo account's sub-user kasun.j, whose menu holds SMS and Contacts only."_s);
    parser.addOptions({outOption, pagesOption, sizesOption, noExpandOption, scenesOption, subUserOption});
    // Ends the program on --help or an unknown option, before the portal or the window is set up.
    parser.process(app);

    Shots shots;
    shots.out = parser.value(outOption);
    QDir().mkpath(shots.out);

    DemoPortalOptions options;
    // Lets the name and password alone complete the sign-in below.
    options.otpRequired = false;
    // A free seat, so that the add-user sheet can open.
    options.subUsers = 1;
    DemoPortal portal(options);
    // A sub-user with a long name, for the permission sheet's header.
    const bool subUser = parser.isSet(subUserOption);
    // Changed before the portal listens, so that the first request already gets this data. The
    // password is set only for --sub-user and must equal the one typed into the sign-in form
    // further down.
    if (DemoSubUser* user = portal.state().findSubUser(201)) {
        user->name = u"Kasun Jayasinghe Wickramasinghe Arachchige Don Perera Senanayake Bandaranayake"_s;
        if (subUser)
            user->setPassword(u"secret1"_s);
    }
    // A result of 0 means failure. The base URL is read only after this call has succeeded.
    if (portal.listen() == 0) {
        std::fprintf(stderr, "page-shots: the demo portal could not listen\n");
        return 1;
    }
    APIClient api(portal.baseUrl());
    SessionStore session(api, BiometricService::shared());
    // A loopback address, so an update check made during the run stays on this machine.
    AppUpdater updater(QUrl(u"http://127.0.0.1:1/appcast.xml"_s), u"1.0"_s);
    // Built on the objects above it and declared after them, so it is also destroyed before them,
    // with the portal among the last.
    AppWindow window(session, appRoutes(), updater, api);
    // Leaves room on the left and top for the 40 px margin that take() adds, which would otherwise
    // be cut off at the screen's edge.
    window.move(40, 40);
    window.show();
    shots.window = &window;

    // The result is not needed: if the sign-in form did not come up in time, the null test below
    // ends the run.
    settle([&] { return window.rootView()->shownKind() == SessionPhase::Kind::signedOut; });
    auto* user = window.findChild<QLineEdit*>(u"usernameField"_s);
    auto* password = window.findChild<QLineEdit*>(u"passwordField"_s);
    if (!user || !password)
        return 1;
    user->setText(subUser ? u"kasun.j"_s : u"demo"_s);
    password->setText(subUser ? u"secret1"_s : u"demo1234"_s);
    // Emits the field's signal as if Enter had been pressed in it.
    QMetaObject::invokeMethod(password, "returnPressed");
    if (!settle([&] { return window.rootView()->shownKind() == SessionPhase::Kind::signedIn; })) {
        std::fprintf(stderr, "page-shots: could not sign in\n");
        return 1;
    }
    auto* main = qobject_cast<MainView*>(window.rootView()->currentScreen());
    ShellStore& shell = main->shell();
    // The menus are loaded after sign-in, and the set of section names below is built from them
    // just once, so it would stay empty if read too early.
    settle([&] { return !shell.menuSections().isEmpty(); });

    // All routed pages, unless --pages names some; empty entries are dropped, so
    // "/dashboard,,/contacts" gives two.
    QStringList paths = RouteTable::routedPaths();
    if (parser.isSet(pagesOption))
        paths = parser.value(pagesOption).split(u',', Qt::SkipEmptyParts);

    QSet<QString> allSections;
    for (const MenuSection& section : shell.menuSections())
        allSections.insert(section.name);

    const QStringList scenes = parser.value(scenesOption).split(u',', Qt::SkipEmptyParts);
    // "none" cancels "all" but not a scene named beside it: "none,bell" still runs bell, while
    // "all,none" runs no scene.
    auto wants = [&](const QString& scene) {
        return scenes.contains(scene) || (scenes.contains(u"all"_s) && !scenes.contains(u"none"_s));
    };
    // The pause lets the switch get under way before pageLoaded() looks, as the page shown before
    // would pass the test too. The page is returned even when loading timed out, and may be null
    // or another page than asked for, so callers cast and test it.
    auto open = [&](const QString& path) {
        shell.navigate(path);
        pause(300);
        settle([&] { return pageLoaded(main); });
        return main->currentPage();
    };
    // A window that can't take the size, for instance one below its minimum, costs 2 seconds and
    // the run goes on at the size it has.
    auto resizeTo = [&](QSize size) {
        window.resize(size);
        settle([&] { return window.size() == size; }, 2000);
    };

    for (const QString& sizeText : parser.value(sizesOption).split(u',', Qt::SkipEmptyParts)) {
        const QStringList parts = sizeText.split(u'x');
        // "1000x640" splits into 1000 and 640. A missing or unreadable part becomes 0.
        const QSize size(parts.value(0).toInt(), parts.value(1).toInt());
        resizeTo(size);
        shots.suffix = u"-"_s + sizeText;
        // Closes all sidebar sections, so the scenes of each size start from the same sidebar.
        shell.setExpandedSections({});

        if (wants(u"recharge"_s)) {
            open(RouteTable::billings);
            // Opens the sheet through the shell's state instead of a button. The wait covers both
            // the sheet coming into being and its first view becoming visible.
            shell.setShowRecharge(true);
            settle([&] { return main->rechargeSheet() && find(main->rechargeSheet(), u"choosingView"_s); });
            shots.take(u"recharge"_s);
            if (click(main->rechargeSheet(), u"method:bank"_s)) {
                settle([&] { return find(main->rechargeSheet(), u"bankAmountField"_s) != nullptr; });
                if (auto* amount = find<QLineEdit>(main->rechargeSheet(), u"bankAmountField"_s)) {
                    // Selects the old text so that the typing replaces it. The keys are sent one
                    // by one, so any validator of the field sees the letter as it would from a
                    // user; setText() would pass it by.
                    amount->selectAll();
                    QTest::keyClicks(amount, u"12x"_s);
                }
                shots.take(u"recharge-bank"_s);
            }
            closeDialogs();
            // Lowers the flag again, so that the next setShowRecharge(true) is a change of state.
            shell.setShowRecharge(false);
        }
        if (wants(u"recharge-resize"_s)) {
            // Opened in the default window, then the window shrinks under it.
            resizeTo(AppWindow::defaultSize);
            open(RouteTable::billings);
            shell.setShowRecharge(true);
            settle([&] { return main->rechargeSheet() && find(main->rechargeSheet(), u"choosingView"_s); });
            pause(300);
            // The sheet stays open while the window changes. When this size is the default one,
            // nothing shrinks and the picture shows the plain sheet.
            resizeTo(size);
            shots.take(u"recharge-after-resize"_s);
            closeDialogs();
            shell.setShowRecharge(false);
        }
        if (wants(u"add-user"_s)) {
            // The cast gives null when another page came up, and the scene is then skipped, as in
            // the scenes below that cast their page.
            auto* page = qobject_cast<SystemUsersView*>(open(RouteTable::systemUsers));
            if (page && click(page, u"addUserButton"_s)) {
                settle([&] { return page->formSheet() && page->formSheet()->isVisible(); });
                pause(300);
                // Everything but the password: its error is below the fold.
                UserFormSheet* form = page->formSheet();
                for (const auto& [key, text] : {std::pair{u"name"_s, u"Nimali Silva"_s},
                                                std::pair{u"username"_s, u"nimali.s"_s},
                                                std::pair{u"email"_s, u"nimali@lankaspice.example"_s},
                                                std::pair{u"phone"_s, u"0751234567"_s}})
                    form->field(key)->setText(text);
                // The missing password keeps the form from being complete, which brings up the
                // errors to photograph.
                click(form, u"saveUserButton"_s);
                shots.take(u"add-user-errors"_s);
                closeDialogs();
            }
        }
        if (wants(u"permissions"_s)) {
            auto* page = qobject_cast<SystemUsersView*>(open(RouteTable::systemUsers));
            if (page && click(page, u"permissionsButton"_s)) {
                settle([&] { return page->permissionsSheet() && page->permissionsSheet()->isVisible(); });
                pause(800);
                shots.take(u"permissions-long-name"_s);
                closeDialogs();
            }
        }
        if (wants(u"confirm"_s)) {
            if (auto* page = qobject_cast<ContactsView*>(open(RouteTable::contacts));
                page && !page->model()->contacts().isEmpty()) {
                // Asks the model directly, with no need to find a row's button. It takes a first
                // contact to ask about, hence the test for an empty list. closeDialogs() then
                // answers by rejecting, so the question is not accepted.
                page->model()->confirmDelete(page->model()->contacts().first());
                settle([] { return visibleDialog() != nullptr; }, 3000);
                shots.take(u"confirm-remove-contact"_s);
                closeDialogs();
            }
            if (auto* page = qobject_cast<ContactGroupsView*>(open(RouteTable::contactGroups));
                page && !page->model()->groups().isEmpty()) {
                page->model()->confirmDelete(page->model()->groups().first());
                settle([] { return visibleDialog() != nullptr; }, 3000);
                shots.take(u"confirm-delete-group"_s);
                closeDialogs();
            }
            // click() returns false for a null page or a missing button, so no separate test is
            // needed.
            if (QWidget* page = open(RouteTable::integrations); click(page, u"generateKeyButton"_s)) {
                settle([] { return visibleDialog() != nullptr; }, 3000);
                shots.take(u"confirm-regenerate-key"_s);
                closeDialogs();
            }
        }
        if (wants(u"csv-paste"_s)) {
            QWidget* page = open(RouteTable::contactGroups);
            if (click(page, u"bulkGroupButton"_s)) {
                QWidget* sheet = nullptr;
                // Assigns the sheet while testing for it, so it is still null after a timeout and
                // the input below then comes out null as well.
                settle([&] { return (sheet = visibleDialog(u"bulkGroupSheet"_s)) != nullptr; });
                if (auto* input = sheet ? sheet->findChild<NumbersInput*>() : nullptr) {
                    input->setMode(NumbersInput::Mode::Paste);
                    // Two phone numbers and one line that is none, so that the picture shows a
                    // paste of mixed quality.
                    input->setPasted(u"0771234567\n0712345678\nnot a number"_s);
                    if (auto* name = find<QLineEdit>(sheet, u"groupNameEdit"_s))
                        name->setText(u"Pasted group"_s);
                    // Set right before the click, so that the create request is the next one and
                    // gets the validation error. Set earlier, another request could use it up.
                    // clearFaults() below removes it if it was not used.
                    portal.setFaults({.next = {PortalFault::Validation}, .rate = 0});
                    click(sheet, u"bulkGroupCreate"_s);
                    settle([&] { return find(sheet, u"bulkGroupError"_s) != nullptr; }, 4000);
                    portal.clearFaults();
                    shots.take(u"csv-paste-error"_s);
                }
                closeDialogs();
            }
        }
        if (wants(u"invoice"_s)) {
            auto* page = qobject_cast<SenderIdsView*>(open(RouteTable::senderIDs));
            // The last invoice: the first one has a slip under review.
            QList<QWidget*> payButtons;
            // Collects all the visible buttons, since find() would return only the first. Without
            // the right page the list stays empty and the scene is skipped.
            for (QWidget* w : page ? page->findChildren<QWidget*>(u"payNowButton"_s) : QList<QWidget*>())
                if (w->isVisible())
                    payButtons.append(w);
            if (!payButtons.isEmpty()) {
                QTest::mouseClick(payButtons.last(), Qt::LeftButton);
                settle([&] { return page->paySheet() && find(page->paySheet(), u"bankMethod"_s); });
                pause(300);
                shots.take(u"invoice-pay"_s);
                if (click(page->paySheet(), u"bankMethod"_s)) {
                    settle([&] { return find(page->paySheet(), u"submitSlipButton"_s) != nullptr; });
                    shots.take(u"invoice-pay-bank"_s);
                }
                closeDialogs();
            }
        }
        if (wants(u"bell"_s)) {
            open(RouteTable::dashboard);
            // Puts a seven-digit count straight into the shell's state, to see how the bell copes
            // with a very wide number.
            shell.setUnreadCount(1000000);
            shots.take(u"bell-count"_s);
        }
        if (wants(u"sidebar"_s)) {
            open(RouteTable::dashboard);
            // Kept because the loop empties the menus; they are put back at the end, as the page
            // pass below reads them.
            const QList<MenuSection> menu = shell.menuSections();
            // Each fault gives two pictures, one while the menus load and one when the attempt is
            // over.
            for (const PortalFault fault : {PortalFault::Slow, PortalFault::ServerError, PortalFault::Garbage,
                                            PortalFault::Null, PortalFault::Truncated, PortalFault::Validation}) {
                // A good load first: it clears the last failure.
                portal.clearFaults();
                shell.loadMenus();
                settle([&] { return !shell.isLoadingMenus(); });
                // Empties the sidebar first, so that the pictures show a load with nothing to fall
                // back on instead of the menus just fetched.
                shell.setMenuSections({});
                portal.setFaults({.next = {fault}, .rate = 0, .slowDelay = std::chrono::milliseconds(3000)});
                shell.loadMenus();
                // With the 350 ms inside take(), the picture falls about 750 ms into the load,
                // while the answer delayed by 3000 ms is still out. The settle() after it allows 8
                // seconds, enough for that delay.
                pause(400);
                shots.take(u"sidebar-"_s + faultName(fault) + u"-during"_s);
                settle([&] { return !shell.isLoadingMenus(); });
                shots.take(u"sidebar-"_s + faultName(fault) + u"-after"_s);
            }
            portal.clearFaults();
            shell.setMenuSections(menu);
        }
        // Applies to the whole loop below it. Pages are photographed when --scenes is absent,
        // contains "none", or comes with --pages; "--scenes bell" alone takes just the scene.
        if (scenes.contains(u"none"_s) || parser.isSet(pagesOption) || !parser.isSet(scenesOption))
        for (const bool expanded : {false, true}) {
            if (expanded && parser.isSet(noExpandOption))
                continue;
            // Every section open, or (with --pages) only the first one that
            // opens: the menu ends nearer the landmarks.
            QSet<QString> open = allSections;
            // A section counts as one that opens when it has more than one menu: with 1, 1 and 3
            // menus the third is taken. If there is none, the set stays empty and the second pass
            // looks like the first.
            if (parser.isSet(pagesOption)) {
                open.clear();
                for (const MenuSection& section : shell.menuSections()) {
                    if (section.menus.size() > 1) {
                        open.insert(section.name);
                        break;
                    }
                }
            }
            shell.setExpandedSections(expanded ? open : QSet<QString>());
            for (const QString& path : std::as_const(paths)) {
                // The same steps as the open() lambda, whose name is hidden here by the set of
                // sections.
                shell.navigate(path);
                pause(300);
                settle([&] { return pageLoaded(main); });
                shots.take(pathName(path) + (expanded ? u"-expanded"_s : QString()));
                // Widths are measured and the page is scrolled only in the pass with closed
                // sections; in the other the pointer is null and one picture is all.
                if (QScrollArea* page = expanded ? nullptr : pageScroll(main->currentPage())) {
                    // The viewport's right edge in window coordinates, the form stickingOut()
                    // compares with.
                    const int right =
                        page->viewport()->mapTo(&window, QPoint(page->viewport()->width(), 0)).x();
                    for (const QString& line : stickingOut(page->widget(), right))
                        std::printf("  past the viewport: %s\n", qPrintable(line));
                    // A page wider than its viewport: the widgets that ask for more
                    // width than they have, outermost first.
                    if (page->widget()->minimumSizeHint().width() > page->viewport()->width()) {
                        std::printf("  wider than the viewport (%d > %d):\n",
                                    page->widget()->minimumSizeHint().width(), page->viewport()->width());
                        // Down the widest minimums.
                        QWidget* w = page->widget();
                        // At each level prints every visible child, then goes down into the one
                        // with the largest minimum width, the first on a tie. It ends at a widget
                        // without visible children, so the last lines show where the width comes
                        // from.
                        while (w) {
                            QWidget* widest = nullptr;
                            for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                                if (!child->isVisible())
                                    continue;
                                std::printf("    in %s: %s \"%s\" min %d width %d\n", w->metaObject()->className(),
                                            child->metaObject()->className(), qPrintable(child->objectName()),
                                            child->minimumSizeHint().width(), child->width());
                                if (!widest || child->minimumSizeHint().width() > widest->minimumSizeHint().width())
                                    widest = child;
                            }
                            w = widest;
                        }
                    }
                }
                // Further down the page, a screenful at a time.
                QScrollArea* scroll = expanded ? nullptr : pageScroll(main->currentPage());
                // Stops at the bottom or after four pictures. With a maximum of 1500 and a page
                // step of 600 the positions are 600, 1200 and, clamped by the scroll bar, 1500:
                // three pictures, the last overlapping the one before. A page that fits its
                // viewport has a maximum of 0 and gets none.
                for (int k = 1; scroll && k <= 4 && scroll->verticalScrollBar()->value() <
                                                        scroll->verticalScrollBar()->maximum(); ++k) {
                    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->value() +
                                                          scroll->verticalScrollBar()->pageStep());
                    shots.take(pathName(path) + u"-down"_s + QString::number(k));
                }
            }
        }
    }
    return 0;
}
