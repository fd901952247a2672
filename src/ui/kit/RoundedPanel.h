#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

// A plain rounded rectangle behind its children: a fill (one colour, or a
// gradient of several) and an optional outline, solid or dashed.
class RoundedPanel : public QWidget
{
    Q_OBJECT
public:
    // Where a fill of several colours runs: top-left to bottom-right, or
    // leading to trailing.
    enum class Gradient { Diagonal, Horizontal };

    // An invalid stroke colour draws no outline.
    RoundedPanel(qreal radius, const QList<QColor>& fill, const QColor& stroke = QColor(), QWidget* parent = nullptr);

    void setFill(const QList<QColor>& fill);
    QList<QColor> fill() const { return m_fill; }
    void setGradient(Gradient gradient);
    // An invalid colour or a width of 0 draws no outline; dashes and gaps in
    // points, none for solid.
    void setStroke(const QColor& color, qreal width = 1, const QList<qreal>& dashes = {});
    QColor strokeColor() const { return m_stroke; }
    qreal strokeWidth() const { return m_strokeWidth; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_radius;
    QList<QColor> m_fill;
    Gradient m_gradient = Gradient::Diagonal;
    QColor m_stroke;
    qreal m_strokeWidth = 1;
    QList<qreal> m_dashes;
};
