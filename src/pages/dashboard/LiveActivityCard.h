#pragma once

#include "ui/blocks/DashboardCard.h"

#include <QList>

class ActivityRow;
class DashboardViewModel;
class IconButton;
class PulseDot;

// "Live Activity": the most recent sends the server reports, one row each in
// its order, under a pulsing green dot and a button that reloads the list at
// once (the page polls it too). An empty list reads "No recent activity yet.".
// The rows are rebuilt only when the list changes.
//
// Object names: "liveActivityCard", "liveDot", "refreshActivityButton",
// "activityRow" (each), "activityEmpty".
class LiveActivityCard : public DashboardCard
{
    Q_OBJECT
public:
    explicit LiveActivityCard(DashboardViewModel& model, QWidget* parent = nullptr);

    QList<ActivityRow*> rows() const;
    IconButton* refreshButton() const { return m_refresh; }
    PulseDot* liveDot() const { return m_dot; }

private:
    void showActivity();

    DashboardViewModel& m_model;
    IconButton* m_refresh;
    PulseDot* m_dot;
};
