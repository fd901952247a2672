#pragma once

#include <QBrush>
#include <QVariantAnimation>
#include <QWidget>

// A thin bar that shows a fraction: a 6-point capsule track with a capsule of
// `fill` over its leading part. The fill grows in from zero the first time
// the bar is shown and slides to every later fraction. Fractions outside 0…1
// are clamped when drawn. A gradient fill in QGradient::ObjectBoundingMode
// spans the filled part. Decorative: hidden from screen readers.
class ProgressTrack : public QWidget
{
    Q_OBJECT
public:
    static constexpr int barHeight = 6;

    ProgressTrack(double fraction, const QBrush& fill, QWidget* parent = nullptr);

    double fraction() const { return m_fraction; }
    void setFraction(double fraction);
    // Shows `fraction` as a new bar does: the fill grows in from zero again
    // (a bar reused for another record).
    void growAnew(double fraction);
    QBrush fill() const { return m_fill; }
    void setFill(const QBrush& fill);

    // Whether the fill has grown into place (set once, when first shown).
    bool isGrown() const { return m_grown; }
    // The bar and its filled part as drawn now, in widget coordinates.
    QRectF barRect() const;
    QRectF fillRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    double target() const;
    void animateTo(double shown);

    double m_fraction;
    QBrush m_fill;
    bool m_grown = false;
    double m_shown = 0;  // fraction drawn now, 0…1
    QVariantAnimation m_slide;
};
