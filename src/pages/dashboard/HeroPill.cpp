/*
 * Shows a title over a value on a translucent rounded chip. The two texts are child labels, while
 * the chip beneath them is drawn by paintEvent through a cache that takes paintChip as the painter
 * of its picture.
 */
#include "pages/dashboard/HeroPill.h"

#include "ui/kit/AccessibilityHidden.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

HeroPill::HeroPill(const QString& title, const QString& value, QWidget* parent) : QWidget(parent), m_title(title)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(2);
    auto* titleLabel = new PlainLabel(title, uiFont(11, QFont::Medium), Palette::withAlpha(Qt::white, 0.7), this);
    m_value = new PlainLabel(value, uiFont(14, QFont::Bold), Qt::white, this);
    column->addWidget(titleLabel);
    column->addWidget(m_value);
    for (PlainLabel* label : {titleLabel, m_value}) {
        hideFromAccessibility(label);
        // Over the balance panel's drifting glow, which repaints them.
        label->setKeepsPicture(true);
    }
    // The labels are hidden from assistive tools, so the pill speaks for both, as "title, value".
    setAccessibleName(title + QStringLiteral(", ") + value);
}

QString HeroPill::value() const
{
    return m_value->text();
}

void HeroPill::setValue(const QString& value)
{
    m_value->setText(value);
    // The spoken name is a joined copy, so it must be renewed with the label or it would go stale.
    setAccessibleName(m_title + QStringLiteral(", ") + value);
}

void HeroPill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_chip.draw(painter, size(), devicePixelRatioF(), true, [this](QPainter& picture) { paintChip(picture); });
}

void HeroPill::paintChip(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset keeps the 1-pixel outline whole inside the widget: at a width of 100
    // its centre runs from 0.5 to 99.5.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(shape, Palette::withAlpha(Qt::white, 0.13));
    painter.strokePath(shape, QPen(Palette::withAlpha(Qt::white, 0.18), 1));
}
