#pragma once

#include "model/DashboardRecords.h"

#include <QWidget>

class EmptyPanelText;
class QVBoxLayout;

// The most frequent delivery-status references of the period, in the
// server's order: each with its text (cut when long, whole in its hover
// help), a bar scaled to the most frequent one, and its count; a thin line
// between rows. A reference that stays across updates keeps its row, so its
// bar slides to the new share; a new one grows in. With no reference,
// "No delivery status references in this period".
//
// Object names: the rows "referenceRow:<position>", "topReferencesEmpty".
class TopReferencesList : public QWidget
{
    Q_OBJECT
public:
    explicit TopReferencesList(QWidget* parent = nullptr);

    void setReferences(const QList<DeliveryReference>& references);

    bool isEmptyState() const;
    int rowCount() const { return int(m_rows.size()); }
    // A row's reference, count and bar fraction, as shown.
    QString referenceText(int row) const;
    QString countText(int row) const;
    double fraction(int row) const;
    bool hasDivider(int row) const;

private:
    class Row;

    QVBoxLayout* m_column;
    QList<Row*> m_rows;
    EmptyPanelText* m_empty;
};
