/*
 * Works out how many SMS parts a text takes and whether it fits the GSM 7-bit alphabet.
 * smsPartCount walks the text once by Unicode scalar, testing each against the basic and then the
 * extension set, and one scalar in neither makes the whole text Unicode. Both sets answer from
 * lookup tables built on first use.
 */
#include "model/SmsPartCount.h"

#include <array>

namespace {

// Membership of U+0000 to U+00FF as a table; the Greek capitals and the euro
// sign are the only members above it.
struct Tables
{
    std::array<bool, 256> basic{};
    std::array<bool, 256> extension{};

    Tables()
    {
        basic[0x0A] = basic[0x0D] = true;
        for (char16_t c = 0x20; c <= 0x7E; ++c)
            basic[c] = true;
        // A range-for over a literal also visits its closing NUL; the test on c keeps U+0000 out
        // of the tables. These nine are cleared after the ASCII range was set, so the order
        // matters.
        for (char16_t c : u"[\\]^`{|}~")
            if (c)
                basic[c] = false;
        for (char16_t c : u"£¥èéùìòÇØøÅåÆæßÉ¤¡ÄÖÑÜ§¿äöñüà")
            if (c)
                basic[c] = true;
        for (char16_t c : u"^{}\\[~]|")
            if (c)
                extension[c] = true;
    }
};

const Tables& tables()
{
    static const Tables t;
    return t;
}

bool isGreekMember(char32_t s)
{
    switch (s) {
    case 0x0394: case 0x03A6: case 0x0393: case 0x039B: case 0x03A9:
    case 0x03A0: case 0x03A8: case 0x03A3: case 0x0398: case 0x039E:
        return true;
    default:
        return false;
    }
}

// Walks Unicode scalars; a lone surrogate is passed on as itself (no member).
template<class F>
bool forEachScalar(QStringView text, F&& f)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t s = text[i].unicode();
        if (QChar::isHighSurrogate(s) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            s = QChar::surrogateToUcs4(char16_t(s), text[i + 1].unicode());
            ++i;
        }
        // A false from f ends the walk, so the result tells whether every scalar was accepted; an
        // empty text gives true.
        if (!f(s))
            return false;
    }
    return true;
}

} // namespace

bool GsmCharacterSet::contains(char32_t s) const
{
    if (m_extension)
        return s < 256 ? tables().extension[s] : s == 0x20AC;
    return s < 256 ? tables().basic[s] : isGreekMember(s);
}

qsizetype GsmCharacterSet::size() const
{
    // Must follow the tables by hand: 8 entries and the euro sign make 9; 2 line breaks, 86 ASCII,
    // 29 Latin-1 and 10 Greek make 127.
    return m_extension ? 9 : 127;
}

const GsmCharacterSet& gsmBasicSet()
{
    static const GsmCharacterSet set(false);
    return set;
}

const GsmCharacterSet& gsmExtensionSet()
{
    static const GsmCharacterSet set(true);
    return set;
}

bool needsUnicodeEncoding(QStringView text)
{
    const GsmCharacterSet& basic = gsmBasicSet();
    const GsmCharacterSet& extension = gsmExtensionSet();
    return !forEachScalar(text, [&](char32_t s) { return basic.contains(s) || extension.contains(s); });
}

QString extensionCharacters(QStringView text)
{
    QString out;
    const GsmCharacterSet& extension = gsmExtensionSet();
    forEachScalar(text, [&](char32_t s) {
        // The largest member is U+20AC, so the cast to one UTF-16 unit loses nothing. Repeats are
        // kept, in text order.
        if (extension.contains(s))
            out.append(QChar(char16_t(s)));
        return true;
    });
    return out;
}

SmsPartCount smsPartCount(QStringView text)
{
    SmsPartCount count;
    count.length = int(text.size());

    // Incomplete when the walk stops early, but then the text is Unicode and the count goes
    // unused.
    int extensionCount = 0;
    const GsmCharacterSet& basic = gsmBasicSet();
    const GsmCharacterSet& extension = gsmExtensionSet();
    count.isUnicode = !forEachScalar(text, [&](char32_t s) {
        if (basic.contains(s))
            return true;
        if (extension.contains(s)) {
            ++extensionCount;
            return true;
        }
        return false;
    });

    if (count.isUnicode) {
        if (count.length <= 70) {
            count.perPart = 70;
        } else {
            count.perPart = 67;
            // Rounds up: 71 units give 137 / 67 = 2 parts, 135 give 201 / 67 = 3. An emoji outside
            // the BMP counts as 2 units.
            count.parts = (count.length + 66) / 67;
        }
    } else {
        // Each extension character costs a second septet: 159 letters and one euro sign make 161,
        // which no longer fits 160 and gives 313 / 153 = 2 parts.
        const int gsmLength = count.length + extensionCount;
        if (gsmLength > 160) {
            count.perPart = 153;
            count.parts = (gsmLength + 152) / 153;
        }
    }
    return count;
}
