/*
 * Fills the menu with one entry per size, whose id is the size itself.
 */
#include "ui/blocks/PageSizePicker.h"

PageSizePicker::PageSizePicker(const QList<int>& sizes, int current, QWidget* parent)
    : OptionPicker(QStringLiteral("Rows"), parent)
{
    setObjectName(QStringLiteral("pageSizePicker"));
    setAccessibleName(QStringLiteral("Rows"));
    QList<Option> options;
    for (int size : sizes)
        options.append({size, QStringLiteral("Show %1").arg(size)});
    setOptions(options);
    setSelection(current);
    setFixedWidth(124);
    connect(this, &OptionPicker::activated, this, [this](int id) {
        // Selects before emitting, so that slots reading pageSize() find the new choice.
        setSelection(id);
        emit pageSizeChosen(id);
    });
}
