#include "ui/kit/PaintCache.h"
#include "ui/kit/PlainLabel.h"

#include <QApplication>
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
