#include "api/APIClient.h"
#include "shell/MenuSectionIcon.h"
#include "shell/ShellStore.h"
#include "shell/SidebarButton.h"
#include "shell/SidebarView.h"
#include "support/ShellReplies.h"
#include "ui/kit/IconButton.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using Highlight = SidebarButton::Highlight;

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

private:
    SidebarButton* button(const QString& name) const
    {
        return m_sidebar->findChild<SidebarButton*>(name);
    }

    APIClient* m_api = nullptr;
    ShellStore* m_shell = nullptr;
    QWidget* m_host = nullptr;
    SidebarView* m_sidebar = nullptr;
};

void tst_sidebar::init()
{
    m_api = new APIClient(QUrl(u"http://127.0.0.1:1/api/pulse"_s));
    m_shell = new ShellStore(*m_api);
    auto menu = decodeJson<QList<MenuSection>>(ShellReplies::bytes(ShellReplies::menu()));
    QVERIFY(menu);
    m_shell->setMenuSections(*menu);
    m_host = new QWidget();
    m_host->resize(600, 900);
    m_sidebar = new SidebarView(*m_shell, 20, m_host);
    m_sidebar->resize(SidebarView::expandedWidth, 900);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host));
}

void tst_sidebar::cleanup()
{
    delete m_host;
    delete m_shell;
    delete m_api;
}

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

void tst_sidebar::sectionsOpenAndItemsNavigate()
{
    QVERIFY(button(u"sidebarSection:SMS"_s));
    QVERIFY(!button(u"sidebarItem:/sms/send"_s));
    QVERIFY(button(u"sidebarSection:SMS"_s)->toolTip().contains(u"SMS"_s));

    QTest::mouseClick(button(u"sidebarSection:SMS"_s), Qt::LeftButton);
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

    QTRY_VERIFY(button(u"sidebarSection:SMS"_s));
    QTest::mouseClick(button(u"sidebarSection:SMS"_s), Qt::LeftButton);
    QTRY_VERIFY(!button(u"sidebarItem:/sms/send"_s));
}

void tst_sidebar::dashboardSectionIsALink()
{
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
    m_shell->toggleSection(u"Settings"_s);
    m_shell->setSidebarCollapsed(true);
    QTRY_COMPARE(m_sidebar->width(), SidebarView::collapsedWidth);
    QTRY_VERIFY(button(u"sidebarSection:SMS"_s));
    QVERIFY(!button(u"sidebarItem:/settings/whatsapp-api"_s));

    QTest::mouseClick(button(u"sidebarSection:SMS"_s), Qt::LeftButton);
    QVERIFY(!m_shell->sidebarCollapsed());
    QCOMPARE(m_shell->expandedSections(), (QSet<QString>{u"SMS"_s, u"Settings"_s}));
    QTRY_COMPARE(m_sidebar->width(), SidebarView::expandedWidth);
    // Both open sections show their lists again.
    QTRY_VERIFY(button(u"sidebarItem:/sms/send"_s) && button(u"sidebarItem:/settings/whatsapp-api"_s));
}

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

    QTest::keySequence(m_sidebar, SidebarView::toggleShortcut());
    QVERIFY(!m_shell->sidebarCollapsed());
    QTest::keySequence(m_sidebar, SidebarView::toggleShortcut());
    QVERIFY(m_shell->sidebarCollapsed());
}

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
    m_shell->toggleSection(u"SMS"_s);
    m_shell->navigate(path);
    QTRY_VERIFY(button(u"sidebarItem:/sms/send"_s));
    QTRY_COMPARE(int(button(u"sidebarSection:Dashboard"_s)->highlight()), dashboard);
    QCOMPARE(int(button(u"sidebarSection:SMS"_s)->highlight()), sms);
    QCOMPARE(button(u"sidebarItem:/sms/send"_s)->isSelected(), sms == int(Highlight::CurrentItem));
}

void tst_sidebar::serverNamesBindNoShortcut()
{
    // Server names are shown as written; an "&" in them is no Alt shortcut.
    auto menu = decodeJson<QList<MenuSection>>(ShellReplies::bytes(QJsonArray{
        QJsonObject{{"id", 1}, {"name", "Billing &Payments"}, {"menus", QJsonArray{
            QJsonObject{{"id", 2}, {"name", "Invoices && &Receipts"}, {"path", "/finance/billings"}}}}}}));
    QVERIFY(menu);
    m_shell->setMenuSections(*menu);
    QVERIFY(QTest::qWaitForWindowActive(m_host));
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
    QTest::keyClick(m_host, Qt::Key_R, Qt::AltModifier);
    QCOMPARE(itemPressed.size(), 0);
}

QTEST_MAIN(tst_sidebar)
#include "tst_sidebar.moc"
