/*
 * Turns two JSON replies into records, field by field through an ObjectReader, whose finish()
 * gives either the filled record or the first failure noted on the way.
 */
#include "model/IntegrationRecords.h"

#include "model/FlexibleValues.h"

Decoded<IntegrationCredentials> IntegrationCredentials::decode(const QJsonValue& json)
{
    // Only optional() looks at the style; the lenient() reads below never note a failure, so past
    // this point decoding succeeds.
    auto r = ObjectReader::open(json, ObjectReader::Lenient);
    if (!r)
        return std::unexpected(r.error());
    IntegrationCredentials out;
    out.userId = r->lenient<FlexibleString>("userId").value;
    out.apiKey = r->lenient<FlexibleString>("apiKey").value;
    return r->finish(std::move(out));
}

Decoded<RegenerateKeyResponse> RegenerateKeyResponse::decode(const QJsonValue& json)
{
    auto r = ObjectReader::open(json, ObjectReader::Strict);
    if (!r)
        return std::unexpected(r.error());
    RegenerateKeyResponse out;
    out.success = r->optional<bool>("success");
    out.message = r->optional<Prose>("message");
    out.apiKey = r->optional<WholeText>("apiKey");
    // A field of the wrong kind, such as "success": 1, just leaves none in out; the failure
    // surfaces only here.
    return r->finish(std::move(out));
}
