#pragma once

#include "ui/kit/Prepared.h"

#include <QIcon>
#include <QImage>
#include <QWidget>

class QSvgRenderer;

// The application's logo images, drawn from the resources.
inline constexpr const char* logoIconResource = ":/ui/images/LogoIcon.svg";
inline constexpr const char* logoFullResource = ":/ui/images/LogoFull.svg";

// The logo icon drawn at the sizes desktops ask of a window's icon. Made
// from an SVG file, a QIcon would load Qt's SVG icon plugin at start-up.
QIcon logoIcon();

// An SVG image `height` points high, its width following the artwork's
// proportions, stretched to fit with the aspect ratio kept. Rendered once per
// size and pixel ratio: it often sits over an animation that repaints it. The
// first rendering is made on the thread pool as the widget is built.
class LogoImage : public QWidget
{
    Q_OBJECT
public:
    LogoImage(const QString& resource, qreal height, const QString& accessibleName,
              QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // The artwork's own size (width over height gives the proportions).
    QSizeF artworkSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer* renderer();

    QString m_resource;
    QSvgRenderer* m_renderer = nullptr;  // made when first needed here
    qreal m_height;
    QSizeF m_artwork;
    Prepared<QImage> m_prepared;
    QImage m_image;
};
