#pragma once

#include "model/ContactRecords.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QSet>

// The contacts the grid shows: a window onto the page's whole list (shared,
// not copied) through the positions that pass the search and the network
// filter, in the list's order. Row data for the tile delegate comes through
// the roles below; the display text is the number as stored.
class ContactListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        IdRole = Qt::UserRole + 1, // qint64
        NetworkRole,               // int, a MobileNetwork::Case
        DateTextRole,              // the creation date in the locale's abbreviated style; empty without one
        RemovingRole,              // bool: its removal is waiting for the server
    };

    explicit ContactListModel(QObject* parent = nullptr);

    // Replaces what is shown (a reset: the rows change on every keystroke).
    void setRows(const QList<Contact>& all, const QList<qsizetype>& shown);
    const Contact& contactAt(int row) const { return m_all[m_shown[row]]; }

    // Marks a contact whose removal is in flight, or clears the mark.
    void setRemoving(qint64 id, bool removing);
    bool isRemoving(qint64 id) const { return m_removing.contains(id); }
    bool hasRemovals() const { return !m_removing.isEmpty(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The creation date in the locale's abbreviated style; empty without one.
    static QString dateText(const Contact& contact);

private:
    // Dates are written once per contact of a list, when a tile first
    // shows: local time takes a look at the system's time zone each time.
    const QString& cachedDateText(qsizetype position) const;

    QList<Contact> m_all;
    QList<qsizetype> m_shown;
    QSet<qint64> m_removing;
    mutable QHash<qsizetype, QString> m_dateTexts;
};
