#pragma once

#include "model/JsonElements.h"

#include <QDateTime>
#include <QStringList>

// Saved numbers and contact groups; all lenient. The network of a number is
// computed from it (MobileNetwork), never sent.

struct Contact
{
    qint64 id = 0;
    QString phoneNumber;
    std::optional<QDateTime> createdAt;

    static Decoded<Contact> decode(const QJsonValue& json);
    friend bool operator==(const Contact&, const Contact&) = default;
};
// No member points into the record: a long QList of them grows in place.
Q_DECLARE_TYPEINFO(Contact, Q_RELOCATABLE_TYPE);

struct ContactGroup
{
    qint64 id = 0;
    QString name;
    std::optional<QString> status;
    qint64 count = 0;  // members
    std::optional<QDateTime> createdAt;

    static Decoded<ContactGroup> decode(const QJsonValue& json);
    // The texts that repeat across a long list, one copy of each.
    void shareTexts(SharedTexts& texts);
    friend bool operator==(const ContactGroup&, const ContactGroup&) = default;
};
// No member points into the record: a long QList of them grows in place.
Q_DECLARE_TYPEINFO(ContactGroup, Q_RELOCATABLE_TYPE);

struct ContactGroupDetail
{
    qint64 id = 0;
    QString name;
    // Phone numbers in the server's order; every element has a text.
    QStringList members;

    static Decoded<ContactGroupDetail> decode(const QJsonValue& json);
    // The reply's text, the members read one by one.
    static Decoded<ContactGroupDetail> decodeReply(QByteArrayView text, const DecodeStop* stop);
};
