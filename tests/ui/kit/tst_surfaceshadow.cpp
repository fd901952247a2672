#include "ui/kit/SurfaceShadow.h"

#include <QPainter>
#include <QTest>

namespace {

constexpr qreal radius = 24;

// The shadow alone, painted as a repaint of the region (all of it when empty)
// would paint it, over a transparent picture of its own size.
QImage paintedShadow(SurfaceShadow& shadow, const QRegion& region = {})
{
    QImage image(shadow.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    shadow.render(&image, QPoint(), region.isEmpty() ? QRegion(shadow.rect()) : region,
                  QWidget::RenderFlags());
    return image;
}

// The surface's inside that its rounded corners leave whole, in the shadow's
// coordinates.
QRegion insideOf(const SurfaceShadow& shadow)
{
    const QRect surface = shadow.surface()->geometry().translated(-shadow.pos());
    const int r = int(std::ceil(radius));
    return QRegion(surface.adjusted(r, 0, -r, 0)) + QRegion(surface.adjusted(0, r, 0, -r));
}

} // namespace

class TestSurfaceShadow : public QObject
{
    Q_OBJECT

private slots:
    // A surface that covers its inside with opaque paint hides the shadow
    // there: the shadow paints nothing under it and the same pixels as ever
    // around it, and a repaint of the inside alone paints nothing at all.
    void opaqueInsideIsLeftUnpainted()
    {
        QWidget parent;
        parent.resize(400, 300);
        auto* surface = new QWidget(&parent);
        surface->setGeometry(60, 50, 260, 180);
        SurfaceShadow shadow(surface, radius, {{QColor(0, 0, 0, 38), 12, QPointF(0, 6)}});
        QCOMPARE(shadow.parentWidget(), &parent);
        QVERIFY(shadow.geometry().contains(surface->geometry()));

        const QImage whole = paintedShadow(shadow);
        shadow.setOpaqueInside(true);
        const QImage around = paintedShadow(shadow);
        const QRegion inside = insideOf(shadow);
        int paintedInside = 0;
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x) {
                if (inside.contains(QPoint(x, y))) {
                    paintedInside += qAlpha(whole.pixel(x, y)) > 0;
                    QCOMPARE(around.pixel(x, y), 0u);
                } else {
                    QCOMPARE(around.pixel(x, y), whole.pixel(x, y));
                }
            }
        }
        // Without the promise the shadow is painted under the surface too.
        QVERIFY(paintedInside > 0);

        QImage untouched(shadow.size(), QImage::Format_ARGB32_Premultiplied);
        untouched.fill(Qt::transparent);
        QCOMPARE(paintedShadow(shadow, inside.boundingRect().adjusted(0, 30, 0, -30)), untouched);
    }
};

QTEST_MAIN(TestSurfaceShadow)
#include "tst_surfaceshadow.moc"
