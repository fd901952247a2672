#pragma once

#include "ui/kit/HoverTracking.h"

#include <QAbstractButton>
#include <QColor>
#include <QList>

// The top bar's "Recharge" and "Refresh" buttons: a symbol and (in the wide
// form) the title, white on a gradient tile; slightly faded while hovered.
// Its tooltip and accessible name are the title, also when it is hidden.
class GradientButton : public HoverTracking<QAbstractButton>
{
    Q_OBJECT
public:
    GradientButton(const QString& title, const QString& systemImage, const QList<QColor>& colors,
                   QWidget* parent = nullptr);

    void setShowLabel(bool show);
    bool showsLabel() const { return m_showLabel; }

    QSize sizeFor(bool showLabel) const;
    QSize sizeHint() const override { return sizeFor(m_showLabel); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    QList<QColor> m_colors;
    // Measured once: the button is repainted with every frame of the backdrop.
    qreal m_labelWidth;
    bool m_showLabel = true;
};
