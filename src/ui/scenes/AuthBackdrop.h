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

    CommNetworkScene* scene() const { return m_scene; }

    // The gradient and the two glows, painted under the network.
    static void paintBackground(QPainter& painter, QSizeF size);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CommNetworkScene* m_scene;
};
