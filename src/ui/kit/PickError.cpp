/*
 * Builds refusals through one factory for each kind, storing only the detail that kind needs, and
 * later turns kind and detail into the user's message.
 */
#include "ui/kit/PickError.h"

#include "ui/kit/Formatters.h"

PickError PickError::wrongType(const QStringList& allowedExtensions)
{
    PickError error(Kind::WrongType);
    error.m_allowed = allowedExtensions;
    return error;
}

PickError PickError::tooLarge(qint64 limitBytes)
{
    PickError error(Kind::TooLarge);
    error.m_limit = limitBytes;
    return error;
}

PickError PickError::unreadable()
{
    return PickError(Kind::Unreadable);
}

QString PickError::errorDescription() const
{
    switch (m_kind) {
    case Kind::WrongType: {
        QStringList upper;
        // Upper-cased for display only; m_allowed keeps its spelling. With csv and txt the message
        // is "Upload a CSV, TXT file."
        for (const QString& extension : m_allowed)
            upper.append(extension.toUpper());
        return QStringLiteral("Upload a ") + upper.join(QStringLiteral(", ")) + QStringLiteral(" file.");
    }
    case Kind::TooLarge:
        return QStringLiteral("File must be ") + formatByteCount(m_limit) + QStringLiteral(" or smaller.");
    case Kind::Unreadable:
        // Leaves the switch for the general message below, which needs no stored detail.
        break;
    }
    return QStringLiteral("Couldn't read that file. Please choose another.");
}
