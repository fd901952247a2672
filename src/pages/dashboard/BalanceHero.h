#pragma once

#include "ui/kit/PaintCache.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

class GlowDrift;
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
// The panel is kept as a picture, made again only when the size changed, and
// where the glow was and is when it has moved a step (GlowDrift): the
// pulsing badge above it repaints its own small square many times a second,
// and each time the panel under it.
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
    GlowDrift* glow() const { return m_glow; }
    // The panel at its size with the glow drifted `drift` (0 at rest … 1),
    // as it is painted.
    QImage panelAt(qreal drift);
    // The picture the panel shows now.
    const QImage& shownPanel() const { return m_panel; }
    // Where the glow lies at `drift`, in the panel.
    QRect glowRect(qreal drift) const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildHeader();
    void paintPanel(QPainter& painter, qreal drift);
    void makeLayers(qreal dpr);
    // Where the picture differs from the one last painted: the glow's place
    // then and now.
    QRect glowChange() const;

    std::function<void()> m_onRecharge;
    ShrinkingLabel* m_balance;
    HeroPill* m_spent;
    HeroPill* m_sent;
    QAbstractButton* m_recharge;
    QSvgRenderer* m_logo;
    GlowDrift* m_glow;
    QPointer<SurfaceShadow> m_shadow;
    // The panel's layers at its size: the gradient with its corners cut, the
    // glow, the watermark.
    QImage m_base;
    QImage m_glowImage;
    QImage m_mark;
    QImage m_panel;
    int m_panelStep = -1;
    int m_panelSteps = -1;
};
