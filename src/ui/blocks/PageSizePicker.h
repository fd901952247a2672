#pragma once

#include "ui/kit/OptionPicker.h"

// The rows-per-page menu of a table ("Show 20", "Show 50", …).
class PageSizePicker : public OptionPicker
{
    Q_OBJECT
public:
    explicit PageSizePicker(const QList<int>& sizes, int current, QWidget* parent = nullptr);

    int pageSize() const { return selection().value_or(0); }
    void setPageSize(int size) { setSelection(size); }

signals:
    // The user chose a size (also the one already chosen).
    void pageSizeChosen(int size);
};
