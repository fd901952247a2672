/*
 * Paints the one-pixel separator along the footer bar's top edge.
 */
#include "ui/kit/SheetFooterBar.h"

#include "ui/kit/Palette.h"

#include <QPainter>

void SheetFooterBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width(), 1), Palette::slate100);
}
