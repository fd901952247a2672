#pragma once

#include "ui/blocks/DeliveryStatus.h"

#include <QMap>
#include <QSet>
#include <QWidget>

class QAbstractButton;

// A wrapping row of status chips (swatch, name, count) that hide and show the
// statuses' lines of a chart. The set of hidden statuses (raw values) belongs
// to the caller: a click on a chip adds or removes its status at once.
// Its height follows its width; in a row beside taller controls, add it with
// Qt::AlignVCenter so that it keeps that height and is centred.
class FlowChips : public QWidget
{
    Q_OBJECT
public:
    FlowChips(const QList<DeliveryStatus>& statuses, const QMap<QString, qint64>& totals,
              const QSet<QString>& hiddenStatuses = {}, QWidget* parent = nullptr);

    // Counts by status raw value; a missing status shows 0.
    void setTotals(const QMap<QString, qint64>& totals);
    QSet<QString> hiddenStatuses() const { return m_hidden; }
    void setHiddenStatuses(const QSet<QString>& hidden);

    // The chip of a status, or null when it has none.
    QAbstractButton* chip(DeliveryStatus status) const;

signals:
    // After a click or a setter call changed the set.
    void hiddenStatusesChanged(const QSet<QString>& hidden);

private:
    class Chip;
    void refresh();

    QList<Chip*> m_chips;
    QMap<QString, qint64> m_totals;
    QSet<QString> m_hidden;
};
