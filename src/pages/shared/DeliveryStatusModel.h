#pragma once

#include "model/DashboardRecords.h"

#include <QObject>

#include <QCoroTask>

#include <optional>

class APIClient;

// The delivery-status summary of a period, as the dashboard and the analytics
// page load it for their delivery-status section: GET "dashboard/delivery-status"
// with "days" = the period.
//
// A new period starts a load of its own at once. Every load is tagged with a
// generation and the period it asked for; a reply that is no longer the latest
// (a period chosen since, or a refresh started since) is dropped, so the
// section never shows another period's figures under its title. A failed
// load keeps the last summary and reports the error's text; a cancelled one
// (the model went away) reports nothing.
//
// A JSON null reply is "no summary": the dashboard clears what it showed,
// the analytics page keeps it (NullReply).
//
// Requests belong to the model: destroying it aborts them.
class DeliveryStatusModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int days READ days WRITE setDays NOTIFY daysChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)

public:
    enum class NullReply { Clears, Keeps };

    static constexpr int defaultDays = 30;

    explicit DeliveryStatusModel(APIClient& api, NullReply onNull = NullReply::Clears, QObject* parent = nullptr);

    const std::optional<DeliveryStatusSummary>& summary() const { return m_summary; }
    int days() const { return m_days; }
    // Whether the latest load is still running.
    bool isLoading() const { return m_loading; }

    // A new period (an equal one changes nothing) and its load.
    void setDays(int days);
    // Loads the current period again (first load, refresh).
    QCoro::Task<> load();

signals:
    // On every stored reply (a record without equality: it always notifies).
    void summaryChanged();
    void daysChanged(int days);
    void loadingChanged(bool loading);
    // The latest load failed; the summary stays.
    void loadFailed(const QString& text);

private:
    void setLoading(bool loading);

    APIClient& m_api;
    NullReply m_onNull;
    std::optional<DeliveryStatusSummary> m_summary;
    int m_days = defaultDays;
    bool m_loading = false;
    quint64 m_generation = 0;
};
