#pragma once

class QScrollBar;

// A slim scroll bar for the light panels: a rounded slate handle on a clear
// track, no arrow buttons, darker while hovered or dragged. In the place of
// the platform's grey bar, it reads like the design's scroll indicators.
void makeThinScrollBar(QScrollBar* bar);

// The width (or height) it takes beside the content.
inline constexpr int thinScrollBarExtent = 10;
