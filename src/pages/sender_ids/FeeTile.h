#pragma once

#include "model/SenderIdRecords.h"
#include "ui/kit/RoundedPanel.h"

class PlainLabel;

// The registration fee per sender ID on the indigo gradient, and the free
// registrations left ("per Sender ID" when none).
//
// Object names: "feeTile", inside "feeTileAmount", "feeTileNote".
class FeeTile : public RoundedPanel
{
    Q_OBJECT
public:
    explicit FeeTile(const SenderIdFeeInfo& feeInfo, QWidget* parent = nullptr);

    void setFeeInfo(const SenderIdFeeInfo& feeInfo);
    QString amountText() const;
    QString noteText() const;

    // "per Sender ID", or "<n> free left · <package>".
    static QString note(const SenderIdFeeInfo& feeInfo);

private:
    PlainLabel* m_amount;
    PlainLabel* m_note;
};
