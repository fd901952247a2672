#pragma once

#include "model/DashboardRecords.h"

#include <QList>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <optional>

class APIClient;
class APIError;
class DeliveryStatusModel;

// The state of the dashboard page: the overview figures, the recent sends,
// the daily message counts and the delivery-status summary, the two periods
// the user picks on the page, whether the first refresh is still running and
// the text of the last failed load.
//
// refresh() runs the four loads at once and ends the first-load state when
// all have ended, whatever they did. A new chart period loads the chart at
// once; a new delivery period loads the summary (through the delivery-status
// model, which the section follows). Each load keeps a generation, and the
// chart and summary also the period they asked for: a reply overtaken by a
// later load of the same data, or for a period no longer chosen, is dropped.
//
// A failed load keeps what was shown, records its text in errorMessage and
// reports it through loadFailed (the page's toast); a cancelled one (its
// owner went away) reports nothing. A 401 has signed the user out through
// the client's hook by then. The live poll's loads report once per outage:
// after a failed activity load, further poll failures are only recorded,
// until an activity load succeeds.
//
// Requests belong to the model (or to the context a caller passes): destroying
// it aborts them.
class DashboardViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int chartDays READ chartDays WRITE setChartDays NOTIFY chartDaysChanged)
    Q_PROPERTY(int deliveryDays READ deliveryDays WRITE setDeliveryDays NOTIFY deliveryDaysChanged)
    Q_PROPERTY(bool initialLoading READ isInitialLoading NOTIFY initialLoadingChanged)

public:
    static constexpr int defaultChartDays = 7;
    static constexpr int defaultDeliveryDays = 30;

    explicit DashboardViewModel(APIClient& api, QObject* parent = nullptr);

    const DashboardOverview& overview() const { return m_overview; }
    const QList<ActivityItem>& activity() const { return m_activity; }
    const DashboardChart& chart() const { return m_chart; }
    const std::optional<DeliveryStatusSummary>& delivery() const;
    int chartDays() const { return m_chartDays; }
    int deliveryDays() const;
    bool isInitialLoading() const { return m_initialLoading; }
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }

    // The delivery-status section follows this model.
    DeliveryStatusModel* deliveryModel() const { return m_delivery; }

    // A new period (an equal one changes nothing) and its load.
    void setChartDays(int days);
    void setDeliveryDays(int days);

    // All four loads at once; when all have ended, the first-load state is over.
    QCoro::Task<> refresh();
    // One request each. `context` (the model when none) owns the request.
    QCoro::Task<> loadOverview(QObject* context = nullptr);
    // From the live poll: a failure while the activity already failed is
    // recorded, not reported again.
    enum class Caller { User, Poll };
    QCoro::Task<> loadActivity(QObject* context = nullptr, Caller caller = Caller::User);
    QCoro::Task<> loadChart(QObject* context = nullptr);
    QCoro::Task<> loadDelivery();

    // Starts a load without waiting for it (the page's reloads, the card's button).
    void reloadOverview();
    void reloadActivity();

    // Records a failed load; a cancelled request is ignored.
    void handle(const APIError& error);

signals:
    // The records notify on every stored reply; the others only on a change.
    void overviewChanged();
    void activityChanged();
    void chartChanged();
    void deliveryChanged();
    void chartDaysChanged(int days);
    void deliveryDaysChanged(int days);
    void initialLoadingChanged(bool loading);
    void errorMessageChanged();
    // Every failure that handle() records, also one with the same text.
    void loadFailed(const QString& text);

private:
    void setActivity(const QList<ActivityItem>& activity);
    void setErrorMessage(const std::optional<QString>& message);
    void recordFailure(const QString& text);
    QObject* owner(QObject* context) { return context ? context : this; }

    APIClient& m_api;
    DashboardOverview m_overview = DashboardOverview::empty();
    QList<ActivityItem> m_activity;
    DashboardChart m_chart = DashboardChart::empty();
    int m_chartDays = defaultChartDays;
    bool m_initialLoading = true;
    std::optional<QString> m_errorMessage;
    DeliveryStatusModel* m_delivery;

    quint64 m_overviewGeneration = 0;
    quint64 m_activityGeneration = 0;
    // The last activity load failed: an outage the user has been told of.
    bool m_activityFailing = false;
    quint64 m_chartGeneration = 0;
};
