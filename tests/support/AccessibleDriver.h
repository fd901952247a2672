#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QAccessibleValueInterface>
#include <QObject>
#include <QStringList>
#include <QTest>

#include <functional>

// Drives widgets as assistive technology does over the accessibility bus:
// through their accessible interfaces only (actions, value, text, editable
// text). A Press goes through QAbstractButton::animateClick, so the click
// lands a moment later: wait for its outcome with QTRY_*.
namespace AccessibleDriver {

inline QAccessibleInterface* of(QObject* object)
{
    return object ? QAccessible::queryAccessibleInterface(object) : nullptr;
}

inline QStringList actions(QAccessibleInterface* iface)
{
    return iface && iface->actionInterface() ? iface->actionInterface()->actionNames() : QStringList();
}

inline QStringList actions(QObject* object)
{
    return actions(of(object));
}

// False when the interface does not offer the action.
inline bool act(QAccessibleInterface* iface, const QString& action)
{
    if (!actions(iface).contains(action))
        return false;
    iface->actionInterface()->doAction(action);
    return true;
}

inline bool act(QObject* object, const QString& action)
{
    return act(of(object), action);
}

inline bool toggle(QObject* object)
{
    return act(object, QAccessibleActionInterface::toggleAction());
}

inline bool press(QObject* object)
{
    return act(object, QAccessibleActionInterface::pressAction());
}

// A button's own action - Toggle when it is checkable, else Press - and,
// for a Press, the wait until its click has landed. False when the button
// does not offer it or the click never came.
inline bool operate(QAbstractButton* button)
{
    if (button && button->isCheckable())
        return toggle(button);
    if (!press(button))
        return false;
    return QTest::qWaitFor([button] { return !button->isDown(); });
}

// What the bus's SetTextContents does: the whole text replaced through the
// editable-text interface. False when there is none.
inline bool setText(QObject* object, const QString& text)
{
    QAccessibleInterface* iface = of(object);
    if (!iface || !iface->editableTextInterface() || !iface->textInterface())
        return false;
    iface->editableTextInterface()->replaceText(0, iface->textInterface()->characterCount(), text);
    return true;
}

inline QString text(QObject* object, QAccessible::Text kind)
{
    QAccessibleInterface* iface = of(object);
    return iface ? iface->text(kind) : QString();
}

inline QString name(QObject* object)
{
    return text(object, QAccessible::Name);
}

// Every interface below `root` (and itself), parents before children, as a
// reader walking the tree meets them.
inline void forEach(QAccessibleInterface* root, const std::function<void(QAccessibleInterface*)>& visit,
                    int depth = 0)
{
    if (!root || depth > 64)
        return;
    visit(root);
    const int count = root->childCount();
    for (int i = 0; i < count; ++i)
        forEach(root->child(i), visit, depth + 1);
}

} // namespace AccessibleDriver
