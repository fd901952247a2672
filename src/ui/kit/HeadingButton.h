#pragma once

#include "ui/kit/HoverTracking.h"

#include <QAbstractButton>
#include <QColor>
#include <QList>

// The buttons of a page's heading row: a symbol and a title in
// 14-point semibold, padded 18 by 10, on a shape of radius 12. Outlined: the
// tint on white with a thin border. Filled: white on a leading-to-trailing
// gradient, with a soft shadow of the first colour under it.
class HeadingButton : public HoverTracking<QAbstractButton>
{
    Q_OBJECT
public:
    static HeadingButton* outlined(const QString& title, const QString& systemImage, const QColor& tint,
                                   const QColor& border, QWidget* parent = nullptr);
    static HeadingButton* filled(const QString& title, const QString& systemImage, const QList<QColor>& colors,
                                 QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    HeadingButton(const QString& title, const QString& systemImage, QWidget* parent);

    QString m_symbol;
    QList<QColor> m_fill;  // empty: outlined
    QColor m_tint;
    QColor m_border;
};
