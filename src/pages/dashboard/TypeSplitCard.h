#pragma once

#include "model/DashboardRecords.h"
#include "ui/blocks/DashboardCard.h"

class PlainLabel;

// "Message Type Split": how the account's messages divide between
// transactional and promotional SMS, as a two-coloured bar and one row per
// kind with its count and whole percent (the two always add up to 100).
// With no messages at all: "No messages sent yet.".
//
// Object names: "typeSplitCard", "typeSplitBar", "typeSplitRow:Transactional",
// "typeSplitRow:Promotional" (each with "typeSplitValue"), "typeSplitEmpty".
class TypeSplitCard : public DashboardCard
{
    Q_OBJECT
public:
    static constexpr int minimumCardWidth = 360;

    explicit TypeSplitCard(QWidget* parent = nullptr);

    void setBreakdown(const MessageTypeBreakdown& breakdown);
    QString rowText(const QString& kind) const;
    bool showsSplit() const;

private:
    MessageTypeBreakdown m_breakdown;
    QWidget* m_split;
    PlainLabel* m_empty;
    class SplitBar;
    SplitBar* m_bar;
    PlainLabel* m_transactional;
    PlainLabel* m_promotional;
};
