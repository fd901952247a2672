#include "ui/kit/AppFont.h"

#include <QApplication>
#include <QFontDatabase>

#include <thread>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <dlfcn.h>
#define PELLIX_FONTCONFIG_WARM_UP 1
#endif

namespace {

// Joined by installAppFonts(), or at the latest when the program ends.
struct FontConfigReader
{
    std::thread thread;
    ~FontConfigReader()
    {
        if (thread.joinable())
            thread.join();
    }
};

std::thread& fontConfigReader()
{
    static FontConfigReader reader;
    return reader.thread;
}

QString pickFamily()
{
    const QStringList families = QFontDatabase::families();
    for (const QString& wanted : {QStringLiteral("Inter"), QStringLiteral("DejaVu Sans")}) {
        if (families.contains(wanted))
            return wanted;
    }
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QFont sized(QFont font, qreal points, QFont::Weight weight)
{
    font.setPixelSize(qMax(1, qRound(points)));
    font.setWeight(weight);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace

QString uiFontFamily()
{
    static const QString family = pickFamily();
    return family;
}

QFont uiFont(qreal points, QFont::Weight weight)
{
    QFont font(uiFontFamily());
    font.setHintingPreference(QFont::PreferNoHinting);
    return sized(font, points, weight);
}

QFont monospacedFont(qreal points, QFont::Weight weight)
{
    return sized(QFontDatabase::systemFont(QFontDatabase::FixedFont), points, weight);
}

void prepareAppFonts()
{
#ifdef PELLIX_FONTCONFIG_WARM_UP
    // fontconfig parses some forty configuration files on its first call,
    // which held up the first frame by about 8 ms; read here, they load while
    // the application connects to the display. Qt brings the library in
    // itself, so it is looked up rather than linked.
    using Init = int (*)();
    if (auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit")); init && !fontConfigReader().joinable())
        fontConfigReader() = std::thread(init);
#endif
}

void installAppFonts()
{
    // Qt's font database must not read the configuration at the same time.
    if (fontConfigReader().joinable())
        fontConfigReader().join();
    QApplication::setFont(uiFont(13));
}
