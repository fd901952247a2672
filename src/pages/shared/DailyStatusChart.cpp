/*
 * Turns day rows and a list of shown statuses into the categories and series of the base chart.
 * setDaily replaces the days and setVisibleStatuses the statuses; both rebuild every line through
 * lines() from m_daily and m_visible. The tooltip is made on demand from the same two members, so
 * it follows either change without being registered again. DeliveryFigures supplies the date
 * texts, the sums and the tooltip's side.
 */
#include "pages/shared/DailyStatusChart.h"

#include "pages/shared/DeliveryStatusFigures.h"
#include "ui/kit/Formatters.h"

// Starts with all statuses shown, so a first setDaily draws every line without a call to
// setVisibleStatuses.
DailyStatusChart::DailyStatusChart(QWidget* parent) : CategoryChart(parent), m_visible(DeliveryStatus::allCases())
{
    setObjectName(QStringLiteral("dailyStatusChart"));
    setAccessibleName(QStringLiteral("Daily Delivery Status"));
    setCategoryTitle(QStringLiteral("Date"));
    setFixedHeight(chartHeight);

    Axes axes;
    axes.desiredCategoryLabels = 8;
    axes.categoryText = &DeliveryFigures::dayAxisLabel;
    setAxes(axes);
    Selection selection;
    selection.ruleColor = Palette::withAlpha(Palette::slate500, 0.6);
    setSelectionStyle(selection);
    setAnnotator([this](int category) { return annotate(category); }, tooltipStyle(), 8);
}

void DailyStatusChart::setDaily(const QList<StatusCountRow>& daily)
{
    m_daily = daily;
    QStringList dates;
    dates.reserve(daily.size());
    for (const StatusCountRow& row : daily)
        dates.append(DeliveryFigures::dateOf(row));
    const Categories categories = Categories::fromLabels(dates);
    // The mapping and each line's values both have one entry per row, in row order, so both must
    // be built from the same list. New days appear without animation.
    setCategories(categories.names, categories.mapping);
    setSeries(lines(), false);
}

void DailyStatusChart::setVisibleStatuses(const QList<DeliveryStatus>& visible, bool animated)
{
    // The comparison includes order, so the same statuses in another order count as a change. The
    // order also decides that of the lines and of the tooltip's rows.
    if (visible == m_visible)
        return;
    m_visible = visible;
    setSeries(lines(), animated);
    update();
}

QList<CategoryChart::Series> DailyStatusChart::lines() const
{
    QList<Series> lines;
    for (DeliveryStatus status : m_visible) {
        Series line;
        line.name = status.rawValue();
        line.color = status.color();
        line.style = MarkStyle::Line;
        if (status == DeliveryStatus::Sent) {
            line.lineWidth = 1.5;
            line.dashPattern = {5, 4};
        }
        line.values.reserve(m_daily.size());
        // Adds one value per row, not per category, so two rows with the same date give two
        // values. A status missing from a row still adds its count, which keeps the positions
        // aligned.
        for (const StatusCountRow& row : m_daily)
            line.values.append(double(status.count(row.counts)));
        lines.append(line);
    }
    return lines;
}

// A category is not a row index when dates repeat, hence the search by date. With rows 05-01,
// 05-01, 05-02, category 1 is 05-02 and is found at row 2. No matching row means no tooltip.
std::optional<CategoryChart::Annotation> DailyStatusChart::annotate(int category) const
{
    const QString date = categories().value(category);
    // The first day with that date, and where it stands in the period.
    for (int i = 0; i < m_daily.size(); ++i) {
        // The side follows the row's position, not the category: row 2 of 3 is in the second half,
        // as 2 is not below 3 / 2 = 1.
        if (DeliveryFigures::dateOf(m_daily[i]) == date)
            return Annotation{tooltip(date, m_daily[i], m_visible),
                              DeliveryFigures::tooltipSide(i, int(m_daily.size()))};
    }
    return std::nullopt;
}

ChartTooltip DailyStatusChart::tooltip(const QString& label, const StatusCountRow& day,
                                       const QList<DeliveryStatus>& statuses)
{
    ChartTooltip tip;
    tip.title = label;
    for (DeliveryStatus status : statuses)
        tip.rows.append(ChartTooltip::Row{status.color(), status.rawValue(), formatInteger(status.count(day.counts))});
    // The total covers the listed statuses only: 90 delivered and 5 failed give 95 even if the day
    // also has 3 sent that are hidden. It has no colour, since it stands for no single status.
    tip.total = ChartTooltip::Row{std::nullopt, QStringLiteral("Total"),
                                  formatInteger(DeliveryFigures::sumOf(day, statuses))};
    return tip;
}

ChartTooltip::Style DailyStatusChart::tooltipStyle()
{
    ChartTooltip::Style style;
    style.titleSize = 12;
    style.titleGap = 3;
    style.textSize = 12;
    style.valueWeight = QFont::Bold;
    style.lineSpacing = 3;
    style.itemSpacing = 8;
    style.valueAtTrailingEdge = true;
    style.dividerPadding = 3;
    style.paddingX = 12;
    style.paddingY = 8;
    // A fixed width keeps the tooltip from changing size as the pointer moves between days with
    // short and long counts.
    style.fixedWidth = 170;
    style.cornerRadius = 10;
    style.shadowColor = QColor(0, 0, 0, 20);
    style.shadowBlur = 8;
    style.shadowOffsetY = 4;
    return style;
}
