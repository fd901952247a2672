#pragma once

#include "model/PickedFile.h"

#include <QList>
#include <QString>
#include <QStringList>

// The mobile network of a Sri Lankan number, always computed from the number.
class MobileNetwork
{
public:
    enum Case { Dialog, Mobitel, Hutch, Airtel, Other };

    constexpr MobileNetwork(Case c = Other) : m_case(c) {}
    // Only the number's first three digits count; it is not validated.
    explicit MobileNetwork(QStringView phoneNumber);

    // In the order pages list them.
    static QList<MobileNetwork> allCases();

    constexpr Case value() const { return m_case; }
    QString name() const;
    // Opaque sRGB as 0xRRGGBB.
    quint32 color() const;

    friend constexpr bool operator==(MobileNetwork, MobileNetwork) = default;

private:
    Case m_case;
};

inline size_t qHash(MobileNetwork network, size_t seed = 0) noexcept
{
    return qHash(int(network.value()), seed);
}

// "07X" or "+947X" (X an operator digit other than 3 and 9), then seven ASCII
// digits; the whole text, untrimmed.
bool isValidMobileNumber(QStringView text);

// Whether a character has a Unicode numeric value: a digit of any script, a
// number sign such as "½", or a numeric ideograph such as "一". What a
// number keeps when everything but its numbers is dropped.
bool hasNumericValue(char32_t c);

// Valid numbers in a compact form (four bytes each instead of a string):
// a pasted or uploaded list can hold a million of them.
class PhoneNumberList
{
public:
    qsizetype size() const { return m_keys.size(); }
    bool isEmpty() const { return m_keys.isEmpty(); }
    QString at(qsizetype i) const;
    QString operator[](qsizetype i) const { return at(i); }
    QStringList toStringList() const;
    // One number a line as UTF-8, no trailing line feed.
    QByteArray toCsv() const;

    class const_iterator
    {
    public:
        using value_type = QString;
        using difference_type = qsizetype;
        const_iterator(const PhoneNumberList* list, qsizetype i) : m_list(list), m_i(i) {}
        QString operator*() const { return m_list->at(m_i); }
        const_iterator& operator++() { ++m_i; return *this; }
        friend bool operator==(const const_iterator&, const const_iterator&) = default;

    private:
        const PhoneNumberList* m_list;
        qsizetype m_i;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    friend bool operator==(const PhoneNumberList&, const PhoneNumberList&) = default;

private:
    friend struct PhoneNumberListBuilder;
    QList<quint32> m_keys;
};

struct ParsedPhoneNumbers
{
    PhoneNumberList valid;  // cleaned, first appearance only
    QStringList invalid;    // as trimmed, repeats kept
    qsizetype duplicates = 0;
};

// Splits a pasted or uploaded list at , ; CR LF and tab.
ParsedPhoneNumbers parsePhoneNumbers(QStringView text);

// One number a line, no header, no trailing line feed, UTF-8, "text/csv".
PickedFile numbersCSVFile(const QStringList& numbers, const QString& name);
PickedFile numbersCSVFile(const PhoneNumberList& numbers, const QString& name);
