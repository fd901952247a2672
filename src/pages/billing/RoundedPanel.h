#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

// A plain rounded rectangle behind its children: a fill (one colour, or a
// leading-to-trailing gradient) and an optional outline, solid or dashed.
class RoundedPanel : public QWidget
{
    Q_OBJECT
public:
    RoundedPanel(const QList<QColor>& fill, qreal radius, QWidget* parent = nullptr);

    void setFill(const QList<QColor>& fill);
    QList<QColor> fill() const { return m_fill; }
    // A width of 0 draws no outline; dashes and gaps in points, none for solid.
    void setStroke(const QColor& color, qreal width, const QList<qreal>& dashes = {});
    QColor strokeColor() const { return m_stroke; }
    qreal strokeWidth() const { return m_strokeWidth; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QColor> m_fill;
    qreal m_radius;
    QColor m_stroke;
    qreal m_strokeWidth = 0;
    QList<qreal> m_dashes;
};
