#pragma once

#include "ui/kit/HoverTracking.h"

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QMargins>

class BusySpinner;

// The filled buttons of the billing page and the recharge sheet: a symbol
// (or, while busy, a spinner) and a title, centred on a rounded shape filled
// with a gradient (leading to trailing), optionally outlined. While disabled
// or busy it is filled with the disabled colours and cannot be pressed. It
// stretches across its row when asked to. Its accessible name is the title
// it shows.
class FilledButton : public HoverTracking<QAbstractButton>
{
    Q_OBJECT
public:
    // A radius below 0 makes a capsule.
    static constexpr qreal capsule = -1;

    FilledButton(const QString& title, const QString& systemImage, const QList<QColor>& fill,
                 QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const { return m_title; }
    // Empty: no symbol.
    void setSystemImage(const QString& systemImage);
    QString systemImage() const { return m_symbol; }
    void setFill(const QList<QColor>& fill);
    void setDisabledFill(const QList<QColor>& fill);
    void setTextColor(const QColor& color);
    void setStroke(const QColor& color, qreal width);
    void setRadius(qreal radius);
    void setPadding(const QMargins& padding);
    void setLabelFont(const QFont& font);
    // Fills the width its layout offers.
    void setStretched(bool stretched);

    // Busy: the spinner before the title, not pressable.
    bool isBusy() const { return m_busy; }
    void setBusy(bool busy);

    // The colours the shape is filled with now.
    QList<QColor> displayedFill() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    qreal leadSize() const;

    QString m_title;
    QString m_symbol;
    QList<QColor> m_fill;
    QList<QColor> m_disabledFill;
    QColor m_text = Qt::white;
    QColor m_stroke;
    qreal m_strokeWidth = 0;
    qreal m_radius = 12;
    QMargins m_padding{20, 10, 20, 10};
    bool m_stretched = false;
    bool m_busy = false;
    BusySpinner* m_spinner;
};
