#pragma once

#include <QString>
#include <QStringList>

// Why a picked or dropped file was refused.
class PickError
{
public:
    enum class Kind { WrongType, TooLarge, Unreadable };

    static PickError wrongType(const QStringList& allowedExtensions);
    static PickError tooLarge(qint64 limitBytes);
    static PickError unreadable();

    Kind kind() const { return m_kind; }
    QStringList allowedExtensions() const { return m_allowed; }
    qint64 limitBytes() const { return m_limit; }

    // The text shown to the user.
    QString errorDescription() const;

    friend bool operator==(const PickError&, const PickError&) = default;

private:
    explicit PickError(Kind kind) : m_kind(kind) {}
    Kind m_kind;
    QStringList m_allowed;
    qint64 m_limit = 0;
};
