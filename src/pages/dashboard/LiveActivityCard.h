#pragma once

#include "ui/blocks/DashboardCard.h"

#include <QDateTime>
#include <QList>

class ActivityRow;
class DashboardViewModel;
class IconButton;
class PulseDot;
class VisibleTilesView;

// "Live Activity": the most recent sends the server reports, one row each in
// its order, under a pulsing green dot and a button that reloads the list at
// once (the page polls it too). An empty list reads "No recent activity yet.".
// The rows are rebuilt only when the list changes, and only those in view
// exist (VisibleTilesView): the server decides how many sends it reports.
//
// Object names: "liveActivityCard", "liveDot", "refreshActivityButton",
// "activityRows" with "activityRow" (each), "activityEmpty".
class LiveActivityCard : public DashboardCard
{
    Q_OBJECT
public:
    explicit LiveActivityCard(DashboardViewModel& model, QWidget* parent = nullptr);

    // The rows that exist now (those in view), and how many the list holds.
    QList<ActivityRow*> rows() const;
    qsizetype rowCount() const;
    IconButton* refreshButton() const { return m_refresh; }
    PulseDot* liveDot() const { return m_dot; }

private:
    void showActivity();

    DashboardViewModel& m_model;
    IconButton* m_refresh;
    PulseDot* m_dot;
    VisibleTilesView* m_rows = nullptr;
    QDateTime m_shownAt;
};
