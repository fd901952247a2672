#pragma once

#include "ui/charts/BandScale.h"
#include "ui/charts/ChartTooltip.h"
#include "ui/charts/ChartView.h"
#include "ui/charts/MarkGeometry.h"
#include "ui/charts/TooltipPlacement.h"
#include "ui/charts/ValueScale.h"
#include "ui/kit/Palette.h"

#include <QVariantAnimation>

#include <functional>
#include <optional>

// A chart of values over categories standing side by side (days, hours,
// weekdays): bars, lines or filled areas, one series or several, with a
// value axis of nice ticks and dashed grid lines at the leading edge and
// category labels below. Lines and areas follow the monotone curve of
// CurvePaths.h.
//
// The pointer over the chart selects the category under it (the slot it is
// in, from the plot's first slot edge to its last); leaving the chart clears
// it. For a selected category the annotator may give a tooltip: the chart
// then draws a rule across the plot at that category, the tooltip beside or
// above it (kept inside the chart), and, when asked, a dot on each line.
//
// Changing the series with `animated` true moves the chart to its new content
// over 0.3 s: new series fade in, dropped ones fade out, values and the value
// axis slide.
class CategoryChart : public ChartView
{
    Q_OBJECT
public:
    enum class MarkStyle { Bar, Line, Area };

    // Which bars stay fully opaque (the others are drawn at dimmedOpacity).
    enum class Emphasis {
        None,             // every bar
        Selected,         // while a category is selected, only its bars
        PeakAndSelected,  // the first series' peak, and the selected category
    };

    struct Series
    {
        QString name;
        QColor color;
        MarkStyle style = MarkStyle::Line;
        QList<double> values;          // one per point, placed by the chart's slot mapping
        qreal lineWidth = 2;
        QList<qreal> dashPattern;      // on, off, … in points; empty: solid
        qreal lineOpacity = 1;
        qreal areaTopOpacity = 0.25;   // the area's gradient, top to bottom
        qreal areaBottomOpacity = 0.02;
        qreal barWidthFraction = 0.7;  // of a slot
        qreal barCornerRadius = 4;
        qreal lastPointSymbolArea = 0; // a dot on the last point, in square points; 0: none

        friend bool operator==(const Series&, const Series&) = default;
    };

    struct Axes
    {
        bool visible = true;
        int desiredValueTicks = 5;
        bool integral = true;                            // counts: no fractional ticks
        std::function<QString(double)> valueText;        // empty: locale number
        int desiredCategoryLabels = 8;
        int categoryLabelStride = 0;                     // a fixed stride instead of the desired count
        std::function<QString(const QString&)> categoryText;  // empty: the category as is
        QColor gridColor = Palette::slate200;
        QColor valueLabelColor = Palette::slate500;
        QColor categoryLabelColor = Palette::slate500;
        qreal labelSize = 10;
    };

    struct Selection
    {
        bool enabled = true;
        bool ruleVisible = true;
        QColor ruleColor = Palette::withAlpha(Palette::slate500, 0.6);
        qreal pointSymbolArea = 0;   // a dot on each line at the selected category; 0: none
        Emphasis emphasis = Emphasis::None;
        qreal dimmedOpacity = 0.45;
    };

    struct Annotation
    {
        ChartTooltip tooltip;
        TooltipSide side = TooltipSide::Above;
    };
    // The tooltip of a category, or none to draw no rule and no tooltip.
    using Annotator = std::function<std::optional<Annotation>(int category)>;

    explicit CategoryChart(QWidget* parent = nullptr);

    // The categories, in axis order, and which category each value stands
    // at (value i at category i when the mapping is empty).
    void setCategories(const QStringList& categories, const SlotMapping& mapping = {});
    QStringList categories() const { return m_categories; }
    void setSeries(const QList<Series>& series, bool animated = false);
    QList<Series> series() const { return m_series; }
    void setAxes(const Axes& axes);
    void setSelectionStyle(const Selection& selection);
    void setAnnotator(Annotator annotator, const ChartTooltip::Style& style = {}, qreal gap = 8);
    // Heading of the first column of the accessible table ("Date", "Day").
    void setCategoryTitle(const QString& title);

    std::optional<int> selectedCategory() const { return m_selected; }
    void setSelectedCategory(std::optional<int> category);

    // The plot (inside the axes) and the scales as drawn now.
    QRectF plotRect() const;
    ValueScale valueScale() const;
    BandScale categoryScale() const;
    // The selected category's tooltip and its place, while one is shown.
    std::optional<Annotation> annotation() const;
    std::optional<QRectF> tooltipRect() const;
    bool isAnimating() const { return m_transition.state() == QAbstractAnimation::Running; }

    ChartTable accessibleTable() const override;
    QSize sizeHint() const override { return QSize(480, 280); }
    QSize minimumSizeHint() const override { return QSize(120, 60); }

signals:
    // The category under the pointer, -1 for none.
    void selectedCategoryChanged(int category);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Drawn
    {
        Series series;
        qreal opacity = 1;
    };
    struct Layout
    {
        QRectF plot;
        ValueScale scale;
        BandScale band;
    };

    QList<Drawn> drawnSeries() const;
    ValueScale targetScale() const;
    Layout layout(const ValueScale& scale) const;
    QString valueText(double value) const;
    QString categoryText(int category) const;
    qreal barOpacity(int slot, const std::optional<int>& peak) const;

    void paintAxes(QPainter& painter, const Layout& layout) const;
    void paintSeries(QPainter& painter, const Layout& layout, const Drawn& drawn, const std::optional<int>& peak) const;
    void paintSelection(QPainter& painter, const Layout& layout, const QList<Drawn>& drawn) const;

    QStringList m_categories;
    SlotMapping m_mapping;
    QList<Series> m_series;
    Axes m_axes;
    Selection m_selection;
    Annotator m_annotator;
    ChartTooltip::Style m_tooltipStyle;
    qreal m_tooltipGap = 8;
    mutable ChartTooltip::ShadowCache m_tooltipShadow;
    QString m_categoryTitle = QStringLiteral("Category");
    std::optional<int> m_selected;

    QList<Drawn> m_from;
    ValueScale m_fromScale;
    qreal m_progress = 1;
    QVariantAnimation m_transition;
};
