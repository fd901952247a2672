#pragma once

#include "ui/kit/HoverTracking.h"

#include <QAbstractButton>
#include <QColor>
#include <QList>

class BusySpinner;

// The gradient button that submits a sheet's form. While busy it shows a
// spinner and busyTitle; busy or not enabled, it is flat slate and cannot be
// pressed. Return anywhere in its window presses it (a multi-line text field
// keeps its own Return).
class PrimaryActionButton : public HoverTracking<QAbstractButton>
{
    Q_OBJECT
public:
    PrimaryActionButton(const QString& title, const QString& busyTitle, const QString& systemImage,
                        const QList<QColor>& colors, QWidget* parent = nullptr);

    bool isBusy() const { return m_busy; }
    void setBusy(bool busy);
    // Whether the form is complete enough to submit.
    bool isActionEnabled() const { return m_actionEnabled; }
    void setActionEnabled(bool enabled);

    // The label now shown (title or busyTitle).
    QString displayedTitle() const;
    // The colours the background is painted with now.
    QList<QColor> displayedColors() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    QString m_title;
    QString m_busyTitle;
    QString m_systemImage;
    QList<QColor> m_colors;
    bool m_busy = false;
    bool m_actionEnabled = true;
    BusySpinner* m_spinner;
};
