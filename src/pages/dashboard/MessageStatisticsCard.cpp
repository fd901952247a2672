/*
 * Shows a bar chart of daily message counts under a subtitle and a period menu. The menu writes
 * the period to the view model, whose signals come back to showPeriod, for the subtitle, menu and
 * axes, and to showChart, for the bars. The card keeps no points of its own: tooltips look them up
 * in the model's chart when asked. The constructor runs both show methods once, after the widgets
 * they write to exist.
 */
#include "pages/dashboard/MessageStatisticsCard.h"

#include "pages/dashboard/DashboardFigures.h"
#include "pages/dashboard/DashboardViewModel.h"
#include "pages/dashboard/PeriodMenuButton.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Shared by the bars and the tooltip row, so the tooltip matches the bar it describes.
const QColor barColor(0x6366F1);

ChartTooltip::Style tooltipStyle()
{
    ChartTooltip::Style style;
    style.titleSize = 12;
    style.titleWeight = QFont::DemiBold;
    style.titleColor = Palette::slate900;
    style.textSize = 12;
    style.valueWeight = QFont::Normal;
    style.lineSpacing = 2;
    style.itemSpacing = 4;
    style.paddingX = 10;
    style.paddingY = 10;
    style.cornerRadius = 12;
    return style;
}

} // namespace

MessageStatisticsCard::MessageStatisticsCard(DashboardViewModel& model, QWidget* parent)
    : DashboardCard(32, parent), m_model(model)
{
    setObjectName(QStringLiteral("messageStatisticsCard"));
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(24);

    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(new PlainLabel(QStringLiteral("Message Statistics"), uiFont(18, QFont::Bold), Palette::gray800,
                                     content));
    m_subtitle = new PlainLabel(QString(), uiFont(14), Palette::gray500, content);
    m_subtitle->setObjectName(QStringLiteral("statisticsSubtitle"));
    titles->addWidget(m_subtitle);
    header->addLayout(titles);
    header->addStretch(1);
    m_period = new PeriodMenuButton(periods, model.chartDays(), QStringLiteral("Period"), content);
    m_period->setObjectName(QStringLiteral("chartPeriodPicker"));
    header->addWidget(m_period, 0, Qt::AlignVCenter);
    column->addLayout(header);

    m_chart = new CategoryChart(content);
    m_chart->setObjectName(QStringLiteral("messageStatisticsChart"));
    m_chart->setAccessibleName(QStringLiteral("Messages sent per day"));
    m_chart->setCategoryTitle(QStringLiteral("Day"));
    m_chart->setFixedHeight(chartHeight);
    CategoryChart::Selection selection;
    // The tooltip marks the day; the rule itself stays invisible.
    selection.ruleVisible = false;
    m_chart->setSelectionStyle(selection);
    // The chart hands over a category index, which is turned back into its label because points
    // are looked up by label. A label without a point gives no tooltip.
    m_chart->setAnnotator(
        [this](int category) -> std::optional<CategoryChart::Annotation> {
            const std::optional<ChartTooltip> tip = tooltipFor(m_chart->categories().value(category));
            if (!tip)
                return std::nullopt;
            return CategoryChart::Annotation{*tip, TooltipSide::Above};
        },
        tooltipStyle(), 8);
    column->addWidget(m_chart);
    setContent(content);

    // No loop arises from these connections: showPeriod answers a changed period with
    // setSelection, which does not emit activated.
    connect(m_period, &PeriodMenuButton::activated, &model, &DashboardViewModel::setChartDays);
    connect(&model, &DashboardViewModel::chartDaysChanged, this, &MessageStatisticsCard::showPeriod);
    connect(&model, &DashboardViewModel::chartChanged, this, &MessageStatisticsCard::showChart);
    showPeriod();
    showChart();
}

QString MessageStatisticsCard::subtitle() const
{
    return m_subtitle->text();
}

std::optional<ChartTooltip> MessageStatisticsCard::tooltipFor(const QString& label) const
{
    const std::optional<ChartPoint> point = DashboardFigures::pointWithLabel(m_model.chart().points(), label);
    if (!point)
        return std::nullopt;
    ChartTooltip tip;
    tip.title = point->label;
    tip.rows.append(ChartTooltip::Row{std::nullopt, QStringLiteral("Messages Sent :"),
                                      DashboardFigures::messagesSentText(point->count), barColor, barColor});
    return tip;
}

void MessageStatisticsCard::showPeriod()
{
    const int days = m_model.chartDays();
    m_subtitle->setText(DashboardFigures::statisticsSubtitle(days));
    // After a choice in this card's menu the button already holds these days and the call returns
    // at once; it matters when the model's period was set from elsewhere.
    m_period->setSelection(days);
    CategoryChart::Axes axes;
    // The wished number of day labels depends on the period, so the axes are set again here,
    // without waiting for the new counts.
    axes.desiredCategoryLabels = DashboardFigures::desiredDayLabels(days);
    axes.gridColor = Palette::slate100;
    axes.valueLabelColor = Palette::slate400;
    axes.categoryLabelColor = Palette::slate400;
    axes.labelSize = 11;
    m_chart->setAxes(axes);
    m_chart->update();
}

void MessageStatisticsCard::showChart()
{
    const QList<ChartPoint> points = m_model.chart().points();
    QStringList labels;
    CategoryChart::Series bars;
    bars.name = QStringLiteral("Messages Sent");
    bars.color = barColor;
    bars.style = CategoryChart::MarkStyle::Bar;
    bars.barCornerRadius = 6;
    // Each point adds one label and one value, so the same index means the same day in both lists;
    // the mapping made from the labels relies on that.
    for (const ChartPoint& point : points) {
        labels.append(point.label);
        bars.values.append(double(point.count));
    }
    // Repeated labels become one name, and the mapping leads each value to its slot: Mon, Tue, Mon
    // gives two slots, with the first and third values in the same one.
    const Categories categories = Categories::fromLabels(labels);
    m_chart->setCategories(categories.names, categories.mapping);
    m_chart->setSeries({bars});
}
