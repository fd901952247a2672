#include "ui/scenes/AnimatedScene.h"

#include "ui/kit/AccessibilityHidden.h"
#include "ui/kit/CompanionEvents.h"
#include "ui/kit/PaintCache.h"
#include "ui/kit/ReducedMotion.h"
#include "ui/kit/WindowExposure.h"
#include "ui/scenes/FrameClock.h"
#include "ui/scenes/SceneClock.h"

#include <QPaintEvent>
#include <QPainter>
#include <QSemaphore>
#include <QThreadPool>

#include <cmath>
#include <utility>

namespace {

// Qt's raster engine splits each fill of more than about a hundred spans
// across its global thread pool and waits for every share. A frame of thin
// lines and rings makes hundreds of such fills, and the hand-offs cost several
// times the drawing itself. Drawn on a thread of that pool, the fills run in
// place. The calling thread waits for the frame, so nothing runs alongside.
void drawOnPoolThread(const std::function<void()>& draw)
{
    QSemaphore done;
    if (QThreadPool::globalInstance()->tryStart([&] {
            draw();
            done.release();
        }))
        done.acquire();
    else
        draw();
}

// Every scene, for scenes beneath an opaque one to leave out what it covers.
// GUI thread only.
QList<AnimatedScene*>& allScenes()
{
    static QList<AnimatedScene*> scenes;
    return scenes;
}

// Whether Qt paints `upper` after `lower` in their window: a widget after
// its ancestors, and of two branches from one parent the one stacked higher.
bool paintedAbove(const QWidget* upper, const QWidget* lower)
{
    QList<const QWidget*> up, low;
    for (const QWidget* w = upper; w; w = w->parentWidget())
        up.prepend(w);
    for (const QWidget* w = lower; w; w = w->parentWidget())
        low.prepend(w);
    qsizetype common = 0;
    while (common < up.size() && common < low.size() && up[common] == low[common])
        ++common;
    if (common == 0 || common == up.size())
        return false;
    if (common == low.size())
        return true;
    const QObjectList& siblings = up[common - 1]->children();
    return siblings.indexOf(up[common]) > siblings.indexOf(low[common]);
}

// A rounded scene that is opaque inside its corners leaves them out (its
// mask); this companion, right over it in the same parent, lays them on
// what lies beneath. Only these squares, not the whole scene, then have
// what is under the scene painted again on each frame.
class SceneCorners : public QWidget
{
public:
    SceneCorners(QWidget* scene, std::function<void(QPainter&)> paint)
        : QWidget(scene->parentWidget()), m_scene(scene), m_paint(std::move(paint))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hideFromAccessibility(this);
        scene->installEventFilter(this);
    }

    void setSide(int side)
    {
        m_side = side;
        follow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_scene && movesCompanions(event))
            follow();
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override
    {
        // Corner by corner: a clip of the four would make Qt go over every
        // line between them.
        QPainter painter(this);
        for (const QRect& corner : mask()) {
            painter.save();
            painter.setClipRect(corner, Qt::IntersectClip);
            m_paint(painter);
            painter.restore();
        }
    }

private:
    void follow()
    {
        if (!m_scene)
            return;
        QWidget* parent = m_scene->parentWidget();
        if (parentWidget() != parent)
            setParent(parent);
        if (!parent) {
            hide();
            return;
        }
        setGeometry(m_scene->geometry());
        const QRegion corners = cornerSquares(rect(), m_side);
        if (mask() != corners)
            setMask(corners);
        placeAboveScene();
        setVisible(m_scene->isVisibleTo(parent));
    }

    void placeAboveScene()
    {
        // Already the next widget up?
        const QObjectList& siblings = parentWidget()->children();
        for (qsizetype i = siblings.indexOf(m_scene) + 1; i < siblings.size(); ++i) {
            if (siblings[i]->isWidgetType()) {
                if (siblings[i] == this)
                    return;
                break;
            }
        }
        stackUnder(m_scene);
        m_scene->stackUnder(this);
    }

    QPointer<QWidget> m_scene;
    std::function<void(QPainter&)> m_paint;
    int m_side = 0;
};

} // namespace

AnimatedScene::AnimatedScene(double maxFps, QWidget* parent) : QWidget(parent), m_maxFps(maxFps)
{
    // Decoration: screen readers should pass over it.
    hideFromAccessibility(this);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    allScenes().append(this);
    m_coveredCheck.setInterval(coveredCheckInterval);
    connect(&m_coveredCheck, &QTimer::timeout, this, &AnimatedScene::tick);
}

AnimatedScene::~AnimatedScene()
{
    allScenes().removeOne(this);
    delete m_corners;
    if (m_maxFps > 0)
        clock()->leave(this);
    // The window's watcher may report its hiding while this part is gone.
    if (m_exposure)
        disconnect(m_exposure, nullptr, this, nullptr);
}

void AnimatedScene::setReducedMotion(ReducedMotion* source)
{
    if (m_motion)
        disconnect(m_motion, nullptr, this, nullptr);
    m_motion = source;
    if (m_motion)
        connect(m_motion, &ReducedMotion::changed, this, &AnimatedScene::reducedMotionChanged);
    reducedMotionChanged();
}

bool AnimatedScene::motionReduced()
{
    // The shared source is taken only when needed, so a scene given its own
    // never asks the desktop.
    if (!m_motion)
        setReducedMotion(ReducedMotion::shared());
    return m_motion->isOn();
}

void AnimatedScene::reducedMotionChanged()
{
    updateTimer();
    redraw();
}

void AnimatedScene::redraw()
{
    // A new picture is asked for (still, re-layered): not the frame in waiting.
    m_frameAhead = false;
    update();
    if (m_corners)
        m_corners->update();
}

void AnimatedScene::setOpacity(double opacity)
{
    m_lastInk.reset();
    m_opacity = opacity;
    redraw();
}

void AnimatedScene::setBackgroundLayer(LayerPainter painter, bool opaque)
{
    m_background = {std::move(painter), {}};
    m_backgroundColor = QColor();
    m_lastInk.reset();
    m_opaqueBackground = opaque && m_background.painter;
    updateOpaqueness();
    redraw();
}

void AnimatedScene::setBackgroundColor(const QColor& color)
{
    m_background = {};
    m_backgroundColor = color;
    m_lastInk.reset();
    m_opaqueBackground = color.isValid() && color.alpha() == 255;
    updateOpaqueness();
    redraw();
}

void AnimatedScene::setCornerRadius(double radius)
{
    m_lastInk.reset();
    m_cornerRadius = radius;
    updateOpaqueness();
    redraw();
}

void AnimatedScene::updateOpaqueness()
{
    // Rounded corners leave the widget's own corners to what lies beneath:
    // apart from the rest when they can be, or else the whole scene is
    // painted over what lies beneath.
    const qreal dpr = devicePixelRatioF();
    const bool rounded = m_cornerRadius > 0;
    const bool apart = rounded && m_opaqueBackground && !cornersWholeFrame((QSizeF(size()) * dpr).toSize(), size(), dpr);
    if (apart) {
        if (!m_corners)
            m_corners = new SceneCorners(this, [this](QPainter& painter) {
                if (!m_frame.isNull())
                    painter.drawImage(QPointF(0, 0), m_frame);
            });
        // In points, round every pixel the cut touches.
        const int side = int(std::ceil(cornerPixels(dpr) / dpr));
        static_cast<SceneCorners*>(m_corners.data())->setSide(side);
        setMask(QRegion(rect()) - cornerSquares(rect(), side));
        m_cornersRatio = dpr;
    } else if (m_corners || !mask().isEmpty()) {
        delete m_corners;
        clearMask();
    }
    setAttribute(Qt::WA_OpaquePaintEvent, m_opaqueBackground && (!rounded || apart));
}

int AnimatedScene::cornerPixels(qreal dpr) const
{
    return int(std::ceil((m_cornerRadius + 1) * dpr));
}

bool AnimatedScene::cornersWholeFrame(QSize pixels, QSizeF size, qreal dpr) const
{
    // A scene smaller than two corners, or one that ends inside a pixel (an
    // odd size at 1.5×), is cut whole.
    const int corner = cornerPixels(dpr);
    return pixels.width() < 2 * corner || pixels.height() < 2 * corner ||
           !qFuzzyCompare(size.width() * dpr, qreal(pixels.width())) ||
           !qFuzzyCompare(size.height() * dpr, qreal(pixels.height()));
}

void AnimatedScene::setOverlayLayer(LayerPainter painter)
{
    m_lastInk.reset();
    m_overlay = std::move(painter);
    redraw();
}

double AnimatedScene::frameTime()
{
    return motionReduced() ? stillTime : sceneClockNow();
}

void AnimatedScene::paintFrame(QPainter& painter, QSizeF size, double t)
{
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    if ((size * dpr).toSize().isEmpty())
        return;
    prepareFrame();
    updateLayer(m_background, size, dpr);
    drawOnPoolThread([&] { composeFrame(size, dpr, t); });
    showFrame(painter);
}

void AnimatedScene::showFrame(QPainter& painter)
{
    painter.save();
    // Covers everything beneath: a copy is cheaper than a blend.
    if (testAttribute(Qt::WA_OpaquePaintEvent))
        painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Within an uneven clip (a mask, a repainted part) Qt shares out a tall
    // image's lines among its threads; in bands it copies them in place.
    paintInBands(painter, rect(), [&] { painter.drawImage(QPointF(0, 0), m_frame); });
    painter.restore();
}

QRegion AnimatedScene::coveredByScenesAbove() const
{
    QRegion covered;
    const QWidget* ownWindow = window();
    for (const AnimatedScene* other : allScenes()) {
        if (other == this || !other->testAttribute(Qt::WA_OpaquePaintEvent) || other->window() != ownWindow ||
            !other->isVisible() || !paintedAbove(other, this))
            continue;
        // What it paints: its visible part, within its mask.
        QRegion area = other->visibleRegion();
        if (!other->mask().isEmpty())
            area &= other->mask();
        covered += area.translated(mapFrom(ownWindow, other->mapTo(ownWindow, QPoint(0, 0))));
    }
    return covered & rect();
}

void AnimatedScene::updateLayer(Layer& layer, QSizeF size, qreal dpr)
{
    const QSize pixels = (size * dpr).toSize();
    if (!layer.painter || (layer.cache.size() == pixels && layer.cache.devicePixelRatio() == dpr))
        return;
    layer.cache = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    layer.cache.setDevicePixelRatio(dpr);
    layer.cache.fill(Qt::transparent);
    QPainter p(&layer.cache);
    p.setRenderHint(QPainter::Antialiasing);
    layer.painter(p, size);
}

void AnimatedScene::composeFrame(QSizeF size, qreal dpr, double t)
{
    const QSize pixels = (size * dpr).toSize();
    // Makes the image the frame's size; true when it had to be made anew.
    auto fit = [&](QImage& image) {
        if (image.size() == pixels && image.devicePixelRatio() == dpr)
            return false;
        image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        return true;
    };
    fit(m_frame);
    if (m_backgroundColor.isValid())
        m_frame.fill(m_backgroundColor);
    else if (!m_background.painter)
        m_frame.fill(Qt::transparent);
    QPainter frame(&m_frame);
    if (m_background.painter) {
        frame.setCompositionMode(QPainter::CompositionMode_Source);
        frame.drawImage(QPointF(0, 0), m_background.cache);
        frame.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }

    m_lastInk.reset();
    if (m_opacity >= 1) {
        const std::optional<QRectF> ink = drawAnimation(frame, size, t);
        if (ink && drawsStraight())
            m_lastInk = inkPixels(*ink, dpr, m_frame.rect());
    } else if (m_opacity > 0) {
        // Faded as one picture: overlapping shapes must not show through
        // each other, so the animation is drawn apart first.
        fit(m_fadeLayer);
        m_fadeLayer.fill(Qt::transparent);
        QPainter layer(&m_fadeLayer);
        drawAnimation(layer, size, t);
        layer.end();
        frame.setOpacity(m_opacity);
        frame.drawImage(QPointF(0, 0), m_fadeLayer);
        frame.setOpacity(1);
    }
    if (m_overlay) {
        frame.save();
        frame.setRenderHint(QPainter::Antialiasing);
        m_overlay(frame, size);
        frame.restore();
    }
    if (m_cornerRadius > 0)
        cutCorners(frame, size, pixels, dpr);
}

bool AnimatedScene::drawsStraight() const
{
    return m_opacity >= 1 && !m_overlay && !(m_cornerRadius > 0) && m_opaqueBackground;
}

QRect AnimatedScene::inkPixels(const QRectF& ink, qreal dpr, const QRect& frame)
{
    if (ink.isEmpty())
        return {};
    // Antialiased edges reach into the pixels around.
    return QRectF(ink.topLeft() * dpr, ink.size() * dpr).toAlignedRect().adjusted(-2, -2, 2, 2) & frame;
}

std::optional<QRect> AnimatedScene::advanceFrame(double t)
{
    const qreal dpr = devicePixelRatioF();
    const QSizeF area = size();
    if (!m_lastInk || !drawsStraight() || m_frame.size() != (area * dpr).toSize() || m_frame.devicePixelRatio() != dpr)
        return std::nullopt;
    prepareFrame();
    updateLayer(m_background, area, dpr);
    const QRect last = *m_lastInk;
    std::optional<QRectF> ink;
    drawOnPoolThread([&] {
        // Where the last frame drew is background again; the rest still is.
        if (!last.isEmpty()) {
            QPainter background(&m_frame);
            background.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
            background.setCompositionMode(QPainter::CompositionMode_Source);
            if (m_backgroundColor.isValid())
                background.fillRect(last, m_backgroundColor);
            else
                background.drawImage(last.topLeft(), m_background.cache, last);
        }
        QPainter frame(&m_frame);
        ink = drawAnimation(frame, area, t);
    });
    const QRect now = ink ? inkPixels(*ink, dpr, m_frame.rect()) : m_frame.rect();
    m_lastInk = ink ? std::optional<QRect>(now) : std::nullopt;
    const QRect changed = last | now;
    if (changed.isEmpty())
        return QRect();
    return QRectF(QPointF(changed.topLeft()) / dpr, QSizeF(changed.size()) / dpr).toAlignedRect();
}

void AnimatedScene::cutCorners(QPainter& frame, QSizeF size, QSize pixels, qreal dpr)
{
    // Only the four corners change: a mask of one small rounded square is
    // applied there, instead of masking every pixel of every frame.
    const int corner = cornerPixels(dpr);
    const bool whole = cornersWholeFrame(pixels, size, dpr);
    const QSize maskSize = whole ? pixels : QSize(2 * corner, 2 * corner);
    if (m_cornerMask.size() != maskSize || m_maskRadius != m_cornerRadius || m_maskRatio != dpr) {
        m_cornerMask = QImage(maskSize, QImage::Format_ARGB32_Premultiplied);
        m_cornerMask.fill(Qt::transparent);
        QPainter mask(&m_cornerMask);
        mask.setRenderHint(QPainter::Antialiasing);
        mask.setPen(Qt::NoPen);
        mask.setBrush(Qt::black);
        const QSizeF shape = whole ? size * dpr : QSizeF(maskSize);
        mask.drawRoundedRect(QRectF(QPointF(0, 0), shape), m_cornerRadius * dpr, m_cornerRadius * dpr);
        m_maskRadius = m_cornerRadius;
        m_maskRatio = dpr;
    }
    // In the frame's pixels.
    frame.save();
    frame.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    frame.scale(1 / dpr, 1 / dpr);
    if (whole) {
        frame.drawImage(QPointF(0, 0), m_cornerMask);
    } else {
        const int right = pixels.width() - corner, bottom = pixels.height() - corner;
        const QPoint places[4][2] = {{{0, 0}, {0, 0}},
                                     {{right, 0}, {corner, 0}},
                                     {{0, bottom}, {0, corner}},
                                     {{right, bottom}, {corner, corner}}};
        for (const auto& [at, from] : places)
            frame.drawImage(at, m_cornerMask, QRect(from, QSize(corner, corner)));
    }
    frame.restore();
}

void AnimatedScene::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Where an opaque scene above paints over this one in the same repaint
    // (a rounded hero over the window's backdrop), nothing is laid.
    if (const QRegion covered = coveredByScenesAbove(); !covered.isEmpty())
        painter.setClipRegion(QRegion(rect()) - covered);
    const bool firstPaint = !m_painted;
    m_painted = true;
    if (firstPaint && m_exposure && m_exposure->isPaintingFirstFrame() && !(m_cornerRadius > 0)) {
        paintLayersOnly(painter);
        return;
    }
    const qreal dpr = devicePixelRatio();
    if (m_cornerRadius > 0 && dpr != m_cornersRatio) {
        // Moved to a screen of another pixel ratio: the corners' squares
        // change with it.
        m_cornersRatio = dpr;
        QMetaObject::invokeMethod(this, [this] { updateOpaqueness(); redraw(); }, Qt::QueuedConnection);
    }
    const bool current = m_frame.size() == (QSizeF(size()) * dpr).toSize() && m_frame.devicePixelRatio() == dpr;
    const QRegion shown = mask().isEmpty() ? QRegion(rect()) : mask();
    const bool partial = !shown.subtracted(event->region()).isEmpty();
    const bool advanced = std::exchange(m_frameAhead, false);
    if (current && (partial || advanced)) {
        // Part of the scene under a widget that repainted: show the frame the
        // rest of the scene shows, or the two would not match. A frame just
        // drawn in place is shown as it is, however much of it changed.
        showFrame(painter);
        return;
    }
    paintFrame(painter, size(), frameTime());
    if (!isDrawingFrames())
        releaseScratch();
}

void AnimatedScene::paintLayersOnly(QPainter& painter)
{
    // The window's first frame shows the still layers, drawn straight; the
    // animation, its pictures and the frame's images wait for the next
    // frame. They held up the first frame of the sign-in screen by tens of
    // milliseconds.
    const QSizeF area = size();
    if (m_backgroundColor.isValid())
        painter.fillRect(rect(), m_backgroundColor);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const LayerPainter* layer : {&m_background.painter, &m_overlay}) {
        if (*layer) {
            painter.save();
            (*layer)(painter, area);
            painter.restore();
        }
    }
}

qsizetype AnimatedScene::keptBytes() const
{
    return m_frame.sizeInBytes() + m_fadeLayer.sizeInBytes() + m_background.cache.sizeInBytes() +
           m_cornerMask.sizeInBytes();
}

void AnimatedScene::releaseScratch()
{
    // A scene that draws no new frames keeps only the frame on screen; the
    // background layer and the fading image are made again when it moves.
    m_fadeLayer = QImage();
    m_background.cache = QImage();
}

void AnimatedScene::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_cornerRadius > 0)
        updateOpaqueness();
}

void AnimatedScene::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    watchWindow();
    updateTimer();
}

void AnimatedScene::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    updateTimer();
}

void AnimatedScene::watchWindow()
{
    WindowExposure* exposure = WindowExposure::of(this);
    if (exposure == m_exposure)
        return;
    if (m_exposure)
        disconnect(m_exposure, nullptr, this, nullptr);
    m_exposure = exposure;
    connect(exposure, &WindowExposure::visibilityChanged, this, &AnimatedScene::updateTimer);
    // A scene that showed only its layers in the first frame draws its whole
    // picture now: the beat would not bring it to a still scene or to one
    // partly covered, whose later partial repaints would then show the
    // animation in patches.
    connect(exposure, &WindowExposure::firstFrameShown, this, [this] {
        if (m_frame.isNull())
            redraw();
    });
}

FrameClock* AnimatedScene::clock() const
{
    return FrameClock::shared(m_maxFps);
}

int AnimatedScene::frameInterval() const
{
    return m_covered ? coveredCheckInterval : FrameClock::intervalFor(m_maxFps);
}

bool AnimatedScene::isAnimating() const
{
    return m_maxFps > 0 && (m_coveredCheck.isActive() || clock()->hasMember(const_cast<AnimatedScene*>(this)));
}

void AnimatedScene::updateTimer()
{
    const bool seen = isVisible() && m_exposure && m_exposure->isVisible();
    const bool run = m_maxFps > 0 && seen && !motionReduced();
    if (run && !isAnimating()) {
        m_covered = false;
        clock()->join(this, [this] { tick(); });
        redraw();
    } else if (!run) {
        clock()->leave(this);
        m_coveredCheck.stop();
        m_covered = false;
        releaseScratch();
    }
}

void AnimatedScene::tick()
{
    // Opaque widgets over part of the scene make every repaint partial, and a
    // partial repaint shows the last frame: asking for one would repaint
    // everything above the scene to show what is already there. A covered
    // scene leaves the frame clock and only looks now and then.
    const bool covered = visibleRegion() != QRegion(rect());
    if (covered != m_covered) {
        m_covered = covered;
        if (covered) {
            clock()->leave(this);
            m_coveredCheck.start();
            releaseScratch();
        } else {
            m_coveredCheck.stop();
            clock()->join(this, [this] { tick(); });
        }
    }
    if (covered)
        return;
    // Drawn in place where it can be: only what changed is shown again.
    if (const std::optional<QRect> changed = advanceFrame(frameTime())) {
        if (!changed->isEmpty()) {
            m_frameAhead = true;
            update(*changed);
        }
        return;
    }
    redraw();
}
