/*
 * Checks that text drawn from a kept layout gives the same pixels as text laid out anew. Labels
 * are compared in pairs: one plain, one that keeps its layout, both given the same changes and
 * painted onto equal surfaces at pixel ratios 1 and 2. KeptTextLayout is also tested by itself,
 * for how often it lays out and against QPainter::drawText(). The images are compared without
 * tolerance, so both sides must agree in text, font, size and ratio. The fonts are installed
 * before the first test because the layouts depend on them.
 */
#include "support/HeroSurface.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/PlainLabel.h"

#include <QPainter>
#include <QTest>

namespace {

const QString headline = QStringLiteral("WhatsApp API is coming soon");
const QString sentence = QStringLiteral("We're building this for the PellixSMS app. Check back soon.");

// The widget painted onto the hero's surface, as it is over the animation.
QImage paintedOverHero(QWidget& widget, qreal dpr)
{
    QImage image = heroSurface(widget.size(), dpr);
    // DrawChildren without DrawWindowBackground leaves out the widget's own background, so the
    // text lies straight on the surface.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Any name but "headline" and "body" gives the monospaced font; the rows use "hinted" for it.
QFont fontNamed(const QString& name)
{
    if (name == u"headline")
        return uiFont(28, QFont::Bold);
    if (name == u"body")
        return uiFont(13);
    return monospacedFont(12); // hinted, unlike the app's own font
}

// A label as the coming-soon page makes it: wrapped or on one line, at the
// width the page gives it.
void shape(PlainLabel& label, bool wrapped, Qt::Alignment alignment, int width)
{
    label.setWordWrap(wrapped);
    label.setAlignment(alignment);
    // Wrapping is set first because the height asked for here depends on it. A single line gets 7
    // units more than it needs, so that top, centre and bottom alignment put it in different
    // places.
    label.resize(width, wrapped ? label.heightForWidth(width) : label.sizeHint().height() + 7);
}

} // namespace

class TestPlainLabel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installAppFonts(); }

    // Kept or laid out anew, the label leaves the same pixels on the opaque
    // surface under it: the glyphs are drawn straight onto it in both ways.
    // It follows every change of what it shows without being told.
    void keptLayoutDrawsWhatTheLabelDraws_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("font");
        QTest::addColumn<bool>("wrapped");
        // Held as an int because the rows combine flags; the test turns it back into
        // Qt::Alignment.
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("width");
        QTest::addColumn<qreal>("dpr");
        for (const qreal dpr : {1.0, 2.0}) {
            // Ends the row name, which would otherwise be the same for both ratios.
            const QByteArray x = dpr == 1 ? "1x" : "2x";
            QTest::newRow("headline wrapped centred " + x)
                << headline << "headline" << true << int(Qt::AlignHCenter) << 372 << dpr;
            QTest::newRow("body wrapped centred " + x)
                << sentence << "body" << true << int(Qt::AlignHCenter) << 372 << dpr;
            QTest::newRow("body wrapped left " + x) << sentence << "body" << true << int(Qt::AlignLeft) << 251 << dpr;
            QTest::newRow("hinted wrapped left " + x)
                << sentence << "hinted" << true << int(Qt::AlignLeft | Qt::AlignTop) << 180 << dpr;
            QTest::newRow("body one line left " + x)
                << QStringLiteral("Something new is on its way") << "body" << false
                << int(Qt::AlignLeft | Qt::AlignVCenter) << 230 << dpr;
            QTest::newRow("headline one line centred " + x)
                << headline << "headline" << false << int(Qt::AlignCenter) << 460 << dpr;
            // The tab moves the text after it to a tab stop, so the kept layout has to honour tabs
            // too.
            QTest::newRow("hinted one line centred " + x)
                << QStringLiteral("PellixSMS\tPortal") << "hinted" << false << int(Qt::AlignCenter) << 201 << dpr;
            // 120 is too narrow for the headline at size 28, so the place where it is cut must
            // match as well.
            QTest::newRow("cut short one line " + x)
                << headline << "headline" << false << int(Qt::AlignLeft | Qt::AlignVCenter) << 120 << dpr;
        }
    }

    void keptLayoutDrawsWhatTheLabelDraws()
    {
        QFETCH(QString, text);
        QFETCH(QString, font);
        QFETCH(bool, wrapped);
        QFETCH(int, alignment);
        QFETCH(int, width);
        QFETCH(qreal, dpr);
        PlainLabel plain(text, fontNamed(font), Qt::white);
        PlainLabel kept(text, fontNamed(font), Qt::white);
        // The one difference between the two labels.
        kept.setKeepsLayout(true);
        // Applies one change to both labels, so any difference in the pixels afterwards comes from
        // keeping the layout.
        const auto both = [&](auto&& change) {
            for (PlainLabel* label : {&plain, &kept})
                change(*label);
        };
        both([&](PlainLabel& label) { shape(label, wrapped, Qt::Alignment(alignment), width); });
        // On failure this tells how far the pixels are apart, before the next line asks for equal
        // images.
        QCOMPARE(largestDifference(paintedOverHero(kept, dpr), paintedOverHero(plain, dpr)), 0);
        QCOMPARE(paintedOverHero(kept, dpr), paintedOverHero(plain, dpr));

        // Each change shows at once.
        both([](PlainLabel& label) { label.setText(label.text() + QStringLiteral(" and more")); });
        QCOMPARE(paintedOverHero(kept, dpr), paintedOverHero(plain, dpr));
        // The changes add up: this one acts on the text made longer just before. A new width can
        // move the line breaks, a new height the place of aligned text.
        both([&](PlainLabel& label) { label.resize(width - 37, label.height() + 3); });
        QCOMPARE(paintedOverHero(kept, dpr), paintedOverHero(plain, dpr));
        both([](PlainLabel& label) { label.setColor(QColor(0x6EE7B7)); });
        QCOMPARE(paintedOverHero(kept, dpr), paintedOverHero(plain, dpr));
        // Picks a font other than the row's own: "body" becomes "headline", the other two become
        // "body".
        both([&](PlainLabel& label) { label.setFont(fontNamed(font == u"body" ? "headline" : "body")); });
        QCOMPARE(paintedOverHero(kept, dpr), paintedOverHero(plain, dpr));
        both([&](PlainLabel& label) { label.setAlignment(Qt::AlignRight | Qt::AlignBottom); });
        QCOMPARE(paintedOverHero(kept, dpr), paintedOverHero(plain, dpr));
        // Flips the row's own setting, so it is a real change in either case.
        both([&](PlainLabel& label) { label.setWordWrap(!wrapped); });
        QCOMPARE(paintedOverHero(kept, dpr), paintedOverHero(plain, dpr));
        // On a screen of the other pixel ratio (the window moved).
        const qreal other = dpr == 1 ? 2 : 1;
        // The kept label was last painted at the row's ratio; nothing kept from that may show at
        // the new one.
        QCOMPARE(paintedOverHero(kept, other), paintedOverHero(plain, other));
    }

    // Painted frame after frame, the text is laid out once; laid out again
    // only when something it depends on changed.
    void laysOutOnceForManyFrames()
    {
        KeptTextLayout layout;
        QImage surface = heroSurface({400, 120}, 1);
        QPainter painter(&surface);
        painter.setPen(Qt::white);
        painter.setFont(uiFont(28, QFont::Bold));
        const int flags = Qt::AlignHCenter | Qt::TextWordWrap;
        for (int frame = 0; frame < 5; ++frame)
            layout.draw(painter, QRectF(0, 0, 372, 120), flags, headline);
        // Five equal draws, one layout: the first makes it and the other four reuse it.
        QCOMPARE(layout.layouts(), 1);
        layout.draw(painter, QRectF(0, 0, 300, 120), flags, headline);
        painter.setFont(uiFont(13));
        layout.draw(painter, QRectF(0, 0, 300, 120), flags, headline);
        layout.draw(painter, QRectF(0, 0, 300, 120), flags | Qt::AlignBottom, headline);
        layout.draw(painter, QRectF(0, 0, 300, 120), flags | Qt::AlignBottom, sentence);
        // A narrower rectangle, a new font, added bottom alignment and a new text call for one
        // more layout each: 1 + 4 = 5.
        QCOMPARE(layout.layouts(), 5);
    }

    // Drawn from its kept layout, text looks as QPainter::drawText draws it,
    // in a rectangle off the pixel grid too (a chip's text beside its symbol).
    void keptLayoutDrawsWhatDrawTextDraws_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("font");
        QTest::addColumn<qreal>("dpr");
        for (const qreal dpr : {1.0, 2.0}) {
            const QByteArray x = dpr == 1 ? " 1x" : " 2x";
            // The left edge lies between pixels at both ratios, at 38.4 and at 76.8, so rounding
            // it in just one of the two ways of drawing would show.
            QTest::newRow("chip text" + x) << QRectF(38.4, 6, 130.6, 17.5) << int(Qt::AlignLeft | Qt::AlignVCenter)
                                           << "body" << dpr;
            QTest::newRow("wrapped centred" + x)
                << QRectF(3.5, 2.25, 240, 120) << int(Qt::AlignHCenter | Qt::TextWordWrap) << "headline" << dpr;
            // The sentence does not fit into 90 by 12. Here the overflow is cut off; in the next
            // row Qt::TextDontClip lets it show.
            QTest::newRow("clipped" + x) << QRectF(10, 10, 90, 12) << int(Qt::AlignLeft | Qt::AlignVCenter) << "hinted"
                                         << dpr;
            QTest::newRow("unclipped" + x)
                << QRectF(10, 10, 90, 12) << int(Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip) << "body"
                << dpr;
        }
    }

    void keptLayoutDrawsWhatDrawTextDraws()
    {
        QFETCH(QRectF, rect);
        QFETCH(int, flags);
        QFETCH(QString, font);
        QFETCH(qreal, dpr);
        // Makes sure each row is a combination KeptTextLayout says it handles, before its drawing
        // is compared.
        QVERIFY(KeptTextLayout::handles(flags, sentence, fontNamed(font)));
        const QSize size(260, 140);
        QImage direct = heroSurface(size, dpr);
        {
            // The painter ends with its block, so drawing onto the image is finished before the
            // comparison.
            QPainter painter(&direct);
            painter.setPen(QColor(0xFCD34D));
            painter.setFont(fontNamed(font));
            painter.drawText(rect, flags, sentence);
        }
        QImage kept = heroSurface(size, dpr);
        {
            QPainter painter(&kept);
            painter.setPen(QColor(0xFCD34D));
            painter.setFont(fontNamed(font));
            // New for each row, so what is compared is a first draw, with nothing kept from
            // another font or ratio.
            KeptTextLayout layout;
            layout.draw(painter, rect, flags, sentence);
        }
        QCOMPARE(largestDifference(kept, direct), 0);
    }
};

QTEST_MAIN(TestPlainLabel)
#include "tst_plainlabel.moc"
