// Renders the animated backdrops to PNG files, or shows one live, so their
// looks can be checked by eye.
//
//   backdrop-preview OUTDIR [t] [width height] [pixelRatio]
//   backdrop-preview --live dark|sidebar|light|auth|whatsapp|tech
#include "ui/scenes/AuthBackdrop.h"
#include "ui/scenes/BackdropCompositions.h"
#include "ui/scenes/CommNetworkScene.h"
#include "ui/scenes/CoreScene.h"
#include "ui/kit/ReducedMotion.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <memory>

namespace {

// Never returns null: a name that matches no branch, "dark" included, gets the dark scene. "auth"
// has no branch here because main builds that widget itself.
std::unique_ptr<AnimatedScene> makeScene(const QString& name)
{
    if (name == QLatin1String("whatsapp") || name == QLatin1String("tech")) {
        const auto style = name == QLatin1String("tech") ? CoreStyle::tech : CoreStyle::whatsapp;
        auto scene = std::make_unique<CoreScene>(style);
        // As the coming-soon hero shows it.
        composeHeroBackdrop(*scene, 24);
        return scene;
    }
    if (name == QLatin1String("sidebar")) {
        auto scene = std::make_unique<CommNetworkScene>(CommNetworkVariant::sidebar);
        composeSidebarBackdrop(*scene);
        return scene;
    }
    if (name == QLatin1String("light")) {
        auto scene = std::make_unique<CommNetworkScene>(CommNetworkVariant::light);
        composeWindowBackdrop(*scene);
        return scene;
    }
    auto scene = std::make_unique<CommNetworkScene>(CommNetworkVariant::dark);
    // The dark scene borrows the background painter of AuthBackdrop, so a change there shows in
    // this preview too.
    scene->setBackgroundLayer(AuthBackdrop::paintBackground, true);
    return scene;
}

} // namespace

int main(int argc, char* argv[])
{
    // Must exist before any widget is made. It also takes out Qt's own options, so arguments()
    // holds the program name, dropped by mid(1), and what is left for this tool.
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() >= 2 && args[0] == QLatin1String("--live")) {
        // Declared after the application object, so the window is destroyed before it.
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
    // Width and height count only as a pair: a width given alone is ignored and 1440 x 900 is
    // used.
    const QSize size = args.size() > 3 ? QSize(args[2].toInt(), args[3].toInt()) : QSize(1440, 900);
    const double dpr = args.size() > 4 ? args[4].toDouble() : 1.0;

    // Lives outside the loop, so it outlasts each scene that is given its address.
    ReducedMotion still(true);
    for (const QString& name : {QStringLiteral("dark"), QStringLiteral("sidebar"), QStringLiteral("light"),
                                QStringLiteral("whatsapp"), QStringLiteral("tech")}) {
        auto scene = makeScene(name);
        scene->setReducedMotion(&still);
        // The sidebar keeps its fixed width of 288 and takes only the height from the arguments.
        const QSize canvas = name == QLatin1String("sidebar") ? QSize(288, size.height()) : size;
        // The image is sized in device pixels while painting stays in logical ones: 1440 x 900 at
        // ratio 2 gives 2880 x 1800 pixels, and the ratio set below scales the painter to match.
        QImage image(canvas * dpr, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        // Let the eased tilt settle as it does after a moment on screen.
        for (int i = 0; i < 120; ++i) {
            // Clearing on every pass keeps translucent paint from piling up over the 120 frames;
            // only the last one is saved. The painter is local to the pass, so it has ended before
            // the image is written.
            image.fill(Qt::transparent);
            QPainter p(&image);
            scene->paintFrame(p, canvas, t);
        }
        // At the default time the first file is dark-t6.png; a time of 2.5 gives dark-t2.5.png.
        const QString path = out.filePath(QStringLiteral("%1-t%2.png").arg(name).arg(t));
        // The folder has to exist, since neither QDir nor save creates it. The first failure ends
        // the run and leaves the files already written.
        if (!image.save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}
