#pragma once

#include "pages/messaging/HistoryDateRange.h"

#include <QAbstractButton>
#include <QPointer>

class QMenu;

// The period menu of the message history: a calendar symbol and the chosen
// period's name on a white rounded box; a click opens the four periods, the
// chosen one with a checkmark. Choosing a period reports it, also when it is
// the one already chosen.
class RangeMenu : public QAbstractButton
{
    Q_OBJECT
public:
    explicit RangeMenu(HistoryDateRange range, QWidget* parent = nullptr);

    HistoryDateRange range() const { return m_range; }
    void setRange(HistoryDateRange range);

    // Opens the menu under the button (also by click, Space, Return or Down).
    void openMenu();
    // The open menu, or nullptr.
    QMenu* menu() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void rangeChosen(HistoryDateRange range);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    HistoryDateRange m_range;
    QPointer<QMenu> m_menu;
};
