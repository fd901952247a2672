#pragma once

#include "ui/scenes/FrameTicker.h"

#include <QWidget>

class CommNetworkScene;

// The backdrop of the sign-in screens: a dark diagonal gradient, two soft
// glows and the dark network scene, filling the widget. Lay the screen's
// content out on it as on any container; the scene stays behind.
class AuthBackdrop : public QWidget
{
    Q_OBJECT

public:
    explicit AuthBackdrop(QWidget* parent = nullptr);

    // Frames a second of the network: the decorations' rate, as in the
    // sidebar. Its motion is slow, and each frame of the panel costs about
    // 2.5 ms of CPU, so a sign-in screen left waiting costs about 4 % of a
    // core at this rate (5 % at 20).
    static constexpr double sceneFps = FrameTicker::decorationFps;

    CommNetworkScene* scene() const { return m_scene; }

    // The gradient and the two glows, painted under the network.
    static void paintBackground(QPainter& painter, QSizeF size);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CommNetworkScene* m_scene;
};
