// The system users page in the whole window against the in-process demo
// portal: the owner sets a sub-user's password and permissions through the
// page's sheets, signs out, and the sub-user signing in sees a menu that
// follows those permissions.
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
#include <QTest>

#include <QCoroTask>

using namespace Qt::StringLiterals;
using Kind = SessionPhase::Kind;

namespace {
constexpr int waitMs = DemoAppWindow::waitMs;

QStringList sectionNames(const QList<MenuSection>& sections)
{
    QStringList names;
    for (const MenuSection& s : sections)
        names.append(s.name);
    return names;
}
} // namespace

class tst_adminwindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_app.reset(); }

    void subUserMenuFollowsItsPermissions();

private:
    SystemUsersView* openPage();

    std::unique_ptr<DemoAppWindow> m_app;
};

void tst_adminwindow::init()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    RouteTable routes;
    QVERIFY(routes.setPage(RouteTable::systemUsers, pageOf<SystemUsersView>()));
    m_app = std::make_unique<DemoAppWindow>(routes);
    QVERIFY(m_app->isReady());
}

SystemUsersView* tst_adminwindow::openPage()
{
    MainView* shell = m_app->mainView();
    shell->shell().navigate(RouteTable::systemUsers);
    SystemUsersView* page = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((page = qobject_cast<SystemUsersView*>(shell->currentPage())) && !page->model()->isLoading(),
                             waitMs);
    return page;
}

void tst_adminwindow::subUserMenuFollowsItsPermissions()
{
    m_app->signInThroughTheScreens();
    if (QTest::currentTestFailed())
        return;
    SystemUsersView* page = openPage();
    QVERIFY(page);
    // The owner's menu is in: the editor offers exactly its sections.
    QTRY_COMPARE_WITH_TIMEOUT(m_app->mainView()->shell().menuSections().size(), 9, waitMs);

    // A password for Kasun, through the form.
    QTest::mouseClick(page->grid()->card(201)->editButton(), Qt::LeftButton);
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
    QTRY_VERIFY_WITH_TIMEOUT(!sheet->model()->isLoading(), waitMs);
    QCOMPARE(sheet->cards().size(), 9);
    QTest::mouseClick(sheet->findChild<QWidget*>(u"clearAllButton"_s), Qt::LeftButton);
    PermissionSectionCard* contacts = sheet->card(3);
    QTest::mouseClick(contacts->findChild<QWidget*>(u"expandButton"_s), Qt::LeftButton);
    QTest::mouseClick(contacts->findChild<QWidget*>(u"grant:7:view"_s), Qt::LeftButton);
    QTest::mouseClick(sheet->findChild<QWidget*>(u"savePermissionsButton"_s), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!sheet, waitMs);
    QCOMPARE(page->toastOverlay()->toast()->text, SystemUsersModel::permissionsSavedText);

    // Out, and in again as Kasun.
    QCoro::waitFor(m_app->session->logout());
    QTRY_COMPARE_WITH_TIMEOUT(m_app->window->rootView()->shownKind(), Kind::signedOut, waitMs);
    m_app->signInThroughTheScreens(u"kasun.j"_s, u"kasun-pass1"_s);
    if (QTest::currentTestFailed())
        return;
    ShellStore& shell = m_app->mainView()->shell();
    QTRY_COMPARE_WITH_TIMEOUT(sectionNames(shell.menuSections()), QStringList{u"Contacts"_s}, waitMs);
    QCOMPARE(shell.menuSections().first().menus.size(), 1);
    QCOMPARE(shell.menuSections().first().menus.first().path, u"/contacts/groups"_s);
}

QTEST_MAIN(tst_adminwindow)
#include "tst_adminwindow.moc"
