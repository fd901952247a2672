#pragma once

#include <QWidget>

// The bar under a sheet's scrolling body that holds its main buttons, with a
// thin line along its top edge; it stays in view however far the body scrolls.
class SheetFooterBar : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};
