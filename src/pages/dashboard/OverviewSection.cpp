/*
 * Lays out a hero panel and a column of figure tiles, side by side or stacked, and keeps both in
 * step with the view model. The tiles are built once, in the constructor, and later only refilled,
 * each found by its label. The hero is built by arrange, and again when a resize crosses the width
 * limit. The constructor must therefore call arrange before showOverview, which writes to the
 * hero.
 */
#include "pages/dashboard/OverviewSection.h"

#include "pages/dashboard/BalanceHero.h"
#include "pages/dashboard/DashboardFigures.h"
#include "pages/dashboard/DashboardViewModel.h"
#include "pages/dashboard/FootLine.h"
#include "pages/dashboard/Sparkline.h"
#include "pages/dashboard/StatTile.h"
#include "pages/dashboard/TileGroup.h"
#include "shell/RouteTable.h"
#include "shell/ShellStore.h"
#include "ui/charts/CategoryChart.h"
#include "ui/kit/DiscardWidget.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QResizeEvent>

#include <cmath>

using DashboardFigures::Tile;

OverviewSection::OverviewSection(DashboardViewModel& model, ShellStore* shell, QWidget* parent)
    : QWidget(parent), m_model(model), m_shell(shell)
{
    setObjectName(QStringLiteral("overviewSection"));
    m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(20);

    m_tileColumn = new QWidget(this);
    auto* column = new QVBoxLayout(m_tileColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    const QList<DashboardFigures::TileGroup> groups =
        DashboardFigures::overviewTiles(model.overview(), model.chartDays(), QDateTime::currentDateTime());
    for (const DashboardFigures::TileGroup& group : groups) {
        QList<StatTile*> tiles;
        for (const Tile& figures : group.tiles) {
            // The figures choose the kind of detail: a sparkline, whose pointer is kept for
            // showChart, or a line of text.
            QWidget* detail = nullptr;
            if (figures.detail == Tile::Detail::Sparkline)
                detail = m_sparkline = new Sparkline(figures.accent);
            else
                detail = new FootLine(figures.detailSymbol, figures.detailText);
            auto* tile = new StatTile(figures.label, figures.systemImage, figures.accent, detail);
            tile->setObjectName(QStringLiteral("statTile:") + figures.label);
            tiles.append(tile);
        }
        auto* box = new TileGroup(group.title, tiles, m_tileColumn);
        m_groups.append(box);
        column->addWidget(box);
    }

    connect(&model, &DashboardViewModel::overviewChanged, this, &OverviewSection::showOverview);
    connect(&model, &DashboardViewModel::chartChanged, this, &OverviewSection::showChart);
    // The sparkline's name follows the period at once, before its chart arrives.
    connect(&model, &DashboardViewModel::chartDaysChanged, this, &OverviewSection::showOverview);
    arrange();
    showOverview();
    showChart();
}

bool OverviewSection::isWideLayout() const
{
    return DashboardFigures::isOverviewWide(m_width);
}

StatTile* OverviewSection::tile(const QString& label) const
{
    for (TileGroup* group : m_groups) {
        for (StatTile* tile : group->tiles()) {
            if (tile->label() == label)
                return tile;
        }
    }
    return nullptr;
}

void OverviewSection::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only the width decides the arrangement, so a change of height alone, such as a new
    // arrangement may bring, ends here.
    if (event->size().width() == m_width)
        return;
    m_width = event->size().width();
    arrange();
}

void OverviewSection::arrange()
{
    const bool wide = isWideLayout();
    // True on the first call, when there is no hero yet, and when the limit is crossed. With the
    // limit at 900, going from 950 to 1000 keeps the hero, while going from 950 to 850 replaces
    // it.
    if (!m_hero || wide != m_arrangedWide) {
        // Each arrangement has a hero of its own, so its animations start afresh.
        discardWidget(m_hero);
        // The lambda holds its own guarded pointer, so a press after the shell store is gone does
        // nothing.
        m_hero = new BalanceHero(
            [shell = m_shell] {
                if (shell)
                    shell->setShowRecharge(true);
            },
            this);
        // Recharging belongs to billing: offered where the menu holds it.
        m_hero->rechargeButton()->setVisible(m_shell && m_shell->allows(RouteTable::billings));
        const DashboardOverview& o = m_model.overview();
        // The new hero needs the current figures now, since the next overviewChanged may be long
        // in coming.
        m_hero->setFigures(o.balance, o.totalDaySmsCost, o.totalDaySmsCount);
        // Taken out and added again so that it follows the new hero in the layout. Removing it
        // from the layout neither deletes it nor changes its parent.
        m_layout->removeWidget(m_tileColumn);
        m_layout->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        m_layout->addWidget(m_hero);
        m_layout->addWidget(m_tileColumn, 1, wide ? Qt::AlignTop : Qt::Alignment());
        m_arrangedWide = wide;
        // Qt leaves a child created under an already visible parent hidden until it is shown;
        // before that, the section's own showing includes it.
        if (isVisible())
            m_hero->show();
    }
    if (wide) {
        m_hero->setMinimumWidth(0);
        // Set again on each change of width, also when the arrangement stays, because the hero's
        // width is a share of the section's.
        m_hero->setFixedWidth(int(std::round(DashboardFigures::heroWidth(m_width))));
    } else {
        m_hero->setMinimumWidth(0);
        m_hero->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

void OverviewSection::showOverview()
{
    const DashboardOverview& o = m_model.overview();
    m_hero->setFigures(o.balance, o.totalDaySmsCost, o.totalDaySmsCount);
    const QList<DashboardFigures::TileGroup> groups =
        DashboardFigures::overviewTiles(o, m_model.chartDays(), QDateTime::currentDateTime());
    for (const DashboardFigures::TileGroup& group : groups) {
        for (const Tile& figures : group.tiles) {
            // The label ties a tile to its figures. Figures whose label has no tile are skipped,
            // so the labels must stay the same from one call of overviewTiles to the next.
            StatTile* t = tile(figures.label);
            if (!t)
                continue;
            t->setTexts(figures.value, figures.footnote, figures.detailText);
            // The cast gives null for the sparkline, which has no text line to fill.
            if (auto* line = qobject_cast<FootLine*>(t->detail()))
                line->setText(figures.detailText);
        }
    }
    if (m_sparkline)
        m_sparkline->chart()->setAccessibleName(
            QStringLiteral("Daily messages, last %1 days").arg(m_model.chartDays()));
}

void OverviewSection::showChart()
{
    // The name has the same wording as in showOverview. The two must change together, or the name
    // would depend on which signal came last.
    if (m_sparkline)
        m_sparkline->setPoints(m_model.chart().points(),
                               QStringLiteral("Daily messages, last %1 days").arg(m_model.chartDays()));
}
