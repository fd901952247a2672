#include "ui/kit/LogoImage.h"

#include <QPainter>
#include <QSvgRenderer>

LogoImage::LogoImage(const QString& resource, qreal height, const QString& accessibleName,
                     QWidget* parent)
    : QWidget(parent), m_renderer(new QSvgRenderer(resource, this)), m_height(height)
{
    setAccessibleName(accessibleName);
    setFixedSize(sizeHint());
}

QSizeF LogoImage::artworkSize() const
{
    const QRectF box = m_renderer->viewBoxF();
    return box.isValid() ? box.size() : QSizeF(m_renderer->defaultSize());
}

QSize LogoImage::sizeHint() const
{
    const QSizeF art = artworkSize();
    const qreal width = art.height() > 0 ? m_height * art.width() / art.height() : m_height;
    return QSize(qRound(width), qRound(m_height));
}

void LogoImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF art = artworkSize().scaled(size(), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - art.width()) / 2, (height() - art.height()) / 2), art);
    m_renderer->render(&painter, target);
}
