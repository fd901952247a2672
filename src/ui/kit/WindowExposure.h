#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

// Whether any part of a top-level window can be seen: shown, not minimised,
// exposed by the windowing system, and on X11 not fully covered by other
// windows (Qt reports only the first three). Animations that draw into the
// window follow it, so a window nobody can see costs nothing.
//
// The watcher of a window is made on first use and is a child of the window.
// Tests set their own with setFor().
class WindowExposure : public QObject
{
    Q_OBJECT

public:
    explicit WindowExposure(QObject* parent = nullptr) : QObject(parent) {}

    virtual bool isVisible() const = 0;
    // Whether the window is painting the first frame it shows. Widgets may
    // leave costly parts to the next frame, so the window appears sooner.
    virtual bool isPaintingFirstFrame() const { return false; }

    // The watcher of `window`'s top-level window.
    static WindowExposure* of(QWidget* window);
    // Replaces the watcher of `window` (a top-level widget), for tests; the
    // window takes it as a child.
    static void setFor(QWidget* window, WindowExposure* exposure);

signals:
    void visibilityChanged(bool visible);
    // The first frame has been painted and sent to the screen.
    void firstFrameShown();
};

// A watcher whose answer is set by hand.
class FixedExposure : public WindowExposure
{
    Q_OBJECT

public:
    explicit FixedExposure(bool visible = true, QObject* parent = nullptr) : WindowExposure(parent), m_visible(visible) {}

    bool isVisible() const override { return m_visible; }
    void setVisible(bool visible);
    bool isPaintingFirstFrame() const override { return m_paintingFirstFrame; }
    // Ending the first frame reports it shown.
    void setPaintingFirstFrame(bool painting);

private:
    bool m_visible;
    bool m_paintingFirstFrame = false;
};
