#pragma once

#include "ui/kit/HoverTracking.h"

#include <QAbstractButton>

// The bordered button of pagers and small secondary actions: a title or a
// symbol on white with a thin slate border, faded while disabled.
class BorderedButton : public HoverTracking<QAbstractButton>
{
    Q_OBJECT
public:
    // A text button.
    explicit BorderedButton(const QString& title, QWidget* parent = nullptr);
    // A symbol button; `accessibleName` says what it does in words (also its tooltip).
    BorderedButton(const QString& symbol, const QString& accessibleName, QWidget* parent);

    QString symbol() const { return m_symbol; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
};
