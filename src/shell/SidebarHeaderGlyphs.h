#pragma once

#include "ui/kit/PaintCache.h"
#include "ui/scenes/FrameTicker.h"

#include <QImage>
#include <QWidget>

// Frames a second of everything that moves in the sidebar (its backdrop and
// the header's badge and bars): the decorations' shared beat.
inline constexpr double sidebarMotionFps = FrameTicker::decorationFps;

// The sidebar header's logo tile: the logo mark on a translucent plate, a
// ring that keeps growing and fading out behind it, and a green status dot.
// Moves with the backdrops' clock and rate, only while seen and motion is
// allowed. Decorative: hidden from accessibility.
class LogoBadge : public QWidget
{
    Q_OBJECT
public:
    explicit LogoBadge(QWidget* parent = nullptr);

    QSize sizeHint() const override { return QSize(48, 48); }
    bool isPulsing() const;
    FrameTicker* ticker() const { return m_ticker; }

    // The ring's phase from 0 (small, strong) to 1 (grown, gone) at t seconds.
    static qreal pulsePhase(double t);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FrameTicker* m_ticker;
    // The tile, logo and dot drawn once: the ring repaints them every frame.
    PaintCache<bool> m_tile;
};

// The three swinging bars beside "Management Portal", moving with the
// backdrops' clock while seen and motion is allowed. Decorative.
class SignalBars : public QWidget
{
    Q_OBJECT
public:
    explicit SignalBars(QWidget* parent = nullptr);

    // Height in points of bar i (0, 1, 2) at t seconds since 1 January 2001.
    static qreal barHeight(int index, double t);

    QSize sizeHint() const override { return QSize(9, 10); }
    FrameTicker* ticker() const { return m_ticker; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FrameTicker* m_ticker;
};
