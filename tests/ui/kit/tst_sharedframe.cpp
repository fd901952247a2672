// The frame pictures cards share: drawn from the kept picture, a frame looks
// as painted directly (at 1x and 2x), and each look, size, pixel ratio and
// kind of card has a picture of its own.
#include "ui/kit/SharedFrame.h"
#include "ui/kit/SoftShadow.h"

#include <QPainter>
#include <QPainterPath>
#include <QTest>

#include <cstdlib>

namespace {

const QSize cardSize(320, 220);

// A card's frame: a drop shadow, the white rounded shape and its border.
void paintFrame(QPainter& p, bool hovered)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = QRectF(QRect(QPoint(), cardSize).marginsRemoved(QMargins(10, 8, 10, 18)))
                             .translated(0, hovered ? -2 : 0)
                             .adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(shape, 18, 18);
    QColor shadow(0x0F, 0x17, 0x2A);
    shadow.setAlphaF(hovered ? 0.10f : 0.04f);
    QImage patch;
    QVERIFY(paintRoundedShadow(p, shape, 18, shadow, hovered ? 16 : 6, QPointF(0, hovered ? 10 : 3), patch));
    p.fillPath(path, Qt::white);
    p.setPen(QPen(hovered ? QColor(0xDD, 0xD6, 0xFE) : QColor(0xE2, 0xE8, 0xF0), 1));
    p.drawPath(path);
}

// The page behind the cards, at a pixel ratio.
QImage page(qreal dpr)
{
    QImage image((QSizeF(cardSize) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(QColor(0xF8, 0xFA, 0xFC));
    return image;
}

// How many pixels differ by more than one level in a channel, and the
// largest difference.
std::pair<int, int> differences(const QImage& a, const QImage& b)
{
    int over = 0;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            over += d > 1;
            largest = std::max(largest, d);
        }
    }
    return {over, largest};
}

} // namespace

class TestSharedFrame : public QObject
{
    Q_OBJECT
private slots:
    void looksAsPaintedDirectly_data();
    void looksAsPaintedDirectly();
    void onePicturePerLookSizeRatioAndKind();
};

void TestSharedFrame::looksAsPaintedDirectly_data()
{
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<bool>("hovered");
    QTest::newRow("1x") << 1.0 << false;
    QTest::newRow("1x hovered") << 1.0 << true;
    QTest::newRow("2x") << 2.0 << false;
    QTest::newRow("2x hovered") << 2.0 << true;
}

void TestSharedFrame::looksAsPaintedDirectly()
{
    QFETCH(qreal, dpr);
    QFETCH(bool, hovered);
    QImage direct = page(dpr);
    {
        QPainter p(&direct);
        paintFrame(p, hovered);
    }
    // Drawn twice: made once, then copied.
    for (int round = 0; round < 2; ++round) {
        QImage shared = page(dpr);
        QPainter p(&shared);
        paintSharedFrame(p, cardSize, "testCard", hovered, [hovered](QPainter& on) { paintFrame(on, hovered); });
        p.end();
        // Within a level, but for a few pixels of the rounded corners where
        // the border's edge lies over the shadow: kept in 8 bits there, the
        // picture rounds once more than painting in place does.
        const auto [over, largest] = differences(shared, direct);
        QVERIFY2(over <= 8 && largest <= 2, qPrintable(QStringLiteral("%1 pixels over a level, %2 at most").arg(over).arg(largest)));
    }
}

void TestSharedFrame::onePicturePerLookSizeRatioAndKind()
{
    int made = 0;
    const auto draw = [&made](const char* kind, quint64 look, QSize size, qreal dpr) {
        QImage image = page(dpr);
        QPainter p(&image);
        paintSharedFrame(p, size, kind, look, [&made](QPainter& on) {
            ++made;
            on.fillRect(QRect(0, 0, 10, 10), Qt::red);
        });
    };
    draw("countedCard", 0, cardSize, 1);
    draw("countedCard", 0, cardSize, 1);
    QCOMPARE(made, 1);
    draw("countedCard", 1, cardSize, 1);
    QCOMPARE(made, 2);
    draw("countedCard", 0, cardSize - QSize(1, 0), 1);
    QCOMPARE(made, 3);
    draw("countedCard", 0, cardSize, 2);
    QCOMPARE(made, 4);
    draw("otherCard", 0, cardSize, 1);
    QCOMPARE(made, 5);
    // All kept.
    draw("countedCard", 0, cardSize, 1);
    draw("countedCard", 1, cardSize, 1);
    draw("countedCard", 0, cardSize, 2);
    QCOMPARE(made, 5);
}

QTEST_MAIN(TestSharedFrame)
#include "tst_sharedframe.moc"
