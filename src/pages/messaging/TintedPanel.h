#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

class QBoxLayout;

// A rounded box of one colour around its own layout: the message history's
// error banner and the boxes of the message detail sheet. Optionally
// outlined, and optionally with a bar of another colour along its leading
// edge (clipped to the box's corners).
class TintedPanel : public QWidget
{
    Q_OBJECT
public:
    TintedPanel(const QColor& fill, qreal radius, QWidget* parent = nullptr);

    void setBorder(const QColor& color) { m_border = color; update(); }
    void setLeadingBar(const QColor& color, qreal width) { m_bar = color; m_barWidth = width; update(); }
    QColor fill() const { return m_fill; }
    std::optional<QColor> leadingBar() const { return m_bar; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
    qreal m_radius;
    std::optional<QColor> m_border;
    std::optional<QColor> m_bar;
    qreal m_barWidth = 0;
};
