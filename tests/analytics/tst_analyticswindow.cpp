// The analytics page in the whole window against the in-process demo portal:
// opened from the sidebar entry the portal's menu gives, signing out while its
// first load runs, and its column fitting the window at 1440 × 900 and at the
// window's minimum size without sideways scrolling. With PELLIX_SCREENSHOT_DIR
// set, the window is saved at both sizes for a person to look at.
#include "demo-portal/DemoPortal.h"
#include "pages/analytics/AnalyticsModel.h"
#include "pages/analytics/AnalyticsView.h"
#include "pages/analytics/KPITile.h"
#include "session/SessionStore.h"
#include "shell/AppWindow.h"
#include "shell/MainView.h"
#include "shell/RootView.h"
#include "shell/ShellStore.h"
#include "shell/SidebarButton.h"
#include "shell/SidebarView.h"
#include "support/PendingTask.h"
#include "support/shell/DemoAppWindow.h"
#include "support/shell/PageFit.h"
#include "ui/blocks/WrappingRow.h"
#include "ui/kit/ElidedLabel.h"

#include <QDir>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Kind = SessionPhase::Kind;

namespace {
constexpr int waitMs = DemoAppWindow::waitMs;

// The deepest shown widgets whose right edge passes `right` (in the
// coordinates of `root`), to name the block that forces the width.
QStringList stickingOut(QWidget* root, int right)
{
    QStringList names;
    const auto children = root->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        // Shadows spill around their cards by design.
        if (!child->isVisible() || child->inherits("SurfaceShadow"))
            continue;
        const QStringList inner = stickingOut(child, right);
        if (!inner.isEmpty())
            names += inner;
        else if (child->mapTo(root->window(), QPoint(child->width(), 0)).x() > right)
            names += QStringLiteral("%1 \"%2\" min %3 width %4")
                         .arg(QString::fromLatin1(child->metaObject()->className()), child->objectName())
                         .arg(child->minimumSizeHint().width())
                         .arg(child->width());
    }
    return names;
}

// Runs the pending layout passes (a row that wraps asks for another), so the
// checks see the column as it will be painted, not as it was before loading.
void settleLayouts()
{
    for (int pass = 0; pass < 8; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}
} // namespace

class tst_analyticswindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensFromTheMenu();
    void signingOutWhileLoading();
    void fitsTheWindow_data();
    void fitsTheWindow();

private:
    void signInAndOpen();

    std::unique_ptr<DemoAppWindow> m_app;
    QPointer<AnalyticsView> m_page;
};

void tst_analyticswindow::init()
{
    RouteTable routes;
    QVERIFY(routes.setPage(RouteTable::analytics, pageOf<AnalyticsView>()));
    m_app = std::make_unique<DemoAppWindow>(routes);
    QVERIFY(m_app->isReady());
}

void tst_analyticswindow::cleanup()
{
    m_app.reset();
}

void tst_analyticswindow::signInAndOpen()
{
    m_app->signInThroughTheScreens();
    if (QTest::currentTestFailed())
        return;
    MainView* shell = m_app->mainView();
    SidebarButton* section = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((section = shell->sidebar()->findChild<SidebarButton*>(u"sidebarSection:Analytics"_s)),
                             waitMs);
    QTest::mouseClick(section, Qt::LeftButton);
    SidebarButton* item = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((item = shell->sidebar()->findChild<SidebarButton*>(u"sidebarItem:/analytics"_s)),
                             waitMs);
    QTest::mouseClick(item, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT((m_page = qobject_cast<AnalyticsView*>(shell->currentPage())), waitMs);
}

void tst_analyticswindow::opensFromTheMenu()
{
    signInAndOpen();
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(!m_page->model()->isLoading(), waitMs);
    QCOMPARE(m_app->mainView()->shell().currentPath(), u"/analytics"_s);
    QCOMPARE(m_page->model()->days(), 30);
    QVERIFY(m_page->model()->data().totals.totalSent > 0);
    QVERIFY(!m_page->model()->errorMessage());
}

void tst_analyticswindow::signingOutWhileLoading()
{
    m_app->portal->setFaults({.modes = {PortalFault::Slow}, .rate = 1, .slowDelay = 1500ms});
    signInAndOpen();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_page->model()->isLoading());
    PendingTask logout(m_app->session->logout());
    QTRY_COMPARE_WITH_TIMEOUT(m_app->window->rootView()->shownKind(), Kind::signedOut, waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(logout.isDone() && !m_page, waitMs);
}

void tst_analyticswindow::fitsTheWindow_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("wrapped");
    QTest::newRow("1440x900") << AppWindow::defaultSize << false;
    QTest::newRow("1000x640") << AppWindow::minimumContentSize << true;
}

void tst_analyticswindow::fitsTheWindow()
{
    QFETCH(QSize, size);
    QFETCH(bool, wrapped);
    m_app->window->resize(size);
    signInAndOpen();
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(!m_page->model()->isLoading(), waitMs);
    QVERIFY(m_page->model()->data().totals.totalSent > 0);
    QCOMPARE(m_app->window->size(), size);
    settleLayouts();

    // The column takes the viewport's width and no more: no sideways scrolling.
    auto* scroll = m_page->findChild<QScrollArea*>(u"analyticsScroll"_s);
    QVERIFY(scroll);
    QWidget* content = scroll->widget();
    const int viewportRight = scroll->viewport()->mapTo(m_app->window.get(), QPoint(scroll->viewport()->width(), 0)).x();
    QTRY_VERIFY2(content->width() <= scroll->viewport()->width() && scroll->horizontalScrollBar()->maximum() == 0,
                 qPrintable(u"content %1 wider than viewport %2: "_s.arg(content->width())
                                .arg(scroll->viewport()->width())
                            + stickingOut(content, viewportRight).join(u"; "_s)));
    QVERIFY(!scroll->horizontalScrollBar()->isVisible());
    if (qEnvironmentVariableIsSet("PELLIX_FIT_DEBUG")) {
        qInfo() << "viewport" << scroll->viewport()->geometry() << "content" << content->geometry() << "min" << content->minimumSizeHint();
        for (QWidget* w : content->findChildren<QWidget*>())
            if (w->isVisible() && w->minimumSizeHint().width() > 300 && !w->objectName().isEmpty())
                qInfo() << w->metaObject()->className() << w->objectName() << "min" << w->minimumSizeHint().width() << "minW" << w->minimumWidth() << "w" << w->width() << "x" << w->mapTo(content, QPoint()).x();
    }
    // A column narrower than its own minimum cuts its cards at the right edge
    // instead of scrolling: every section gets the width it needs.
    auto* sections = m_page->findChild<QWidget*>(u"analyticsSections"_s);
    QVERIFY2(sections->width() >= sections->minimumSizeHint().width(),
             qPrintable(u"sections %1 wide, need %2"_s.arg(sections->width()).arg(sections->minimumSizeHint().width())));
    // Cards stand side by side only where both get their width; under the
    // other, the 360-point card takes the column's width. The cumulative
    // charts stack, and the key figures wrap two by two with their labels
    // and values whole.
    const struct
    {
        const char16_t* row;
        const char16_t* lead;
        const char16_t* trail;
    } pairs[] = {{u"senderAndType", u"senderCard", u"typeSplitCard"},
                 {u"rechargeCards", u"rechargeTrendCard", u"recentRechargesCard"}};
    for (const auto& names : pairs) {
        auto* pair = m_page->findChild<WrappingRow*>(QString::fromUtf16(names.row));
        QVERIFY(pair);
        QCOMPARE(pair->isWrapped(), wrapped);
        auto* lead = m_page->findChild<QWidget*>(QString::fromUtf16(names.lead));
        auto* trail = m_page->findChild<QWidget*>(QString::fromUtf16(names.trail));
        QVERIFY(lead->width() >= lead->minimumSizeHint().width());
        QCOMPARE(trail->width(), wrapped ? pair->width() : 360);
    }
    auto* cumulative = m_page->findChild<WrappingRow*>(u"cumulativeCards"_s);
    QVERIFY(cumulative);
    QCOMPARE(cumulative->isWrapped(), wrapped);
    auto* kpis = m_page->findChild<WrappingRow*>(u"kpiRow"_s);
    QVERIFY(kpis);
    QCOMPARE(kpis->isWrapped(), wrapped);
    // The hero's titles whole, shrunk a little if need be.
    for (const char16_t* title : {u"Total sent", u"Total spent", u"Current balance", u"Est. balance runway"}) {
        auto* label = m_page->findChild<QWidget*>(u"heroTitle:"_s + QString::fromUtf16(title));
        QVERIFY(label);
        QVERIFY2(PageFit::showsWholeText(label), qPrintable(QString::fromUtf16(title)));
    }
    for (KPITile* tile : kpis->findChildren<KPITile*>()) {
        auto* label = tile->findChild<ElidedLabel*>();
        QVERIFY(label);
        QCOMPARE(label->displayedText(), tile->label());
        QCOMPARE(tile->displayedValue(), tile->value());
    }
    // Every card stays inside the column, down to the last one.
    const QStringList outside = stickingOut(content, viewportRight);
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u"; "_s)));
    // The long column scrolls up and down.
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);

    const QString dir = qEnvironmentVariable("PELLIX_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    const QString name = u"analytics-%1x%2"_s.arg(size.width()).arg(size.height());
    QScrollBar* bar = scroll->verticalScrollBar();
    const int pages = bar->maximum() / std::max(1, bar->pageStep()) + 1;
    for (int i = 0; i <= pages; ++i) {
        bar->setValue(std::min(bar->maximum(), i * bar->pageStep()));
        QVERIFY(m_app->window->grab().save(u"%1/%2-%3.png"_s.arg(dir, name).arg(i)));
    }
}

QTEST_MAIN(tst_analyticswindow)
#include "tst_analyticswindow.moc"
