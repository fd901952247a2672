/*
 * Paints a white rounded background and keeps one swappable widget in a column above it, while a
 * separate shadow object follows the card's lifetime.
 */
#include "ui/blocks/ContentCard.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

ContentCard::ContentCard(int padding, qreal cornerRadius, const QList<SurfaceShadow::Layer>& shadows,
                         QWidget* parent)
    : QWidget(parent), m_radius(cornerRadius)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(padding, padding, padding, padding);
    m_column->setSpacing(0);
    m_shadow = new SurfaceShadow(this, cornerRadius, shadows);
}

// The QPointer is null if the shadow has already been destroyed, which makes this delete harmless.
ContentCard::~ContentCard()
{
    delete m_shadow;
}

void ContentCard::setContent(QWidget* content)
{
    // Without this check, passing the current widget again would delete it and then add it.
    if (content == m_content)
        return;
    delete m_content;
    m_content = content;
    if (content)
        m_column->addWidget(content);
}

void ContentCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    painter.fillPath(shape, Qt::white);
}
