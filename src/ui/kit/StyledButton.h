#pragma once

#include "ui/kit/HoverTracking.h"
#include "ui/kit/SurfaceShadow.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QList>
#include <QMargins>
#include <QPointer>

class BusySpinner;

// A page's or sheet's own button: an optional symbol and
// a title on a rounded or capsule shape, filled with a left-to-right gradient
// (flat slate while busy or disabled), or white with a border. While busy it
// shows a spinner and the busy title and cannot be pressed. Its accessible
// name is the title shown.
class StyledButton : public HoverTracking<QAbstractButton>
{
    Q_OBJECT
public:
    struct Style
    {
        QList<QColor> fill;             // gradient stops; empty: white with `border`
        QColor textColor = Qt::white;
        QColor border;                  // invalid: no border
        QFont font;
        qreal radius = 10;              // a negative radius makes a capsule
        QMargins padding{20, 10, 20, 10};
        qreal symbolPoints = 13;
        qreal gap = 8;
        std::optional<SurfaceShadow::Layer> shadow;  // hidden while busy or disabled
    };

    StyledButton(const QString& title, const QString& symbol, const Style& style, QWidget* parent = nullptr);
    ~StyledButton() override;

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    QList<QColor> fill() const { return m_style.fill; }
    void setFill(const QList<QColor>& fill);
    QString symbol() const { return m_symbol; }
    void setSymbol(const QString& symbol);

    bool isBusy() const { return m_busy; }
    // The spinner and `busyTitle` while busy; pressing does nothing.
    void setBusy(bool busy, const QString& busyTitle = {});
    QString displayedTitle() const;

    // Centre the label in a button wider than its own size.
    void setStretched(bool stretched);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void updateShadow();
    QList<QColor> displayedFill() const;

    QString m_title;
    QString m_symbol;
    QString m_busyTitle;
    Style m_style;
    bool m_busy = false;
    bool m_stretched = false;
    BusySpinner* m_spinner;
    QPointer<SurfaceShadow> m_shadow;
};
