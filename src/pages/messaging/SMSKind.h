#pragma once

#include "model/MessagingRecords.h"

#include <QColor>
#include <QList>
#include <QString>

// The two kinds of one-off SMS and everything that differs between them:
// the senders offered, the endpoint, and the texts, icon and colours of the
// send form.
class SMSKind
{
public:
    enum Case { transactional, promotional };

    constexpr SMSKind(Case c) : m_case(c) {}

    // Transactional first, as the page shows them.
    static QList<SMSKind> allCases() { return {transactional, promotional}; }

    constexpr Case value() const { return m_case; }

    // The account's senders of this kind.
    const QList<SenderOption>& senders(const SendMeta& meta) const;
    // "sms/send-transactional" or "sms/send-promotional".
    QString endpoint() const;
    QString title() const;
    QString subtitle() const;
    // Symbol of the form's header badge.
    QString systemImage() const;
    // Two colours, first to second; the first is the kind's accent.
    QList<QColor> gradient() const;
    QColor accent() const { return gradient().first(); }
    // "Transactional": the word in the send button.
    QString capitalisedName() const;
    // "transactional": the word in the note about missing senders.
    QString lowercaseName() const;
    QString messagePlaceholder() const;

    friend constexpr bool operator==(SMSKind, SMSKind) = default;

private:
    Case m_case;
};
