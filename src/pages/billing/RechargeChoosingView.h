#pragma once

#include "pages/billing/BankRechargeView.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class APIClient;
class ChoiceGroup;
class FilledButton;
class MethodOption;
class NoticeBanner;
class PackageCard;
class PlainLabel;
class QGridLayout;
class QVBoxLayout;
class RechargeSheetModel;
class RoundedPanel;

// The recharge sheet's choosing screen: the two payment methods, then for
// card payment the package grid, the summary of the new balance, the
// checkout error and the pay button; for bank transfer the bank recharge,
// seeded with the chosen package (a new one each time the method is chosen).
//
// Object names: "choosingView", "method:online", "method:bank", "onlineColumn",
// "rechargeNotice", "packageGrid", "packageCard:<amount>", "summaryPanel"
// (with "summary:youPay", "summary:newBalance", "summary:sms"), "checkoutError",
// "payButton", "gatewayNote", "bankRechargeView".
class RechargeChoosingView : public QWidget
{
    Q_OBJECT
public:
    RechargeChoosingView(RechargeSheetModel& model, APIClient& api, QWidget* parent = nullptr);
    ~RechargeChoosingView() override;

    BankRechargeView* bankView() const { return m_bank; }
    FilledButton* payButton() const { return m_pay; }
    // The method's main button ("payButton" with "gatewayNote", or the bank
    // view's), for the sheet to keep in view under its scrolling body
    // ("choosingFooter"). The view deletes it.
    QWidget* footer() const { return m_footer; }
    QList<PackageCard*> packageCards() const { return m_cards; }

    void refresh();

signals:
    void closeRequested();

private:
    QWidget* buildOnlineColumn();
    void rebuildPackages();
    void refreshSummary();
    void showMethod();

    RechargeSheetModel& m_model;
    APIClient& m_api;
    QVBoxLayout* m_column;
    MethodOption* m_online;
    MethodOption* m_bankOption;
    QWidget* m_onlineColumn;
    NoticeBanner* m_notice;
    QWidget* m_gridBox;
    QGridLayout* m_grid;
    QList<PackageCard*> m_cards;
    ChoiceGroup* m_methodChoice;
    ChoiceGroup* m_packageChoice;
    QList<qint64> m_shownPackages;
    RoundedPanel* m_summary;
    PlainLabel* m_summaryEmpty;
    QWidget* m_summaryFigures;
    PlainLabel* m_youPay;
    PlainLabel* m_newBalance;
    PlainLabel* m_sms;
    QWidget* m_smsColumn;
    QWidget* m_smsGap;
    PlainLabel* m_error;
    FilledButton* m_pay;
    QPointer<QWidget> m_footer;
    QWidget* m_payBox;
    QPointer<BankRechargeView> m_bank;
};
