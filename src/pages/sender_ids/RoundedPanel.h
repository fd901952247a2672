#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

// A rounded rectangle behind its children: a flat fill or a diagonal
// gradient, and an optional 1-point border.
class RoundedPanel : public QWidget
{
    Q_OBJECT
public:
    RoundedPanel(qreal radius, const QList<QColor>& fill, const QColor& border = QColor(), QWidget* parent = nullptr);

    void setFill(const QList<QColor>& fill);
    void setBorder(const QColor& border, qreal width = 1);
    QColor border() const { return m_border; }
    // The gradient runs from the top-left to the bottom-right corner unless set horizontal.
    void setHorizontalGradient(bool horizontal);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_radius;
    QList<QColor> m_fill;
    QColor m_border;
    qreal m_borderWidth = 1;
    bool m_horizontal = false;
};
