#include "model/OutsideText.h"

#include <algorithm>

namespace OutsideText {

QString bounded(const QString& text, qsizetype limit)
{
    Q_ASSERT(limit > 1);
    if (text.size() <= limit) {
        const bool clean = std::none_of(text.cbegin(), text.cend(),
                                        [](QChar c) { return isDirectionalControl(c.unicode()); });
        if (clean)
            return text;
    }
    QString out;
    out.reserve(std::min(text.size(), limit));
    auto it = text.cbegin();
    for (; it != text.cend(); ++it) {
        if (isDirectionalControl(it->unicode()))
            continue;
        if (out.size() == limit)
            break;
        out.append(*it);
    }
    // Something is left over: end with an ellipsis in the last place.
    if (std::any_of(it, text.cend(), [](QChar c) { return !isDirectionalControl(c.unicode()); })) {
        out.truncate(limit - 1);
        if (out.back().isHighSurrogate())
            out.chop(1);
        out.append(QChar(0x2026));
    }
    return out;
}

bool isWhole(QStringView text)
{
    return text.size() <= wholeLength
        && std::none_of(text.cbegin(), text.cend(), [](QChar c) { return isDirectionalControl(c.unicode()); });
}

} // namespace OutsideText
