/*
 * Maps the four approval states to their raw text, label, colours and symbol. rawValue() is the
 * one place that spells the texts; fromRawValue() searches allCases() for a match, and label()
 * derives from it. A new state therefore needs an entry in allCases() and a case in each switch.
 */
#include "pages/sender_ids/SenderStatus.h"

std::optional<SenderStatus> SenderStatus::fromRawValue(const QString& raw)
{
    // The comparison is exact and case-sensitive: "active" gives Active, while "Active" or an
    // empty text gives nullopt.
    for (const SenderStatus status : allCases())
        if (status.rawValue() == raw)
            return status;
    return std::nullopt;
}

SenderStatus SenderStatus::shownFor(const std::optional<QString>& raw)
{
    if (!raw)
        return Pending;
    return fromRawValue(*raw).value_or(Pending);
}

QList<SenderStatus> SenderStatus::allCases()
{
    // The order is visible: the page lays out its summary tiles by it and matches counts to them
    // by index.
    return {Active, Pending, Suspended, Rejected};
}

QString SenderStatus::rawValue() const
{
    switch (m_value) {
    case Active:
        return QStringLiteral("active");
    case Pending:
        return QStringLiteral("pending");
    case Suspended:
        return QStringLiteral("suspended");
    case Rejected:
        return QStringLiteral("rejected");
    }
    return {};
}

QString SenderStatus::label() const
{
    const QString raw = rawValue();
    // For example "pending" splits into "p" and "ending" and becomes "Pending".
    return raw.left(1).toUpper() + raw.mid(1);
}

QColor SenderStatus::color() const
{
    switch (m_value) {
    case Active:
        return QColor(0x16, 0xA3, 0x4A);
    case Pending:
        return QColor(0xD9, 0x77, 0x06);
    case Suspended:
        return QColor(0xEA, 0x58, 0x0C);
    case Rejected:
        return QColor(0xDC, 0x26, 0x26);
    }
    return {};
}

QColor SenderStatus::softColor() const
{
    switch (m_value) {
    case Active:
        return QColor(0xDC, 0xFC, 0xE7);
    case Pending:
        return QColor(0xFE, 0xF3, 0xC7);
    case Suspended:
        return QColor(0xFF, 0xED, 0xD5);
    case Rejected:
        return QColor(0xFE, 0xE2, 0xE2);
    }
    return {};
}

QString SenderStatus::systemImage() const
{
    switch (m_value) {
    case Active:
        return QStringLiteral("checkmark.seal.fill");
    case Pending:
        return QStringLiteral("clock.fill");
    case Suspended:
        return QStringLiteral("nosign");
    case Rejected:
        return QStringLiteral("xmark.circle.fill");
    }
    return {};
}
