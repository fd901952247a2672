#pragma once

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringView>

#include <optional>

// The delivery states the gateway reports for a sent SMS. The server speaks of
// them only as text; every list on screen follows allCases(), never the
// server's order.
class DeliveryStatus
{
public:
    enum Case { Delivered, Sent, Expired, Undelivered, Failed, Rejected };

    constexpr DeliveryStatus(Case c) : m_case(c) {}

    // The status whose text is exactly `rawValue` (case-sensitive, untrimmed);
    // none for any other text.
    static std::optional<DeliveryStatus> fromRawValue(QStringView rawValue);
    // The six states in display order.
    static QList<DeliveryStatus> allCases();

    constexpr Case value() const { return m_case; }
    // The server's text ("Delivered", "Sent", …).
    QString rawValue() const;
    // The one-line explanation shown under the name in a tile.
    QString meaning() const;
    // Symbol name for drawSymbol() and friends.
    QString symbolName() const;
    // Strong colour: icons, chart series, swatches, chips.
    QColor color() const;
    // Pale tint behind the status's icon or pill.
    QColor softColor() const;

    // The count under this status's exact text; 0 when the key is absent.
    qint64 count(const QMap<QString, qint64>& counts) const;

    friend constexpr bool operator==(DeliveryStatus, DeliveryStatus) = default;

private:
    Case m_case;
};

// Hashes as the raw-value text does.
size_t qHash(DeliveryStatus status, size_t seed = 0) noexcept;
