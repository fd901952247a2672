#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

// The approval state of a sender ID. Only the four exact raw values are a
// status; anything else (other case, spaces, missing) is none, which cards
// show as pending.
class SenderStatus
{
public:
    enum Value { Active, Pending, Suspended, Rejected };

    constexpr SenderStatus(Value value) : m_value(value) {}

    static std::optional<SenderStatus> fromRawValue(const QString& raw);
    // The status a card shows: pending for none or an unknown text.
    static SenderStatus shownFor(const std::optional<QString>& raw);
    // Active, pending, suspended, rejected.
    static QList<SenderStatus> allCases();

    Value value() const { return m_value; }
    QString rawValue() const;
    // The raw value with its first letter upper-cased ("Active").
    QString label() const;
    QColor color() const;
    QColor softColor() const;
    QString systemImage() const;

    friend bool operator==(SenderStatus, SenderStatus) = default;

private:
    Value m_value;
};
