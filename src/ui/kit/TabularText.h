#pragma once

#include <QtGlobal>

class QFontMetricsF;
class QPainter;
class QString;

// Text whose digits all take the widest digit's advance, each digit centred
// in its cell, so that a changing figure keeps its width.

// The advance each digit takes.
qreal tabularDigitWidth(const QFontMetricsF& metrics);
// The width of `text` set that way.
qreal tabularTextWidth(const QString& text, const QFontMetricsF& metrics);
// Draws `text` set that way from `x` on `baseline`, in the painter's font
// (whose metrics are `metrics`) and pen; returns where the text ends.
qreal drawTabularText(QPainter& painter, const QString& text, const QFontMetricsF& metrics, qreal x,
                      qreal baseline);
