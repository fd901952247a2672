/*
 * Maps each delivery status to its name, explanation, symbol and colours through one constant
 * table. A status value is the index of its row, so lookups are direct, while parsing a name
 * searches the rows. Hashing and counting go by the name too.
 */
#include "ui/blocks/DeliveryStatus.h"

#include <QHash>

namespace {

struct Entry
{
    const char16_t* rawValue;
    const char16_t* meaning;
    const char16_t* symbol;
    QRgb color;
    QRgb softColor;
};

// Indexed by DeliveryStatus::Case, in display order.
constexpr Entry entries[] = {
    {u"Delivered", u"Reached the handset", u"checkmark.circle", 0x059669, 0xECFDF5},
    {u"Sent", u"No delivery report yet", u"paperplane", 0x94A3B8, 0xF1F5F9},
    {u"Expired", u"Validity period ended", u"hourglass", 0x0284C7, 0xF0F9FF},
    {u"Undelivered", u"Could not be delivered", u"exclamationmark.triangle", 0xE08E00, 0xFFFBEB},
    {u"Failed", u"Delivery failed", u"xmark.circle", 0xDC2626, 0xFEF2F2},
    {u"Rejected", u"Rejected by network", u"nosign", 0x7C3AED, 0xF5F3FF},
};

// Does no range check: the value must be a valid row index.
const Entry& entry(DeliveryStatus status)
{
    return entries[status.value()];
}

} // namespace

// The match is exact and case-sensitive: "Expired" is found at index 2 and becomes Case(2), while
// "expired" gives nullopt.
std::optional<DeliveryStatus> DeliveryStatus::fromRawValue(QStringView rawValue)
{
    for (int i = 0; i < int(std::size(entries)); ++i)
        if (rawValue == QStringView(entries[i].rawValue))
            return DeliveryStatus(Case(i));
    return std::nullopt;
}

QList<DeliveryStatus> DeliveryStatus::allCases()
{
    return {Delivered, Sent, Expired, Undelivered, Failed, Rejected};
}

QString DeliveryStatus::rawValue() const
{
    return QString::fromUtf16(entry(*this).rawValue);
}

QString DeliveryStatus::meaning() const
{
    return QString::fromUtf16(entry(*this).meaning);
}

QString DeliveryStatus::symbolName() const
{
    return QString::fromUtf16(entry(*this).symbol);
}

// fromRgb() ignores the alpha bits, so the table's six-digit values give opaque colours.
QColor DeliveryStatus::color() const
{
    return QColor::fromRgb(entry(*this).color);
}

QColor DeliveryStatus::softColor() const
{
    return QColor::fromRgb(entry(*this).softColor);
}

// The map is keyed by raw name; a status missing from it counts as 0.
qint64 DeliveryStatus::count(const QMap<QString, qint64>& counts) const
{
    return counts.value(rawValue(), 0);
}

size_t qHash(DeliveryStatus status, size_t seed) noexcept
{
    return qHash(QStringView(entries[status.value()].rawValue), seed);
}
