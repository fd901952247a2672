#pragma once

#include <QColor>
#include <QList>
#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QWidget>

// The drop shadows of a rounded surface (a card, a panel), drawn in the
// surface's parent right under it. The surface keeps its visible rectangle as
// its geometry, so it lines up with its neighbours, and its shadow falls on
// what lies around it. Follows the surface's parent, place, size, visibility
// and stacking. The surface owns it: it deletes its shadow when it goes.
class SurfaceShadow : public QWidget
{
    Q_OBJECT
public:
    struct Layer
    {
        QColor color;
        qreal blurRadius;
        QPointF offset;
    };

    SurfaceShadow(QWidget* surface, qreal cornerRadius, const QList<Layer>& layers);

    QWidget* surface() const { return m_surface; }

    // Whether the surface covers its inside (its rectangle less the rounded
    // corners) with opaque paint, though it is not opaque as a whole: the
    // shadow is then not painted there, where it is never seen. Matters for
    // a surface that repaints often.
    void setOpaqueInside(bool opaque) { m_opaqueInside = opaque; }
    bool isOpaqueInside() const { return m_opaqueInside; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QMargins spread() const;
    void follow();
    void paintLayer(QPainter& painter, const Layer& layer, QImage& patch, const QRectF& surface);

    QPointer<QWidget> m_surface;
    qreal m_radius;
    bool m_opaqueInside = false;
    QList<Layer> m_layers;
    QList<QImage> m_patches;  // per layer: the blurred corner piece, or a small surface's whole shadow
};
