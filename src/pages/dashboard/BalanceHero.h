#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class FrameTicker;
class HeroPill;
class LiveBadge;
class QAbstractButton;
class QSvgRenderer;
class ShrinkingLabel;
class SurfaceShadow;

// The deep-blue balance panel of the dashboard's overview: "Active balance"
// with the "Live" badge, the balance in LKR (shrinking to half size before
// it is cut), today's spend and messages, and "Recharge balance". Behind it a
// navy-to-indigo gradient, a soft glow drifting back and forth every 8
// seconds while it is shown, and the logo as a faint watermark. At least
// 300 points tall; for screen readers one element reading the balance.
//
// Object names: "balanceHero", "heroBalance", "heroSpentToday",
// "heroSentToday", "liveBadge", "rechargeBalanceButton".
class BalanceHero : public QWidget
{
    Q_OBJECT
public:
    static constexpr int minimumHeight = 300;

    BalanceHero(std::function<void()> onRecharge, QWidget* parent = nullptr);
    ~BalanceHero() override;

    void setFigures(double balance, double spentToday, qint64 sentToday);

    QString balanceText() const;
    HeroPill* spentToday() const { return m_spent; }
    HeroPill* sentToday() const { return m_sent; }
    QAbstractButton* rechargeButton() const { return m_recharge; }
    ShrinkingLabel* balanceLabel() const { return m_balance; }
    bool isGlowing() const;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildHeader();

    std::function<void()> m_onRecharge;
    ShrinkingLabel* m_balance;
    HeroPill* m_spent;
    HeroPill* m_sent;
    QAbstractButton* m_recharge;
    QSvgRenderer* m_logo;
    qreal m_drift = 0;  // 0 resting … 1 drifted
    FrameTicker* m_glow;
    QPointer<SurfaceShadow> m_shadow;
};
