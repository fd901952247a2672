#pragma once

#include "shell/PageContext.h"

#include <QList>
#include <QWidget>

class BillingBalanceCard;
class BillingStatTile;
class BillingViewModel;
class FilledButton;
class HistoryCard;
class NoticeBanner;
class PageLoader;
class QScrollArea;
class ToastOverlay;
class TopBarView;

// The page of "/finance/billings": the balance, the recharge figures, the
// rate per SMS and the account type, and the searchable recharge history.
// It loads "billing" when first shown, on the top bar's refresh and whenever
// the shell's balance version changes; the loader shows only until the first
// load ends. A failed load keeps the figures on screen, says so in a banner
// above them (until a load succeeds) and in an error toast. Both recharge
// buttons raise the shell's recharge flag.
//
// Object names: "billingsView", "billingsScroll", "pageLoader", "billingsHeading",
// "rechargeNowButton", "billingErrorBanner", "balanceCard", "tile:totalRecharged",
// "tile:lastRecharge", "tile:ratePerSms", "tile:accountType", "historyCard",
// "toastOverlay".
class BillingsView : public QWidget
{
    Q_OBJECT
public:
    BillingsView(const PageContext& context, QWidget* parent = nullptr);
    ~BillingsView() override;

    BillingViewModel& model() const { return *m_model; }
    ToastOverlay* toastOverlay() const { return m_toast; }
    HistoryCard* historyCard() const { return m_history; }
    BillingBalanceCard* balanceCard() const { return m_balance; }
    // In the order total recharged, last recharge, rate per SMS, account type.
    const QList<BillingStatTile*>& tiles() const { return m_tiles; }

    // Starts a load that nothing waits for (refresh, balance change).
    void startReload();
    void openRecharge();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildContent();
    QWidget* buildHeader(QWidget* parent);
    void showLoading(bool loading);
    void showRecord();
    void showError();

    PageContext m_context;
    BillingViewModel* m_model;
    bool m_started = false;

    TopBarView* m_topBar;
    QScrollArea* m_scroll;
    PageLoader* m_loader = nullptr;
    QWidget* m_body = nullptr;
    NoticeBanner* m_banner = nullptr;
    BillingBalanceCard* m_balance = nullptr;
    QList<BillingStatTile*> m_tiles;
    HistoryCard* m_history = nullptr;
    ToastOverlay* m_toast;
};
