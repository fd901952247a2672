#pragma once

#include <QWidget>

class QScrollArea;

// Lists in pages that scroll: a list is as tall as its rows and the page
// scrolls it, until that would pass what one widget can be; then it takes the
// height of the page's view and scrolls its own rows.
namespace PageFit {

// The tallest a list grows in a page: a quarter of the tallest widget Qt
// allows, so that the page around it stays below that limit too.
inline constexpr int maxListHeight = QWIDGETSIZE_MAX / 4;

// The page of `widget`: the nearest scroll area whose content holds it; null
// outside any.
QScrollArea* pageOf(const QWidget* widget);

// The height of a list that scrolls its own rows: the height of its page's
// view, so that the page can show it whole (and does so when it takes the
// focus). At least `minimum`; `minimum` outside a page.
int fittingHeight(const QWidget* widget, int minimum);

} // namespace PageFit
