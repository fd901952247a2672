#pragma once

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

    // Frames a second of the network: its motion is slow, and at this rate
    // the sign-in screens cost a few percent of a core while they wait.
    static constexpr double sceneFps = 20;

    CommNetworkScene* scene() const { return m_scene; }

    // The gradient and the two glows, painted under the network.
    static void paintBackground(QPainter& painter, QSizeF size);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CommNetworkScene* m_scene;
};
