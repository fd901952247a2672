#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class BalanceHero;
class DashboardViewModel;
class QBoxLayout;
class ShellStore;
class Sparkline;
class StatTile;
class TileGroup;

// The first block of the dashboard: the balance hero beside (from 900
// points wide; 0.36 of the width) or above a column of two tile groups,
// "Messages" (total sent with the daily trend, this month, today) and
// "Spending" (total spent, average cost per SMS). Everything is read from
// the page's model as it changes; "Recharge balance" raises the shell's
// recharge flag. The width is assumed to be 1100 until first measured. A
// switch of arrangement builds the hero anew.
//
// Object names: "overviewSection", "tileGroup:Messages", "tileGroup:Spending",
// "statTile:<label>", and those of BalanceHero and Sparkline.
class OverviewSection : public QWidget
{
    Q_OBJECT
public:
    static constexpr int defaultMeasuredWidth = 1100;

    OverviewSection(DashboardViewModel& model, ShellStore* shell, QWidget* parent = nullptr);

    int measuredWidth() const { return m_width; }
    bool isWideLayout() const;
    BalanceHero* hero() const { return m_hero; }
    StatTile* tile(const QString& label) const;
    Sparkline* sparkline() const { return m_sparkline; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();
    void showOverview();
    void showChart();

    DashboardViewModel& m_model;
    QPointer<ShellStore> m_shell;
    int m_width = defaultMeasuredWidth;
    bool m_arrangedWide = true;
    QBoxLayout* m_layout;
    BalanceHero* m_hero = nullptr;
    QWidget* m_tileColumn;
    QList<TileGroup*> m_groups;
    Sparkline* m_sparkline = nullptr;
};
