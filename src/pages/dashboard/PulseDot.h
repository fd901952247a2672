#pragma once

#include <QColor>
#include <QWidget>

class FrameTicker;

// A dot that marks something as live: a solid dot over a ring of the same
// size that, over and over, grows to `maxScale` times its size while it fades
// from `ringOpacity` to nothing. The pulse runs while the dot is shown. The
// widget is large enough for the grown ring.
class PulseDot : public QWidget
{
    Q_OBJECT
public:
    struct Look
    {
        qreal diameter = 10;
        QColor ring;
        QColor dot;
        qreal maxScale = 2;
        qreal ringOpacity = 0.75;
        int periodMs = 1000;
    };

    explicit PulseDot(const Look& look, QWidget* parent = nullptr);

    bool isPulsing() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look m_look;
    qreal m_phase = 0;
    FrameTicker* m_ticker;
};
