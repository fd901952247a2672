#pragma once

#include "ui/kit/HoverTracking.h"

#include <QAbstractButton>

class BusySpinner;

// "Generate New Key" on the credentials card: a translucent white capsule.
// While busy it shows a spinner and "Generating…" and cannot be pressed.
class RegenerateKeyButton : public HoverTracking<QAbstractButton>
{
    Q_OBJECT
public:
    explicit RegenerateKeyButton(QWidget* parent = nullptr);

    bool isBusy() const { return m_busy; }
    void setBusy(bool busy);
    QString displayedTitle() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool m_busy = false;
    BusySpinner* m_spinner;
};
