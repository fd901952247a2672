#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class FrameClock;
class ReducedMotion;
class WindowExposure;

// The widget side of an animated backdrop: frames on the shared frame clock
// of its rate (FrameClock), only while the scene can be seen (shown, in a
// window that is not minimised, hidden or covered) and motion is allowed, and
// a still picture of t = 6 s otherwise. While opaque widgets cover part of
// the scene no new frame is drawn (the uncovered part would not match the
// rest), so the scene keeps its last frame and only looks now and then
// whether that changed. An optional static layer under the animation is
// painted once per size and reused by every frame; one over it is painted
// into every frame. In the first frame its window shows, a scene paints only
// those layers, so the window appears without waiting for the animation's
// pictures.
//
// A scene takes no input and is hidden from accessibility; put it behind
// content (for example first in a QGridLayout cell the content shares), not
// around it.
class AnimatedScene : public QWidget
{
    Q_OBJECT

public:
    using LayerPainter = std::function<void(QPainter&, QSizeF)>;

    // The time shown while motion is reduced.
    static constexpr double stillTime = 6.0;

    ~AnimatedScene() override;

    double maxFps() const { return m_maxFps; }
    // Milliseconds between frames (never more than maxFps a second), or
    // between looks while partly covered.
    int frameInterval() const;
    // Whether the scene follows its frame clock or, partly covered, looks
    // whether it is uncovered.
    bool isAnimating() const;
    // Whether the scene draws new frames: animating and not partly covered.
    // One that does not keeps only its last frame in memory.
    bool isDrawingFrames() const { return isAnimating() && !m_covered; }
    // Bytes of the pictures the scene keeps (frame, layers, fading image).
    qsizetype keptBytes() const;
    // How often a partly covered scene looks whether it is uncovered again.
    static constexpr int coveredCheckInterval = 500;

    // The source of the reduced-motion setting; ReducedMotion::shared() unless
    // set before the scene first needs one. The scene does not own it.
    void setReducedMotion(ReducedMotion* source);

    // Opacity of the animated picture only (not of the layers).
    void setOpacity(double opacity);
    double opacity() const { return m_opacity; }

    // A static picture under the animation. When it covers the whole widget
    // with opaque paint, say so: the scene then repaints nothing behind it.
    void setBackgroundLayer(LayerPainter painter, bool opaque);
    // A plain colour under the animation: like a background layer, without
    // keeping a picture of the scene's size.
    void setBackgroundColor(const QColor& color);
    // A static picture over the animation, painted into every frame: keep it
    // to plain gradients and fills, which cost about what copying a kept
    // picture of the scene's size would, without holding one.
    void setOverlayLayer(LayerPainter painter);
    // Clips the whole picture (layers included) to a rounded rectangle with
    // smooth edges; 0, the default, clips nothing.
    void setCornerRadius(double radius);
    // Whether a rounded scene with an opaque background is opaque within its
    // corners: it then leaves out the corners (its mask) and a companion
    // widget right over it lays them on what lies beneath, so a frame
    // repaints nothing under the scene but the corners.
    bool isOpaqueInside() const { return !m_corners.isNull(); }
    // The part of the scene that opaque scenes above it in its window paint
    // over (a hero over the window's backdrop): a repaint leaves it out.
    QRegion coveredByScenesAbove() const;

    // The whole picture at time t: background, animation, overlay. Advances
    // the scene's eased state by one frame, as every painted frame does.
    void paintFrame(QPainter& painter, QSizeF size, double t);

    // The time the next painted frame shows.
    double frameTime();

    // Draws the frame at time t into the kept frame, drawing again only the
    // part that changes: for a scene drawn straight (not faded, no overlay,
    // no corners) on an opaque background whose animation tells what it
    // painted, once it has a frame of its size. Returns that part (widget
    // coordinates, possibly empty), or nothing when the scene must be
    // painted whole instead.
    std::optional<QRect> advanceFrame(double t);
    // The frame on screen.
    const QImage& frame() const { return m_frame; }

protected:
    AnimatedScene(double maxFps, QWidget* parent);

    // Repaints the scene (and its corners, when they are apart).
    void redraw();

    // Reads what a frame needs from the GUI (the pointer, say); called on the
    // GUI thread before drawAnimation().
    virtual void prepareFrame() {}
    // Draws the animation into an image. May run on a thread of Qt's global
    // pool while the calling thread waits: touch no widget or GUI state here.
    // Returns a rectangle holding every pixel it painted, or nothing if the
    // animation cannot tell (then always nothing).
    virtual std::optional<QRectF> drawAnimation(QPainter& painter, QSizeF size, double t) = 0;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Layer
    {
        LayerPainter painter;
        QImage cache;
    };

    bool motionReduced();
    FrameClock* clock() const;
    void updateTimer();
    void tick();
    void watchWindow();
    void updateLayer(Layer& layer, QSizeF size, qreal dpr);
    void composeFrame(QSizeF size, qreal dpr, double t);
    bool drawsStraight() const;
    static QRect inkPixels(const QRectF& ink, qreal dpr, const QRect& frame);
    void showFrame(QPainter& painter);
    void updateOpaqueness();
    bool cornersWholeFrame(QSize pixels, QSizeF size, qreal dpr) const;
    int cornerPixels(qreal dpr) const;
    void releaseScratch();
    void cutCorners(QPainter& frame, QSizeF size, QSize pixels, qreal dpr);
    void reducedMotionChanged();
    void paintLayersOnly(QPainter& painter);

    double m_maxFps;
    double m_opacity = 1.0;
    QTimer m_coveredCheck;
    QPointer<ReducedMotion> m_motion;
    QPointer<WindowExposure> m_exposure;
    bool m_covered = false;
    Layer m_background;
    QColor m_backgroundColor;
    LayerPainter m_overlay;
    bool m_opaqueBackground = false;
    double m_cornerRadius = 0;
    QImage m_cornerMask;
    double m_maskRadius = 0;
    qreal m_maskRatio = 0;
    QImage m_frame;
    QImage m_fadeLayer;
    // The part of the frame (pixels) holding all the animation drew in it,
    // while the rest is background.
    std::optional<QRect> m_lastInk;
    bool m_painted = false;
    // A frame drawn in place waits for the repaint it asked for, which shows
    // it instead of drawing another.
    bool m_frameAhead = false;
    QPointer<QWidget> m_corners;
    qreal m_cornersRatio = 0;
};
