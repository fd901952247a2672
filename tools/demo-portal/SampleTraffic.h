#pragma once

#include <QDateTime>
#include <QList>
#include <QRandomGenerator>

class PortalState;
struct DemoMessage;

// The sample account's money and traffic over the last 90 days, in time
// order: a few thousand messages with every delivery outcome, the recharges,
// bank slips and referral transfers that fed the balance, and the referral
// programme's customers and commissions.
class SampleTraffic
{
public:
    static void fill(PortalState& state, quint32 seed);

private:
    SampleTraffic(PortalState& state, quint32 seed);

    struct Credit
    {
        QDateTime at;
        double amount;
        enum Kind { Card, Bank, Referral } kind;
    };

    QDateTime at(int daysAgo, int hour, int minute, int second = 0) const;
    void referral();
    QList<Credit> credits();
    void messages();
    void settleStatus(DemoMessage& message);
    QString pickPhone();
    void runBalance(const QList<Credit>& credits);
    void bankSlips();

    PortalState& m_state;
    QRandomGenerator m_rng;
    QDateTime m_now;
};
