#pragma once

#include "ui/scenes/AuthBackdrop.h"

class PlainLabel;

// The dark left panel of the login screen: the sign-in backdrop (network
// scene at most 30 frames a second), the full logo with "SMS GATEWAY
// PORTAL" at the top and the footer at the bottom.
class LoginBrandPanel : public AuthBackdrop
{
    Q_OBJECT
public:
    static constexpr int panelWidth = 380;

    explicit LoginBrandPanel(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    PlainLabel* m_footer;
};
