#pragma once

#include "ui/kit/HoverTracking.h"

#include <QColor>
#include <QPushButton>

// The filled, tinted push button of the sign-in screens (the system's
// prominent bordered style): white label on the tint, dimmed when disabled.
// An optional symbol stands before the title.
class ProminentButton : public HoverTracking<QPushButton>
{
    Q_OBJECT
public:
    ProminentButton(const QString& title, const QColor& tint, QWidget* parent = nullptr);

    void setSymbol(const QString& symbol);
    QString symbol() const { return m_symbol; }
    // Vertical padding around the label.
    void setVerticalPadding(int padding);
    // Return anywhere in the window presses it, while it is visible and enabled.
    void makeWindowDefault();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_tint;
    QString m_symbol;
    int m_padding = 6;
};
