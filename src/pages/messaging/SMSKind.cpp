/*
 * Answers what differs between the two kinds by testing m_case for promotional; whatever is not
 * promotional gets the transactional answer, so a further case would silently do the same until
 * each method handles it.
 */
#include "pages/messaging/SMSKind.h"

// The result refers into meta, so it must not be used after meta is gone; copy the list to keep
// it.
const QList<SenderOption>& SMSKind::senders(const SendMeta& meta) const
{
    return m_case == promotional ? meta.promotional : meta.transactional;
}

QString SMSKind::endpoint() const
{
    return m_case == promotional ? QStringLiteral("sms/send-promotional") : QStringLiteral("sms/send-transactional");
}

QString SMSKind::title() const
{
    return m_case == promotional ? QStringLiteral("Promotional SMS") : QStringLiteral("Transactional SMS");
}

QString SMSKind::subtitle() const
{
    return m_case == promotional ? QStringLiteral("Offers and campaigns to your customers")
                                 : QStringLiteral("OTPs, alerts and notifications \u2014 delivered any time");
}

QString SMSKind::systemImage() const
{
    return m_case == promotional ? QStringLiteral("megaphone.fill") : QStringLiteral("receipt");
}

QList<QColor> SMSKind::gradient() const
{
    if (m_case == promotional)
        return {QColor(0xEC, 0x48, 0x99), QColor(0xF4, 0x3F, 0x5E)};
    return {QColor(0x63, 0x66, 0xF1), QColor(0x3B, 0x82, 0xF6)};
}

QString SMSKind::capitalisedName() const
{
    return m_case == promotional ? QStringLiteral("Promotional") : QStringLiteral("Transactional");
}

QString SMSKind::lowercaseName() const
{
    // Derived from the capitalised word so the two cannot drift apart. The send form also puts it
    // in its object name, which changes with the word.
    return capitalisedName().toLower();
}

QString SMSKind::messagePlaceholder() const
{
    return m_case == promotional ? QStringLiteral("Type your promotional message...")
                                 : QStringLiteral("Type your message here...");
}
