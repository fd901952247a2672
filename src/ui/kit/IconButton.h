#pragma once

#include "ui/kit/HoverTracking.h"
#include "ui/kit/PaintCache.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>

#include <tuple>

// A small button showing only a symbol on a round or rounded tile; the tile
// darkens while the pointer is over it. Its tooltip and accessible name say
// what it does in words.
class IconButton : public HoverTracking<QAbstractButton>
{
    Q_OBJECT
public:
    IconButton(const QString& symbol, const QString& accessibleName, QWidget* parent = nullptr);

    void setSymbol(const QString& symbol, const QColor& color, qreal points, QFont::Weight weight);
    QString symbol() const { return m_symbol; }
    QColor symbolColor() const { return m_color; }
    // Tile of `size` points; a radius of half the size makes a circle.
    void setTile(const QSizeF& size, qreal radius, const QColor& fill, const QColor& hoverFill);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    QColor m_color;
    qreal m_points = 12;
    QFont::Weight m_weight = QFont::Normal;
    QSizeF m_tile{28, 28};
    qreal m_radius = 14;
    QColor m_fill;
    QColor m_hoverFill;
    using PictureKey = std::tuple<bool, bool, QString, QRgb, qreal, QFont::Weight, QSizeF, qreal, QRgb, QRgb>;
    PaintCache<PictureKey> m_picture;
};
