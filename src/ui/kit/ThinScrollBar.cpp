/*
 * Gives a scroll bar a slim, arrowless look by filling in a style sheet template for its
 * orientation and tone.
 */
#include "ui/kit/ThinScrollBar.h"

#include <QScrollBar>

// `bar` must not be null. The orientation is read once, so call this again if it changes. The new
// sheet replaces one set on the bar before.
void makeThinScrollBar(QScrollBar* bar, ThinScrollBarTone tone)
{
    // Light: handle #CBD5E1, #94A3B8 while hovered or pressed. Dark: white at
    // 25 %, 45 % while hovered or pressed. 3 points off the edge.
    const QString side = bar->orientation() == Qt::Vertical ? QStringLiteral("vertical")
                                                            : QStringLiteral("horizontal");
    const QString extent = bar->orientation() == Qt::Vertical ? QStringLiteral("width")
                                                              : QStringLiteral("height");
    // The minimum length runs along the bar, so the handle of a very long page stays at least 28
    // pixels long.
    const QString length = bar->orientation() == Qt::Vertical ? QStringLiteral("min-height")
                                                              : QStringLiteral("min-width");
    const bool dark = tone == ThinScrollBarTone::dark;
    // The alpha is out of 255: 64 is about 25 % and 115 about 45 %.
    const QString handle = dark ? QStringLiteral("rgba(255, 255, 255, 64)") : QStringLiteral("#CBD5E1");
    const QString active = dark ? QStringLiteral("rgba(255, 255, 255, 115)") : QStringLiteral("#94A3B8");
    // Each arg() call fills the lowest markers still left, so the order of the calls matters:
    // first %1 and %2, then the number for %3, then %4 to %6. For a vertical bar %1 is "vertical",
    // %2 "width" and %4 "min-height".
    bar->setStyleSheet(QStringLiteral(
        "QScrollBar:%1 { background: transparent; border: none; %2: %3px; margin: 3px; }"
        "QScrollBar::handle:%1 { background: %5; border-radius: 2px; %4: 28px; }"
        "QScrollBar::handle:%1:hover, QScrollBar::handle:%1:pressed { background: %6; }"
        "QScrollBar::add-line:%1, QScrollBar::sub-line:%1 { width: 0; height: 0; border: none; background: none; }"
        "QScrollBar::add-page:%1, QScrollBar::sub-page:%1 { background: none; }")
                           .arg(side, extent)
                           .arg(thinScrollBarExtent)
                           .arg(length, handle, active));
}
