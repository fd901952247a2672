#pragma once

#include "ui/kit/RoundedPanel.h"
#include "pages/sender_ids/SenderStatus.h"

class ShrinkingLabel;

// The count of one status: its symbol on the status tint, the count with the
// locale's grouping over the label. One element for screen readers
// ("Active, 4").
//
// Object names: "summaryTile:<raw status>", inside "summaryTileValue".
class SenderSummaryTile : public RoundedPanel
{
    Q_OBJECT
public:
    SenderSummaryTile(const QString& label, qint64 value, SenderStatus status, QWidget* parent = nullptr);

    QString label() const { return m_label; }
    qint64 value() const { return m_value; }
    void setValue(qint64 value);

private:
    QString m_label;
    qint64 m_value = -1;
    ShrinkingLabel* m_valueLabel;
};
