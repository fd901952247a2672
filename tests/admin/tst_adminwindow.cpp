// The system users page in the whole window against the in-process demo
// portal: the owner sets a sub-user's password and permissions through the
// page's sheets, signs out, and the sub-user signing in sees a menu that
// follows those permissions.
#include "pages/admin/AdminButtonStyles.h"
#include "pages/admin/PermissionSectionCard.h"
#include "pages/admin/SystemUsersModel.h"
#include "pages/admin/SystemUsersView.h"
#include "pages/admin/UserCard.h"
#include "pages/admin/UserFormSheet.h"
#include "pages/admin/UserGrid.h"
#include "pages/admin/UserPermissionsModel.h"
#include "pages/admin/UserPermissionsSheet.h"
#include "session/SessionStore.h"
#include "shell/MainView.h"
#include "shell/RootView.h"
#include "shell/ShellStore.h"
#include "support/shell/DemoAppWindow.h"
#include "ui/kit/ToastOverlay.h"

#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <QCoroTask>

using namespace Qt::StringLiterals;
using Kind = SessionPhase::Kind;

namespace {
constexpr int waitMs = DemoAppWindow::waitMs;

// Keeps the menu's order and any duplicates, so comparing the result with a list checks both.
QStringList sectionNames(const QList<MenuSection>& sections)
{
    QStringList names;
    for (const MenuSection& s : sections)
        names.append(s.name);
    return names;
}
} // namespace

// Qt Test runs init() and cleanup() around every test function and every data row, so each starts
// signed out of nothing it inherited: a new window is built and dropped each time. The tests share
// only m_app and the page that openPage() finds.
class tst_adminwindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_app.reset(); }

    void subUserMenuFollowsItsPermissions();
    void pageFitsTheWindow_data();
    void pageFitsTheWindow();
    // Only with PELLIX_SCREENSHOT_DIR set: the page and its sheets at the
    // default and the smallest window size, for a look.
    void screenshots();

private:
    // Leaves the page in m_page.
    void openPage();
    // Turns null by itself when the page is deleted, so it cannot dangle once cleanup() drops the
    // window.
    QPointer<SystemUsersView> m_page;

    std::unique_ptr<DemoAppWindow> m_app;
};

void tst_adminwindow::init()
{
    // Fixes the locale before any widget exists, so formatted text does not depend on the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    RouteTable routes;
    QVERIFY(routes.setPage(RouteTable::systemUsers, pageOf<SystemUsersView>()));
    m_app = std::make_unique<DemoAppWindow>(routes);
    QVERIFY(m_app->isReady());
}

void tst_adminwindow::openPage()
{
    MainView* shell = m_app->mainView();
    shell->shell().navigate(RouteTable::systemUsers);
    // The condition is evaluated again on each poll, so m_page is assigned anew until the current
    // page really is this view; the cast gives null for any other page, and && then keeps model()
    // from being called on it.
    QTRY_VERIFY_WITH_TIMEOUT((m_page = qobject_cast<SystemUsersView*>(shell->currentPage())) && !m_page->model()->isLoading(),
                             waitMs);
}

void tst_adminwindow::subUserMenuFollowsItsPermissions()
{
    m_app->signInThroughTheScreens();
    // A failed check inside a helper returns from that helper only, so the test has to stop itself
    // here.
    if (QTest::currentTestFailed())
        return;
    openPage();
    SystemUsersView* page = m_page;
    QVERIFY(page);
    // The owner's menu is in: the editor offers exactly its sections.
    QTRY_COMPARE_WITH_TIMEOUT(m_app->mainView()->shell().menuSections().size(), 9, waitMs);

    // A password for Kasun, through the form.
    QTest::mouseClick(page->grid()->card(201)->editButton(), Qt::LeftButton);
    // Tracked with a QPointer because the wait below ends when the sheet object has been deleted.
    QPointer<UserFormSheet> form = page->formSheet();
    QVERIFY(form);
    QTest::keyClicks(form->field(u"password"_s), u"kasun-pass1"_s);
    QTest::keyClicks(form->field(u"confirmPassword"_s), u"kasun-pass1"_s);
    QTest::mouseClick(form->findChild<QWidget*>(u"saveUserButton"_s), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!form, waitMs);

    // Only Contacts, viewing Contact Groups only.
    QTest::mouseClick(page->grid()->card(201)->permissionsButton(), Qt::LeftButton);
    QPointer<UserPermissionsSheet> sheet = page->permissionsSheet();
    QVERIFY(sheet);
    // The permissions load asynchronously, so the cards are counted only after the model reports
    // that it has finished.
    QTRY_VERIFY_WITH_TIMEOUT(!sheet->model()->isLoading(), waitMs);
    QCOMPARE(sheet->cards().size(), 9);
    // Everything is cleared first so that grants the user already had cannot survive; the single
    // view grant below is then the whole set, which the one-section, one-menu checks at the end
    // rely on.
    QTest::mouseClick(sheet->findChild<QWidget*>(u"clearAllButton"_s), Qt::LeftButton);
    PermissionSectionCard* contacts = sheet->card(3);
    QTest::mouseClick(contacts->findChild<QWidget*>(u"expandButton"_s), Qt::LeftButton);
    QTest::mouseClick(contacts->findChild<QWidget*>(u"grant:7:view"_s), Qt::LeftButton);
    QTest::mouseClick(sheet->findChild<QWidget*>(u"savePermissionsButton"_s), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!sheet, waitMs);
    // Read without a wait: the toast has to be up by the time the sheet is gone.
    QCOMPARE(page->toastOverlay()->toast()->text, SystemUsersModel::permissionsSavedText);

    // Out, and in again as Kasun.
    QCoro::waitFor(m_app->session->logout());
    // The logout task has finished here, but the root view's switch is polled separately, as it
    // may follow later.
    QTRY_COMPARE_WITH_TIMEOUT(m_app->window->rootView()->shownKind(), Kind::signedOut, waitMs);
    // Uses the password typed into the form above, so this sign-in also proves that it was saved.
    m_app->signInThroughTheScreens(u"kasun.j"_s, u"kasun-pass1"_s);
    if (QTest::currentTestFailed())
        return;
    ShellStore& shell = m_app->mainView()->shell();
    // Compares the full list, so a surplus section fails just as a lacking one does.
    QTRY_COMPARE_WITH_TIMEOUT(sectionNames(shell.menuSections()), QStringList{u"Contacts"_s}, waitMs);
    // Also guards the next line, since first() must not be called on an empty list.
    QCOMPARE(shell.menuSections().first().menus.size(), 1);
    QCOMPARE(shell.menuSections().first().menus.first().path, u"/contacts/groups"_s);
}

void tst_adminwindow::pageFitsTheWindow_data()
{
    // The column names and types must match the QFETCH lines of the test.
    QTest::addColumn<QSize>("windowSize");
    QTest::addColumn<int>("columns");
    QTest::newRow("1440x900") << QSize(1440, 900) << 2;
    QTest::newRow("1000x640") << QSize(1000, 640) << 1;
}

void tst_adminwindow::pageFitsTheWindow()
{
    QFETCH(QSize, windowSize);
    QFETCH(int, columns);
    // Wide first: the page then has to give up its second column.
    m_app->window->resize(1440, 900);
    m_app->signInThroughTheScreens();
    if (QTest::currentTestFailed())
        return;
    openPage();
    // openPage() can fail without ending this test, so the pointer is checked before use.
    QVERIFY(m_page);
    m_app->window->resize(windowSize);
    QTRY_COMPARE(m_app->window->size(), windowSize);

    // Everything stands inside the page's width once the layouts have settled.
    auto* scroll = m_page->findChild<QScrollArea*>(u"systemUsersScroll"_s);
    QVERIFY(scroll);
    // The content may be wider than the viewport; positions are taken in its coordinates, which
    // scrolling does not change.
    QWidget* content = scroll->widget();
    // Polled first, as the sign that the grid has been laid out for the new width.
    QTRY_COMPARE(m_page->grid()->columnCount(), columns);
    QList<QWidget*> widgets{m_page->findChild<QWidget*>(u"addUserButton"_s),
                            m_page->findChild<QWidget*>(u"userSearch"_s),
                            m_page->findChild<QWidget*>(u"statTile:resetDue"_s)};
    for (UserCard* card : m_page->grid()->cards())
        widgets.append(card);
    for (QWidget* w : widgets) {
        QVERIFY(w && w->isVisible());
        // The mapped point lies just past the right edge, so touching the viewport's edge is
        // allowed: a widget at x = 16 and 968 wide gives 984, which passes in a viewport of 984
        // and fails in one of 983.
        QTRY_VERIFY2(w->mapTo(content, QPoint(w->width(), 0)).x() <= scroll->viewport()->width(),
                     qPrintable(w->objectName()));
    }
    QVERIFY(!scroll->horizontalScrollBar()->isVisible());
}

void tst_adminwindow::screenshots()
{
    const QString dir = qEnvironmentVariable("PELLIX_SCREENSHOT_DIR");
    if (dir.isEmpty())
        QSKIP("PELLIX_SCREENSHOT_DIR is not set");
    m_app->signInThroughTheScreens();
    if (QTest::currentTestFailed())
        return;
    openPage();
    SystemUsersView* page = m_page;
    QVERIFY(page);
    // Waits for the menu so that the window is not pictured half filled.
    QTRY_COMPARE_WITH_TIMEOUT(m_app->mainView()->shell().menuSections().size(), 9, waitMs);
    for (const QSize size : {QSize(1440, 900), QSize(1000, 640)}) {
        const QString suffix = u"-%1x%2.png"_s.arg(size.width()).arg(size.height());
        m_app->window->resize(size);
        QTRY_COMPARE(m_app->window->size(), size);
        // The directory must already exist: save() does not create it and returns false, which
        // fails the test.
        QVERIFY(m_app->window->grab().save(dir + u"/system-users"_s + suffix));

        QTest::mouseClick(page->grid()->card(201)->editButton(), Qt::LeftButton);
        QPointer<UserFormSheet> form = page->formSheet();
        QVERIFY(form);
        // The confirmation stays empty and the phone gets a single digit, and the form is pictured
        // straight after the save click.
        QTest::keyClicks(form->field(u"password"_s), u"abcdeF1"_s);
        QTest::keyClicks(form->field(u"phone"_s), u"9"_s);
        QTest::mouseClick(form->findChild<QWidget*>(u"saveUserButton"_s), Qt::LeftButton);
        QVERIFY(form->grab().save(dir + u"/user-form"_s + suffix));
        form->close();
        // Waits for the deletion so that the permissions sheet opens with no form left over.
        QTRY_VERIFY(!form);

        QTest::mouseClick(page->grid()->card(201)->permissionsButton(), Qt::LeftButton);
        QPointer<UserPermissionsSheet> sheet = page->permissionsSheet();
        QVERIFY(sheet);
        QTRY_VERIFY_WITH_TIMEOUT(!sheet->model()->isLoading(), waitMs);
        QTest::mouseClick(sheet->card(2)->findChild<QWidget*>(u"expandButton"_s), Qt::LeftButton);
        QVERIFY(sheet->grab().save(dir + u"/permissions"_s + suffix));
        sheet->close();
        // The next size starts from the bare page again, with sheets opened afresh at that size.
        QTRY_VERIFY(!sheet);
    }
}

// Supplies main() with a QApplication, which widgets need; the moc include after it is required
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_adminwindow)
#include "tst_adminwindow.moc"
