#pragma once

#include "model/AnalyticsRecords.h"

#include <QWidget>

class QVBoxLayout;

// The body of the "Recent Recharges" card: every recharge the server sends,
// in its order, with its amount (its own sign), its date (else its
// description, else "—") and, when known, the balance after it. None:
// "No recharges yet.".
//
// Object names: "rechargesEmpty"; per row "rechargeRow" holding
// "rechargeAmount", "rechargeDetail" and, with a balance, "rechargeBalance".
class RecentRechargesList : public QWidget
{
    Q_OBJECT
public:
    static inline const QString emptyText = QStringLiteral("No recharges yet.");

    explicit RecentRechargesList(QWidget* parent = nullptr);

    void setRecharges(const QList<AnalyticsOverview::Recharge>& recharges);
    QList<AnalyticsOverview::Recharge> recharges() const { return m_recharges; }

private:
    void rebuild();
    QWidget* row(const AnalyticsOverview::Recharge& recharge);

    QList<AnalyticsOverview::Recharge> m_recharges;
    QVBoxLayout* m_column;
};
