// The delivery-status section with the demo account's figures, in a page
// column as wide as the window gives it at 1440 and at the minimum 1000
// points: which layout it takes, that its parts stand where the layout puts
// them and inside the column. With PELLIX_SCREENSHOT_DIR set it also saves
// each width as a PNG there, for a person to look at.
#include "pages/shared/DailyStatusChart.h"
#include "pages/shared/DeliveryStatusModel.h"
#include "pages/shared/DeliveryStatusSection.h"
#include "pages/shared/StatusRing.h"
#include "pages/shared/StatusTile.h"
#include "shell/SidebarView.h"
#include "support/PendingTask.h"
#include "support/SignedInPortal.h"
#include "ui/blocks/UsagePanel.h"
#include "ui/charts/RingChart.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/SurfaceShadow.h"

#include <QDir>
#include <QLocale>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

namespace {

constexpr int pageInset = 24;

// The page column the shell gives a page: the window less the sidebar,
// less the page's own inset on both sides.
int columnWidth(int windowWidth)
{
    return windowWidth - SidebarView::expandedWidth - 2 * pageInset;
}

QRect inSection(const QWidget* section, const QWidget* part)
{
    return QRect(part->mapTo(section, QPoint(0, 0)), part->size());
}

} // namespace

class tst_deliverysectionlook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        installAppFonts();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void layoutAtWindowWidth_data();
    void layoutAtWindowWidth();
};

void tst_deliverysectionlook::layoutAtWindowWidth_data()
{
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<int>("days");
    QTest::addColumn<bool>("wide");

    QTest::newRow("1440, 30 days") << 1440 << 30 << true;
    QTest::newRow("1440, 90 days") << 1440 << 90 << true;
    QTest::newRow("1000, 30 days") << 1000 << 30 << false;
    QTest::newRow("1000, 7 days") << 1000 << 7 << false;
}

void tst_deliverysectionlook::layoutAtWindowWidth()
{
    QFETCH(int, windowWidth);
    QFETCH(int, days);
    QFETCH(bool, wide);

    SignedInPortal portal;
    QVERIFY(portal.isListening());
    DeliveryStatusModel model(portal.api());
    model.setDays(days);
    PendingTask load(model.load());

    QScrollArea page;
    page.setFrameShape(QFrame::NoFrame);
    page.setWidgetResizable(true);
    auto* content = new QWidget;
    content->setAutoFillBackground(true);
    QPalette canvas;
    canvas.setColor(QPalette::Window, Palette::canvas);
    content->setPalette(canvas);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(pageInset, pageInset, pageInset, pageInset);
    auto* section = new DeliveryStatusSection;
    section->follow(&model);
    column->addWidget(section);
    page.setWidget(content);
    page.resize(columnWidth(windowWidth) + 2 * pageInset, 900);
    page.show();
    QTRY_VERIFY(load.isDone());
    QVERIFY(model.summary());
    // The page scrolls: its scroll bar takes its share of the width.
    QTRY_COMPARE(section->width(), page.viewport()->width() - 2 * pageInset);
    QCOMPARE(section->isWideLayout(), wide);

    // Figures roll to their values when they arrive.
    QTRY_VERIFY(!section->ring()->isRolling() && !section->tile(0)->isRolling());

    StatusRing* ring = section->ring();
    const QRect ringRect = inSection(section, ring);
    const QRect firstTile = inSection(section, section->tile(0));
    const QRect thirdTile = inSection(section, section->tile(2));
    const QRect fourthTile = inSection(section, section->tile(3));
    if (wide) {
        QCOMPARE(ringRect.width(), DeliveryStatusSection::ringWidth);
        QCOMPARE(firstTile.left(), ringRect.right() + 1 + 16);
        QCOMPARE(thirdTile.top(), firstTile.top());  // three a row
        QVERIFY(fourthTile.top() > firstTile.bottom());
    } else {
        QCOMPARE(ringRect.width(), section->width());
        QVERIFY(firstTile.top() > ringRect.bottom());
        QVERIFY(thirdTile.top() > firstTile.bottom());  // two a row
        QCOMPARE(fourthTile.top(), thirdTile.top());
    }
    // The ring stands at its natural height, and nothing leaves the column.
    QCOMPARE(ring->height(), ring->sizeHint().height());
    const auto* distribution = section->findChild<UsagePanel*>("statusDistributionPanel");
    const auto* senders = section->findChild<UsagePanel*>("senderDeliveryPanel");
    const QRect a = inSection(section, distribution);
    const QRect b = inSection(section, senders);
    if (wide)
        QCOMPARE(a.top(), b.top());
    else
        QVERIFY(b.top() > a.bottom());
    // (Shadows spread beyond their cards on purpose.)
    for (QWidget* part : section->findChildren<QWidget*>()) {
        if (part->isVisibleTo(section) && part->parentWidget() == section && !qobject_cast<SurfaceShadow*>(part))
            QVERIFY2(inSection(section, part).right() < section->width(), qPrintable(part->objectName()));
    }

    const QByteArray dir = qgetenv("PELLIX_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(dir));
        const QString file = QStringLiteral("%1/delivery-section-%2-%3d.png")
                                 .arg(QString::fromLocal8Bit(dir)).arg(windowWidth).arg(days);
        QVERIFY(content->grab().save(file));
        qInfo("saved %s", qPrintable(file));
        // And with the pointer on a day of the daily chart and on a ring legend entry.
        section->dailyChart()->setSelectedCategory(days / 3);
        ring->entryEntered(DeliveryStatus::Failed);
        QTRY_VERIFY(!ring->chart()->isAnimating());
        QString hovered = file;
        hovered.replace(QStringLiteral(".png"), QStringLiteral("-hover.png"));
        QVERIFY(content->grab().save(hovered));
    }
}

QTEST_MAIN(tst_deliverysectionlook)
#include "tst_deliverysectionlook.moc"
