#pragma once

#include "ui/kit/AccessibleControl.h"
#include "ui/kit/HoverTracking.h"

#include <QAbstractButton>
#include <QList>
#include <QPointer>

#include <QMenu>

// A compact menu picker of a period in days: shows the chosen period
// ("7 Days") with up-down chevrons; a click opens a menu of the periods, the
// chosen one checked. Choosing reports the period (also the one already
// chosen); the selection belongs to the caller. Assistive technology reads
// a combo box valued by the chosen period, whose ShowMenu action opens the
// menu.
class PeriodMenuButton : public HoverTracking<QAbstractButton>, public AccessibleControl
{
    Q_OBJECT
    Q_INTERFACES(AccessibleControl)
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

    QAccessible::Role accessibleRole() const override { return QAccessible::ComboBox; }
    QString accessibleValue() const override { return periodText(m_selection); }
    QStringList accessibleActionNames() const override;
    void doAccessibleAction(const QString& action) override;

signals:
    void activated(int days);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<int> m_periods;
    int m_selection;
    QPointer<QMenu> m_menu;
};
