#include "model/MobileNumbers.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

namespace {

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool isOperatorDigit(QChar c)
{
    return isAsciiDigit(c) && c != u'3' && c != u'9';
}

// Eight digits after the prefix, tagged with the form: the local and the
// international form of one number are different entries.
quint32 numberKey(QStringView number)
{
    const QStringView digits = number.size() == 10 ? number.sliced(2) : number.sliced(4);
    quint32 key = 0;
    for (QChar c : digits)
        key = key * 10 + (c.unicode() - u'0');
    return number.size() == 10 ? key : key + 100000000u;
}

// Open-addressing set of number keys; QSet's hashing of small integers
// clusters badly for a million numbers.
class NumberKeySet
{
public:
    explicit NumberKeySet(size_t expected)
    {
        size_t capacity = 64;
        while (capacity < expected * 2)
            capacity *= 2;
        m_slots.assign(capacity, 0);
        m_mask = capacity - 1;
    }

    void prefetch(quint32 key) const
    {
#if defined(__GNUC__)
        __builtin_prefetch(&m_slots[slot(key + 1)]);
#else
        Q_UNUSED(key);
#endif
    }

    // True when the key was not in the set before.
    bool insert(quint32 key)
    {
        if ((m_count + 1) * 2 > m_slots.size())
            grow();
        const quint32 stored = key + 1;   // 0 marks an empty slot
        for (size_t i = slot(stored);; i = (i + 1) & m_mask) {
            if (m_slots[i] == stored)
                return false;
            if (m_slots[i] == 0) {
                m_slots[i] = stored;
                ++m_count;
                return true;
            }
        }
    }

private:
    size_t slot(quint32 stored) const
    {
        return size_t((stored * 0x9E3779B97F4A7C15ull) >> 32) & m_mask;
    }

    void grow()
    {
        const size_t capacity = m_slots.size() * 2;
        std::vector<quint32> old = std::exchange(m_slots, std::vector<quint32>(capacity));
        m_mask = m_slots.size() - 1;
        m_count = 0;
        for (quint32 stored : old) {
            if (stored)
                insert(stored - 1);
        }
    }

    std::vector<quint32> m_slots;
    size_t m_mask = 0;
    size_t m_count = 0;
};

// Writes the number of a key ("07" or "+947", then eight digits); returns
// its length.
template<class Char>
qsizetype writeNumber(quint32 key, Char* out)
{
    const bool international = key >= 100000000u;
    quint32 rest = international ? key - 100000000u : key;
    const char* prefix = international ? "+947" : "07";
    const qsizetype prefixSize = international ? 4 : 2;
    for (qsizetype i = 0; i < prefixSize; ++i)
        out[i] = Char(prefix[i]);
    for (qsizetype i = prefixSize + 7; i >= prefixSize; --i) {
        out[i] = Char('0' + rest % 10);
        rest /= 10;
    }
    return prefixSize + 8;
}

// Characters with a Unicode numeric value are those of the Number categories
// and these ideographs (Unihan's primary, accounting and other numerics,
// Unicode 14), which are letters to QChar.
constexpr char32_t numericIdeographs[] = {
    0x3405, 0x3483, 0x382A, 0x3B4D, 0x4E00, 0x4E03, 0x4E07, 0x4E09, 0x4E5D, 0x4E8C, 0x4E94, 0x4E96, 0x4EBF,
    0x4EC0, 0x4EDF, 0x4EE8, 0x4F0D, 0x4F70, 0x5104, 0x5146, 0x5169, 0x516B, 0x516D, 0x5341, 0x5343, 0x5344,
    0x5345, 0x534C, 0x53C1, 0x53C2, 0x53C3, 0x53C4, 0x56DB, 0x58F1, 0x58F9, 0x5E7A, 0x5EFE, 0x5EFF, 0x5F0C,
    0x5F0D, 0x5F0E, 0x5F10, 0x62FE, 0x634C, 0x67D2, 0x6F06, 0x7396, 0x767E, 0x8086, 0x842C, 0x8CAE, 0x8CB3,
    0x8D30, 0x9621, 0x9646, 0x964C, 0x9678, 0x96F6, 0xF96B, 0xF973, 0xF978, 0xF9B2, 0xF9D1, 0xF9D3, 0xF9FD,
    0x20001, 0x20064, 0x200E2, 0x20121, 0x2092A, 0x20983, 0x2098C, 0x2099C, 0x20AEA, 0x20AFD, 0x20B19,
    0x22390, 0x22998, 0x23B1B, 0x2626D, 0x2F890,
};


// Per code point: a digit outside the Basic Multilingual Plane is two
// UTF-16 units, neither of them a digit.
bool containsDecimalDigit(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        }
        if (QChar::isDigit(c))
            return true;
    }
    return false;
}

bool isSeparator(char16_t c)
{
    return c == u',' || c == u';' || c == u'\n' || c == u'\r' || c == u'\t';
}

bool isTrimmed(QChar c)
{
    return c.isSpace() || c == u'"' || c == u'\'';
}

} // namespace

struct PhoneNumberListBuilder
{
    static QList<quint32>& keys(PhoneNumberList& list) { return list.m_keys; }
    static const QList<quint32>& keys(const PhoneNumberList& list) { return list.m_keys; }
};

QString PhoneNumberList::at(qsizetype i) const
{
    char16_t buffer[12];
    const qsizetype n = writeNumber(m_keys.at(i), buffer);
    return QString(reinterpret_cast<const QChar*>(buffer), n);
}

QStringList PhoneNumberList::toStringList() const
{
    QStringList out;
    out.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        out.append(at(i));
    return out;
}

QByteArray PhoneNumberList::toCsv() const
{
    QByteArray out;
    out.reserve(size() * 13);
    char buffer[13];
    for (qsizetype i = 0; i < size(); ++i) {
        qsizetype n = writeNumber(m_keys.at(i), buffer);
        if (i + 1 < size())
            buffer[n++] = '\n';
        out.append(buffer, n);
    }
    return out;
}

bool hasNumericValue(char32_t c)
{
    return QChar::isNumber(c) || std::binary_search(std::begin(numericIdeographs), std::end(numericIdeographs), c);
}

MobileNetwork::MobileNetwork(QStringView phoneNumber)
{
    // The first five characters with a numeric value ("+", spaces, "-" and
    // letters go), read without allocating: lists filter on it per keystroke.
    std::array<char32_t, 5> digits{};
    qsizetype count = 0;
    for (qsizetype i = 0; i < phoneNumber.size() && count < qsizetype(digits.size()); ++i) {
        char32_t c = phoneNumber[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < phoneNumber.size() && phoneNumber[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), phoneNumber[++i].unicode());
        if (hasNumericValue(c))
            digits[count++] = c;
    }
    // "94" starts the international form of a number that starts with "0".
    qsizetype first = 0;
    if (count >= 2 && digits[0] == U'9' && digits[1] == U'4') {
        digits[1] = U'0';
        first = 1;
    }
    m_case = Other;
    if (count - first < 3 || digits[first] != U'0' || digits[first + 1] != U'7')
        return;
    switch (digits[first + 2]) {
    case U'4':
    case U'6':
    case U'7':
        m_case = Dialog;
        break;
    case U'0':
    case U'1':
        m_case = Mobitel;
        break;
    case U'2':
    case U'8':
        m_case = Hutch;
        break;
    case U'5':
        m_case = Airtel;
        break;
    default:
        break;
    }
}

QList<MobileNetwork> MobileNetwork::allCases()
{
    return {Dialog, Mobitel, Hutch, Airtel, Other};
}

QString MobileNetwork::name() const
{
    switch (m_case) {
    case Dialog: return QStringLiteral("Dialog");
    case Mobitel: return QStringLiteral("Mobitel");
    case Hutch: return QStringLiteral("Hutch");
    case Airtel: return QStringLiteral("Airtel");
    case Other: break;
    }
    return QStringLiteral("Other");
}

quint32 MobileNetwork::color() const
{
    switch (m_case) {
    case Dialog: return 0xDC2626;
    case Mobitel: return 0x16A34A;
    case Hutch: return 0xEA580C;
    case Airtel: return 0x7C3AED;
    case Other: break;
    }
    return 0x64748B;
}

bool isValidMobileNumber(QStringView text)
{
    qsizetype rest;
    if (text.size() == 10 && text.startsWith(u"07"))
        rest = 2;
    else if (text.size() == 12 && text.startsWith(u"+947"))
        rest = 4;
    else
        return false;
    if (!isOperatorDigit(text[rest]))
        return false;
    for (qsizetype i = rest + 1; i < text.size(); ++i) {
        if (!isAsciiDigit(text[i]))
            return false;
    }
    return true;
}

ParsedPhoneNumbers parsePhoneNumbers(QStringView text)
{
    ParsedPhoneNumbers result;
    // Valid numbers are kept as keys first and de-duplicated in a second pass,
    // which can fetch hash slots ahead of use; the key rebuilds the text.
    std::vector<quint32> keys;
    QVarLengthArray<char16_t, 32> cleaned;

    const char16_t* const data = text.utf16();
    const qsizetype size = text.size();
    qsizetype start = 0;
    while (start <= size) {
        qsizetype end = start;
        while (end < size && !isSeparator(data[end]))
            ++end;

        qsizetype b = start;
        qsizetype e = end;
        while (b < e && isTrimmed(QChar(data[b])))
            ++b;
        while (e > b && isTrimmed(QChar(data[e - 1])))
            --e;

        if (b < e) {
            const QStringView piece(data + b, e - b);
            QStringView candidate = piece;
            if (piece.contains(u' ') || piece.contains(u'-')) {
                cleaned.clear();
                for (QChar c : piece) {
                    if (c != u' ' && c != u'-')
                        cleaned.append(c.unicode());
                }
                candidate = QStringView(cleaned.constData(), cleaned.size());
            }

            if (isValidMobileNumber(candidate))
                keys.push_back(numberKey(candidate));
            else if (containsDecimalDigit(candidate))
                result.invalid.append(piece.toString());
        }
        start = end + 1;
    }

    NumberKeySet seen(keys.size());
    QList<quint32>& valid = PhoneNumberListBuilder::keys(result.valid);
    valid.reserve(qsizetype(keys.size()));
    constexpr size_t ahead = 16;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i + ahead < keys.size())
            seen.prefetch(keys[i + ahead]);
        if (seen.insert(keys[i]))
            valid.append(keys[i]);
        else
            ++result.duplicates;
    }
    return result;
}

PickedFile numbersCSVFile(const QStringList& numbers, const QString& name)
{
    return PickedFile{name, numbers.join(u'\n').toUtf8(), QStringLiteral("text/csv")};
}

PickedFile numbersCSVFile(const PhoneNumberList& numbers, const QString& name)
{
    return PickedFile{name, numbers.toCsv(), QStringLiteral("text/csv")};
}
