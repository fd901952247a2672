#pragma once

#include <QString>

// One of the two character sets of the GSM 7-bit alphabet.
class GsmCharacterSet
{
public:
    bool contains(char32_t scalar) const;
    qsizetype size() const;

private:
    friend const GsmCharacterSet& gsmBasicSet();
    friend const GsmCharacterSet& gsmExtensionSet();
    explicit GsmCharacterSet(bool extension) : m_extension(extension) {}
    bool m_extension;
};

// The default alphabet without the escape code: 127 members.
const GsmCharacterSet& gsmBasicSet();
// The nine printable extension characters, each sent as two septets.
const GsmCharacterSet& gsmExtensionSet();

struct SmsPartCount
{
    int parts = 1;
    int perPart = 160;
    bool isUnicode = false;
    int length = 0;     // UTF-16 code units, extension characters counted once

    friend bool operator==(const SmsPartCount&, const SmsPartCount&) = default;
};

bool needsUnicodeEncoding(QStringView text);
QString extensionCharacters(QStringView text);
SmsPartCount smsPartCount(QStringView text);
