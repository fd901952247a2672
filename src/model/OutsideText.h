#pragma once

#include <QString>
#include <QStringView>

// Text from outside (the server's replies) as the model keeps it: bounded, so
// that no widget ever lays out megabytes, and without the controls that
// embed, override or isolate a direction, so that it cannot reorder the line
// it is shown in ("Good morning, " + a name holding U+202E). Marks (LRM, RLM,
// ALM), joiners and the text's own right-to-left letters are kept.
namespace OutsideText {

// Names, titles, labels, statuses, numbers and dates. The portal keeps them
// in columns of at most 255 characters; 512 UTF-16 units hold any such
// value, even one wholly of characters outside the Basic Multilingual Plane.
inline constexpr qsizetype labelLength = 512;

// Message bodies, notes and the server's own messages. The longest SMS the
// portal sends is five pages (765 characters); this holds five times that,
// or a notification of a few paragraphs.
inline constexpr qsizetype proseLength = 4096;

// Tokens, keys and web addresses: never cut (a cut one is another one),
// refused instead. A web server refuses a request line longer than about
// 8 KB, so no working address or header value is longer.
inline constexpr qsizetype wholeLength = 8192;

// Whether `c` embeds, overrides or isolates a direction, or pops one
// (U+202A–U+202E, U+2066–U+2069).
constexpr bool isDirectionalControl(char16_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// `text` without directional controls and at most `limit` UTF-16 units long:
// a longer one keeps what fits before "…" (never half a surrogate pair).
// The text itself when nothing changes.
QString bounded(const QString& text, qsizetype limit);

inline QString label(const QString& text)
{
    return bounded(text, labelLength);
}

inline QString prose(const QString& text)
{
    return bounded(text, proseLength);
}

// Whether `text` may be kept as a whole text: at most wholeLength units and
// no directional control.
bool isWhole(QStringView text);

} // namespace OutsideText
