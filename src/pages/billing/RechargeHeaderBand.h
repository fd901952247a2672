#pragma once

#include <QWidget>

#include <optional>

class IconButton;
class PlainLabel;

// The recharge sheet's header on the brand gradient: the wallet tile,
// "Recharge SMS Balance" over the chosen method's subtitle, "Current balance"
// with a figure the sheet gives (or neither, when it has no figure it can
// stand by), and the close button (also Escape).
//
// Object names: "rechargeHeader", "rechargeSubtitle", "rechargeHeaderBalance",
// "rechargeCloseButton".
class RechargeHeaderBand : public QWidget
{
    Q_OBJECT
public:
    explicit RechargeHeaderBand(QWidget* parent = nullptr);

    void setSubtitle(const QString& subtitle);
    QString subtitle() const;
    // None hides the caption and the figure.
    void setBalance(std::optional<double> balance);
    QString balanceText() const;
    bool isBalanceShown() const;
    IconButton* closeButton() const { return m_close; }

signals:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PlainLabel* m_subtitle;
    PlainLabel* m_caption;
    PlainLabel* m_balance;
    IconButton* m_close;
};
