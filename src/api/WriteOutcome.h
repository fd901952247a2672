#pragma once

#include "api/APIError.h"

#include <QString>

#include <functional>
#include <optional>

// A write (POST, PUT, DELETE) whose request went out but whose reply was
// lost (APIError::isOutcomeUnknown()) may have been carried out: it is
// neither a success nor a plain failure. Every write reads its failure
// through lostReply(): the page says so in its own words, with what to check
// before trying again, and reloads what it shows, so that nothing stays on
// screen that the server may already have changed.
//
//   static const UnconfirmedWrite words{u"the contact was saved"_s,
//                                       u"Check your contacts before adding it again."_s};
//   if (const std::optional<QString> text = lostReply(error, words, [this] { startLoad(); }))
//       showError(*text);
//   else
//       showError(error.text());
struct UnconfirmedWrite
{
    // What may have happened: "your SMS was sent".
    QString what;
    // What to check before trying again, a sentence of its own.
    QString check;

    // "We couldn't confirm whether <what>. <check>"
    QString text() const;
};

// When `error` is a lost reply: runs `reload` (when set) and gives the words'
// text. Otherwise nothing runs and there is no text.
std::optional<QString> lostReply(const APIError& error, const UnconfirmedWrite& words,
                                 const std::function<void()>& reload);
