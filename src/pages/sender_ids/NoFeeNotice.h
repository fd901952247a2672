#pragma once

#include "ui/kit/RoundedPanel.h"

class IconButton;

// "Request submitted — no fee due", shown after a request that needs no
// payment until the user dismisses it.
//
// Object names: "noFeeNotice", inside "dismissNoFeeNotice".
class NoFeeNotice : public RoundedPanel
{
    Q_OBJECT
public:
    explicit NoFeeNotice(QWidget* parent = nullptr);

    IconButton* dismissButton() const { return m_dismiss; }

signals:
    void dismissed();

private:
    IconButton* m_dismiss;
};
