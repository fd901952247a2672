#pragma once

#include "pages/contacts/ContactStatistics.h"

#include <QWidget>

#include <array>

class NetworkBar;
class PlainLabel;
class ShrinkingLabel;

// The statistics above the contacts card: on the left the total and how
// many were added this month on an indigo gradient card (260 points wide),
// on the right the split by network as a bar and a legend of all five
// networks, zeros included. Both cards take the taller one's height.
//
// Object names: "totalContactsCard", "totalContacts", "addedThisMonth",
// "networkBreakdownCard", "networkBar", "networkCount:<Network>".
class ContactStatsRow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int totalCardWidth = 260;

    explicit ContactStatsRow(QWidget* parent = nullptr);

    void setStatistics(const ContactStatistics& statistics);
    const ContactStatistics& statistics() const { return m_statistics; }

private:
    QWidget* buildTotalCard();
    QWidget* buildNetworkCard();

    ContactStatistics m_statistics;
    ShrinkingLabel* m_total = nullptr;
    PlainLabel* m_added = nullptr;
    NetworkBar* m_bar = nullptr;
    std::array<ShrinkingLabel*, 5> m_networkCounts{};
    QWidget* m_networkCard = nullptr;
};
