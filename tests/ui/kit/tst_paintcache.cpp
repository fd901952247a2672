#include "ui/kit/PaintCache.h"
#include "ui/kit/PlainLabel.h"

#include <QApplication>
#include <QPainterPath>
#include <QTest>

namespace {

QColor middleOf(const QImage& image)
{
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

class TestPaintCache : public QObject
{
    Q_OBJECT

private slots:
    // The picture is painted again only when its key, size or pixel ratio
    // changes; otherwise the kept one is drawn.
    void followsKeySizeAndRatio()
    {
        PaintCache<int> cache;
        int paints = 0;
        auto drawn = [&](int key, QSize size, qreal dpr, QColor fill) {
            QImage target(size * dpr, QImage::Format_ARGB32_Premultiplied);
            target.setDevicePixelRatio(dpr);
            target.fill(Qt::transparent);
            QPainter painter(&target);
            cache.draw(painter, size, dpr, key, [&](QPainter& p) {
                ++paints;
                p.fillRect(QRect(QPoint(0, 0), size), fill);
            });
            painter.end();
            return middleOf(target);
        };
        QCOMPARE(drawn(1, {20, 10}, 1, Qt::red), QColor(Qt::red));
        QCOMPARE(drawn(1, {20, 10}, 1, Qt::blue), QColor(Qt::red));
        QCOMPARE(paints, 1);
        QCOMPARE(drawn(2, {20, 10}, 1, Qt::blue), QColor(Qt::blue));
        QCOMPARE(drawn(2, {30, 10}, 1, Qt::green), QColor(Qt::green));
        QCOMPARE(drawn(2, {30, 10}, 2, Qt::yellow), QColor(Qt::yellow));
        QCOMPARE(paints, 4);
        cache.clear();
        QCOMPARE(drawn(2, {30, 10}, 2, Qt::black), QColor(Qt::black));
        QCOMPARE(drawn(2, {0, 10}, 1, Qt::white), QColor()); // nothing to draw
    }

    // A mostly empty picture (icon, text, chevron over the backdrop) is drawn
    // only where it paints, and looks just as the whole picture does.
    void drawsOnlyWhereThePicturePaints_data()
    {
        QTest::addColumn<qreal>("dpr");
        QTest::newRow("1x") << qreal(1);
        QTest::newRow("2x") << qreal(2);
    }

    void drawsOnlyWhereThePicturePaints()
    {
        QFETCH(qreal, dpr);
        const QSize size(200, 40);
        auto paintRow = [](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(Qt::white);
            p.setPen(Qt::NoPen);
            p.drawEllipse(QRectF(12.5, 10, 20, 20));      // icon
            p.fillRect(QRectF(48, 14, 80, 12), Qt::red);  // text
            p.fillRect(QRectF(131, 17, 4, 6), Qt::red);   // a few pixels on: the same part
            p.setPen(QPen(Qt::green, 2));
            p.drawLine(QPointF(176, 16), QPointF(182, 22)); // chevron
        };
        PaintCache<int> cache;
        auto drawn = [&](QColor under, QPainter::CompositionMode mode) {
            QImage target((QSizeF(size) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
            target.setDevicePixelRatio(dpr);
            target.fill(under);
            QPainter painter(&target);
            painter.setCompositionMode(mode);
            cache.draw(painter, size, dpr, 1, paintRow);
            return target;
        };
        // As the whole picture over what lies beneath.
        QImage whole((QSizeF(size) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        whole.setDevicePixelRatio(dpr);
        whole.fill(Qt::blue);
        {
            QImage picture = blankPicture(whole.size(), dpr);
            QPainter p(&picture);
            paintRow(p);
            p.end();
            QPainter over(&whole);
            over.drawImage(QPointF(0, 0), picture);
        }
        QCOMPARE(drawn(Qt::blue, QPainter::CompositionMode_SourceOver), whole);

        // Copied rather than blended, the picture's empty parts would clear
        // the target: between and around the parts it stays as it was.
        const QImage copied = drawn(Qt::blue, QPainter::CompositionMode_Source);
        for (const QPointF at : {QPointF(2, 2), QPointF(40, 20), QPointF(150, 20), QPointF(195, 38), QPointF(60, 2)})
            QCOMPARE(copied.pixelColor((at * dpr).toPoint()), QColor(Qt::blue));
        QCOMPARE(copied.pixelColor((QPointF(60, 20) * dpr).toPoint()), QColor(Qt::red));

        // Three parts: icon; text with the pixels just after it; chevron.
        QImage picture = blankPicture((QSizeF(size) * dpr).toSize(), dpr);
        {
            QPainter p(&picture);
            paintRow(p);
        }
        const std::vector<QRect> parts = paintedParts(picture);
        QCOMPARE(parts.size(), std::size_t(3));
        QRegion covered;
        for (const QRect& part : parts)
            covered += part;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (picture.pixelColor(x, y).alpha() != 0)
                    QVERIFY2(covered.contains(QPoint(x, y)), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        }
        QVERIFY(paintedParts(blankPicture({30, 10}, 1)).empty());
    }

    // Antialiased shapes painted in bands (to keep a frequent repaint on its
    // thread) give the pixels painted whole, at every ratio: the bands meet
    // on whole pixels.
    void shapesInBandsLookTheSame_data()
    {
        QTest::addColumn<qreal>("dpr");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("1.5x") << 1.5;
        QTest::newRow("2x") << 2.0;
    }

    void shapesInBandsLookTheSame()
    {
        QFETCH(qreal, dpr);
        const QRect area(0, 0, 48, 48);
        for (int step = 0; step < 20; ++step) {
            const qreal side = 40 + 14 * step / 20.0;
            QPainterPath shape;
            shape.addRoundedRect(QRectF(24 - side / 2, 24 - side / 2, side, side), side * 0.3, side * 0.3);
            auto paint = [&](QPainter& p) {
                p.fillPath(shape, QColor(52, 211, 153, 40 + 5 * step));
                p.strokePath(shape, QPen(Qt::darkBlue, 1.5));
            };
            QImage whole = blankPicture((QSizeF(area.size()) * dpr).toSize(), dpr);
            QImage banded = whole;
            {
                QPainter p(&whole);
                p.setRenderHint(QPainter::Antialiasing);
                paint(p);
            }
            {
                QPainter p(&banded);
                p.setRenderHint(QPainter::Antialiasing);
                paintInBands(p, area, [&] { paint(p); }, bandLinesForShapes);
            }
            QVERIFY2(banded == whole, qPrintable(QStringLiteral("side %1").arg(side)));
        }
    }

    // A label that keeps its picture shows what a plain label shows, and
    // shows a new text or colour at once.
    void labelKeepingItsPictureLooksTheSame()
    {
        QFont font = QApplication::font();
        font.setPixelSize(16);
        PlainLabel plain(QStringLiteral("Management Portal"), font, Qt::darkBlue);
        PlainLabel kept(QStringLiteral("Management Portal"), font, Qt::darkBlue);
        kept.setKeepsPicture(true);
        for (PlainLabel* label : {&plain, &kept}) {
            label->resize(label->sizeHint());
            label->setAttribute(Qt::WA_TranslucentBackground);
        }
        QCOMPARE(kept.grab().toImage(), plain.grab().toImage());

        for (PlainLabel* label : {&plain, &kept}) {
            label->setText(QStringLiteral("PellixSMS"));
            label->setColor(Qt::darkRed);
        }
        QCOMPARE(kept.grab().toImage(), plain.grab().toImage());
    }
};

QTEST_MAIN(TestPaintCache)
#include "tst_paintcache.moc"
