/*
 * Turns the server's optional slip rules into limits that can be applied directly, starting from a
 * set of defaults and replacing only the parts that hold something usable.
 */
#include "model/SlipUploadRules.h"

#include "model/PickedFile.h"

QStringList SlipUploadRules::defaultExtensions()
{
    return {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("webp"),
            QStringLiteral("pdf")};
}

QString SlipUploadRules::normalizedExtension(const QString& extension)
{
    QString text = extension.trimmed();
    qsizetype dots = 0;
    while (dots < text.size() && text.at(dots) == QLatin1Char('.'))
        ++dots;
    // The second trim catches blanks that stood behind the dots: " ..JPG " gives "jpg", and ".
    // pdf" gives "pdf".
    return text.mid(dots).trimmed().toLower();
}

SlipUploadRules SlipUploadRules::from(const std::optional<InvoicePaymentInfo::SlipRules>& rules)
{
    return from(rules, SlipUploadRules());
}

SlipUploadRules SlipUploadRules::from(const std::optional<InvoicePaymentInfo::SlipRules>& rules,
                                      const SlipUploadRules& defaults)
{
    SlipUploadRules out = defaults;
    if (!rules)
        return out;

    if (rules->mimes) {
        QStringList extensions;
        for (const QString& raw : *rules->mimes) {
            const QString extension = normalizedExtension(raw);
            // Repeats are looked for after normalizing, so "JPG" and ".jpg" make one entry.
            if (!extension.isEmpty() && !extensions.contains(extension))
                extensions.append(extension);
        }
        // An empty list would refuse every slip.
        if (!extensions.isEmpty())
            out.extensions = extensions;
    }

    if (rules->maxKb && *rules->maxKb > 0) {
        // The client's own ceiling holds whatever the server says.
        out.maxBytes = *rules->maxKb > PickedFile::ceilingBytes / 1024 ? PickedFile::ceilingBytes
                                                                       : *rules->maxKb * 1024;
    }
    return out;
}
