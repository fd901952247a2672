#pragma once

#include "pages/referral/ReferralModel.h"
#include "shell/PageContext.h"

#include <QWidget>

class ActivityCard;
class BankWithdrawalCard;
class EarningsCard;
class PageLoader;
class ProgramNotice;
class QBoxLayout;
class QScrollArea;
class ReferralHero;
class ReferralStatCard;
class ToastOverlay;
class TopBarView;
class TransferCard;

// The page of "/referral-program": the notice while the account earns
// nothing, the hero with the code, the link and sharing, four figures, the
// transfer of earnings into the SMS balance, earnings and rates, the bank
// withdrawal preview and the activity tables. Everything it shows comes from
// its ReferralModel; the loader shows until the first load ends and while
// there is no summary. The transfer and earnings cards stand side by side
// on a wide page and one under the other on a narrow one.
//
// Object names: "referralView", "referralScroll", "pageLoader",
// "referralSections", "programNotice", "referralHero", "statCard:<n>",
// "transferCard", "earningsCard", "bankWithdrawalCard", "activityCard",
// "toastOverlay".
class ReferralProgramView : public QWidget
{
    Q_OBJECT
public:
    // Narrower content than this stacks the transfer and earnings cards.
    static constexpr int sideBySideWidth = 900;

    explicit ReferralProgramView(const PageContext& context, QWidget* parent = nullptr);

    ReferralModel* model() const { return m_model; }
    ToastOverlay* toastOverlay() const { return m_toast; }
    ReferralHero* hero() const { return m_hero; }
    TransferCard* transferCard() const { return m_transfer; }
    EarningsCard* earningsCard() const { return m_earnings; }
    ActivityCard* activityCard() const { return m_activity; }
    ReferralStatCard* statCard(int index) const { return m_stats.value(index); }

    // "Share on WhatsApp": the share link with the summary's message, handed
    // to the browser (only an http or https address is opened).
    void share();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildContent();
    void refreshSummary();
    void refreshLoader();
    void refreshTransferButton();
    void arrange();

    PageContext m_context;
    ReferralModel* m_model;
    bool m_started = false;

    TopBarView* m_topBar;
    QScrollArea* m_scroll;
    PageLoader* m_loader = nullptr;
    QWidget* m_sections = nullptr;
    ProgramNotice* m_notice = nullptr;
    ReferralHero* m_hero = nullptr;
    QList<ReferralStatCard*> m_stats;
    QBoxLayout* m_moneyRow = nullptr;
    QBoxLayout* m_column = nullptr;
    TransferCard* m_transfer = nullptr;
    EarningsCard* m_earnings = nullptr;
    ActivityCard* m_activity = nullptr;
    ToastOverlay* m_toast;
};
