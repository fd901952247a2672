/*
 * Sizes a sheet and centres it over its parent's window, and does so again as either changes.
 * Event filters on the sheet, the window and watched content lead to fit(), which asks the
 * callback for the wanted size, turns it into a rectangle with placement() and applies it. Sheet
 * and window events fit at once, while layout requests from content go through requestFit(), which
 * merges them into one queued call.
 */
#include "ui/kit/SheetFit.h"

#include <QDialog>
#include <QEvent>
#include <QScrollArea>

#include <algorithm>

SheetFit::SheetFit(QDialog* sheet, Wanted wanted) : QObject(sheet), m_sheet(sheet), m_wanted(std::move(wanted))
{
    // of() looks the fitting up by this name, so the two literals must stay equal.
    setObjectName(QStringLiteral("sheetFit"));
    m_sheet->installEventFilter(this);
    m_window = window();
    if (m_window)
        m_window->installEventFilter(this);
}

SheetFit* SheetFit::attach(QDialog* sheet, Wanted wanted)
{
    auto* fitting = new SheetFit(sheet, std::move(wanted));
    fitting->fit();
    return fitting;
}

SheetFit* SheetFit::of(const QWidget* sheet)
{
    return sheet ? sheet->findChild<SheetFit*>(QStringLiteral("sheetFit"), Qt::FindDirectChildrenOnly) : nullptr;
}

QWidget* SheetFit::window() const
{
    return m_sheet->parentWidget() ? m_sheet->parentWidget()->window() : nullptr;
}

void SheetFit::watch(QWidget* content)
{
    content->installEventFilter(this);
}

// For a 1000 by 700 window at the origin and 780 by 0 wanted, the room is 960 by 660 and the
// result is 780 by 660 at (110, 20). In a window narrower than 360 the sheet stays 320 wide, so
// the side margins shrink and can turn negative.
QRect SheetFit::placement(const QRect& window, QSize wanted)
{
    const int roomWidth = std::max(smallest.width(), window.width() - 2 * margin);
    const int roomHeight = std::max(smallest.height(), window.height() - 2 * margin);
    const int width = wanted.width() > 0 ? std::clamp(wanted.width(), std::min(smallest.width(), roomWidth), roomWidth)
                                         : roomWidth;
    const int height = wanted.height() > 0
                           ? std::clamp(wanted.height(), std::min(smallest.height(), roomHeight), roomHeight)
                           : roomHeight;
    const QPoint centre = window.center();
    return {centre.x() - (width - 1) / 2, centre.y() - (height - 1) / 2, width, height};
}

void SheetFit::reveal(QScrollArea* scroll, QWidget* widget)
{
    // The scroll area is the call's context, so its destruction drops the call; the widget can go
    // separately and needs its own guarded pointer.
    QMetaObject::invokeMethod(
        scroll,
        [scroll, target = QPointer<QWidget>(widget)] {
            if (target && target->isVisible())
                scroll->ensureWidgetVisible(target, 0, 24);
        },
        Qt::QueuedConnection);
}

void SheetFit::requestFit()
{
    if (m_pending)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before fitting, so that a request made during fit() queues another round.
            m_pending = false;
            fit();
        },
        Qt::QueuedConnection);
}

void SheetFit::fit()
{
    const QSize wanted = m_wanted();
    QWidget* window = this->window();
    if (!window) {
        // Nothing to cover: the size asked for.
        m_sheet->setFixedSize(wanted.expandedTo(smallest));
        return;
    }
    const QRect place = placement(window->geometry(), wanted);
    if (m_sheet->size() != place.size())
        m_sheet->setFixedSize(place.size());
    // The sheet's content goes there; a frame, where the platform draws
    // one, around it.
    const QPoint frame = m_sheet->geometry().topLeft() - m_sheet->pos();
    // move() places the frame's corner while geometry() leaves the frame out, hence the
    // subtraction.
    if (m_sheet->geometry().topLeft() != place.topLeft())
        m_sheet->move(place.topLeft() - frame);
}

bool SheetFit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_sheet) {
        // Shown (again): its window may have changed meanwhile.
        if (event->type() == QEvent::Show)
            fit();
        else if (event->type() == QEvent::ParentChange && window() != m_window) {
            if (m_window)
                m_window->removeEventFilter(this);
            m_window = window();
            if (m_window)
                m_window->installEventFilter(this);
            fit();
        }
    } else if (watched == m_window) {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
            fit();
    } else if (event->type() == QEvent::LayoutRequest) {
        // The filter sees this event before the content handles it, so the fit has to wait for the
        // layout.
        requestFit();
    }
    return QObject::eventFilter(watched, event);
}
