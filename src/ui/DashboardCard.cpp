/*
 * Paints a white rounded card around one replaceable content widget; its shadow is a separate
 * object given the same corner radius.
 */
#include "ui/DashboardCard.h"

#include "ui/SurfaceShadow.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
constexpr qreal cornerRadius = 16;
}

DashboardCard::DashboardCard(int padding, QWidget* parent) : QWidget(parent), m_padding(padding)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(padding, padding, padding, padding);
    m_column->setSpacing(0);
    m_shadow = new SurfaceShadow(this, cornerRadius,
                                 {{QColor::fromRgbF(0, 0, 0, 0.08f), 12, QPointF(0, 8)},
                                  {QColor::fromRgbF(0, 0, 0, 0.04f), 3, QPointF(0, 2)}});
}

DashboardCard::~DashboardCard()
{
    // The QPointer is null if the shadow is already destroyed, and deleting null does nothing.
    delete m_shadow;
}

void DashboardCard::setContent(QWidget* content)
{
    // Without this check, setting the current content again would delete it and then add the dead
    // widget. Null empties the card.
    if (content == m_content)
        return;
    delete m_content;
    m_content = content;
    if (content)
        m_column->addWidget(content);
}

void DashboardCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.fillPath(shape, Qt::white);
}
