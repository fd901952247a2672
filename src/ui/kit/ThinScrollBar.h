#pragma once

class QScrollBar;

// Where the bar sits: on a light panel (slate handle) or a dark one (a white
// handle faint enough for code on navy).
enum class ThinScrollBarTone { light, dark };

// A slim scroll bar: a rounded handle on a clear track, no arrow buttons,
// stronger while hovered or dragged. In the place of the platform's grey bar,
// it reads like the design's scroll indicators.
void makeThinScrollBar(QScrollBar* bar, ThinScrollBarTone tone = ThinScrollBarTone::light);

// The width (or height) it takes beside the content.
inline constexpr int thinScrollBarExtent = 10;
