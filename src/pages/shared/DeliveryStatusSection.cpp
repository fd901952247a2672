/*
 * Builds the section's widgets once, then refills and rearranges the same ones. Figures flow one
 * way: setData() stores the summary and refresh() spreads it over the ring, tiles, chips, charts
 * and lists, with zeros or empty lists when there is none. The period and the hidden statuses are
 * the section's own state, and their setters return early on an equal value, which ends the echo
 * between pills, chips and a followed model. Width is the third input: resizeEvent() records it
 * and calls arrange() when the wide limit is crossed.
 */
#include "pages/shared/DeliveryStatusSection.h"

#include "pages/shared/DailyStatusChart.h"
#include "pages/shared/DeliveryStatusFigures.h"
#include "pages/shared/DeliveryStatusModel.h"
#include "pages/shared/PendingReportNote.h"
#include "pages/shared/StatusDistribution.h"
#include "pages/shared/StatusRing.h"
#include "pages/shared/StatusTile.h"
#include "pages/shared/TopReferencesList.h"
#include "ui/blocks/EmptyPanelText.h"
#include "ui/blocks/FlowChips.h"
#include "ui/blocks/TightLabel.h"
#include "ui/blocks/UsagePanel.h"
#include "ui/charts/StackedBarChart.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/SegmentedPills.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QResizeEvent>

namespace {

constexpr int sectionSpacing = 20;
constexpr int columnSpacing = 16;
constexpr int tileSpacing = 12;
const QColor accent(0x05, 0x96, 0x69);
const QColor referencesAccent(0xDC, 0x26, 0x26);

// The header's rule: slate fading out towards the trailing end.
class FadingRule : public QWidget
{
public:
    explicit FadingRule(QWidget* parent) : QWidget(parent)
    {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Rebuilt from the current width on each paint, so the fade ends at the trailing edge
        // however much room the header row leaves.
        QLinearGradient fade(0, 0, width(), 0);
        fade.setColorAt(0, Palette::slate200);
        fade.setColorAt(1, Palette::withAlpha(Palette::slate200, 0));
        painter.fillRect(rect(), fade);
    }
};

// Pairs a short label with the integer it stands for: a period of 30 would read "30D" and carry
// 30, which the header's handler turns back into a number for setDays().
QList<SegmentedPills::Option> periodOptions()
{
    QList<SegmentedPills::Option> options;
    for (int days : DeliveryFigures::periods)
        options.append({QString::number(days) + QLatin1Char('D'), days});
    return options;
}

} // namespace

DeliveryStatusSection::DeliveryStatusSection(const std::optional<DeliveryStatusSummary>& data, int days,
                                             QWidget* parent)
    : QWidget(parent), m_data(data), m_days(days)
{
    setObjectName(QStringLiteral("deliveryStatusSection"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    auto* column = new QVBoxLayout(this);
    // The section states its own minimum (minimumSizeHint), also as a window.
    column->setSizeConstraint(QLayout::SetNoConstraint);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(sectionSpacing);
    column->addWidget(buildHeader());

    m_note = new PendingReportNote(this);
    column->addWidget(m_note);

    m_overviewLayout = new QBoxLayout(QBoxLayout::LeftToRight);
    m_overviewLayout->setSpacing(columnSpacing);
    m_ring = new StatusRing(this);
    m_overviewLayout->addWidget(m_ring);
    m_tileGrid = new QGridLayout;
    m_tileGrid->setHorizontalSpacing(tileSpacing);
    m_tileGrid->setVerticalSpacing(tileSpacing);
    // The tiles are kept in allCases() order but not yet placed; arrange() gives them their cells,
    // since the number per row depends on the width.
    for (DeliveryStatus status : DeliveryStatus::allCases())
        m_tiles.append(new StatusTile(status, this));
    m_overviewLayout->addLayout(m_tileGrid, 1);
    column->addLayout(m_overviewLayout);

    column->addWidget(buildDailyPanel());

    m_pairLayout = new QBoxLayout(QBoxLayout::LeftToRight);
    m_pairLayout->setSpacing(columnSpacing);
    m_distribution = new StatusDistribution;
    auto* distributionPanel = new UsagePanel(QStringLiteral("Status Distribution"),
                                             QStringLiteral("Share of all messages in the period"), std::nullopt,
                                             std::nullopt, accent, m_distribution, this);
    distributionPanel->setObjectName(QStringLiteral("statusDistributionPanel"));
    m_pairLayout->addWidget(distributionPanel, 1);
    m_pairLayout->addWidget(buildSenderPanel(), 1);
    column->addLayout(m_pairLayout);

    m_references = new TopReferencesList;
    auto* referencesPanel = new UsagePanel(
        QStringLiteral("Top Delivery Status References"),
        QStringLiteral("Most common reasons the network reported for your messages in this period"), std::nullopt,
        QStringLiteral("info.circle"), referencesAccent, m_references, this);
    referencesPanel->setObjectName(QStringLiteral("topReferencesPanel"));
    column->addWidget(referencesPanel);

    // The two panels from the build functions are looked up by object name, which works because
    // they were created with this section as parent. The names here must match those set in
    // buildSenderPanel() and buildDailyPanel(): a failed lookup would put a null pointer in a list
    // that minimumSizeHint() dereferences.
    m_stacked = {m_note, m_ring, distributionPanel, findChild<QWidget*>(QStringLiteral("senderDeliveryPanel")),
                 findChild<QWidget*>(QStringLiteral("dailyStatusPanel")), referencesPanel};
    // Both calls need the finished children: arrange() puts the tiles into the grid for the first
    // time, and refresh() settles which charts, empty texts and notes are visible.
    arrange();
    refresh();
}

QWidget* DeliveryStatusSection::buildHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(10);
    QFont titleFont = uiFont(11, QFont::Bold);
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.1);
    m_title = new TightLabel(QStringLiteral("box.truck"), titleText(), titleFont, accent, header);
    m_title->setObjectName(QStringLiteral("deliveryStatusTitle"));
    row->addWidget(m_title, 0, Qt::AlignVCenter);
    // The rule is the one item with a stretch, so it takes the width left over and pushes the
    // pills to the trailing edge.
    row->addWidget(new FadingRule(header), 1, Qt::AlignVCenter);
    m_periods = new SegmentedPills(periodOptions(), m_days, header);
    m_periods->setObjectName(QStringLiteral("deliveryPeriodPills"));
    m_periods->setAccessibleName(QStringLiteral("Period"));
    row->addWidget(m_periods, 0, Qt::AlignVCenter);
    connect(m_periods, &SegmentedPills::activated, this, [this](const QVariant& value) { setDays(value.toInt()); });
    return header;
}

UsagePanel* DeliveryStatusSection::buildDailyPanel()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* controls = new QHBoxLayout;
    controls->setSpacing(10);
    m_chips = new FlowChips(DeliveryStatus::allCases(), {}, m_hidden, content);
    controls->addWidget(m_chips, 1, Qt::AlignVCenter);
    // The option values are booleans, so that setHiddenStatuses() can select a pill with the
    // result of isProblemsOnly() and the handler below can read the choice with toBool().
    m_problems = new SegmentedPills({{QStringLiteral("All"), false}, {QStringLiteral("Problems only"), true}}, false,
                                    content);
    m_problems->setObjectName(QStringLiteral("problemsOnlyPills"));
    m_problems->setAccessibleName(QStringLiteral("Statuses shown"));
    controls->addWidget(m_problems, 0, Qt::AlignVCenter);
    column->addLayout(controls);
    column->addSpacing(12);

    m_dailyChart = new DailyStatusChart(content);
    column->addWidget(m_dailyChart);
    m_dailyEmpty = new EmptyPanelText(QStringLiteral("No SMS in this period"), content);
    m_dailyEmpty->setObjectName(QStringLiteral("dailyStatusEmpty"));
    column->addWidget(m_dailyEmpty);

    // Chips and pills both report to setHiddenStatuses() instead of changing the chart themselves.
    // That keeps the two controls in step: a chip click that happens to leave just the problem
    // statuses visible also moves the pills to "Problems only".
    connect(m_chips, &FlowChips::hiddenStatusesChanged, this, &DeliveryStatusSection::setHiddenStatuses);
    connect(m_problems, &SegmentedPills::activated, this, [this](const QVariant& value) {
        setHiddenStatuses(value.toBool() ? DeliveryFigures::problemsOnlyHidden() : QSet<QString>());
    });

    auto* panel = new UsagePanel(
        QStringLiteral("Daily Delivery Status"),
        QStringLiteral("Messages per day by delivery status · click a status to show or hide its line"), accent,
        std::nullopt, accent, content, this);
    panel->setObjectName(QStringLiteral("dailyStatusPanel"));
    return panel;
}

UsagePanel* DeliveryStatusSection::buildSenderPanel()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    m_senderChart = new StackedBarChart(QStringLiteral("Sender"), content);
    m_senderChart->setObjectName(QStringLiteral("senderDeliveryChart"));
    m_senderChart->setAccessibleName(QStringLiteral("Sender ID-wise Delivery"));
    // The series are fixed here, one for each status in allCases() order. refresh() appends the
    // values of a row in the same order, so position is what ties a value to its name and colour.
    QList<StackedBarChart::Series> series;
    for (DeliveryStatus status : DeliveryStatus::allCases())
        series.append({status.rawValue(), status.color()});
    m_senderChart->setSeries(series);
    column->addWidget(m_senderChart);
    m_senderEmpty = new EmptyPanelText(QStringLiteral("No SMS in this period"), content);
    m_senderEmpty->setObjectName(QStringLiteral("senderDeliveryEmpty"));
    column->addWidget(m_senderEmpty);

    auto* panel = new UsagePanel(QStringLiteral("Sender ID-wise Delivery"),
                                 QStringLiteral("Your sender IDs by volume, split by status"), std::nullopt,
                                 std::nullopt, accent, content, this);
    panel->setObjectName(QStringLiteral("senderDeliveryPanel"));
    return panel;
}

QString DeliveryStatusSection::titleText() const
{
    return DeliveryFigures::sectionTitle(m_days);
}

void DeliveryStatusSection::setData(const std::optional<DeliveryStatusSummary>& data)
{
    m_data = data;
    refresh();
}

// Shared by the pills, outside callers and a followed model. m_days is set first because
// titleText() reads it. The summary is left alone, so the old figures stand until the owner calls
// setData().
void DeliveryStatusSection::setDays(int days)
{
    if (days == m_days)
        return;
    m_days = days;
    m_title->setText(titleText());
    m_periods->setSelection(days);
    emit daysChanged(days);
}

// The set names what is hidden, while the chart is told what is visible, hence the conversion. An
// empty set hides nothing. m_hidden is stored before the controls are updated, so a call that
// comes back with the same set stops at the comparison.
void DeliveryStatusSection::setHiddenStatuses(const QSet<QString>& hidden)
{
    if (hidden == m_hidden)
        return;
    m_hidden = hidden;
    m_chips->setHiddenStatuses(hidden);
    m_problems->setSelection(DeliveryFigures::isProblemsOnly(hidden));
    m_dailyChart->setVisibleStatuses(DeliveryFigures::visibleStatuses(hidden), true);
}

// The model's present state is taken over before the connections are made, so adopting its period
// does not write back into it. Afterwards a picked period goes to the model, whose daysChanged()
// returns here with an equal value and ends in setDays(). The model is held by pointer and not
// owned.
void DeliveryStatusSection::follow(DeliveryStatusModel* model)
{
    setDays(model->days());
    setData(model->summary());
    connect(model, &DeliveryStatusModel::summaryChanged, this, [this, model] { setData(model->summary()); });
    connect(model, &DeliveryStatusModel::daysChanged, this, &DeliveryStatusSection::setDays);
    connect(this, &DeliveryStatusSection::daysChanged, model, &DeliveryStatusModel::setDays);
}

// Works out the narrowest width of the stacked arrangement whatever the present one is. Taking the
// layout's own width would add up the side-by-side parts and keep the section from shrinking far
// enough to stack. The height still comes from the current layout.
QSize DeliveryStatusSection::minimumSizeHint() const
{
    QSize minimum = QWidget::minimumSizeHint();
    // Relies on the header being the first item in the column.
    int width = layout()->itemAt(0)->minimumSize().width();  // the header
    for (const QWidget* part : m_stacked)
        width = std::max(width, part->minimumSizeHint().width());
    int tile = 0;
    for (const StatusTile* t : m_tiles)
        tile = std::max(tile, t->minimumSizeHint().width());
    // Stacked tiles stand two a row with one gap: if the widest needs 150, the pair needs 2 * 150
    // + 12 = 312.
    width = std::max(width, 2 * tile + tileSpacing);
    minimum.setWidth(width);
    return minimum;
}

void DeliveryStatusSection::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Stored before the test, because isWideLayout() reads m_width. Going from 900 to 850 changes
    // nothing, while going on to 819 crosses the limit of 820 and restacks.
    m_width = event->size().width();
    if (isWideLayout() != m_arrangedWide)
        arrange();
}

// Switches the existing layouts between side by side and stacked, and can be run again at will.
// Everything set for one arrangement has to be undone for the other, as the same widgets and
// layouts serve both.
void DeliveryStatusSection::arrange()
{
    const bool wide = isWideLayout();
    m_arrangedWide = wide;

    m_overviewLayout->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Top alignment lets the ring keep its own height beside the tiles; no alignment lets it fill
    // its cell when stacked.
    m_overviewLayout->setAlignment(m_ring, wide ? Qt::AlignTop : Qt::Alignment());
    if (wide)
        m_ring->setFixedWidth(ringWidth);
    else {
        // setFixedWidth() pins both the minimum and the maximum, so both are released here;
        // otherwise the stacked ring would stay at 280.
        m_ring->setMinimumWidth(0);
        m_ring->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    const int perRow = wide ? 3 : 2;
    // The tiles leave their old cells before they get new ones. On the first run they are in no
    // cell yet and the removal does nothing.
    for (StatusTile* tile : std::as_const(m_tiles))
        m_tileGrid->removeWidget(tile);
    // Row and column follow from the index: tile 4 lands in row 1, column 1 with three a row, and
    // in row 2, column 0 with two.
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tileGrid->addWidget(m_tiles[i], i / perRow, i % perRow, Qt::AlignTop);
    // The third column goes back to zero stretch when there are two a row, or it would still claim
    // a share of the width while empty.
    for (int c = 0; c < 3; ++c)
        m_tileGrid->setColumnStretch(c, c < perRow ? 1 : 0);
    // Rows of tiles stand at the top beside a taller ring.
    m_tileGrid->setRowStretch(3, wide ? 1 : 0);

    m_pairLayout->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    for (int i = 0; i < m_pairLayout->count(); ++i)
        m_pairLayout->setAlignment(m_pairLayout->itemAt(i)->widget(), wide ? Qt::AlignTop : Qt::Alignment());
}

// Pushes the whole stored summary into the widgets, without comparing it to what they showed
// before. It leaves the period, the hidden statuses and the arrangement alone.
void DeliveryStatusSection::refresh()
{
    const QMap<QString, qint64> totals = m_data ? m_data->totals : QMap<QString, qint64>();
    const qint64 total = DeliveryFigures::total(m_data);

    const std::optional<QString> note = DeliveryFigures::pendingReportNote(m_data);
    m_note->setVisible(note.has_value());
    if (note)
        m_note->setText(*note);

    m_ring->setFigures(totals, total, m_data ? m_data->reported : 0, m_data ? m_data->deliveryRatePct : 0.0);
    for (StatusTile* tile : std::as_const(m_tiles))
        tile->setFigures(tile->status().count(totals), total);

    m_chips->setTotals(totals);
    // No summary and a summary without daily rows look the same here: the chart gets an empty list
    // and gives way to the empty text.
    const bool hasDaily = m_data && !m_data->daily.isEmpty();
    m_dailyChart->setDaily(hasDaily ? m_data->daily : QList<StatusCountRow>());
    m_dailyChart->setVisible(hasDaily);
    m_dailyEmpty->setVisible(!hasDaily);

    m_distribution->setFigures(totals, total);

    const bool hasSenders = m_data && !m_data->bySender.isEmpty();
    QList<StackedBarChart::Row> rows;
    if (hasSenders) {
        for (const StatusCountRow& sender : m_data->bySender) {
            StackedBarChart::Row row;
            row.fullLabel = sender.label();
            row.label = DeliveryFigures::shownSenderName(row.fullLabel);
            // One value for each status, in the order of the series set in buildSenderPanel();
            // skipping one would shift the later values onto the wrong status.
            for (DeliveryStatus status : DeliveryStatus::allCases())
                row.values.append(double(status.count(sender.counts)));
            rows.append(row);
        }
    }
    m_senderChart->setRows(rows);
    // The height depends on the number of senders, so it is set again with each new summary.
    m_senderChart->setFixedHeight(DeliveryFigures::senderChartHeight(int(rows.size())));
    m_senderChart->setVisible(hasSenders);
    m_senderEmpty->setVisible(!hasSenders);

    m_references->setReferences(m_data ? m_data->topReferences : QList<DeliveryReference>());
}
