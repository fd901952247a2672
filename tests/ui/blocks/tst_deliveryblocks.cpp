/*
 * Shows chips, progress tracks, panels, cards and a page loader, and checks their state and exact
 * geometry. Each test builds its own widgets, clicks or resizes them, and waits with the QTRY
 * macros where a layout or an animation has to run first. Fonts are installed once before the
 * first test, because text sizes feed into the layouts.
 */
#include "ui/kit/AppFont.h"
#include "ui/blocks/DashboardCard.h"
#include "ui/blocks/FlowChips.h"
#include "ui/blocks/PageLoader.h"
#include "ui/kit/SegmentedPills.h"
#include "ui/blocks/ProgressTrack.h"
#include "ui/kit/SurfaceShadow.h"
#include "ui/blocks/UsagePanel.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using StatusSet = QSet<QString>;

class TestDeliveryBlocks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installAppFonts(); }
    // The default locale belongs to the whole process. Resetting it after each test, failed or
    // not, keeps the chip test's grouping out of the others.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void chipsShowCountsAndToggle()
    {
        // Fixes the grouping, so that 1234 reads "1,234" on any machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Just two statuses have a count here; a chip whose status is missing from the map reads
        // 0.
        FlowChips chips(DeliveryStatus::allCases(), {{"Delivered", 1234}, {"Failed", 3}});
        chips.show();
        QAbstractButton* delivered = chips.chip(DeliveryStatus::Delivered);
        QAbstractButton* sent = chips.chip(DeliveryStatus::Sent);
        QCOMPARE(delivered->objectName(), QStringLiteral("flowChipDelivered"));
        QCOMPARE(delivered->accessibleName(), QStringLiteral("Delivered 1,234"));
        QCOMPARE(sent->accessibleName(), QStringLiteral("Sent 0"));
        // Checked means shown: the hidden set holds the statuses of the unchecked chips.
        QVERIFY(delivered->isChecked());

        QSignalSpy changed(&chips, &FlowChips::hiddenStatusesChanged);
        QTest::mouseClick(sent, Qt::LeftButton);
        QCOMPARE(chips.hiddenStatuses(), StatusSet({"Sent"}));
        QCOMPARE(changed.size(), 1);
        QVERIFY(!sent->isChecked());
        QTest::mouseClick(sent, Qt::LeftButton);
        QCOMPARE(chips.hiddenStatuses(), StatusSet());
        QCOMPARE(changed.size(), 2);

        // The two clicks on Sent cancelled out, so nothing is hidden here and one click each hides
        // all six. Had Sent stayed hidden, its click would show it again and leave five.
        for (DeliveryStatus s : DeliveryStatus::allCases())
            QTest::mouseClick(chips.chip(s), Qt::LeftButton);
        QCOMPARE(chips.hiddenStatuses().size(), 6);

        // The caller owns the set: setting it shows and hides the chips.
        chips.setHiddenStatuses({"Delivered", "Sent"});
        QVERIFY(!delivered->isChecked() && !sent->isChecked());
        // All six were hidden before the call, so a checked Failed proves that the new set
        // replaces the old one instead of adding to it.
        QVERIFY(chips.chip(DeliveryStatus::Failed)->isChecked());
    }

    // Beside the pills in a narrow panel the chips wrap, and the row grows to hold them.
    void chipsWrapInANarrowPanel()
    {
        QWidget panel;
        auto* column = new QVBoxLayout(&panel);
        auto* row = new QHBoxLayout;
        column->addLayout(row);
        column->addStretch(1);
        auto* chips = new FlowChips(DeliveryStatus::allCases(), {});
        row->addWidget(chips, 1, Qt::AlignVCenter);
        auto* pills = new SegmentedPills({{QStringLiteral("All"), false}, {QStringLiteral("Problems only"), true}}, false);
        row->addWidget(pills, 0, Qt::AlignVCenter);
        // Taken before the panel gets its narrow width, as the yardstick for both checks below.
        const int oneRow = chips->sizeHint().height();
        panel.resize(420, 400);
        panel.show();
        // Two rows with no gap would come to exactly twice the height, so more than that needs a
        // gap or a third row.
        QTRY_VERIFY(chips->height() > 2 * oneRow);
        // Rejected is the last of allCases(), so it sits in the last row and would be the first to
        // fall outside a row too low.
        QAbstractButton* last = chips->chip(DeliveryStatus::Rejected);
        QVERIFY(chips->rect().contains(last->geometry()));

        panel.resize(1000, 400);
        QTRY_COMPARE(chips->height(), oneRow);
        // One pixel is allowed because the centres of odd and even heights round differently.
        QVERIFY(qAbs(chips->geometry().center().y() - pills->geometry().center().y()) <= 1);
    }

    void trackFill_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<qreal>("width");
        // On a track 300 wide the fraction is held between 0 and 1: -0.3 gives 0 rather than -90,
        // and 1.7 gives 300 rather than 510.
        QTest::newRow("negative: no fill") << -0.3 << 0.0;
        QTest::newRow("above one: full") << 1.7 << 300.0;
        QTest::newRow("half") << 0.5 << 150.0;
    }
    void trackFill()
    {
        QFETCH(double, fraction);
        QFETCH(qreal, width);
        ProgressTrack track(fraction, indigoFill());
        track.resize(300, 8);
        // Until it is shown the track has no fill and reports itself invisible to assistive tools.
        QVERIFY(!track.isGrown());
        QCOMPARE(track.fillRect().width(), 0.0);
        QVERIFY(QAccessible::queryAccessibleInterface(&track)->state().invisible);
        track.show();
        // The flag turns at once with show(), while the fill may still be growing; hence the wait
        // for its width alone.
        QVERIFY(track.isGrown());
        QTRY_COMPARE(track.fillRect().width(), width);
        // Six points high whatever the frame, centred in it.
        QCOMPARE(track.barRect(), QRectF(0, 1, 300, 6));
    }

    void trackSlidesToANewFraction()
    {
        ProgressTrack track(0.2, indigoFill());
        track.resize(300, 6);
        track.show();
        // A fifth of 300. The first growth has to end here, or the slide below would start from
        // some other width.
        QTRY_COMPARE(track.fillRect().width(), 60.0);
        // It slides from where it is rather than jumping.
        track.setFraction(0.8);
        // No events run between setFraction() and this line, so the fill is still at 60; 0.8 of
        // 300 then gives 240.
        QCOMPARE(track.fillRect().width(), 60.0);
        QTRY_COMPARE(track.fillRect().width(), 240.0);
    }

    void panelSpacing()
    {
        auto* plain = new QWidget;
        plain->setFixedHeight(40);
        UsagePanel bare(QStringLiteral("Status Distribution"), std::nullopt, std::nullopt, std::nullopt,
                        QColor(0x05, 0x96, 0x69), plain);
        // Taking the hinted height leaves no spare room that the layout could put between title
        // and content.
        bare.resize(500, bare.sizeHint().height());
        bare.show();
        auto* title = bare.findChild<QLabel*>(QStringLiteral("usagePanelTitle"));
        QTRY_VERIFY(plain->isVisible());
        // QRect::bottom() is the last row inside the rectangle, so the 1 steps below the title and
        // the 6 is the gap.
        QCOMPARE(plain->geometry().top(), title->geometry().bottom() + 1 + 6);
        QCOMPARE(plain->geometry().left(), 22);
        // 22 points of padding on either side leave 456.
        QCOMPARE(plain->width(), 500 - 44);

        auto* content = new QWidget;
        content->setFixedHeight(40);
        UsagePanel full(QStringLiteral("Daily Delivery Status"), QStringLiteral("Messages per day by delivery status"),
                        QColor(0x05, 0x96, 0x69), QStringLiteral("info.circle"), QColor(0xDC, 0x26, 0x26), content);
        full.resize(500, full.sizeHint().height());
        full.show();
        auto* subtitle = full.findChild<QLabel*>(QStringLiteral("usagePanelSubtitle"));
        QTRY_VERIFY(content->isVisible());
        // Under a subtitle the gap is 12, twice the one under a bare title.
        QCOMPARE(content->geometry().top(), subtitle->geometry().bottom() + 1 + 12);
        // The glow's centre lies 60 points in from the right and the top.
        QCOMPARE(full.glowRect().center(), QPointF(500 - 60, 60));

        // Swapping the content deletes the old one.
        QPointer<QWidget> old = content;
        full.setContent(new QLabel(QStringLiteral("No SMS in this period")));
        // No event loop runs in between, so the old content must be deleted directly and not by
        // deleteLater().
        QVERIFY(old.isNull());
    }

    void cardPaddingAndShadow()
    {
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        column->setContentsMargins(20, 20, 20, 20);
        auto* card = new DashboardCard(32);
        auto* content = new QWidget;
        content->setFixedHeight(50);
        card->setContent(content);
        column->addWidget(card);
        column->addStretch(1);
        page.resize(640, 300);
        page.show();
        // The page's 640 less two margins of 20; the card's own padding of 32 then leaves 600 - 64
        // = 536 for the content.
        QTRY_COMPARE(card->width(), 600);
        QCOMPARE(content->geometry(), QRect(32, 32, 536, 50));

        // The shadow lies under the card in the page, around it, and follows it.
        auto* shadow = page.findChild<SurfaceShadow*>();
        QVERIFY(shadow);
        QCOMPARE(shadow->surface(), card);
        QVERIFY(shadow->geometry().contains(card->geometry()));
        QVERIFY(shadow->isVisible());
        // Siblings are painted in the order of the child list, so standing just before the card
        // puts the shadow under it and above everything earlier.
        QCOMPARE(page.children().indexOf(shadow) + 1, page.children().indexOf(card));
        page.resize(500, 300);
        QTRY_COMPARE(card->width(), 460);
        QVERIFY(shadow->geometry().contains(card->geometry()));
        QVERIFY(shadow->width() > card->width());
        card->hide();
        QVERIFY(!shadow->isVisible());

        // The shadow is a child of the page, so deleting the card does not remove it through
        // ownership; the guarded pointer shows that it goes all the same.
        QPointer<SurfaceShadow> alive = shadow;
        delete card;
        QVERIFY(alive.isNull());
    }

    void shadowOfACardHiddenBeforeItsPageShows()
    {
        // A page hides its card while its first load runs, before it is shown.
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        auto* card = new DashboardCard(24);
        column->addWidget(card);
        card->hide();
        page.resize(400, 300);
        page.show();
        // Waiting until the window is exposed gives a shadow that shows itself late the time to do
        // so before the check.
        QVERIFY(QTest::qWaitForWindowExposed(&page, PellixTest::patienceMs));
        auto* shadow = page.findChild<SurfaceShadow*>();
        QVERIFY(!shadow->isVisible());
        card->show();
        // Visibility follows the card at once, but its place comes from the layout, so that is
        // waited for.
        QVERIFY(shadow->isVisible());
        QTRY_VERIFY(shadow->geometry().contains(card->geometry()));
    }

    void loaderKeepsItsHeight()
    {
        QScrollArea area;
        area.setWidgetResizable(true);
        auto* loader = new PageLoader(QStringLiteral("Loading Send SMS"));
        area.setWidget(loader);
        area.resize(600, 200);
        area.show();
        // A resizable scroll area fits its widget to the viewport, though not below the widget's
        // minimum, and that minimum is what holds the height in an area 200 high.
        QTRY_VERIFY(loader->height() >= PageLoader::minimumHeight);
        QCOMPARE(loader->findChild<QLabel*>(QStringLiteral("pageLoaderMessage"))->text(),
                 QStringLiteral("Loading Send SMS"));
    }

private:
    static QBrush indigoFill() { return QColor(0x4F, 0x46, 0xE5); }
};

QTEST_MAIN(TestDeliveryBlocks)
#include "tst_deliveryblocks.moc"
