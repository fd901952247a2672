#pragma once

#include "ui/kit/HoverTracking.h"

#include <QAbstractButton>
#include <QPointer>

#include <optional>

class SurfaceShadow;

// The tile of one recharge package: its tier (tile, name), "Rs." and the
// amount, the SMS it buys, a check mark while selected, and for two amounts
// a ribbon across the top-trailing corner. A press asks to select it; the
// sheet decides what is selected. The ribbon is a sibling laid over the
// card's corner, so the card's parent must leave 10 points above it.
//
// Object name: "packageCard:<amount>"; its ribbon "packageRibbon:<amount>".
class PackageCard : public HoverTracking<QAbstractButton>
{
    Q_OBJECT
public:
    PackageCard(qint64 amount, std::optional<qint64> smsEstimate, QWidget* parent);
    ~PackageCard() override;

    qint64 amount() const { return m_amount; }
    std::optional<qint64> smsEstimate() const { return m_estimate; }
    void setSmsEstimate(std::optional<qint64> estimate);
    bool isSelected() const { return isChecked(); }
    QString estimateText() const;
    QWidget* ribbon() const { return m_ribbon; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void placeRibbon();
    void setShadow(bool hovering);

    qint64 m_amount;
    std::optional<qint64> m_estimate;
    QPointer<QWidget> m_ribbon;
    QPointer<SurfaceShadow> m_shadow;
};
