/*
 * Renders SVG artwork into images, for the window icon and for a logo widget. The widget first
 * needs the artwork's proportions to fix its size, which rootSize() reads cheaply from the root
 * element. Its constructor then starts a rendering in the background, and the first paint picks it
 * up. Later paints reuse m_image until the size or pixel ratio no longer fits.
 */
#include "ui/kit/LogoImage.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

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
        // The painter has to let go of the image before the image is moved into a pixmap.
        painter.end();
        icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    return icon;
}

namespace {

// The artwork's size from its root element (the view box, else the width and
// height), read without parsing the drawing. Empty when they do not say.
QSizeF rootSize(const QString& resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        // The first start element is the root; both outcomes below return, so the drawing itself
        // is not read.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        auto attribute = [&](const char* name) { return attributes.value(QLatin1String(name)).toString(); };
        // Commas count as spaces: "0,0,120,40" gives four parts, of which the last two are the
        // width 120 and height 40.
        const QStringList box = attribute("viewBox").simplified().replace(u',', u' ').split(u' ');
        if (box.size() == 4 && box[2].toDouble() > 0 && box[3].toDouble() > 0)
            return QSizeF(box[2].toDouble(), box[3].toDouble());
        bool wide = false, high = false;
        const QSizeF size(attribute("width").toDouble(&wide), attribute("height").toDouble(&high));
        // A value with a unit, such as "120px", does not convert, so the size stays empty and the
        // constructor asks the renderer instead.
        return wide && high ? size : QSizeF();
    }
    return {};
}

QSizeF artworkOf(const QSvgRenderer& renderer)
{
    const QRectF box = renderer.viewBoxF();
    return box.isValid() ? box.size() : QSizeF(renderer.defaultSize());
}

// The artwork stretched into `size` points with its proportions kept.
QImage drawn(QSvgRenderer& renderer, QSizeF artwork, QSize size, qreal dpr)
{
    // The image is sized in device pixels, so 120 by 40 points at ratio 2 become 240 by 80. With
    // the ratio set on it, the painting below can go on in points.
    QImage image((QSizeF(size) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF art = artwork.scaled(size, Qt::KeepAspectRatio);
    // Centres what the aspect ratio leaves over: artwork of 100 by 40 in 50 by 30 scales to 50 by
    // 20 and starts at (0, 5).
    const QPointF corner((size.width() - art.width()) / 2, (size.height() - art.height()) / 2);
    renderer.render(&painter, QRectF(corner, art));
    painter.end();
    return image;
}

} // namespace

LogoImage::LogoImage(const QString& resource, qreal height, const QString& accessibleName, QWidget* parent)
    : QWidget(parent), m_resource(resource), m_height(height), m_artwork(rootSize(resource))
{
    setAccessibleName(accessibleName);
    // This fallback parses the whole file on the calling thread, so it runs only when the root
    // element gave no usable size.
    if (m_artwork.isEmpty())
        m_artwork = artworkOf(*renderer());
    setFixedSize(sizeHint());
    // Parsing and drawing the artwork held up the first frame of the sign-in
    // screen; on the pool, they are done by its first paint.
    const QSize size = this->size();
    const QSizeF artwork = m_artwork;
    const qreal dpr = devicePixelRatioF();
    // The task captures copies and makes its own renderer; it must not touch the widget or its
    // m_renderer, which belong to the GUI thread.
    m_prepared = Prepared<QImage>([=] {
        QSvgRenderer renderer(resource);
        return drawn(renderer, artwork, size, dpr);
    });
}

QSvgRenderer* LogoImage::renderer()
{
    if (!m_renderer)
        m_renderer = new QSvgRenderer(m_resource, this);
    return m_renderer;
}

QSizeF LogoImage::artworkSize() const
{
    return m_artwork;
}

QSize LogoImage::sizeHint() const
{
    const QSizeF art = artworkSize();
    // Artwork without a height has no proportions to follow, so the widget becomes a square.
    const qreal width = art.height() > 0 ? m_height * art.width() / art.height() : m_height;
    return QSize(qRound(width), qRound(m_height));
}

void LogoImage::paintEvent(QPaintEvent*)
{
    // The prepared image is taken once; clearing the holder sends later paints straight to
    // m_image.
    if (m_prepared.isValid()) {
        m_image = m_prepared.value();
        m_prepared = {};
    }
    const qreal dpr = devicePixelRatioF();
    // The prepared image may also be out of date, for example after a move to a screen with
    // another pixel ratio. It is then drawn again here and kept.
    if (m_image.size() != (QSizeF(size()) * dpr).toSize() || m_image.devicePixelRatio() != dpr)
        m_image = drawn(*renderer(), m_artwork, size(), dpr);
    QPainter(this).drawImage(QPointF(0, 0), m_image);
}
