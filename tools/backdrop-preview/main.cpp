// Renders the animated backdrops to PNG files, or shows one live, so their
// looks can be checked by eye.
//
//   backdrop-preview OUTDIR [t] [width height] [pixelRatio]
//   backdrop-preview --live dark|sidebar|light|auth|whatsapp|tech
#include "ui/AuthBackdrop.h"
#include "ui/CommNetworkScene.h"
#include "ui/CoreScene.h"
#include "ui/Palette.h"
#include "ui/ReducedMotion.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cstdio>
#include <memory>

namespace {

// The compositions the screens build around the scenes.
void sidebarBackground(QPainter& p, QSizeF size)
{
    QLinearGradient vertical(0, 0, 0, size.height());
    vertical.setColorAt(0, QColor(0x0B0D17));
    vertical.setColorAt(0.5, QColor(0x1E1B4B));
    vertical.setColorAt(1, QColor(0x0B0D17));
    p.fillRect(QRectF(QPointF(0, 0), size), vertical);
    QRadialGradient corner(QPointF(0, 0), 200);
    QColor a(0xF85A40), b(0xFFC845);
    a.setAlphaF(0.28f);
    b.setAlphaF(0.06f);
    corner.setColorAt(0, a);
    corner.setColorAt(0.5, b);
    corner.setColorAt(1, Qt::transparent);
    p.fillRect(QRectF(QPointF(0, 0), size), corner);
}

void windowBackground(QPainter& p, QSizeF size)
{
    p.fillRect(QRectF(QPointF(0, 0), size), Palette::canvas);
}

void windowOverlay(QPainter& p, QSizeF size)
{
    QLinearGradient diagonal(0, 0, size.width(), size.height());
    QColor white(Qt::white), indigo = Palette::indigo200;
    white.setAlphaF(0.4f);
    indigo.setAlphaF(0.15f);
    diagonal.setColorAt(0, white);
    diagonal.setColorAt(0.5, Qt::transparent);
    diagonal.setColorAt(1, indigo);
    p.fillRect(QRectF(QPointF(0, 0), size), diagonal);
}

std::unique_ptr<AnimatedScene> makeScene(const QString& name)
{
    if (name == QLatin1String("whatsapp") || name == QLatin1String("tech")) {
        const auto style = name == QLatin1String("tech") ? CoreStyle::tech : CoreStyle::whatsapp;
        auto scene = std::make_unique<CoreScene>(style);
        const QColor background = CoreScene::background(style);
        // The coming-soon hero: background colour, scene, a fade to the
        // background at the bottom, all in a rounded rectangle.
        scene->setBackgroundLayer([background](QPainter& p, QSizeF s) {
            p.fillRect(QRectF(QPointF(0, 0), s), background);
        }, true);
        scene->setOverlayLayer([background](QPainter& p, QSizeF s) {
            QLinearGradient fade(0, 0, 0, s.height());
            QColor middle = background;
            middle.setAlphaF(0.4f);
            fade.setColorAt(0, Qt::transparent);
            fade.setColorAt(0.5, middle);
            fade.setColorAt(1, background);
            p.fillRect(QRectF(QPointF(0, 0), s), fade);
        });
        scene->setCornerRadius(24);
        return scene;
    }
    if (name == QLatin1String("sidebar")) {
        auto scene = std::make_unique<CommNetworkScene>(CommNetworkVariant::sidebar);
        scene->setBackgroundLayer(sidebarBackground, true);
        scene->setOpacity(0.4);
        return scene;
    }
    if (name == QLatin1String("light")) {
        auto scene = std::make_unique<CommNetworkScene>(CommNetworkVariant::light);
        scene->setBackgroundLayer(windowBackground, true);
        scene->setOverlayLayer(windowOverlay);
        scene->setOpacity(0.6);
        return scene;
    }
    auto scene = std::make_unique<CommNetworkScene>(CommNetworkVariant::dark);
    scene->setBackgroundLayer(AuthBackdrop::paintBackground, true);
    return scene;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() >= 2 && args[0] == QLatin1String("--live")) {
        std::unique_ptr<QWidget> window;
        if (args[1] == QLatin1String("auth"))
            window = std::make_unique<AuthBackdrop>();
        else
            window = makeScene(args[1]);
        window->resize(args[1] == QLatin1String("sidebar") ? QSize(288, 900) : QSize(1440, 900));
        window->show();
        return app.exec();
    }
    if (args.isEmpty()) {
        std::fputs("usage: backdrop-preview OUTDIR [t] [width height] [pixelRatio]\n", stderr);
        return 2;
    }
    const QDir out(args[0]);
    const double t = args.size() > 1 ? args[1].toDouble() : 6.0;
    const QSize size = args.size() > 3 ? QSize(args[2].toInt(), args[3].toInt()) : QSize(1440, 900);
    const double dpr = args.size() > 4 ? args[4].toDouble() : 1.0;

    ReducedMotion still(true);
    for (const QString& name : {QStringLiteral("dark"), QStringLiteral("sidebar"), QStringLiteral("light"),
                                QStringLiteral("whatsapp"), QStringLiteral("tech")}) {
        auto scene = makeScene(name);
        scene->setReducedMotion(&still);
        const QSize canvas = name == QLatin1String("sidebar") ? QSize(288, size.height()) : size;
        QImage image(canvas * dpr, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        // Let the eased tilt settle as it does after a moment on screen.
        for (int i = 0; i < 120; ++i) {
            image.fill(Qt::transparent);
            QPainter p(&image);
            scene->paintFrame(p, canvas, t);
        }
        const QString path = out.filePath(QStringLiteral("%1-t%2.png").arg(name).arg(t));
        if (!image.save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}
