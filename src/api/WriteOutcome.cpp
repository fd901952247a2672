/*
 * Gives the user's text for a write whose result is unknown; for other errors it gives none, and
 * the caller words the message.
 */
#include "api/WriteOutcome.h"

QString UnconfirmedWrite::text() const
{
    return QStringLiteral("We couldn't confirm whether ") + what + QStringLiteral(". ") + check;
}

std::optional<QString> lostReply(const APIError& error, const UnconfirmedWrite& words,
                                 const std::function<void()>& reload)
{
    if (!error.isOutcomeUnknown())
        return std::nullopt;
    if (reload)
        reload();
    return words.text();
}
