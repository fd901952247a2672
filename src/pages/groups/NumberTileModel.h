#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QStringList>

// The numbers a sheet's grid shows: a window onto its whole list through the
// positions that pass the search, in the list's order. Rows carry their
// position among the shown ones (from 1) and, for lists one picks from, the
// row's id and whether it is ticked.
class NumberTileModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        PositionRole = Qt::UserRole + 1, // int, from 1
        IdRole,                          // qint64
        CheckableRole,                   // bool
        CheckedRole,                     // bool
    };

    explicit NumberTileModel(bool checkable, QObject* parent = nullptr);

    // A reset: the rows change on every keystroke. `ids` is empty or one per number.
    void setRows(const QStringList& numbers, const QList<qint64>& ids, const QList<qsizetype>& shown);
    void setChecked(const QSet<qint64>& checked);

    QString numberAt(int row) const { return m_numbers.at(m_shown.at(row)); }
    qint64 idAt(int row) const { return m_ids.isEmpty() ? 0 : m_ids.at(m_shown.at(row)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    bool m_checkable;
    QStringList m_numbers;
    QList<qint64> m_ids;
    QList<qsizetype> m_shown;
    QSet<qint64> m_checked;
};
