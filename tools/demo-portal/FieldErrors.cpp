/*
 * Groups error messages by field and builds a single 422 reply from them.
 */
#include "FieldErrors.h"

#include <QJsonArray>

void FieldErrors::add(const QString& field, const QString& message)
{
    // A field not seen yet reads as an empty array, so its first error starts the list.
    QJsonArray list = m_errors.value(field).toArray();
    list.append(message);
    m_errors.insert(field, list);
    if (m_count++ == 0)
        m_first = message;
}

PortalReply FieldErrors::reply() const
{
    QString message = m_first;
    if (m_count == 2)
        message += QStringLiteral(" (and 1 more error)");
    else if (m_count > 2)
        message += QStringLiteral(" (and %1 more errors)").arg(m_count - 1);
    return PortalReply::invalid(message, m_errors);
}
