#include "ui/blocks/PageFit.h"

#include <QScrollArea>

#include <algorithm>

namespace PageFit {

QScrollArea* pageOf(const QWidget* widget)
{
    for (QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(w);
        if (area && area->widget() && area->widget()->isAncestorOf(widget))
            return area;
    }
    return nullptr;
}

int fittingHeight(const QWidget* widget, int minimum)
{
    // Not the view's height less what follows the list: that depends on the
    // page's layout, which the list's own height changes.
    const QScrollArea* page = pageOf(widget);
    return page ? std::max(minimum, page->viewport()->height()) : minimum;
}

} // namespace PageFit
