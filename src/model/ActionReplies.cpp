/*
 * Decodes the short replies to actions. Each decode() opens the object, passes on the error if
 * that fails, reads its optional fields and lets finish() give the result.
 */
#include "model/ActionReplies.h"

Decoded<MessageResponse> MessageResponse::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    MessageResponse out;
    out.message = r->optional<Prose>("message");
    return r->finish(std::move(out));
}

Decoded<SMSActionResult> SMSActionResult::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    SMSActionResult out;
    // Kept optional, so a missing flag stays distinct from false.
    out.success = r->optional<bool>("success");
    out.message = r->optional<Prose>("message");
    return r->finish(std::move(out));
}
