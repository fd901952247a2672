/*
 * Declares a fixed-size widget whose animation runs only while it is shown.
 */
#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

// A small indeterminate progress indicator: a rotating arc.
class BusySpinner : public QWidget
{
    Q_OBJECT
public:
    BusySpinner(const QColor& color, qreal size, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QColor m_color;
    // Clockwise turn in degrees, 0 to 360, written by the animation.
    qreal m_angle = 0;
    QVariantAnimation* m_spin;
};
