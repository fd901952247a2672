/*
 * Connects widgets that implement AccessibleControl to Qt's accessibility system and speaks alerts
 * through it. A factory wraps such a widget in an interface that asks the control afresh for its
 * role, value and actions at each query. Events sent through raiseAccessibleEvent reach an
 * optional observer before Qt. Alerts use one invisible announcer per window, itself such a
 * control. The factory must be installed before a control's interface is first requested.
 */
#include "ui/kit/AccessibleControl.h"

#include <QAccessibleWidget>
#include <QWidget>

#include <algorithm>

namespace {

// A combo box also offers its value as read-only text: the accessibility
// bus carries no value text, and readers speak a combo box's choice from its
// text when it has no list of children.
class ControlAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    ControlAccessible(QWidget* widget, AccessibleControl* control)
        : QAccessibleWidget(widget, control->accessibleRole()), m_control(control)
    {
    }

    QAccessible::Role role() const override
    {
        // The interface can outlive its widget, and widget() is then null while m_control dangles.
        // Each use of m_control after construction has to stand behind this check.
        return widget() ? m_control->accessibleRole() : QAccessibleWidget::role();
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return widget() ? m_control->accessibleValue() : QString();
        return QAccessibleWidget::text(t);
    }

    // The control's own actions come first, then those of the base class. A disabled widget offers
    // just the latter.
    QStringList actionNames() const override
    {
        QStringList names;
        if (widget() && widget()->isEnabled())
            names = m_control->accessibleActionNames();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        // Names the control does not list, and all names while it is disabled, go to the base
        // class.
        if (widget() && widget()->isEnabled() && m_control->accessibleActionNames().contains(action))
            m_control->doAccessibleAction(action);
        else
            QAccessibleWidget::doAction(action);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The caller gets a bare void pointer, so the cast must select the text interface's part
        // of the object; with two base classes its address can differ from this.
        if (type == QAccessible::TextInterface && role() == QAccessible::ComboBox)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Read-only text: the value, with no selection and the caret at its start.
    QString text(int startOffset, int endOffset) const override
    {
        const QString value = text(QAccessible::Value);
        const int start = std::clamp(startOffset, 0, int(value.size()));
        // Out-of-range offsets are pulled in rather than refused: for "Weekly", 2 to 99 gives
        // "ekly". An end before the start gives an empty string.
        return value.mid(start, std::clamp(endOffset, start, int(value.size())) - start);
    }
    int characterCount() const override { return int(text(QAccessible::Value).size()); }
    // Equal offsets mean an empty selection.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    // −1 says that no character lies at the point.
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    // Valid while widget() is: the control is the widget.
    AccessibleControl* m_control;
};

QAccessibleInterface* controlFactory(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    // The cast finds the interface through Qt's meta-object, so a class must name
    // AccessibleControl in Q_INTERFACES; inheriting from it is not enough.
    if (auto* control = qobject_cast<AccessibleControl*>(object))
        return new ControlAccessible(static_cast<QWidget*>(object), control);
    return nullptr;
}

// Holds the one observer for the process, created empty on first use.
std::function<void(QAccessibleEvent*)>& observer()
{
    static std::function<void(QAccessibleEvent*)> instance;
    return instance;
}

// A window's voice for alerts that are not toasts: a widget of no size whose
// name is the alert. Showing it again makes readers speak it again.
class AlertAnnouncer : public QWidget, public AccessibleControl
{
    Q_OBJECT
    Q_INTERFACES(AccessibleControl)
public:
    explicit AlertAnnouncer(QWidget* window) : QWidget(window)
    {
        // Registers the factory before anything can ask for this widget's interface, so the alert
        // role is in place from the start.
        installAccessibleControls();
        setObjectName(QStringLiteral("alertAnnouncer"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 0, 0);
    }

    QAccessible::Role accessibleRole() const override { return QAccessible::AlertMessage; }

    // The name is set first so that it already holds the new text when the widget appears. Showing
    // a visible widget does nothing, so it is hidden beforehand to make a repeated alert count as
    // a new appearance.
    void say(const QString& text)
    {
        setAccessibleName(text);
        hide();
        show();
        QAccessibleEvent alert(this, QAccessible::Alert);
        raiseAccessibleEvent(&alert);
    }
};

} // namespace

void installAccessibleControls()
{
    static const bool installed = [] {
        QAccessible::installFactory(controlFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

// The observer runs synchronously and the event stays the caller's. Since say() builds its event
// on the stack, an observer must not keep the pointer.
void raiseAccessibleEvent(QAccessibleEvent* event)
{
    if (observer())
        observer()(event);
    QAccessible::updateAccessibility(event);
}

// Replaces the previous observer; an empty function turns observing off.
void setAccessibleEventObserver(std::function<void(QAccessibleEvent*)> watcher)
{
    observer() = std::move(watcher);
}

void announceAlert(QWidget* source, const QString& text)
{
    if (!source)
        return;
    QWidget* window = source->window();
    // Searching direct children alone keeps a dialog's announcer from being taken for that of its
    // parent window. A new announcer is a child of the window and is deleted with it.
    auto* announcer = window->findChild<AlertAnnouncer*>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcer)
        announcer = new AlertAnnouncer(window);
    announcer->say(text);
}

#include "AccessibleControl.moc"
