#pragma once

#include <QWidget>

class IconButton;
class PlainLabel;

// The recharge sheet's header on the brand gradient: the wallet tile,
// "Recharge SMS Balance" over the chosen method's subtitle, the balance as
// loaded when the sheet opened, and the close button (also Escape).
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
    void setBalance(double balance);
    QString balanceText() const;
    IconButton* closeButton() const { return m_close; }

signals:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PlainLabel* m_subtitle;
    PlainLabel* m_balance;
    IconButton* m_close;
};
