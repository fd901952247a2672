#pragma once

#include "model/SenderIdRecords.h"

#include <QStringList>

#include <optional>

// What an uploaded bank slip may be, from the server's slip rules made safe
// to use: extensions lower-cased and without a leading dot, blank ones and
// repeats dropped, the server's order kept; a list left empty, or a limit of
// 0 KB or less, takes the caller's default; a limit past the client's own
// ceiling (PickedFile::ceilingBytes) is that ceiling. A missing part of the rules takes its default too.
// Picked files are compared by their lower-cased extension.
struct SlipUploadRules
{
    static constexpr qint64 defaultMaxKb = 5120;
    // "jpg", "jpeg", "png", "webp", "pdf".
    static QStringList defaultExtensions();

    QStringList extensions = defaultExtensions();
    qint64 maxBytes = defaultMaxKb * 1024;

    // `defaults` stands in for each part the server leaves out or makes
    // unusable; without them, the ones above.
    static SlipUploadRules from(const std::optional<InvoicePaymentInfo::SlipRules>& rules,
                                const SlipUploadRules& defaults);
    static SlipUploadRules from(const std::optional<InvoicePaymentInfo::SlipRules>& rules);

    // One extension as the rules compare it: trimmed, without leading dots,
    // lower case; empty when nothing is left.
    static QString normalizedExtension(const QString& extension);

    friend bool operator==(const SlipUploadRules&, const SlipUploadRules&) = default;
};
