#pragma once

#include "ui/kit/HoverTracking.h"

#include <QAbstractButton>
#include <QList>
#include <QPointer>

#include <QMenu>

// A compact menu picker of a period in days: shows the chosen period
// ("7 Days") with up-down chevrons; a click opens a menu of the periods, the
// chosen one checked. Choosing reports the period (also the one already
// chosen); the selection belongs to the caller.
class PeriodMenuButton : public HoverTracking<QAbstractButton>
{
    Q_OBJECT
public:
    PeriodMenuButton(const QList<int>& periods, int selection, const QString& accessibleName,
                     QWidget* parent = nullptr);

    static QString periodText(int days);

    int selection() const { return m_selection; }
    void setSelection(int days);
    // The open menu, or nullptr.
    QMenu* menu() const { return m_menu; }
    void openMenu();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void activated(int days);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<int> m_periods;
    int m_selection;
    QPointer<QMenu> m_menu;
};
