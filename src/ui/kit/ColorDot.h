#pragma once

#include <QColor>
#include <QWidget>

// A filled disc of one colour: a legend's or a list's marker.
class ColorDot : public QWidget
{
    Q_OBJECT
public:
    ColorDot(const QColor& color, int diameter, QWidget* parent = nullptr);

    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};
