#pragma once

#include <QEvent>

// Whether an event on a widget changes what a companion drawn with it (its
// shadow, its corners) follows: its parent, place, size, visibility or
// stacking. Hidden or shown while its window is not on screen, a widget gets
// no Show or Hide, only the ToParent events.
inline bool movesCompanions(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::ZOrderChange:
        return true;
    default:
        return false;
    }
}
