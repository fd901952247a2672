/*
 * Supplies the sign-in screens with fonts, a palette-based text colour, the footer line and text
 * trimming, as free functions that keep no state between calls.
 */
#include "session/SignInStyle.h"

#include "ui/kit/AppFont.h"

#include <QDate>
#include <QLocale>
#include <QPalette>

namespace SignInStyle {

QFont title2(QFont::Weight weight) { return uiFont(17, weight); }
QFont title3(QFont::Weight weight) { return uiFont(15, weight); }
QFont body(QFont::Weight weight) { return uiFont(13, weight); }
QFont callout(QFont::Weight weight) { return uiFont(12, weight); }
QFont subheadline(QFont::Weight weight) { return uiFont(11, weight); }
QFont footnote(QFont::Weight weight) { return uiFont(10, weight); }
QFont caption(QFont::Weight weight) { return uiFont(10, weight); }
QFont caption2(QFont::Weight weight) { return uiFont(10, weight); }

QFont tracked(QFont font, qreal tracking)
{
    font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    return font;
}

QColor secondaryColor(const QPalette& palette)
{
    // Half way from the text to its background, as the system's secondary label.
    const QColor text = palette.color(QPalette::WindowText);
    const QColor base = palette.color(QPalette::Base);
    // Channels are averaged in whole numbers, dropping the remainder: black text on white gives (0
    // + 255) / 2 = 127. The result is opaque, whatever the alpha of the two colours.
    return QColor((text.red() + base.red()) / 2, (text.green() + base.green()) / 2,
                  (text.blue() + base.blue()) / 2);
}

QString copyrightLine()
{
    // The year is read at the call, so a label that keeps the returned text does not follow a new
    // year.
    const QString year = QLocale().toString(QDate::currentDate(), QStringLiteral("yyyy"));
    return QStringLiteral("© %1 PellixSMS. All rights reserved.").arg(year);
}

QString trimmedSpacesAndTabs(const QString& text)
{
    // Spaces of every width and tabs.
    auto isBlank = [](QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; };
    // The two ends close in on each other: a tab, "a b" and a space become "a b", with the inner
    // space kept. Blank text leaves start equal to end and gives an empty string. A line break
    // stops the trimming, even with blanks beyond it.
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text.at(start)))
        ++start;
    while (end > start && isBlank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

} // namespace SignInStyle
