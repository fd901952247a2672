#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

class QVariantAnimation;

// The sidebar header's logo tile: the logo mark on a translucent plate, a
// ring that keeps growing and fading out behind it, and a green status dot.
// Decorative: hidden from accessibility.
class LogoBadge : public QWidget
{
    Q_OBJECT
public:
    explicit LogoBadge(QWidget* parent = nullptr);

    QSize sizeHint() const override { return QSize(48, 48); }
    bool isPulsing() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QVariantAnimation* m_pulse;
    // The logo drawn once per pixel ratio: the ring repaints it every frame.
    QImage m_logo;
    qreal m_phase = 0;
};

// The three swinging bars beside "Management Portal", redrawn at most 20
// times a second while on screen. Decorative.
class SignalBars : public QWidget
{
    Q_OBJECT
public:
    explicit SignalBars(QWidget* parent = nullptr);

    // Height in points of bar i (0, 1, 2) at t seconds since 1 January 2001.
    static qreal barHeight(int index, double t);

    QSize sizeHint() const override { return QSize(9, 10); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer m_timer;
};
