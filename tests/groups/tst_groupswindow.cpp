// The contact groups page in the whole window against the in-process demo
// portal: reached by its route, laid out without overflow at the largest and
// the smallest window, and its members sheet's "Schedule SMS" moving the
// shell on to the schedule route with the group handed over. With
// PELLIX_SCREENSHOT_DIR set it also saves the page and its sheets as PNGs.
#include "pages/groups/BulkGroupSheet.h"
#include "pages/groups/ContactGroupsView.h"
#include "pages/groups/GroupCard.h"
#include "pages/groups/GroupCardGrid.h"
#include "pages/groups/GroupMembersSheet.h"
#include "pages/groups/GroupsModel.h"
#include "pages/groups/ManualGroupSheet.h"
#include "shell/AppWindow.h"
#include "shell/MainView.h"
#include "shell/ShellStore.h"
#include "support/shell/DemoAppWindow.h"
#include "support/shell/PageFit.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QScrollArea>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
constexpr int waitMs = DemoAppWindow::waitMs;

void saveShot(QWidget* widget, const QString& name)
{
    const QByteArray dir = qgetenv("PELLIX_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(QString::fromLocal8Bit(dir));
    // Layouts asked for by the last changes run before the picture.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QVERIFY(widget->grab().save(QString::fromLocal8Bit(dir) + u'/' + name + u".png"_s));
}
} // namespace

class tst_groupswindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_app.reset(); }

    void pageFitsTheWindow_data();
    void pageFitsTheWindow();
    void scheduleHandOffLeavesThePage();

private:
    void openGroupsPage(QSize windowSize);

    std::unique_ptr<DemoAppWindow> m_app;
    QPointer<ContactGroupsView> m_page;
};

void tst_groupswindow::init()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    RouteTable routes;
    QVERIFY(routes.setPage(RouteTable::contactGroups, pageOf<ContactGroupsView>()));
    m_app = std::make_unique<DemoAppWindow>(routes);
    QVERIFY(m_app->isReady());
}

void tst_groupswindow::openGroupsPage(QSize windowSize)
{
    m_app->window->resize(windowSize);
    m_app->signInThroughTheScreens();
    if (QTest::currentTestFailed())
        return;
    MainView* shell = m_app->mainView();
    shell->shell().navigate(RouteTable::contactGroups);
    QTRY_VERIFY_WITH_TIMEOUT((m_page = qobject_cast<ContactGroupsView*>(shell->currentPage()))
                                 && !m_page->model()->isLoading(),
                             waitMs);
}

void tst_groupswindow::pageFitsTheWindow_data()
{
    QTest::addColumn<QSize>("windowSize");
    QTest::newRow("1440x900") << QSize(1440, 900);
    QTest::newRow("1000x640") << QSize(1000, 640);
}

void tst_groupswindow::pageFitsTheWindow()
{
    QFETCH(QSize, windowSize);
    openGroupsPage(windowSize);
    QVERIFY(m_page);
    QCOMPARE(m_app->window->size(), windowSize);
    QTRY_VERIFY(!m_page->grid()->cards().isEmpty());

    // Everything stands inside the page's width once the layouts have
    // settled: heading buttons, tiles and cards.
    auto* scroll = m_page->findChild<QScrollArea*>(u"groupsScroll"_s);
    auto* content = scroll->widget();
    for (const char* name : {"newGroupButton", "bulkGroupButton", "statAverage", "groupsSearch"}) {
        QWidget* w = m_page->findChild<QWidget*>(QString::fromLatin1(name));
        QVERIFY2(w && w->isVisible(), name);
        QTRY_VERIFY2(w->mapTo(content, QPoint(w->width(), 0)).x() <= scroll->viewport()->width(), name);
    }
    for (GroupCard* card : m_page->grid()->cards())
        QTRY_VERIFY(card->mapTo(content, QPoint(card->width(), 0)).x()
                    <= scroll->viewport()->width() + GroupCard::margins().right());
    // The heading's buttons keep their labels whole.
    auto* newGroup = m_page->findChild<QWidget*>(u"newGroupButton"_s);
    QCOMPARE(newGroup->width(), newGroup->sizeHint().width());
    // So do the statistics' captions, on a second line if need be.
    const QList<QWidget*> captions = m_page->findChild<QWidget*>(u"groupStats"_s)->findChildren<QWidget*>(u"caption"_s);
    QCOMPARE(captions.size(), 4);
    for (QWidget* caption : captions)
        QTRY_VERIFY2(PageFit::showsWholeText(caption), qPrintable(caption->parentWidget()->accessibleName()));

    const QString size = u"%1x%2"_s.arg(windowSize.width()).arg(windowSize.height());
    saveShot(m_app->window.get(), u"groups-page-"_s + size);

    m_page->showManualSheet();
    QPointer<ManualGroupSheet> manual = qobject_cast<ManualGroupSheet*>(m_page->openSheet());
    QVERIFY(manual);
    QTRY_VERIFY_WITH_TIMEOUT(!manual->isLoading(), waitMs);
    manual->selectAll();
    saveShot(manual, u"groups-manual-"_s + size);
    manual->close();
    QTRY_VERIFY(!manual);

    m_page->showBulkSheet();
    QPointer<BulkGroupSheet> bulk = qobject_cast<BulkGroupSheet*>(m_page->openSheet());
    QVERIFY(bulk);
    saveShot(bulk, u"groups-bulk-"_s + size);
    bulk->close();
    QTRY_VERIFY(!bulk);

    m_page->viewMembers(m_page->grid()->cards().first()->group());
    QPointer<GroupMembersSheet> members = qobject_cast<GroupMembersSheet*>(m_page->openSheet());
    QVERIFY(members);
    QTRY_VERIFY_WITH_TIMEOUT(!members->isLoading(), waitMs);
    saveShot(members, u"groups-members-"_s + size);
    members->close();
    QTRY_VERIFY(!members);
}

void tst_groupswindow::scheduleHandOffLeavesThePage()
{
    openGroupsPage(QSize(1280, 800));
    QVERIFY(m_page);
    GroupCard* card = m_page->grid()->cards().at(1);
    const qint64 id = card->group().id;
    QTest::mouseClick(card->viewButton(), Qt::LeftButton);
    QPointer<GroupMembersSheet> sheet = qobject_cast<GroupMembersSheet*>(m_page->openSheet());
    QVERIFY(sheet);
    QTest::mouseClick(sheet->findChild<QWidget*>(u"scheduleButton"_s), Qt::LeftButton);
    // The shell replaces the page; the sheet goes with it.
    QTRY_VERIFY_WITH_TIMEOUT(!m_page, waitMs);
    QVERIFY(!sheet);
    MainView* shell = m_app->mainView();
    QCOMPARE(shell->shell().currentPath(), RouteTable::scheduleSMS);
    // Not taken by a schedule page yet (none is routed here): still offered.
    QCOMPARE(shell->shell().takeScheduleGroup(), std::optional(id));
}

QTEST_MAIN(tst_groupswindow)
#include "tst_groupswindow.moc"
