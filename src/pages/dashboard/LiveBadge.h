#pragma once

#include "ui/kit/PaintCache.h"

#include <QWidget>

class PulseDot;

// The hero's "Live" capsule: a pulsing green dot and the word, in white on a
// frosted capsule.
class LiveBadge : public QWidget
{
    Q_OBJECT
public:
    explicit LiveBadge(QWidget* parent = nullptr);

    PulseDot* dot() const { return m_dot; }

    // Paints the capsule straight onto `painter`, as the kept picture shows it.
    void paintCapsule(QPainter& painter) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PulseDot* m_dot;
    // The capsule, kept: the dot's every beat repaints the badge under it.
    PaintCache<bool> m_capsule;
};
