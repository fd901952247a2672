/*
 * Measures and draws text with every digit in a cell as wide as the widest of 0 to 9. Measuring
 * and drawing advance by the same rule, so callers can align text by its measured width.
 */
#include "ui/kit/TabularText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QString>

qreal tabularDigitWidth(const QFontMetricsF& metrics)
{
    qreal widest = 0;
    for (char c = '0'; c <= '9'; ++c)
        widest = qMax(widest, metrics.horizontalAdvance(QLatin1Char(c)));
    return widest;
}

// Characters are measured one at a time, so there is no kerning between them, just as when
// drawing.
qreal tabularTextWidth(const QString& text, const QFontMetricsF& metrics)
{
    const qreal digit = tabularDigitWidth(metrics);
    qreal width = 0;
    for (QChar c : text)
        width += c.isDigit() ? digit : metrics.horizontalAdvance(c);
    return width;
}

qreal drawTabularText(QPainter& painter, const QString& text, const QFontMetricsF& metrics, qreal x,
                      qreal baseline)
{
    const qreal digit = tabularDigitWidth(metrics);
    for (QChar c : text) {
        const qreal advance = metrics.horizontalAdvance(c);
        if (c.isDigit()) {
            // In a cell of 8, a digit 5 wide starts 1.5 to the right, and the next character
            // starts 8 further on.
            painter.drawText(QPointF(x + (digit - advance) / 2, baseline), QString(c));
            x += digit;
        } else {
            painter.drawText(QPointF(x, baseline), QString(c));
            x += advance;
        }
    }
    return x;
}
