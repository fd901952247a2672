#include "ui/kit/AppFont.h"

#include <QApplication>
#include <QFontDatabase>

namespace {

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

void installAppFonts()
{
    QApplication::setFont(uiFont(13));
}
