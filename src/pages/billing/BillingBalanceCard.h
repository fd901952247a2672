#pragma once

#include <QWidget>

#include <optional>

class CapsuleBadge;
class FilledButton;
class ShrinkingLabel;
class QSvgRenderer;

// The balance card of the billing page: "Current balance" with the account
// status as a chip, the balance in LKR, and "Recharge balance", on the brand
// gradient with the logo as a faint watermark in its corner.
//
// Object names: "balanceCard", "balanceAmount", "balanceStatusChip",
// "rechargeBalanceButton".
class BillingBalanceCard : public QWidget
{
    Q_OBJECT
public:
    explicit BillingBalanceCard(QWidget* parent = nullptr);

    void setBalance(double balance);
    QString balanceText() const;
    // None hides the chip; an empty status still draws it, empty.
    void setStatus(const std::optional<QString>& status);
    std::optional<QString> statusText() const;

signals:
    void rechargeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ShrinkingLabel* m_amount;
    CapsuleBadge* m_status;
    FilledButton* m_recharge;
    QSvgRenderer* m_logo;
};
