#include "ui/kit/LogoImage.h"

#include <QPainter>
#include <QSvgRenderer>

QIcon logoIcon()
{
    QSvgRenderer renderer(QString::fromLatin1(logoIconResource));
    QIcon icon;
    for (const int side : {16, 24, 32, 48, 64, 128}) {
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, side, side));
        painter.end();
        icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    return icon;
}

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
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    if (m_image.size() != pixels || m_image.devicePixelRatio() != dpr) {
        m_image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_image.setDevicePixelRatio(dpr);
        m_image.fill(Qt::transparent);
        QPainter image(&m_image);
        image.setRenderHint(QPainter::Antialiasing);
        const QSizeF art = artworkSize().scaled(size(), Qt::KeepAspectRatio);
        m_renderer->render(&image, QRectF(QPointF((width() - art.width()) / 2, (height() - art.height()) / 2), art));
    }
    QPainter(this).drawImage(QPointF(0, 0), m_image);
}
