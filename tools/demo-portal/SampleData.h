#pragma once

#include <QDateTime>
#include <QRandomGenerator>

class PortalState;
struct DemoPortalOptions;

// Fills a new portal with its invented sample account: the same seed and the
// same "now" give the same data. Dates lie before "now"; scheduled SMS on both
// sides of it, two within its next minutes.
class SampleData
{
public:
    static void fill(PortalState& state, const DemoPortalOptions& options);

private:
    SampleData(PortalState& state, quint32 seed);

    QDateTime daysAgo(int days, int hour, int minute) const;
    void account();
    void menu();
    void senderIds();
    void contacts();
    void groups();
    void scheduled();
    void notifications();
    void subUsers(int count);

    PortalState& m_state;
    QRandomGenerator m_rng;
    QDateTime m_now;
};
