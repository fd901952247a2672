#pragma once

#include "ui/kit/HoverTracking.h"

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QPointer>

class BusySpinner;
class SurfaceShadow;

// The send button of a send form: as wide as the form, white label on the
// kind's gradient with a coloured shadow. While busy it shows a spinner and
// "Sending..." on flat slate without the shadow, and cannot be pressed.
class SendSMSButton : public HoverTracking<QAbstractButton>
{
    Q_OBJECT
public:
    SendSMSButton(const QString& title, const QList<QColor>& colors, QWidget* parent = nullptr);
    ~SendSMSButton() override;

    // The schedule page's button: its own symbol, a title that follows the
    // choice, its own busy text.
    void setTitle(const QString& title);
    void setSymbol(const QString& symbol);
    void setBusyText(const QString& text);

    bool isBusy() const { return m_busy; }
    void setBusy(bool busy);

    // The label now shown.
    QString displayedTitle() const;
    static QString busyTitle() { return QStringLiteral("Sending..."); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    // Where the symbol (or the spinner) goes: the label row is centred.
    QRectF leadRect() const;
    void placeSpinner();

    QString m_title;
    QString m_symbol = QStringLiteral("paperplane.fill");
    QString m_busyText = busyTitle();
    QList<QColor> m_colors;
    bool m_busy = false;
    BusySpinner* m_spinner;
    QPointer<SurfaceShadow> m_shadow;
};
