#pragma once

#include "model/SenderIdRecords.h"

#include <QStringList>

#include <optional>

// What an uploaded bank slip may be, from the server's slip rules made safe
// to use: extensions lower-cased and without a leading dot, blank ones and
// repeats dropped, the server's order kept; a list left empty, or a limit of
// 0 KB or less, takes the default; the limit in bytes saturates rather than
// overflowing. A missing part of the rules takes its default too.
struct SlipUploadRules
{
    static constexpr qint64 defaultMaxKb = 5120;
    // "jpg", "jpeg", "png", "webp", "pdf".
    static QStringList defaultExtensions();

    QStringList extensions = defaultExtensions();
    qint64 maxBytes = defaultMaxKb * 1024;

    static SlipUploadRules from(const std::optional<InvoicePaymentInfo::SlipRules>& rules);

    // One extension as the rules compare it: trimmed, without leading dots,
    // lower case; empty when nothing is left.
    static QString normalizedExtension(const QString& extension);

    friend bool operator==(const SlipUploadRules&, const SlipUploadRules&) = default;
};
