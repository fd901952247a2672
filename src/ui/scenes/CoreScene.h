#pragma once

#include "ui/scenes/AnimatedScene.h"
#include "ui/scenes/CoreModel.h"
#include "ui/scenes/CoreRenderer.h"
#include "ui/scenes/FrameTicker.h"

#include <QColor>

// The animated core sphere of the coming-soon hero, redrawn at most 15 times
// a second, on the beat of the sidebar's backdrop and decorations, so the
// window is painted once per beat: it fills most of the page, and each frame
// costs several milliseconds. It draws no background: put background(style)
// behind it.
class CoreScene : public AnimatedScene
{
    Q_OBJECT

public:
    using Style = CoreStyle;

    static constexpr double maxFramesPerSecond = FrameTicker::decorationFps;

    // Builds a new model of the style, kept while the scene lives.
    explicit CoreScene(Style style, QWidget* parent = nullptr);

    Style style() const { return m_model.style(); }
    CoreModel& model() { return m_model; }

    // The colour the caller puts behind a scene of the style.
    static QColor background(Style style);

protected:
    std::optional<QRectF> drawAnimation(QPainter& painter, QSizeF size, double t) override;

private:
    CoreModel m_model;
    CoreRenderer m_renderer;
};
