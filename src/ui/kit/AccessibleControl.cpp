#include "ui/kit/AccessibleControl.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

class ControlAccessible : public QAccessibleWidget
{
public:
    ControlAccessible(QWidget* widget, AccessibleControl* control)
        : QAccessibleWidget(widget, control->accessibleRole()), m_control(control)
    {
    }

    QAccessible::Role role() const override
    {
        return widget() ? m_control->accessibleRole() : QAccessibleWidget::role();
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return widget() ? m_control->accessibleValue() : QString();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget() && widget()->isEnabled())
            names = m_control->accessibleActionNames();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (widget() && widget()->isEnabled() && m_control->accessibleActionNames().contains(action))
            m_control->doAccessibleAction(action);
        else
            QAccessibleWidget::doAction(action);
    }

private:
    // Valid while widget() is: the control is the widget.
    AccessibleControl* m_control;
};

QAccessibleInterface* controlFactory(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (auto* control = qobject_cast<AccessibleControl*>(object))
        return new ControlAccessible(static_cast<QWidget*>(object), control);
    return nullptr;
}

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
        installAccessibleControls();
        setObjectName(QStringLiteral("alertAnnouncer"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 0, 0);
    }

    QAccessible::Role accessibleRole() const override { return QAccessible::AlertMessage; }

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

void raiseAccessibleEvent(QAccessibleEvent* event)
{
    if (observer())
        observer()(event);
    QAccessible::updateAccessibility(event);
}

void setAccessibleEventObserver(std::function<void(QAccessibleEvent*)> watcher)
{
    observer() = std::move(watcher);
}

void announceAlert(QWidget* source, const QString& text)
{
    if (!source)
        return;
    QWidget* window = source->window();
    auto* announcer = window->findChild<AlertAnnouncer*>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcer)
        announcer = new AlertAnnouncer(window);
    announcer->say(text);
}

#include "AccessibleControl.moc"
