#pragma once

#include "ui/kit/HoverTracking.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QList>
#include <QMargins>

class BusySpinner;

// The buttons of the system users page and its sheets: an optional symbol
// and a title on a rounded rectangle, filled with a left-to-right gradient or
// a flat colour, or white with a border. While busy it shows a spinner and
// the busy title, turns slate and cannot be pressed. Its accessible name is
// the title shown.
class AdminButton : public HoverTracking<QAbstractButton>
{
    Q_OBJECT
public:
    struct Style
    {
        QList<QColor> fill;          // gradient stops; empty: white with `border`
        QColor textColor = Qt::white;
        QColor border;               // invalid: no border
        QFont font;
        qreal radius = 10;
        QMargins padding{20, 9, 20, 9};
        qreal symbolPoints = 12;
    };

    // The sheets' save buttons: #6366F1 to #3B82F6, 13 bold.
    static Style saveStyle();
    // "Cancel": bordered, slate text.
    static Style borderedStyle();

    AdminButton(const QString& title, const QString& symbol, const Style& style, QWidget* parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    void setFill(const QList<QColor>& fill);
    QList<QColor> fill() const { return m_style.fill; }

    bool isBusy() const { return m_busy; }
    void setBusy(bool busy, const QString& busyTitle = {});
    QString displayedTitle() const;

    // Share the width of a row instead of keeping the natural width.
    void setStretched(bool stretched);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    QString m_title;
    QString m_symbol;
    QString m_busyTitle;
    Style m_style;
    bool m_busy = false;
    BusySpinner* m_spinner;
};
