/*
 * Decodes in strict mode: a failed open() returns its error at once, otherwise the result of
 * finish() decides between record and error.
 */
#pragma once

#include "model/JsonDecoding.h"

// The smallest strict record: {"id": integer}.
struct TestItem
{
    qint64 id = 0;

    static Decoded<TestItem> decode(const QJsonValue& json)
    {
        auto r = ObjectReader::open(json, ObjectReader::Strict);
        if (!r)
            return std::unexpected(r.error());
        TestItem out;
        out.id = r->required<qint64>("id");
        return r->finish(out);
    }
};
