#pragma once

#include "model/ContactRecords.h"
#include "model/JsonElements.h"
#include "model/MobileNumbers.h"
#include "model/SearchTexts.h"
#include "pages/contacts/ContactStatistics.h"

#include <QList>

#include <array>
#include <limits>
#include <optional>

// The contacts laid out for filtering on every keystroke over a million
// numbers: each one's network as a small number, when it was added, and all
// numbers one after another (SearchTexts). Made once per list received, on
// the thread pool with the list; it answers as ContactFilter and
// ContactStatistics do over the list itself.
class ContactIndex
{
public:
    ContactIndex() = default;
    explicit ContactIndex(const QList<Contact>& contacts);

    qsizetype size() const { return m_network.size(); }

    // Positions of the contacts that pass the search and the network, in
    // the list's order (ContactFilter's rules).
    QList<qsizetype> filter(QStringView search, std::optional<MobileNetwork> network) const;
    // The figures of the whole list (ContactStatistics::of).
    ContactStatistics statistics(const QDateTime& now) const;

    // Takes out the contact at `row`, as the list does.
    void removeAt(qsizetype row);

private:
    static constexpr qint64 noDate = std::numeric_limits<qint64>::min();

    SearchTexts m_numbers;
    QList<quint8> m_network;      // a MobileNetwork::Case
    QList<qint64> m_added;        // milliseconds since 1970, or noDate
    std::array<qint64, 5> m_byNetwork{};
};

// A "contacts" reply made ready on the thread pool: the contacts and their
// index.
struct LoadedContacts
{
    QList<Contact> contacts;
    ContactIndex index;

    static Decoded<LoadedContacts> decodeReply(QByteArrayView text, const DecodeStop* stop);
};
