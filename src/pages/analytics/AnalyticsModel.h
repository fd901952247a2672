#pragma once

#include "model/AnalyticsRecords.h"
#include "model/DashboardRecords.h"

#include <QObject>

#include <QCoroTask>

#include <optional>

class APIClient;
class DeliveryStatusModel;

// The state of the analytics page: the period (7, 30 or 90 days; 30 at
// first), the overview of that period ("analytics/overview") and its
// delivery-status summary ("dashboard/delivery-status", held by the
// delivery model, which keeps its summary on a JSON null).
//
// load() asks for both records of the current period at once and ends the
// first-load state when both have answered; a new period loads both again.
// Every overview load carries the period it asked for: a reply for a period
// no longer chosen is dropped, so after 30 → 7 → 90 a late 7-day reply never
// stands under "Last 90 days". Loads of the same period all count (the last
// to answer is shown). A failed overview load keeps the last good overview
// (the empty one before any) and sets the error text, which only a later
// success clears; a failed delivery load changes nothing and says nothing.
//
// Requests belong to the model: destroying it aborts them.
class AnalyticsModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int days READ days WRITE setDays NOTIFY daysChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)

public:
    explicit AnalyticsModel(APIClient& api, QObject* parent = nullptr);

    const AnalyticsOverview& data() const { return m_data; }
    const std::optional<DeliveryStatusSummary>& delivery() const;
    DeliveryStatusModel* deliveryModel() const { return m_delivery; }
    int days() const { return m_days; }
    // True until the first load() has ended; nothing sets it again.
    bool isLoading() const { return m_loading; }
    const std::optional<QString>& errorMessage() const { return m_error; }

    // A new period (an equal one changes nothing) and the loads of both records.
    void setDays(int days);
    // Both records of the current period, at once.
    QCoro::Task<> load();

signals:
    void daysChanged(int days);
    void loadingChanged(bool loading);
    // On every stored overview (a record without a cheap equality: always).
    void dataChanged();
    void deliveryChanged();
    void errorMessageChanged();

private:
    QCoro::Task<> loadOverview();
    void setErrorMessage(const std::optional<QString>& text);

    APIClient& m_api;
    DeliveryStatusModel* m_delivery;
    AnalyticsOverview m_data = AnalyticsOverview::empty();
    int m_days = 30;
    bool m_loading = true;
    std::optional<QString> m_error;
};
