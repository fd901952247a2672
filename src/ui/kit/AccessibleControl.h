#pragma once

#include <QAccessible>
#include <QStringList>

#include <functional>

class QWidget;

// What a control of the kit tells assistive technology beyond its widget
// class: its role, its value and its own actions. A widget that implements
// this (and lists it in Q_INTERFACES) is read through an accessible
// interface built from it; Qt's widgets keep theirs.
class AccessibleControl
{
public:
    virtual ~AccessibleControl() = default;

    virtual QAccessible::Role accessibleRole() const = 0;
    // What a reader speaks after the name: a picker's choice.
    virtual QString accessibleValue() const { return {}; }
    // Actions besides SetFocus, named as QAccessibleActionInterface names them.
    virtual QStringList accessibleActionNames() const { return {}; }
    virtual void doAccessibleAction(const QString& action) { Q_UNUSED(action) }
};
Q_DECLARE_INTERFACE(AccessibleControl, "example.pellixsms.AccessibleControl")

// Makes those interfaces; a widget implementing AccessibleControl calls it
// when it is made (once is enough, more is harmless).
void installAccessibleControls();

// Raises an accessibility event. Qt hands events on only while assistive
// technology listens, so tests watch them through the observer.
void raiseAccessibleEvent(QAccessibleEvent* event);
void setAccessibleEventObserver(std::function<void(QAccessibleEvent*)> observer);

// Speaks `text` as an alert over `source`'s window, as a toast is spoken:
// for a moment that moves no focus ("Copied").
void announceAlert(QWidget* source, const QString& text);
