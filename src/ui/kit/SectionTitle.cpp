/*
 * Lays out a numbered heading in one row and paints the circle behind its number. The stretch
 * after the title pushes the optional hint to the right end. The badge is hidden from assistive
 * technology and the row's accessible name is the title alone, so the number serves sighted users
 * only.
 */
#include "ui/kit/SectionTitle.h"

#include "ui/kit/AccessibilityHidden.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"

#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

NumberBadge::NumberBadge(int number, const QColor& fill, qreal side, QWidget* parent)
    : QWidget(parent), m_text(QString::number(number)), m_fill(fill), m_side(side)
{
    setFont(uiFont(11, QFont::Bold));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    hideFromAccessibility(this);
}

QSize NumberBadge::sizeHint() const
{
    // Rounded up so that a fractional side is not cut off: 22.5 gives 23. The Fixed size policy
    // makes layouts keep to this size.
    const int side = int(std::ceil(m_side));
    return QSize(side, side);
}

void NumberBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_fill);
    painter.drawEllipse(QRectF(rect()));
    painter.setPen(Qt::white);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

SectionTitle::SectionTitle(int number, const QString& title, const std::optional<QString>& hint, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new NumberBadge(number, Palette::indigo600, 22, this), 0, Qt::AlignVCenter);
    row->addWidget(new PlainLabel(title, uiFont(14, QFont::Bold), Palette::slate800, this), 0, Qt::AlignVCenter);
    row->addStretch(1);
    if (hint)
        row->addWidget(new PlainLabel(*hint, uiFont(11), Palette::slate400, this), 0, Qt::AlignBottom);
    setAccessibleName(title);
}
