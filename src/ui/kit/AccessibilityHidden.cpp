/*
 * Flags a widget with a dynamic property that an accessibility factory looks for; flagged widgets
 * get an interface with no role that reports itself invisible.
 */
#include "ui/kit/AccessibilityHidden.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

constexpr const char* hiddenProperty = "pellixAccessibilityHidden";

class HiddenAccessible : public QAccessibleWidget
{
public:
    explicit HiddenAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::NoRole) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        return s;
    }
};

QAccessibleInterface* hiddenFactory(const QString&, QObject* object)
{
    if (object && object->isWidgetType() && object->property(hiddenProperty).toBool())
        return new HiddenAccessible(static_cast<QWidget*>(object));
    // Null declines the object, leaving it to Qt's other factories.
    return nullptr;
}

} // namespace

void hideFromAccessibility(QWidget* widget)
{
    // The static's initializer runs once, so repeated calls register the factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(hiddenFactory);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(hiddenProperty, true);
}
