// The delivery-status section as a user meets it, on a fixed summary: the
// layout at its switching width, the period pills, every part's figures with
// and without a summary, the chips and the problems-only switch, the daily
// chart's tooltip, the ring's hover rule, and what screen readers read.
#include "pages/shared/DailyStatusChart.h"
#include "pages/shared/DeliveryStatusSection.h"
#include "pages/shared/PendingReportNote.h"
#include "pages/shared/StatusDistribution.h"
#include "pages/shared/StatusRing.h"
#include "pages/shared/StatusTile.h"
#include "pages/shared/TopReferencesList.h"
#include "ui/blocks/EmptyPanelText.h"
#include "ui/blocks/FlowChips.h"
#include "ui/blocks/ProgressTrack.h"
#include "ui/charts/RingChart.h"
#include "ui/charts/StackedBarChart.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/SegmentedPills.h"
#include "ui/blocks/TightLabel.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Hidden = QSet<QString>;

namespace {

// Twelve messages of a week: 6 delivered, 3 awaiting a report, 2 failed, 1
// rejected. The daily rows hold a repeated date and a row without one.
const QByteArray weekJson = R"({
  "days": 7, "total": 12, "reported": 9, "delivery_rate_pct": "75.0",
  "totals": {"Delivered": 6, "Sent": 3, "Failed": 2, "Rejected": 1},
  "daily": [
    {"date": "2025-03-01", "Delivered": 2, "Sent": 1},
    {"date": "2025-03-02", "Delivered": 1, "Failed": 2, "Rejected": 1},
    {"date": "2025-03-01", "Delivered": 9},
    {"Delivered": 3, "Sent": 2}
  ],
  "by_sender": [
    {"sender": "SHOP", "Delivered": 5, "Sent": 1},
    {"sender": "ABCDEFGHIJKLMNOPQRSTUVW", "Delivered": 1, "Sent": 2, "Failed": 2, "Rejected": 1}
  ],
  "top_references": [
    {"reference": "DELIVRD", "total": 6},
    {"reference": "FAILED 088", "total": 2},
    {"reference": "<b>REJECTD</b>", "total": 1}
  ]
})";

// Decodes the fixture afresh on each call, so a test can change its own copy, as figuresOfASummary
// does with next, without touching another's. The result is dereferenced directly, so an edit to
// weekJson must leave it decodable.
DeliveryStatusSummary week()
{
    return *decodeJson<DeliveryStatusSummary>(weekJson);
}

// Sends the event straight to the widget, wherever the real cursor is. sendEvent delivers it
// before returning, so hover state can be checked on the very next line.
void sendEnter(QWidget* widget)
{
    const QPointF centre = QRectF(widget->rect()).center();
    QEnterEvent enter(centre, centre, widget->mapToGlobal(centre));
    QApplication::sendEvent(widget, &enter);
}

// Kept apart from sendEnter so that a test chooses the order of the two; ringHoverRule sends a
// leave after the next widget's enter.
void sendLeave(QWidget* widget)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
}

// Takes pos in the widget's own coordinates and reports no pressed button, so the widget sees a
// hover and not a drag. Sent directly, the event arrives even if the widget has no mouse tracking.
void movePointer(QWidget* widget, const QPointF& pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

} // namespace

// Each test opens its own section through open() and reads it through the section's accessors or,
// for parts without one, by object name through part().
class tst_deliverystatussection : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once, before the first test. The default locale is fixed because the
    // expected texts, such as "50.0%", are written with a decimal point and would differ on a
    // machine set to another language.
    void initTestCase()
    {
        installAppFonts();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    // Runs after each test function and each data row, also when a failed check returned early, so
    // no section outlives the test that opened it.
    void cleanup() { m_section.reset(); }

    void widthSwitchesTheLayout_data();
    void widthSwitchesTheLayout();
    void periodPillsChangeTheTitleAtOnce();
    void withoutASummary();
    void figuresOfASummary();
    void emptyPeriod();
    void chipsAndProblemsOnly();
    void dailyTooltipFollowsThePointer();
    void ringHoverRule();
    void tileLiftsUnderThePointer();
    void screenReadersReadTheFigures();

private:
    // Replaces the current section with a shown one. Pointers taken from the earlier section are
    // dangling after this call.
    DeliveryStatusSection* open(const std::optional<DeliveryStatusSummary>& data, int width = 1100);
    // Looks a child up by type and object name, and needs open() to have run first. When nothing
    // matches it logs the name and returns null, so the output tells which object name or type no
    // longer fits.
    template<class T>
    T* part(const char* name) const
    {
        T* found = m_section->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qWarning("no %s", name);
        return found;
    }

    // The test owns the section; what open() and part() return is borrowed from it and lives until
    // the next open() or cleanup().
    std::unique_ptr<DeliveryStatusSection> m_section;
};

DeliveryStatusSection* tst_deliverystatussection::open(const std::optional<DeliveryStatusSummary>& data, int width)
{
    // The starting period is 30 days although the fixture says "days": 7. The difference lets
    // periodPillsChangeTheTitleAtOnce prove that the title follows the section's own period and
    // not the summary's.
    m_section = std::make_unique<DeliveryStatusSection>(data, 30);
    m_section->resize(width, 1600);
    m_section->show();
    return m_section.get();
}

// The two middle rows pin the limit to the pixel: 820 still gives the wide arrangement and 819 no
// longer does.
void tst_deliverystatussection::widthSwitchesTheLayout_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("wide");
    QTest::newRow("1100") << 1100 << true;
    QTest::newRow("exactly 820") << 820 << true;
    QTest::newRow("819") << 819 << false;
    QTest::newRow("600") << 600 << false;
}

void tst_deliverystatussection::widthSwitchesTheLayout()
{
    QFETCH(int, width);
    QFETCH(bool, wide);

    // Before its first layout the section takes the wide arrangement.
    DeliveryStatusSection fresh;
    // Nothing has resized or shown this section, so 1100 is its starting value, which lies above
    // the limit of 820.
    QCOMPARE(fresh.measuredWidth(), 1100);
    QVERIFY(fresh.isWideLayout());

    open(week(), width);
    // QTRY_COMPARE runs the event loop until the measured width has caught up with the resize. The
    // geometry checks below depend on the arrangement chosen from it.
    QTRY_COMPARE(m_section->measuredWidth(), width);
    QCOMPARE(m_section->isWideLayout(), wide);
    StatusRing* ring = m_section->ring();
    // The ring card has a fixed width of 280 beside the tiles, but takes the whole section when
    // narrow: 600 in the row for 600.
    QTRY_COMPARE(ring->width(), wide ? 280 : width);
    const QRect first = m_section->tile(0)->geometry();
    const QRect third = m_section->tile(2)->geometry();
    // Comparing the equality with wide tests both directions at once. Wide, tiles 0 and 2 share a
    // line and tile 3 starts the next; narrow, tile 2 has moved down and shares its line with tile
    // 3.
    QCOMPARE(third.top() == first.top(), wide);
    QCOMPARE(m_section->tile(2)->geometry().top() == m_section->tile(3)->geometry().top(), !wide);
    auto* distribution = part<QWidget>("statusDistributionPanel");
    auto* senders = part<QWidget>("senderDeliveryPanel");
    // The two panels stand side by side when wide and one above the other when narrow. Stacked
    // panels may share a left edge, hence the <= in the check below.
    QCOMPARE(distribution->geometry().top() == senders->geometry().top(), wide);
    QVERIFY(distribution->geometry().left() <= senders->geometry().left());

    // And back when it widens again.
    m_section->resize(wide ? 700 : 1000, 1600);
    // The new width lies across the limit from the first one: 700 after a wide start, 1000 after a
    // narrow one. The expected arrangement is therefore the reverse of wide.
    QTRY_COMPARE(m_section->isWideLayout(), !wide);
    QTRY_COMPARE(ring->width() == 280, !wide);
}

void tst_deliverystatussection::periodPillsChangeTheTitleAtOnce()
{
    open(week());
    auto* title = part<TightLabel>("deliveryStatusTitle");
    auto* pills = part<SegmentedPills>("deliveryPeriodPills");
    QCOMPARE(title->text(), QStringLiteral("DELIVERY STATUS · LAST 30 DAYS"));
    // The pills stand for 7, 30 and 90 days in that order, so the starting 30 is index 1.
    QCOMPARE(pills->selectedIndex(), 1);
    QCOMPARE(pills->pill(0)->accessibleName(), QStringLiteral("7D"));

    QSignalSpy changed(m_section.get(), &DeliveryStatusSection::daysChanged);
    QTest::mouseClick(pills->pill(0), Qt::LeftButton);
    // One click must give exactly one signal, with the new number of days as its first argument.
    // An owner that loads a summary for each signal would otherwise load twice.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().toInt(), 7);
    QCOMPARE(m_section->days(), 7);
    QCOMPARE(title->text(), QStringLiteral("DELIVERY STATUS · LAST 7 DAYS"));
    QCOMPARE(pills->selectedIndex(), 0);
    // The figures stay until the owner hands in the new summary.
    QCOMPARE(m_section->tile(0)->countText(), QStringLiteral("6"));

    // The same pill again changes nothing; the owner's period shows at once.
    QTest::mouseClick(pills->pill(0), Qt::LeftButton);
    QCOMPARE(changed.size(), 1);
    // Setting the period from code has to move the title and the selected pill together, just as a
    // click does.
    m_section->setDays(90);
    QCOMPARE(title->text(), QStringLiteral("DELIVERY STATUS · LAST 90 DAYS"));
    QCOMPARE(pills->selectedIndex(), 2);
}

// No summary at all differs from a summary of zeros: here the daily chart gives way to its empty
// text, while in emptyPeriod it stays visible.
void tst_deliverystatussection::withoutASummary()
{
    open(std::nullopt);
    QVERIFY(!m_section->note()->isVisible());
    StatusRing* ring = m_section->ring();
    // The ring draws no sector, yet its texts and legend remain. Every share must come out as 0.0%
    // although the total it is taken from is 0.
    QCOMPARE(ring->chart()->sectors().size(), 0);
    QCOMPARE(ring->centreValueText(), QStringLiteral("0.0%"));
    QCOMPARE(ring->centreCaptionText(), QStringLiteral("delivered"));
    QCOMPARE(ring->captionText(), QStringLiteral("0 of 0 messages delivered"));
    QCOMPARE(ring->footerText(), QStringLiteral("Of 0 reported, 0.0% delivered"));
    for (DeliveryStatus status : DeliveryStatus::allCases())
        QCOMPARE(ring->legendShare(status), QStringLiteral("0.0%"));
    // The six tiles follow the order of DeliveryStatus::allCases(), starting with Delivered; a
    // tile without data keeps its place and shows zeros.
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(m_section->tile(i)->countText(), QStringLiteral("0"));
        QCOMPARE(m_section->tile(i)->percentText(), QStringLiteral("0.0%"));
        QCOMPARE(m_section->tile(i)->fraction(), 0.0);
    }
    QCOMPARE(part<FlowChips>("flowChips")->chip(DeliveryStatus::Delivered)->accessibleName(),
             QStringLiteral("Delivered 0"));
    // isVisible() is true only when the parents are shown too, so these checks rely on open()
    // having shown the section.
    QVERIFY(!m_section->dailyChart()->isVisible());
    QVERIFY(part<EmptyPanelText>("dailyStatusEmpty")->isVisible());
    QCOMPARE(part<EmptyPanelText>("dailyStatusEmpty")->text(), QStringLiteral("No SMS in this period"));
    QVERIFY(m_section->distribution()->isEmptyState());
    QVERIFY(part<EmptyPanelText>("senderDeliveryEmpty")->isVisible());
    QVERIFY(!m_section->senderChart()->isVisible());
    QVERIFY(m_section->references()->isEmptyState());
    QCOMPARE(part<EmptyPanelText>("topReferencesEmpty")->text(),
             QStringLiteral("No delivery status references in this period"));
}

void tst_deliverystatussection::figuresOfASummary()
{
    open(week());
    QVERIFY(m_section->note()->isVisible());
    // The 3 matches both the "Sent" total and 12 messages less 9 reported. A change to the fixture
    // has to keep the two in step.
    QCOMPARE(m_section->note()->text(),
             QStringLiteral("3 messages are still awaiting a delivery report. Their status will update as reports arrive."));

    StatusRing* ring = m_section->ring();
    // The centre is the share of all messages, 6 / 12 = 50.0%. The footer speaks of reported
    // messages only and shows the summary's delivery_rate_pct of 75.0; dividing 6 by 9 would give
    // 66.7%.
    QCOMPARE(ring->centreValueText(), QStringLiteral("50.0%"));
    QCOMPARE(ring->captionText(), QStringLiteral("6 of 12 messages delivered"));
    QCOMPARE(ring->footerText(), QStringLiteral("Of 9 reported, 75.0% delivered"));
    QCOMPARE(ring->legendShare(DeliveryStatus::Rejected), QStringLiteral("8.3%"));
    // Only statuses with messages get a sector: Delivered, Sent, Failed and Rejected. Expired and
    // Undelivered are 0 and appear in the legend alone.
    QCOMPARE(ring->chart()->sectors().size(), 4);

    // In the order Delivered, Sent, Expired, Undelivered, Failed, Rejected. Shares are of the 12
    // messages, rounded to one decimal: 2 / 12 gives 16.7% and 1 / 12 gives 8.3%.
    const QStringList counts{"6", "3", "0", "0", "2", "1"};
    const QStringList shares{"50.0%", "25.0%", "0.0%", "0.0%", "16.7%", "8.3%"};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(m_section->tile(i)->countText(), counts[i]);
        QCOMPARE(m_section->tile(i)->percentText(), shares[i]);
    }
    // 3 of 12 messages. The fraction is right at once, while the painted fill is polled below
    // because it may reach its width later.
    QCOMPARE(m_section->tile(1)->fraction(), 0.25);
    QTRY_COMPARE(m_section->tile(1)->track()->fillRect().width(), m_section->tile(1)->track()->width() * 0.25);

    // The distribution keeps a row for a status without messages.
    StatusDistribution* distribution = m_section->distribution();
    QVERIFY(!distribution->isEmptyState());
    QCOMPARE(distribution->chart()->sectors().size(), 4);
    // Row 2 is Expired and row 4 is Failed: the rows are numbered over all six statuses, unlike
    // the sectors, which skip the empty ones.
    QCOMPARE(distribution->rowTexts(2), (QStringList{"0", "0.0%"}));
    QCOMPARE(distribution->rowTexts(4), (QStringList{"2", "16.7%"}));

    // The per-sender chart: a name of 23 characters is cut, the height follows the rows.
    StackedBarChart* senders = m_section->senderChart();
    QVERIFY(senders->isVisible());
    QCOMPARE(senders->rows().size(), 2);
    QCOMPARE(senders->rows()[0].label, QStringLiteral("SHOP"));
    // The first 21 letters, A to U, are kept and one ellipsis follows, which makes 22 characters.
    // The full name stays available to screen readers, as screenReadersReadTheFigures checks.
    QCOMPARE(senders->rows()[1].label, QStringLiteral("ABCDEFGHIJKLMNOPQRSTU…"));
    // One value per status in the fixed order, with 0 filled in where the sender's row has no such
    // key, so a position always means the same status.
    QCOMPARE(senders->rows()[1].values, (QList<double>{1, 2, 0, 0, 2, 1}));
    QCOMPARE(senders->height(), 180);

    // References in the server's order, scaled to the first, lines between.
    TopReferencesList* references = m_section->references();
    QCOMPARE(references->rowCount(), 3);
    // The text comes back with its tags as plain characters, so a reference from the server is not
    // taken for formatting.
    QCOMPARE(references->referenceText(2), QStringLiteral("<b>REJECTD</b>"));
    QCOMPARE(references->countText(0), QStringLiteral("6"));
    QCOMPARE(references->fraction(0), 1.0);
    // The first row's total of 6 is the full length, so a total of 2 fills a third of its track.
    QCOMPARE(references->fraction(1), 2.0 / 6.0);
    // A divider follows each row except the last, since it separates a row from the next one.
    QVERIFY(references->hasDivider(0) && references->hasDivider(1) && !references->hasDivider(2));

    // The daily chart: one category per date text, the undated row at "".
    DailyStatusChart* daily = m_section->dailyChart();
    QVERIFY(daily->isVisible());
    // Four daily rows make three categories, because the second row for 2025-03-01 shares the
    // first one's date text. The missing date becomes an empty string and keeps its place at the
    // end.
    QCOMPARE(daily->categories(), (QStringList{"2025-03-01", "2025-03-02", ""}));
    QCOMPARE(daily->visibleStatuses(), DeliveryStatus::allCases());

    // A new summary: the figures follow, references keep their rows by text.
    DeliveryStatusSummary next = week();
    // FAILED 088 moves from row 1 to row 0, EXPIRED is new and the two other references vanish, so
    // one update covers moving, adding and removing. With totals of 0 the scale's divisor is 0 as
    // well.
    next.topReferences = {{QStringLiteral("FAILED 088"), 0}, {QStringLiteral("EXPIRED"), 0}};
    // Sent drops from 3 to 1 and reported rises from 9 to 11, so 12 less 11 still agrees with
    // Sent. A count of 1 also brings out the singular wording.
    next.totals.insert(QStringLiteral("Sent"), 1);
    next.reported = 11;
    m_section->setData(next);
    QCOMPARE(references->rowCount(), 2);
    QCOMPARE(references->referenceText(0), QStringLiteral("FAILED 088"));
    QCOMPARE(references->fraction(0), 0.0);  // all totals 0: empty tracks
    QVERIFY(!references->hasDivider(1));
    QCOMPARE(m_section->note()->text(),
             QStringLiteral("1 message is still awaiting a delivery report. Their status will update as reports arrive."));
}

// A period without any message: the portal still sends a row per day.
void tst_deliverystatussection::emptyPeriod()
{
    DeliveryStatusSummary quiet = *decodeJson<DeliveryStatusSummary>(QByteArray(R"({"days": 7, "total": 0, "reported": 0,
        "totals": {"Delivered": 0, "Sent": 0}, "daily": [{"date": "2025-03-01"}, {"date": "2025-03-02"}],
        "by_sender": [], "top_references": []})"));
    open(quiet);
    QVERIFY(!m_section->note()->isVisible());
    QCOMPARE(m_section->ring()->chart()->sectors().size(), 0);
    // Zero lines are still a chart; the other panels have nothing to draw.
    QVERIFY(m_section->dailyChart()->isVisible());
    // All values are 0, yet the scale reaches up to 1.0, which leaves it a range to place the zero
    // lines in.
    QCOMPARE(m_section->dailyChart()->valueScale().upper, 1.0);
    QVERIFY(m_section->distribution()->isEmptyState());
    QVERIFY(part<EmptyPanelText>("senderDeliveryEmpty")->isVisible());
    QVERIFY(m_section->references()->isEmptyState());

    // "Sent" present but no report yet at all.
    quiet.total = 4;
    // Sent now equals the total of 4 while reported is still 0, so the note speaks of all the
    // messages and gives no number.
    quiet.totals = {{QStringLiteral("Sent"), 4}};
    m_section->setData(quiet);
    QCOMPARE(m_section->note()->text(),
             QStringLiteral("Delivery reports for these messages haven't come in yet. Their status will update as "
                            "reports arrive."));
}

// The chips and the pills both act on one set of hidden statuses, and the daily chart draws what
// is left. The steps build on each other: each click starts from the set the previous one left.
void tst_deliverystatussection::chipsAndProblemsOnly()
{
    open(week());
    auto* chips = part<FlowChips>("flowChips");
    auto* problems = part<SegmentedPills>("problemsOnlyPills");
    DailyStatusChart* daily = m_section->dailyChart();
    // The chip's name carries the count, so it can be read without sight of the chart.
    QCOMPARE(chips->chip(DeliveryStatus::Delivered)->accessibleName(), QStringLiteral("Delivered 6"));
    QCOMPARE(problems->selectedIndex(), 0);

    QTest::mouseClick(problems->pill(1), Qt::LeftButton);
    // Problems only means hiding Delivered and Sent; the other four stay even when their count is
    // 0, as for Expired.
    QCOMPARE(m_section->hiddenStatuses(), (Hidden{"Delivered", "Sent"}));
    QVERIFY(!chips->chip(DeliveryStatus::Delivered)->isChecked());
    QVERIFY(!chips->chip(DeliveryStatus::Sent)->isChecked());
    QCOMPARE(daily->visibleStatuses(), (QList<DeliveryStatus>{DeliveryStatus::Expired, DeliveryStatus::Undelivered,
                                                              DeliveryStatus::Failed, DeliveryStatus::Rejected}));
    // The lines go with an animation.
    QVERIFY(daily->isAnimating());

    // Showing Sent again: only Delivered stays hidden and the pills read "All".
    QTest::mouseClick(chips->chip(DeliveryStatus::Sent), Qt::LeftButton);
    // Pill 0 does not mean that nothing is hidden: it is selected here while Delivered is still
    // out of the chart.
    QCOMPARE(m_section->hiddenStatuses(), (Hidden{"Delivered"}));
    QCOMPARE(problems->selectedIndex(), 0);
    QCOMPARE(daily->visibleStatuses().size(), 5);

    // "All" shows every line.
    QTest::mouseClick(problems->pill(0), Qt::LeftButton);
    // Pill 0 was already selected before this click, so the click has to clear the set even though
    // the selection does not change.
    QCOMPARE(m_section->hiddenStatuses(), Hidden());
    QCOMPARE(daily->visibleStatuses(), DeliveryStatus::allCases());
    QTRY_VERIFY(!daily->isAnimating());

    // Hiding every status by hand leaves an empty plot, not the empty text.
    for (DeliveryStatus status : DeliveryStatus::allCases())
        QTest::mouseClick(chips->chip(status), Qt::LeftButton);
    // Each click flips one chip, so the count of 6 relies on the set having been emptied just
    // before.
    QCOMPARE(m_section->hiddenStatuses().size(), 6);
    QVERIFY(daily->isVisible());
    QVERIFY(daily->series().isEmpty());

    // A new summary keeps what the user hid.
    m_section->setData(week());
    QCOMPARE(m_section->hiddenStatuses().size(), 6);
}

void tst_deliverystatussection::dailyTooltipFollowsThePointer()
{
    open(week());
    // The scale and plot rectangle read below depend on the chart's final size, so the window has
    // to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(m_section.get(), PellixTest::patienceMs));
    DailyStatusChart* daily = m_section->dailyChart();
    // The scale is indexed by category and not by daily row: index 2 is the undated row, although
    // it is the fourth in the data.
    const BandScale days = daily->categoryScale();
    const qreal y = daily->plotRect().center().y();

    // The repeated date shows its first row, on the rule's trailing side (row 0 of 4).
    movePointer(daily, QPointF(days.center(0), y));
    std::optional<CategoryChart::Annotation> note = daily->annotation();
    QVERIFY(note);
    QCOMPARE(note->side, TooltipSide::Trailing);
    QCOMPARE(note->tooltip.title, QStringLiteral("2025-03-01"));
    QCOMPARE(note->tooltip.rows.size(), 6);
    // 2 comes from the first row for this date; the later one says 9. The total adds the shown
    // statuses, 2 + 1 = 3.
    QCOMPARE(note->tooltip.rows[0].value, QStringLiteral("2"));
    QCOMPARE(note->tooltip.total->value, QStringLiteral("3"));
    QVERIFY(QRectF(daily->rect()).contains(*daily->tooltipRect()));

    // The undated row (position 3 of 4): the leading side.
    movePointer(daily, QPointF(days.center(2), y));
    note = daily->annotation();
    QCOMPARE(note->side, TooltipSide::Leading);
    QCOMPARE(note->tooltip.title, QString());
    // Delivered 3 and Sent 2 of the undated row.
    QCOMPARE(note->tooltip.total->value, QStringLiteral("5"));

    // Problems only: four rows, and the total counts only them.
    movePointer(daily, QPointF(days.center(1), y));
    // The hidden set changes while the pointer rests, and no further move is sent: the annotation
    // must be worked out again from the last position.
    m_section->setHiddenStatuses({QStringLiteral("Delivered"), QStringLiteral("Sent")});
    note = daily->annotation();
    QCOMPARE(note->tooltip.rows.size(), 4);
    QCOMPARE(note->tooltip.rows[0].label, QStringLiteral("Expired"));
    // Failed 2 and Rejected 1. With the hidden Delivered 1 counted in, it would be 4.
    QCOMPARE(note->tooltip.total->value, QStringLiteral("3"));
    // Renders the chart while the tooltip is up, so that its painting code runs too. Only the
    // existence of an image is checked, not its pixels.
    QVERIFY(!daily->grab().isNull());

    sendLeave(daily);
    QVERIFY(!daily->annotation());
}

void tst_deliverystatussection::ringHoverRule()
{
    open(week());
    StatusRing* ring = m_section->ring();
    // Legend entries are found by the status key in their object name, so renaming a key breaks
    // these lookups.
    auto* failed = ring->findChild<QWidget*>(QStringLiteral("ringLegend:Failed"));
    auto* sent = ring->findChild<QWidget*>(QStringLiteral("ringLegend:Sent"));
    auto* expired = ring->findChild<QWidget*>(QStringLiteral("ringLegend:Expired"));
    QVERIFY(failed && sent && expired);

    sendEnter(failed);
    // Hovering an entry replaces the centre's delivered share with that status's own share and
    // count, and marks its sector by the same key.
    QCOMPARE(ring->hovered(), std::optional<DeliveryStatus>(DeliveryStatus::Failed));
    QCOMPARE(ring->centreValueText(), QStringLiteral("16.7%"));
    QCOMPARE(ring->centreCaptionText(), QStringLiteral("Failed · 2"));
    QCOMPARE(ring->chart()->highlighted(), std::optional<QString>(QStringLiteral("Failed")));

    // The next entry claims the hover before the last one reports leaving.
    sendEnter(sent);
    // A late leave from Failed must not clear the hover that Sent now holds: an entry may end only
    // its own hover. Clearing on any leave would make the centre flicker back to 50.0% between
    // entries.
    sendLeave(failed);
    QCOMPARE(ring->hovered(), std::optional<DeliveryStatus>(DeliveryStatus::Sent));
    QCOMPARE(ring->centreCaptionText(), QStringLiteral("Sent · 3"));
    sendLeave(sent);
    QVERIFY(!ring->hovered());
    QCOMPARE(ring->centreValueText(), QStringLiteral("50.0%"));
    QVERIFY(!ring->chart()->highlighted());

    // A status without messages: its share and 0, every sector faded.
    sendEnter(expired);
    // Expired has no sector to point at, but its legend entry still answers the hover with figures
    // of zero.
    QCOMPARE(ring->centreValueText(), QStringLiteral("0.0%"));
    QCOMPARE(ring->centreCaptionText(), QStringLiteral("Expired · 0"));
    sendLeave(expired);

    // The glow drifts while the card is shown.
    QTRY_VERIFY(ring->drift() > 0);
}

void tst_deliverystatussection::tileLiftsUnderThePointer()
{
    open(week());
    StatusTile* tile = m_section->tile(0);
    QCOMPARE(tile->objectName(), QStringLiteral("statusTile:Delivered"));
    // Read before the pointer enters, because the lift is a change to this same margin and the
    // tile must return to this value afterwards.
    const int restingTop = tile->layout()->contentsMargins().top();
    sendEnter(tile);
    QVERIFY(tile->isHovering());
    // A smaller top margin moves the tile's content up. The hover flag changes at once, while the
    // margin is polled until it has arrived.
    QTRY_COMPARE(tile->layout()->contentsMargins().top(), restingTop - StatusTile::lift);
    sendLeave(tile);
    QVERIFY(!tile->isHovering());
    QTRY_COMPARE(tile->layout()->contentsMargins().top(), restingTop);
}

void tst_deliverystatussection::screenReadersReadTheFigures()
{
    open(week());
    QAccessibleInterface* tile = QAccessible::queryAccessibleInterface(m_section->tile(4));
    // The whole tile is read as one name: label, explanation, count and share. Tile 4 is Failed.
    QCOMPARE(tile->text(QAccessible::Name), QStringLiteral("Failed, Delivery failed, 2, 16.7%"));
    // Either the tile has no accessible children or the first is marked invisible, so that its
    // labels are not read a second time after the name above.
    QCOMPARE(tile->childCount() > 0 ? tile->child(0)->state().invisible : true, true);

    QAccessibleInterface* ring = QAccessible::queryAccessibleInterface(m_section->ring());
    // Parts of the sentence are checked instead of the whole, so the text between them may change;
    // a failure of the first check prints what was read.
    const QString spoken = ring->text(QAccessible::Name);
    QVERIFY2(spoken.contains(QStringLiteral("50.0% delivered")), qPrintable(spoken));
    QVERIFY(spoken.contains(QStringLiteral("6 of 12 messages delivered")));
    QVERIFY(spoken.contains(QStringLiteral("Sent (awaiting) 25.0%")));
    QVERIFY(spoken.contains(QStringLiteral("Of 9 reported, 75.0% delivered")));

    QAccessibleTableInterface* daily = QAccessible::queryAccessibleInterface(m_section->dailyChart())->tableInterface();
    // The table has a row per category, so 3 and not the 4 daily rows. Column 0 holds the date and
    // the statuses follow, which puts Delivered in column 1.
    QCOMPARE(daily->rowCount(), 3);
    QCOMPARE(daily->columnDescription(0), QStringLiteral("Date"));
    QCOMPARE(daily->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("2"));
    QAccessibleTableInterface* senders =
        QAccessible::queryAccessibleInterface(m_section->senderChart())->tableInterface();
    // The uncut name of 23 characters, where the chart's own label shows only 21 of them and an
    // ellipsis.
    QCOMPARE(senders->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVW"));
    QAccessibleTableInterface* shares =
        QAccessible::queryAccessibleInterface(m_section->distribution()->chart())->tableInterface();
    // This table lists the sectors, not the panel's six rows, so Rejected, the last of the four
    // with messages, is row 3.
    QCOMPARE(shares->rowCount(), 4);
    QCOMPARE(shares->cellAt(3, 0)->text(QAccessible::Name), QStringLiteral("Rejected"));
}

QTEST_MAIN(tst_deliverystatussection)
#include "tst_deliverystatussection.moc"
