#pragma once

#include "api/WriteOutcome.h"
#include "model/ReferralRecords.h"
#include "ui/kit/ToastMessage.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <optional>

class APIClient;
class ShellStore;

// The state of the referral page: the summary, the three activity lists,
// the commission type filter, the typed transfer amount and the running
// transfer. The page widget only shows it; outcomes go out as toasts.
//
// load(): GET "referral" first; its failure is an error toast and nothing
// else is asked. Otherwise the referred customers, page 1 of the commissions
// and the transfers are loaded together, and the shell gets the summary.
// The loader shows until the first load ends and while no summary is held.
// The three lists never report a failure: they keep what they showed.
//
// Overlapping loads of the same data: the last one started wins; an older
// reply (another page or filter of commissions, an earlier refresh) is
// dropped.
//
// transfer(): POST "referral/transfer" with the amount as typed (only
// trimmed). On success (or when its reply was lost and it may have gone
// through) the summary and the transfers are read again, the shell gets the
// new summary and then a balance change. A failed re-read keeps the summary
// shown (and the shell's copy) but marks it stale: the page says the figures
// could not be refreshed and offers no transfer until a load succeeds. A 2xx
// reply with "success": false is a refusal. The post belongs to the shell
// store, not to the page: closing the page does not cut a transfer off, and
// its outcome then reaches the user as a report of the shell.
class ReferralModel : public QObject
{
    Q_OBJECT
public:
    enum class Tab { Commissions, Referred, Transfers };

    static inline const QString transferFailedText = QStringLiteral("Transfer failed.");
    static inline const QString transferDoneText = QStringLiteral("Added to your SMS balance.");
    static inline const UnconfirmedWrite transferUnconfirmed{
        QStringLiteral("the transfer went through"), QStringLiteral("Check your transfers before trying again.")};
    static inline const QString transferUnconfirmedText = transferUnconfirmed.text();

    ReferralModel(APIClient& api, ShellStore* shell, QObject* parent = nullptr);

    const std::optional<ReferralSummary>& summary() const { return m_summary; }
    const QList<ReferredCustomer>& referred() const { return m_referred; }
    const ReferralCommissionPage& commissions() const { return m_commissions; }
    const QList<ReferralTransfer>& transfers() const { return m_transfers; }

    bool isLoading() const { return m_loading; }
    // The loader stands while the first load runs and while there is no summary.
    bool showsLoader() const { return m_loading || !m_summary; }

    Tab tab() const { return m_tab; }
    void setTab(Tab tab);

    const std::optional<ReferralCommissionType>& typeFilter() const { return m_typeFilter; }
    // A new value loads page 1 of it.
    void setTypeFilter(std::optional<ReferralCommissionType> type);

    const QString& amount() const { return m_amount; }
    void setAmount(const QString& amount);
    // "Max": the value cut to whole cents.
    void fillAmount(double value);

    bool isTransferring() const { return m_transferring; }
    // The summary shown is from before a transfer: its re-read failed.
    bool isSummaryStale() const { return m_summaryStale; }
    // Whether the transfer button may be pressed (Return in the field asks
    // the server whatever the limits say).
    bool canPressTransfer() const;

    QCoro::Task<> load();
    QCoro::Task<> loadCommissions(qint64 page);
    QCoro::Task<> loadReferred();
    QCoro::Task<> loadTransfers();
    // Does nothing while one runs, without a summary, or while the account
    // earns nothing.
    QCoro::Task<> transfer();

    // Start them tied to the model's life (the transfer's post to the shell's).
    void startLoad();
    void startCommissionsPage(qint64 page);
    void startTransfer();

signals:
    void summaryChanged();
    void referredChanged();
    void commissionsChanged();
    void transfersChanged();
    void loadingChanged(bool loading);
    void tabChanged();
    void typeFilterChanged();
    void amountChanged(const QString& amount);
    void transferringChanged(bool transferring);
    void summaryStaleChanged(bool stale);
    void toastRequested(const ToastMessage& toast);

private:
    void setSummary(const std::optional<ReferralSummary>& summary);
    void setLoading(bool loading);
    void setTransferring(bool transferring);
    void setSummaryStale(bool stale);
    // The summary again after a transfer; a failure keeps the one shown.
    QCoro::Task<bool> rereadSummary();
    // After a transfer that went (or may have gone) through: the summary and
    // the transfers again, then the shell. Ends the transfer.
    QCoro::Task<> settleTransfer(QPointer<ShellStore> shell);

    APIClient& m_api;
    QPointer<ShellStore> m_shell;
    std::optional<ReferralSummary> m_summary;
    QList<ReferredCustomer> m_referred;
    ReferralCommissionPage m_commissions = ReferralCommissionPage::empty();
    QList<ReferralTransfer> m_transfers;
    bool m_loading = true;
    Tab m_tab = Tab::Commissions;
    std::optional<ReferralCommissionType> m_typeFilter;
    QString m_amount;
    bool m_transferring = false;
    bool m_summaryStale = false;

    quint64 m_summaryGeneration = 0;
    quint64 m_commissionsGeneration = 0;
    quint64 m_referredGeneration = 0;
    quint64 m_transfersGeneration = 0;
};
