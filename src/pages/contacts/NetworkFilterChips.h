#pragma once

#include "model/MobileNumbers.h"

#include <QWidget>

#include <optional>

class ChoiceGroup;
class QAbstractButton;

// The network filter of the contacts card: "All networks", then one chip
// per network, wrapping as the card narrows. The selected chip is filled
// with its tint (indigo for all networks, else the network's colour) and
// reads as a checked radio button. Choosing a chip (click, keyboard or the
// Toggle action) reports it; clicking a selected chip keeps it; only "All
// networks" clears the filter. The filter belongs to the caller.
//
// Object names: "networkChip:All", "networkChip:Dialog", …
class NetworkFilterChips : public QWidget
{
    Q_OBJECT
public:
    explicit NetworkFilterChips(QWidget* parent = nullptr);

    std::optional<MobileNetwork> selection() const { return m_selection; }
    void setSelection(std::optional<MobileNetwork> network);

    // The chip of a network, or of "All networks" for none.
    QAbstractButton* chip(std::optional<MobileNetwork> network) const;

signals:
    // The user chose a chip (also clicked an already selected one).
    void activated(std::optional<MobileNetwork> network);

private:
    class Chip;
    QList<Chip*> m_chips;
    ChoiceGroup* m_group;
    std::optional<MobileNetwork> m_selection;
};
