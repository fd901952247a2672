#pragma once

#include "model/SenderIdRecords.h"

#include <QList>
#include <QWidget>

class QGridLayout;
class SenderIdCard;

// The cards of the listed sender IDs in as many columns of at least 290
// points as the width allows, 20 points apart.
//
// Object name: "senderIdGrid".
class SenderIdGrid : public QWidget
{
    Q_OBJECT
public:
    static constexpr int minimumColumnWidth = 290;
    static constexpr int spacing = 20;

    explicit SenderIdGrid(QWidget* parent = nullptr);

    void setItems(const QList<SenderIdItem>& items);
    const QList<SenderIdCard*>& cards() const { return m_cards; }
    SenderIdCard* card(qint64 id) const;
    int columnCount() const { return m_columns; }

    // How many columns fit in `width`.
    static int columnsFor(int width);

signals:
    void payRequested(const SenderIdItem& item);
    void nocRequested(const SenderIdItem& item);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    QGridLayout* m_grid;
    QList<SenderIdCard*> m_cards;
    int m_columns = 0;
};
