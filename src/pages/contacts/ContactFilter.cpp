/*
 * Reduces the typed search to a key once, then walks the contacts and collects the positions of
 * those that match both the key and the chosen network.
 */
#include "pages/contacts/ContactFilter.h"


namespace ContactFilter {

QString searchKey(QStringView search)
{
    QString key;
    key.reserve(search.size());
    // The step is taken at the end of the body because a character may fill one or two code units.
    for (qsizetype i = 0; i < search.size();) {
        // One code point: a digit outside the basic plane is a surrogate pair.
        const bool pair = search[i].isHighSurrogate() && i + 1 < search.size() && search[i + 1].isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        const char32_t c = pair ? QChar::surrogateToUcs4(search[i], search[i + 1]) : search[i].unicode();
        // "077-123 4567" becomes "0771234567". Both halves of a pair are copied together, so the
        // key holds no broken character.
        if (c == U'+' || hasNumericValue(c))
            key.append(search.sliced(i, length));
        i += length;
    }
    return key;
}

bool matches(const Contact& contact, QStringView key, std::optional<MobileNetwork> network)
{
    // No network given means that this test is skipped.
    if (network && MobileNetwork(contact.phoneNumber) != *network)
        return false;
    return key.isEmpty() || contact.phoneNumber.contains(key);
}

QList<qsizetype> filter(const QList<Contact>& contacts, QStringView search, std::optional<MobileNetwork> network)
{
    const QString key = searchKey(search);
    QList<qsizetype> shown;
    shown.reserve(contacts.size());
    for (qsizetype i = 0; i < contacts.size(); ++i) {
        if (matches(contacts[i], key, network))
            shown.append(i);
    }
    return shown;
}

} // namespace ContactFilter
