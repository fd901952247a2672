#pragma once

#include <QColor>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

class PlainLabel;
class QGraphicsOpacityEffect;
class ShrinkingLabel;
class SurfaceShadow;

// One figure of the overview's tile column on a white card with a strip of
// its accent along the top: the symbol on an accent square and a footnote,
// the label, the big value (shrinking before it is cut) and a detail view at
// the bottom. While the pointer is over it the tile rises 3 points, takes an
// accent border and a deeper shadow. For screen readers one element reading
// its texts.
class StatTile : public QWidget
{
    Q_OBJECT
public:
    static constexpr int lift = 3;

    StatTile(const QString& label, const QString& systemImage, const QColor& accent, QWidget* detail,
             QWidget* parent = nullptr);
    ~StatTile() override;

    void setTexts(const QString& value, const QString& footnote, const QString& detailText);

    QString label() const { return m_label; }
    QString value() const;
    QString footnote() const;
    QColor accent() const { return m_accent; }
    QWidget* detail() const { return m_detail; }
    bool isHovering() const { return m_hovering; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setHovering(bool hovering);
    void applyLift();

    QString m_label;
    QString m_systemImage;
    QColor m_accent;
    QWidget* m_detail;
    PlainLabel* m_footnote;
    ShrinkingLabel* m_value;
    bool m_hovering = false;
    qreal m_lifted = 0;  // 0 resting … 1 lifted
    QVariantAnimation m_hover;
    QPointer<SurfaceShadow> m_restShadow;
    QPointer<SurfaceShadow> m_hoverShadow;
    QGraphicsOpacityEffect* m_hoverFade = nullptr;
};
