#pragma once

#include <QColor>
#include <QList>
#include <QMargins>
#include <QWidget>

// A square tile of `size` points with a diagonal gradient through `colors`, a
// white symbol of 0.42 × size and a soft shadow of the last colour.
// Decorative. The widget is larger than the tile by shadowMargins(), where the
// shadow falls; layouts that care subtract them from their spacing.
class GradientIconBadge : public QWidget
{
    Q_OBJECT
public:
    GradientIconBadge(const QString& systemImage, const QList<QColor>& colors, qreal size,
                      QWidget* parent = nullptr);

    QString systemImage() const { return m_systemImage; }
    QList<QColor> colors() const { return m_colors; }
    qreal tileSize() const { return m_size; }
    QRectF tileRect() const;
    static QMargins shadowMargins();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_systemImage;
    QList<QColor> m_colors;
    qreal m_size;
};

// A gradient through `colors` spread evenly from `start` to `end`.
class QLinearGradient;
QLinearGradient makeGradient(const QList<QColor>& colors, const QPointF& start, const QPointF& end);
