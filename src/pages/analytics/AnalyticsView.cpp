/*
 * Builds the analytics page once and afterwards only refills it. The constructor creates the
 * model, then all sections, then connects the model's signals to the show functions, which read
 * the model and push its values into the widgets. User input goes the other way: a chosen period
 * goes to the model, and the widgets follow when it reports the change. Loads begin with the first
 * show event and are repeated by the top bar and by balance changes. The texts and series come
 * from AnalyticsFigures, so little is computed here.
 */
#include "pages/analytics/AnalyticsView.h"

#include "pages/analytics/AnalyticsCard.h"
#include "pages/analytics/AnalyticsFigures.h"
#include "pages/analytics/AnalyticsModel.h"
#include "pages/analytics/DailyChart.h"
#include "pages/analytics/DistributionChart.h"
#include "pages/analytics/ErrorBanner.h"
#include "pages/analytics/HeroCard.h"
#include "pages/analytics/KPITile.h"
#include "pages/analytics/RecentRechargesList.h"
#include "pages/analytics/SectionHeader.h"
#include "pages/analytics/SenderPerformanceTable.h"
#include "pages/analytics/SeriesHeader.h"
#include "pages/analytics/TopRecipientsCard.h"
#include "pages/analytics/TypeSplit.h"
#include "pages/shared/DeliveryStatusModel.h"
#include "pages/shared/DeliveryStatusSection.h"
#include "shell/ShellStore.h"
#include "shell/PageScaffold.h"
#include "shell/TopBarView.h"
#include "ui/blocks/PageLoader.h"
#include "ui/blocks/WrappingRow.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/SegmentedPills.h"

#include <QBoxLayout>
#include <QScrollArea>

#include <iterator>

using namespace AnalyticsFigures;

namespace {

constexpr int inset = 24;
constexpr int sectionSpacing = 24;
constexpr int cardSpacing = 20;
constexpr int narrowCardWidth = 360;
// A chart beside a 360-point card gets at least this, or the card goes under it.
constexpr int wideCardMinimum = 380;
// Four key figures stand in one row while each gets this; narrower, two rows
// of two keep their labels and values whole.
constexpr int kpiTileMinimum = 220;

// A colour ties a measure together: indigo stands for messages and amber for spend in the daily
// charts, their headers and the cumulative cards.
const QColor indigo(0x4F, 0x46, 0xE5);
const QColor amber(0xD9, 0x77, 0x06);
const QColor violet(0x7C, 0x3A, 0xED);
const QColor rose(0xE1, 0x1D, 0x48);
const QColor emerald(0x05, 0x96, 0x69);
const QColor teal(0x0D, 0x94, 0x88);
const QColor fuchsia(0xC0, 0x26, 0xD3);
const QColor orange(0xEA, 0x58, 0x0C);

// One key figure tile. The label is both the visible text and the key under which the tile is
// stored in m_tiles.
struct TileSpec
{
    const char* label;
    const char* symbol;
    QColor accent;
};

// A 360-point card beside a wider one: exactly 360 whatever its content
// would like (its width hint is ignored), the full column when wrapped under.
void keepNarrowBeside(QWidget* card)
{
    card->setMinimumWidth(narrowCardWidth);
    // Only the horizontal policy is replaced; the vertical one stays, so the card's height still
    // follows its content.
    card->setSizePolicy(QSizePolicy::Ignored, card->sizePolicy().verticalPolicy());
}

// Sets the object name and returns the same pointer with its own type, so a widget can be created,
// named and passed on in one expression.
template<class T>
T* named(T* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace

AnalyticsView::AnalyticsView(const PageContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    // Both pointers are required: the model takes the API client by reference and the shell's
    // signal is connected below.
    Q_ASSERT(context.api && context.shell);
    setObjectName(QStringLiteral("analyticsView"));
    // Must exist before buildSections(), which reads the model's period for the pills and the
    // delivery section.
    m_model = new AnalyticsModel(*context.api, this);

    m_topBar = new TopBarView(context, QStringLiteral("Analytics"),
                              QStringLiteral("How your account uses the SMS gateway"), [this] { refresh(); }, this);

    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(sectionSpacing);
    m_loader = new PageLoader(QStringLiteral("Loading Analytics"), content);
    column->addWidget(m_loader);
    m_sections = buildSections();
    column->addWidget(m_sections);
    column->addStretch(1);

    m_scroll = makePageScroll(this, QStringLiteral("analyticsScroll"), content, Qt::ScrollBarAsNeeded,
                              Qt::ScrollBarAlwaysOn);
    stackPage(this, m_topBar, m_scroll);

    // The sections are already built here, because the show functions use their widgets without
    // null checks.
    connect(m_model, &AnalyticsModel::loadingChanged, this, &AnalyticsView::showLoading);
    connect(m_model, &AnalyticsModel::dataChanged, this, &AnalyticsView::showData);
    connect(m_model, &AnalyticsModel::deliveryChanged, this, &AnalyticsView::showDelivery);
    connect(m_model, &AnalyticsModel::errorMessageChanged, this, &AnalyticsView::showError);
    connect(m_model, &AnalyticsModel::daysChanged, this, &AnalyticsView::showDays);
    // Both period pills write the one period.
    connect(m_periodPills, &SegmentedPills::activated, this, [this](const QVariant& value) {
        m_model->setDays(value.toInt());
    });
    // showDays() writes the period back into both controls. Should one of them report it again,
    // setDays() finds it equal and returns, so the exchange ends there.
    connect(m_delivery, &DeliveryStatusSection::daysChanged, m_model, &AnalyticsModel::setDays);
    // A changed balance reloads the whole page, both the overview and the delivery summary.
    connect(context.shell, &ShellStore::balanceVersionChanged, this, [this] { refresh(); });

    // Signals report changes only, so the starting state is shown by hand: the empty overview, no
    // error, the default period and the loader in place of the sections.
    showData();
    showDelivery();
    showError();
    showDays();
    showLoading();
}

void AnalyticsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events also come when the page is shown again after being hidden. The flag limits the
    // automatic load to the first one.
    if (m_started)
        return;
    m_started = true;
    refresh();
}

void AnalyticsView::refresh()
{
    // Nothing is done on completion, because results reach the widgets through the model's
    // signals. After the first load the model's loading state stays false, so a refresh leaves the
    // current figures on screen while it runs.
    QCoro::connect(m_model->load(), this, [] {});
}

// Puts cards side by side with the common gap. Ownership passes to the returned box, which the
// caller still has to add to a layout.
QWidget* AnalyticsView::row(std::initializer_list<QWidget*> cards, Qt::Alignment alignment)
{
    auto* box = new QWidget(m_sections);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(cardSpacing);
    for (QWidget* card : cards) {
        card->setParent(box);
        // A card of fixed width keeps it; the others share the rest.
        const bool fixed = card->minimumWidth() == card->maximumWidth();
        // Stretch 0 keeps a card whose minimum and maximum widths are equal, as after
        // setFixedWidth(), at that width. Two cards without a fixed width both get stretch 1 and
        // share the row.
        line->addWidget(card, fixed ? 0 : 1, alignment);
    }
    return box;
}

QWidget* AnalyticsView::buildSections()
{
    // Assigned first, because the build functions called below use m_sections as the parent of
    // their boxes.
    m_sections = new QWidget;
    m_sections->setObjectName(QStringLiteral("analyticsSections"));
    auto* column = new QVBoxLayout(m_sections);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(sectionSpacing);

    m_banner = new ErrorBanner(m_sections);
    column->addWidget(m_banner);
    m_hero = new HeroCard(m_sections);
    column->addWidget(m_hero);
    column->addWidget(buildKpiRow());
    column->addWidget(buildUsage());
    // Starts without a summary; showDelivery() supplies it. The period has to match the pills from
    // the beginning, so it is taken from the model.
    m_delivery = new DeliveryStatusSection(std::nullopt, m_model->days(), m_sections);
    column->addWidget(m_delivery);
    column->addWidget(buildSenderAndType());
    column->addWidget(buildSendTimes());
    m_recipients = new TopRecipientsCard(m_sections);
    column->addWidget(m_recipients);
    column->addWidget(buildFinance());

    m_contacts = named(new DailyChart(DailyChart::Style::Area, teal, &formatCount, QStringLiteral("Contacts"), 200),
                       QStringLiteral("contactsChart"));
    // The subtitle is left empty because it contains the period and the growth, which showDays()
    // fills in.
    m_contactsCard = named(new AnalyticsCard(QStringLiteral("Contacts Growth"), QString(),
                                             QStringLiteral("person.crop.circle.badge.plus"), teal, m_contacts,
                                             m_sections),
                           QStringLiteral("contactsGrowthCard"));
    column->addWidget(m_contactsCard);
    return m_sections;
}

// Builds the four account-wide tiles with empty values, which showData() sets later. They form two
// pairs, so a narrow page breaks the row between the second and third tile.
QWidget* AnalyticsView::buildKpiRow()
{
    static const TileSpec specs[] = {
        {"Avg. cost / SMS", "square.stack.3d.up.fill", QColor(0x02, 0x84, 0xC7)},
        {"Active sending days", "calendar", violet},
        {"Total contacts", "person.crop.rectangle.stack.fill", emerald},
        {"Contact groups", "person.3.fill", QColor(0xDB, 0x27, 0x77)},
    };
    auto* box = named(new WrappingRow(16, 1, 1, m_sections), QStringLiteral("kpiRow"));
    for (int i = 0; i < int(std::size(specs)); ++i) {
        const TileSpec& spec = specs[i];
        const QString label = QString::fromUtf8(spec.label);
        auto* tile = named(new KPITile(label, QString(), QString::fromLatin1(spec.symbol), spec.accent, box),
                           QStringLiteral("kpi:") + label);
        // The minimum width is what makes the row wrap before labels and values become cramped.
        tile->setMinimumWidth(kpiTileMinimum);
        // showData() looks the tiles up by the same text, so a label changed here must be changed
        // there as well.
        m_tiles.insert(label, tile);
        (i < 2 ? box->lead() : box->trail())->addWidget(tile, 1);
    }
    return box;
}

// Builds the usage section from top to bottom: the header with the period pills, one card holding
// both daily charts, then the two cumulative cards.
QWidget* AnalyticsView::buildUsage()
{
    auto* box = new QWidget(m_sections);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    // The options come from the shared period list and read "7D", "30D" and "90D". The integer
    // stored with each is what the activated signal hands back for setDays().
    QList<SegmentedPills::Option> options;
    for (int days : periods)
        options.append({QString::number(days) + QLatin1Char('D'), days});
    m_periodPills = named(new SegmentedPills(options, m_model->days()), QStringLiteral("usagePeriodPills"));
    m_periodPills->setAccessibleName(QStringLiteral("Period"));
    // The subtitle is empty until showDays() writes the period into it.
    m_usageHeader = named(new SectionHeader(QStringLiteral("Usage"), QString(), m_periodPills, box),
                          QStringLiteral("usageHeader"));
    column->addWidget(m_usageHeader);

    // Message counts and amounts of money have different scales, so they get a chart each, stacked
    // in one card over the same days.
    auto* trends = new QWidget;
    auto* trendColumn = new QVBoxLayout(trends);
    trendColumn->setContentsMargins(0, 0, 0, 0);
    trendColumn->setSpacing(18);
    m_messagesSeries = named(new SeriesHeader(QStringLiteral("Messages sent"), QString(), indigo, trends),
                             QStringLiteral("messagesSeries"));
    // Left alignment keeps the header at its natural width; without it the layout would stretch it
    // across the card.
    trendColumn->addWidget(m_messagesSeries, 0, Qt::AlignLeft);
    m_dailyMessages = named(new DailyChart(DailyChart::Style::Bar, indigo, &formatCount, QStringLiteral("Messages"),
                                           180, trends),
                            QStringLiteral("dailyMessagesChart"));
    trendColumn->addWidget(m_dailyMessages);
    m_spendSeries = named(new SeriesHeader(QStringLiteral("Spend"), QString(), amber, trends),
                          QStringLiteral("spendSeries"));
    trendColumn->addWidget(m_spendSeries, 0, Qt::AlignLeft);
    m_dailySpend = named(new DailyChart(DailyChart::Style::Line, amber, &formatSpend, QStringLiteral("Spend"), 140,
                                        trends),
                         QStringLiteral("dailySpendChart"));
    trendColumn->addWidget(m_dailySpend);
    column->addWidget(named(new AnalyticsCard(QStringLiteral("Volume & Cost Trend"),
                                              QStringLiteral("Messages and spend per day — shown as two charts on "
                                                             "the same days"),
                                              QStringLiteral("chart.bar.xaxis"), indigo, trends, box),
                            QStringLiteral("trendCard")));

    // Created without a parent, since the card built around the chart takes it as content.
    m_cumulativeMessages = named(new DailyChart(DailyChart::Style::Area, indigo, &formatCount,
                                                QStringLiteral("Messages"), 180),
                                 QStringLiteral("cumulativeMessagesChart"));
    m_cumulativeSpend = named(new DailyChart(DailyChart::Style::Area, amber, &formatSpend, QStringLiteral("Spend"), 180),
                              QStringLiteral("cumulativeSpendChart"));
    auto* messages = named(new AnalyticsCard(QStringLiteral("Cumulative messages"),
                                             QStringLiteral("Running total over the period"),
                                             QStringLiteral("arrow.up.right"), indigo, m_cumulativeMessages),
                           QStringLiteral("cumulativeMessagesCard"));
    auto* spend = named(new AnalyticsCard(QStringLiteral("Cumulative spend"),
                                          QStringLiteral("Running total over the period"),
                                          QStringLiteral("arrow.up.right"), amber, m_cumulativeSpend),
                        QStringLiteral("cumulativeSpendCard"));
    // Narrower than this, the dates under two charts side by side run into
    // each other: the charts stand one above the other.
    auto* cumulative = named(new WrappingRow(cardSpacing, 1, 1, box), QStringLiteral("cumulativeCards"));
    for (AnalyticsCard* card : {messages, spend}) {
        // Two cards at this minimum and the gap between them need 380 + 20 + 380 = 780 points to
        // stand side by side.
        card->setMinimumWidth(wideCardMinimum);
        card->setParent(cumulative);
    }
    // Top alignment keeps a card at its own height, so it is not stretched to match a taller
    // neighbour.
    cumulative->lead()->addWidget(messages, 1, Qt::AlignTop);
    cumulative->trail()->addWidget(spend, 1, Qt::AlignTop);
    column->addWidget(cumulative);
    return box;
}

// Pairs the sender table with the type split. Both cards are all-time figures, as their subtitles
// say, so showDays() leaves them alone.
QWidget* AnalyticsView::buildSenderAndType()
{
    m_senders = new SenderPerformanceTable;
    auto* senderCard = named(new AnalyticsCard(QStringLiteral("Sender ID Performance"),
                                               QStringLiteral("All time, by messages sent"),
                                               QStringLiteral("dot.radiowaves.left.and.right"), indigo, m_senders),
                             QStringLiteral("senderCard"));
    m_typeSplit = new TypeSplit;
    auto* typeCard = named(new AnalyticsCard(QStringLiteral("Message Type Split"), QStringLiteral("All time"),
                                             QStringLiteral("square.stack.3d.up.fill"), fuchsia, m_typeSplit),
                           QStringLiteral("typeSplitCard"));
    // Side by side only while the table keeps its columns and the split its
    // 360 points; narrower, the split goes under the table at full width.
    keepNarrowBeside(typeCard);
    // The table's card leads and the split trails, which puts the split underneath when the row
    // wraps.
    auto* pair = named(new WrappingRow(cardSpacing, 1, 0, m_sections), QStringLiteral("senderAndType"));
    senderCard->setParent(pair);
    typeCard->setParent(pair);
    pair->lead()->addWidget(senderCard, 1, Qt::AlignTop);
    pair->trail()->addWidget(typeCard, 1, Qt::AlignTop);
    return pair;
}

// Builds the hour and weekday cards. Their subtitles name the busiest slot, which is known only
// from the data, so showData() writes them.
QWidget* AnalyticsView::buildSendTimes()
{
    m_hours = named(new DistributionChart(violet, 3, 200), QStringLiteral("hourChart"));
    m_weekdays = named(new DistributionChart(rose, 1, 200), QStringLiteral("weekdayChart"));
    m_hourCard = named(new AnalyticsCard(QStringLiteral("Send Times (by Hour)"), QString(), QStringLiteral("clock.fill"),
                                         violet, m_hours),
                       QStringLiteral("hourCard"));
    m_weekdayCard = named(new AnalyticsCard(QStringLiteral("Send Times (by Weekday)"), QString(),
                                            QStringLiteral("calendar"), rose, m_weekdays),
                          QStringLiteral("weekdayCard"));
    // Neither card has a fixed width, so row() gives both the same stretch. This pair stays side
    // by side at any page width.
    return row({m_hourCard, m_weekdayCard}, Qt::AlignTop);
}

// Builds the finance section: a header without a control on its right, three tiles, then the
// recharge trend beside the latest recharges.
QWidget* AnalyticsView::buildFinance()
{
    auto* box = new QWidget(m_sections);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(named(new SectionHeader(QStringLiteral("Finance"), QStringLiteral("Recharges and spending"),
                                              nullptr, box),
                            QStringLiteral("financeHeader")));

    static const TileSpec specs[] = {
        {"Total recharged", "arrow.down.circle.fill", emerald},
        {"Recharges made", "number", QColor(0x25, 0x63, 0xEB)},
        {"Avg. daily spend", "chart.line.downtrend.xyaxis", amber},
    };
    // A plain row that does not wrap: these three tiles get equal stretch and no minimum width
    // from this page.
    auto* tiles = new QWidget(box);
    auto* line = new QHBoxLayout(tiles);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(16);
    for (const TileSpec& spec : specs) {
        const QString label = QString::fromUtf8(spec.label);
        auto* tile = named(new KPITile(label, QString(), QString::fromLatin1(spec.symbol), spec.accent, tiles),
                           QStringLiteral("kpi:") + label);
        // Goes into the same map as the tiles of buildKpiRow(), so labels must differ across both
        // rows or one tile would replace the other.
        m_tiles.insert(label, tile);
        line->addWidget(tile, 1);
    }
    column->addWidget(tiles);

    m_rechargeTrend = named(new DailyChart(DailyChart::Style::Area, emerald, &formatSpend, QStringLiteral("Recharged"),
                                           200),
                            QStringLiteral("rechargeTrendChart"));
    // The subtitle carries the period and is written by showDays().
    m_rechargeTrendCard = named(new AnalyticsCard(QStringLiteral("Recharge Trend"), QString(),
                                                  QStringLiteral("chart.line.uptrend.xyaxis"), emerald, m_rechargeTrend),
                                QStringLiteral("rechargeTrendCard"));
    m_recharges = new RecentRechargesList;
    auto* recent = named(new AnalyticsCard(QStringLiteral("Recent Recharges"), QStringLiteral("Latest 5"),
                                           QStringLiteral("clock.arrow.circlepath"), orange, m_recharges),
                         QStringLiteral("recentRechargesCard"));
    // Beside the trend only while both get their width; under it, the list
    // takes the column's width and keeps its dates whole.
    m_rechargeTrendCard->setMinimumWidth(wideCardMinimum);
    keepNarrowBeside(recent);
    // With the gap, the two minimum widths come to 380 + 20 + 360 = 760 points for the
    // side-by-side arrangement.
    auto* cards = named(new WrappingRow(cardSpacing, 1, 0, box), QStringLiteral("rechargeCards"));
    m_rechargeTrendCard->setParent(cards);
    recent->setParent(cards);
    cards->lead()->addWidget(m_rechargeTrendCard, 1, Qt::AlignTop);
    cards->trail()->addWidget(recent, 1, Qt::AlignTop);
    column->addWidget(cards);
    return box;
}

// Shows either the loader or the sections, never both. The model ends its loading state after a
// failed first load too, so the sections then appear with the error banner above the empty
// figures.
void AnalyticsView::showLoading()
{
    const bool loading = m_model->isLoading();
    m_loader->setVisible(loading);
    m_sections->setVisible(!loading);
}

// Refills the widgets from the model's overview. It runs once from the constructor with the empty
// overview and again for each overview the model stores, so it must cope with empty lists.
void AnalyticsView::showData()
{
    const AnalyticsOverview& data = m_model->data();
    m_hero->setData(data);
    // Four decimals, where the other amounts on the page's tiles have two, because the cost of one
    // message can differ by fractions of a cent.
    m_tiles[QStringLiteral("Avg. cost / SMS")]->setValue(formatLKR(data.totals.avgCostPerSms, 4));
    m_tiles[QStringLiteral("Active sending days")]->setValue(formatInteger(data.totals.activeDays));
    m_tiles[QStringLiteral("Total contacts")]->setValue(formatInteger(data.contacts.totalContacts));
    m_tiles[QStringLiteral("Contact groups")]->setValue(formatInteger(data.contacts.totalGroups));

    // Summed from the same day points that the charts below draw, so the header's total matches
    // the bars.
    m_messagesSeries->setValue(formatInteger(messageTotal(data)));
    m_spendSeries->setValue(formatSpend(spendTotal(data)));
    m_dailyMessages->setPoints(dailyMessages(data));
    m_dailySpend->setPoints(dailySpend(data));
    m_cumulativeMessages->setPoints(cumulativeMessages(data));
    m_cumulativeSpend->setPoints(cumulativeSpend(data));

    m_senders->setSenders(data.senderBreakdown);
    m_typeSplit->setBreakdown(data.typeBreakdown);

    // Kept in variables because the chart and the subtitle need the same points; the busiest slot
    // named is then one that is drawn.
    const QList<ChartDatum> hours = hourPoints(data);
    const QList<ChartDatum> weekdays = weekdayPoints(data);
    m_hours->setPoints(hours);
    m_weekdays->setPoints(weekdays);
    m_hourCard->setSubtitle(busiestSubtitle(hours, QStringLiteral("Busiest hour")));
    m_weekdayCard->setSubtitle(busiestSubtitle(weekdays, QStringLiteral("Busiest day")));

    m_recipients->setRecipients(data.topRecipients);

    m_tiles[QStringLiteral("Total recharged")]->setValue(formatLKR(data.finance.totalRecharged, 2));
    m_tiles[QStringLiteral("Recharges made")]->setValue(formatInteger(data.finance.rechargeCount));
    m_tiles[QStringLiteral("Avg. daily spend")]->setValue(formatLKR(data.finance.avgDailyCost, 2));
    m_rechargeTrend->setPoints(rechargePoints(data));
    m_recharges->setRecharges(data.recentRecharges);

    m_contacts->setPoints(contactPoints(data));
    // The contacts subtitle combines the period with growth taken from the data, so it has to be
    // rewritten when new data arrives, even if the period is unchanged.
    showDays();
}

// The summary may still be absent, for example before the first reply; the section receives the
// optional as it is.
void AnalyticsView::showDelivery()
{
    m_delivery->setData(m_model->delivery());
}

// The banner appears above the figures and does not replace them, so the last good overview stays
// readable after a failed refresh. With no error it is hidden and its text emptied.
void AnalyticsView::showError()
{
    const std::optional<QString>& error = m_model->errorMessage();
    m_banner->setText(error.value_or(QString()));
    m_banner->setVisible(error.has_value());
}

// Writes the model's period into both controls and into the subtitles that mention it. Called for
// a new period and at the end of showData().
void AnalyticsView::showDays()
{
    const int days = m_model->days();
    m_periodPills->setSelection(days);
    m_delivery->setDays(days);
    m_usageHeader->setSubtitle(periodSubtitle(days));
    m_rechargeTrendCard->setSubtitle(rechargeTrendSubtitle(days));
    // Growth is computed afresh from the stored overview: with 30 days and contacts going from 120
    // to 150, the text ends in "+30 in the period".
    m_contactsCard->setSubtitle(contactsGrowthSubtitle(days, contactsGrowth(m_model->data())));
}
