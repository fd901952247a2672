#pragma once

#include "PortalReply.h"

#include <QJsonObject>
#include <QString>

// Collects the rule breaks of one request body for a 422 reply.
class FieldErrors
{
public:
    void add(const QString& field, const QString& message);
    bool isEmpty() const { return m_count == 0; }
    bool has(const QString& field) const { return m_errors.contains(field); }
    // 422 whose message is the first error, as the portal words it.
    PortalReply reply() const;

private:
    QJsonObject m_errors;
    QString m_first;
    int m_count = 0;
};
