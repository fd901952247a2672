#pragma once

#include <QSize>

#include <functional>

class QPainter;

// Draws at the painter's origin the frame of a widget of `size` (its drop
// shadow, rounded fill and border: what every card of one look and size
// paints alike under its content) from a picture kept for all of them.
// `paint` makes the picture on a transparent image the first time a look,
// size and pixel ratio is asked for; afterwards it is only copied, which
// costs a fraction of blurring, filling and stroking a rounded shape again
// for each card on each paint (a keystroke in a search repaints a screenful
// of cards). `kind` names the kind of card, and `look` tells apart what
// one kind draws differently at one size (hover, an accent colour): the
// picture must depend on nothing else. A few recent pictures are kept.
void paintSharedFrame(QPainter& painter, QSize size, const char* kind, quint64 look,
                      const std::function<void(QPainter&)>& paint);
