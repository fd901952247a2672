/*
 * Checks the icon symbols and the logo pictures against the resources built into the program. The
 * symbol tests follow a name through the table to a code point, a glyph of the raw font, an
 * outline and a tinted pixmap, while an unknown name must end at a fallback that can be drawn. The
 * logo tests take sizes and pixels from QSvgRenderer as the reference and compare the widgets with
 * them. The fonts are installed once before the first test, and the data functions feed the tests
 * that share their name.
 */
#include "ui/kit/AppFont.h"
#include "ui/kit/BrandMark.h"
#include "ui/kit/LogoImage.h"
#include "ui/kit/SymbolTable.h"
#include "ui/kit/Symbols.h"

#include <QFile>
#include <QImage>
#include <QRawFont>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestSymbols : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this slot once before the others, so the tests below can count on the icon font
    // being installed.
    void initTestCase() { installAppFonts(); }

    void resourcesAreCompiledIn_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("icon font") << ":/ui/fonts/MaterialIcons-Regular.ttf";
        QTest::newRow("logo icon") << ":/ui/images/LogoIcon.svg";
        QTest::newRow("logo full") << ":/ui/images/LogoFull.svg";
    }
    void resourcesAreCompiledIn()
    {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        // Opening succeeds for an empty resource too; the size floor catches a file that was built
        // in without its content.
        QVERIFY(file.size() > 100);
    }

    void iconFontLoads()
    {
        QVERIFY(symbolRawFont().isValid());
        // A wrong font file could also load and count as valid. The code points in the table
        // belong to this family, so its name is checked too.
        QCOMPARE(symbolRawFont().familyName(), QStringLiteral("Material Icons"));
    }

    void tableIsSortedAndUnique()
    {
        const auto table = symbolTable();
        QVERIFY(table.size() > 100);
        // The strict comparison covers order and uniqueness in one pass: two equal names would sit
        // side by side and fail. The index starts at 1 because it looks back at i - 1, which would
        // wrap around for an unsigned 0.
        for (size_t i = 1; i < table.size(); ++i)
            QVERIFY2(table[i - 1].name < table[i].name, qPrintable(table[i].name.toString()));
    }

    // Every name maps to a glyph the font has, with a visible shape: never
    // the empty "missing glyph" box.
    void everyNameHasARealGlyph()
    {
        const QRawFont& font = symbolRawFont();
        for (const SymbolEntry& entry : symbolTable()) {
            const QString name = entry.name.toString();
            QVERIFY2(isKnownSymbol(entry.name), qPrintable(name));
            QVERIFY2(font.supportsCharacter(entry.codepoint), qPrintable(name));
            // Passing the code point as a one-element UCS-4 array also works above U+FFFF, where a
            // single QChar could not hold it.
            const QList<quint32> glyphs =
                font.glyphIndexesForString(QString::fromUcs4(&entry.codepoint, 1));
            // Index 0 is the font's slot for characters it lacks, so a glyph list that is not
            // empty proves nothing until that index is ruled out.
            QVERIFY2(glyphs.size() == 1 && glyphs.first() != 0, qPrintable(name));
            // An unknown or blank glyph gives an empty path, whose box is 0 by 0. At size 20, more
            // than 4 units each way also rules out specks and thin slivers.
            const QRectF box = symbolPath(entry.name, 20).boundingRect();
            QVERIFY2(box.width() > 4 && box.height() > 4, qPrintable(name));
            // Centred on the origin, within the symbol's box.
            QVERIFY2(qAbs(box.center().x()) < 4 && qAbs(box.center().y()) < 4, qPrintable(name));
        }
    }

    void namesTheScreensUseResolve_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"checkmark.circle.fill", "xmark.octagon.fill", "paperplane.fill",
                                 "exclamationmark.circle.fill", "arrow.up.doc.fill", "doc.richtext.fill",
                                 "photo.fill", "trash", "doc.on.doc", "checkmark", "xmark",
                                 "chevron.up.chevron.down", "square.on.square", "xmark.circle.fill"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void namesTheScreensUseResolve()
    {
        QFETCH(QString, name);
        QVERIFY(isKnownSymbol(name));
        // Being known is not enough: an entry could still carry the fallback's code point, and the
        // screen would show the wrong picture.
        QVERIFY(symbolCodepoint(name) != fallbackSymbolCodepoint());
    }

    void unknownNameGetsVisibleFallback()
    {
        QVERIFY(!isKnownSymbol(u"no.such.symbol"));
        QCOMPARE(symbolCodepoint(u"no.such.symbol"), fallbackSymbolCodepoint());
        // The fallback has to exist in the font itself, otherwise an unknown name would end in the
        // empty box after all.
        QVERIFY(symbolRawFont().supportsCharacter(fallbackSymbolCodepoint()));
        QVERIFY(!symbolPath(u"no.such.symbol", 16).isEmpty());
    }

    void pixmapIsTintedAndSized()
    {
        const QColor red(0xDC, 0x26, 0x26);
        const QPixmap pixmap = symbolPixmap(u"checkmark.circle.fill", red, 20, QFont::Normal, 1.0);
        // The pixmap is larger than the symbol size: 20 gives 24 by 24 pixels.
        QCOMPARE(pixmap.size(), QSize(24, 24));
        const QImage image = pixmap.toImage();
        int tinted = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Pixels on the smoothed edge are partly transparent and their stored colour is
                // rounded, so the tint is compared on opaque pixels alone. The count then makes
                // sure that the loop compared something: more than 100 of the 576 pixels.
                if (c.alpha() == 255) {
                    QCOMPARE(c.rgb(), red.rgb());
                    ++tinted;
                }
            }
        QVERIFY(tinted > 100);
    }

    void brandMarkHeightAndProportions()
    {
        BrandMark mark(40);
        QCOMPARE(mark.height(), 40);
        const QSizeF art = mark.artworkSize();
        // The width follows from the height and the artwork's proportions, rounded to a whole
        // pixel: artwork of 90 by 30 would give 120 at height 40 and 240 at height 80.
        QCOMPARE(mark.width(), qRound(40 * art.width() / art.height()));
        QCOMPARE(mark.accessibleName(), QStringLiteral("PellixSMS"));

        BrandMark big(80);
        QCOMPARE(big.height(), 80);
        QCOMPARE(big.width(), qRound(80 * art.width() / art.height()));
    }

    // The logo's size is read from the file's root, as the renderer reads
    // it, and the picture made on the pool is the one drawn here.
    void logoDrawnAheadAsTheRendererDrawsIt_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QString>("root");
        // Rows with a resource use a built-in logo. Rows without one have the test write a small
        // SVG whose root element gets the attributes in the second column, possibly none.
        QTest::newRow("icon") << QString::fromLatin1(logoIconResource) << QString();
        QTest::newRow("full") << QString::fromLatin1(logoFullResource) << QString();
        QTest::newRow("width and height only") << QString() << u"width=\"30\" height=\"20\""_s;
        QTest::newRow("no size") << QString() << QString();
    }

    void logoDrawnAheadAsTheRendererDrawsIt()
    {
        QFETCH(QString, resource);
        QFETCH(QString, root);
        // Declared before the renderer and the logo, so it is destroyed after them and the written
        // file stays in place while they exist.
        QTemporaryDir dir;
        if (resource.isEmpty()) {
            resource = dir.filePath(QStringLiteral("art.svg"));
            // The file object lives in this block alone: its destructor flushes and closes the
            // file before the renderer opens the path.
            QFile file(resource);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(u"<svg xmlns=\"http://www.w3.org/2000/svg\" %1><rect x=\"2\" y=\"2\" width=\"26\" "
                       "height=\"16\" rx=\"4\" fill=\"#1A56DB\"/></svg>"_s.arg(root).toUtf8());
        }
        QSvgRenderer renderer(resource);
        QVERIFY(renderer.isValid());
        const QRectF box = renderer.viewBoxF();
        // A valid view box decides the artwork's size; the default size steps in when there is
        // none.
        const QSizeF artwork = box.isValid() ? box.size() : QSizeF(renderer.defaultSize());
        LogoImage logo(resource, 40, QStringLiteral("Logo"));
        QCOMPARE(logo.artworkSize(), artwork);

        QImage shown(logo.size(), QImage::Format_ARGB32_Premultiplied);
        shown.fill(Qt::transparent);
        // Empty render flags leave out the window background, which would otherwise cover the
        // transparent fill and differ from the expected image.
        logo.render(&shown, QPoint(), QRegion(), QWidget::RenderFlags());
        QImage expected(logo.size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        const QSizeF art = artwork.scaled(logo.size(), Qt::KeepAspectRatio);
        // The space left over after scaling is halved, which centres the artwork. With 30 by 20
        // artwork in a 60 by 40 widget nothing is left over; a width rounded to whole pixels
        // leaves a fraction to share.
        renderer.render(&painter, QRectF(QPointF(logo.width() - art.width(), logo.height() - art.height()) / 2, art));
        painter.end();
        QCOMPARE(shown, expected);
    }

    void logosRender()
    {
        for (const char* resource : {logoIconResource, logoFullResource}) {
            QSvgRenderer renderer{QString::fromLatin1(resource)};
            QVERIFY2(renderer.isValid(), resource);
        }
        LogoImage full(QString::fromLatin1(logoFullResource), 46, QStringLiteral("Pellix Orvane"));
        QCOMPARE(full.height(), 46);
        // The full logo is a wide one: at height 46 it must be wider than 92.
        QVERIFY(full.width() > 2 * 46);
    }
};

QTEST_MAIN(TestSymbols)
#include "tst_symbols.moc"
