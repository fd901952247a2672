#include "ui/kit/DiscardWidget.h"

#include <QLayout>
#include <QWidget>

namespace {

bool takeFrom(QLayout* layout, QWidget* widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget) {
            delete layout->takeAt(i);
            return true;
        }
        if (item->layout() && takeFrom(item->layout(), widget))
            return true;
    }
    return false;
}

} // namespace

void discardWidget(QWidget* widget)
{
    if (!widget)
        return;
    widget->hide();
    // Not found by its name any more either: its successor may take the name.
    widget->setObjectName(QString());
    if (QWidget* parent = widget->parentWidget(); parent && parent->layout())
        takeFrom(parent->layout(), widget);
    widget->deleteLater();
}
