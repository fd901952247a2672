#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class PlainLabel;
class ShrinkingLabel;
class SurfaceShadow;

// One figure of the billing page: a tinted symbol tile, the label, the value
// (shrinking to fit) and a footnote, on a white card whose outline and
// shadow deepen while the pointer is over it. Read as one element.
class BillingStatTile : public QWidget
{
    Q_OBJECT
public:
    BillingStatTile(const QString& label, const QString& systemImage, const QColor& accent,
                    QWidget* parent = nullptr);

    void setFigures(const QString& label, const QString& value, const QString& footnote);
    QString label() const;
    QString value() const;
    QString footnote() const;
    bool isHovering() const { return m_hovering; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setHovering(bool hovering);

    QColor m_accent;
    bool m_hovering = false;
    PlainLabel* m_label;
    ShrinkingLabel* m_value;
    ShrinkingLabel* m_footnote;
    QPointer<SurfaceShadow> m_shadow;
};
