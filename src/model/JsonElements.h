#pragma once

// Long JSON replies read piece by piece. A list of a million records parsed
// as one document takes several times its text in memory (every object and
// string of it at once) before the first record exists; read element by
// element, only one element's document lives at a time, next to the text and
// the records. The element texts are found by a scan that only follows
// strings and brackets; Qt's parser reads each element, and any element it
// refuses fails the whole reply, as a whole-document parse would.
//
//   Decoded<QList<MessageLog>> logs = decodeJsonArray<MessageLog>(body);
//   Decoded<NotificationsResponse> n = decodeReply<NotificationsResponse>(body);

#include "model/JsonDecoding.h"
#include "model/SharedTexts.h"

#include <QByteArrayView>

#include <atomic>
#include <concepts>
#include <functional>
#include <optional>
#include <type_traits>

// Set from another thread to stop a decoding that is no longer wanted; the
// decoding then fails with stoppedDetail().
using DecodeStop = std::atomic<bool>;

namespace JsonElements {

QString stoppedDetail();
inline bool isStopped(const DecodeError& error) { return error.detail == stoppedDetail(); }

// Calls `each` with the text of every element of the JSON array that is the
// whole of `text` (white space around it allowed), in order. Fails on text
// that is not an array, and with the first failure `each` returns.
std::optional<DecodeError>
forEachElement(QByteArrayView text, const std::function<std::optional<DecodeError>(QByteArrayView)>& each);

// Gives a long reply's text back to the system as it is read. While one
// lives on a thread, readJsonArray on that thread lets go of the pages of
// `text` that lie wholly before the element it has reached (every 1024
// elements), so that the text and the records made from it are not held in
// full at once. Those bytes read as zeros afterwards: the text must be this
// thread's alone and read front to back once, anything over all of it (a
// digest) first. Does nothing for text that is shared, and off Linux.
class TextRelease
{
public:
    explicit TextRelease(QByteArray& text);
    ~TextRelease();
    TextRelease(const TextRelease&) = delete;
    TextRelease& operator=(const TextRelease&) = delete;

    // Reading on this thread has reached `at`.
    static void reached(const char* at);

private:
    char* m_begin = nullptr;
    char* m_end = nullptr;
    char* m_released = nullptr;  // up to here the pages are given back
    TextRelease* m_outer = nullptr;
};

// One JSON value from its text (an element's, or a member's).
Decoded<QJsonValue> parseValue(QByteArrayView text);

// The text without JSON white space (space, tab, line feed, carriage
// return) at either end.
QByteArrayView trimmed(QByteArrayView text);

// The members of the JSON object that is the whole of `text`, in order: each
// key as sent (and as its JSON text) and its value's text.
struct Member
{
    QString key;
    QByteArrayView keyText;
    QByteArrayView value;
};
Decoded<QList<Member>> objectMembers(QByteArrayView text);

// The members but one (its converted key `skip`) as one object: what a
// record's decoder reads besides its long list. `list` is the skipped
// member's value text; none when the object has no such member.
struct SplitObject
{
    QJsonObject rest;
    std::optional<QByteArrayView> list;
};
Decoded<SplitObject> splitObject(QByteArrayView text, const QString& skip);

} // namespace JsonElements

// Reads each element of a JSON array as T (JsonRead<T>) and hands it to
// `take(T&&, index)`, in order; fails with the first element that fails.
template<class T, class Take>
std::optional<DecodeError> readJsonArray(QByteArrayView text, const DecodeStop* stop, Take&& take)
{
    qsizetype index = 0;
    return JsonElements::forEachElement(text, [&](QByteArrayView element) -> std::optional<DecodeError> {
        // Often enough to stop soon, seldom enough to cost nothing.
        if (index % 1024 == 0) {
            if (stop && stop->load(std::memory_order_relaxed))
                return DecodeError{JsonElements::stoppedDetail()};
            JsonElements::TextRelease::reached(element.data());
        }
        auto value = JsonElements::parseValue(element);
        if (!value)
            return DecodeError{QStringLiteral("[%1] %2").arg(index).arg(value.error().detail)};
        auto decoded = JsonRead<T>::read(*value);
        if (!decoded)
            return DecodeError{QStringLiteral("[%1] %2").arg(index).arg(decoded.error().detail)};
        take(std::move(*decoded), index++);
        return std::nullopt;
    });
}

// The elements of a JSON array, each read as T: like decodeJson<QList<T>>,
// element by element. With `keep` at 0 or above, only the first `keep`
// elements are kept; the others are still read, and fail the whole as they
// would. A record with shareTexts(SharedTexts&) keeps one copy of each text
// that repeats across the list.
//
// The list is not squeezed: that would copy it whole. A long list of a
// record type declared relocatable grows in place (realloc), and the room
// left at its end is address space that is never touched, not memory.
template<class T>
Decoded<QList<T>> decodeJsonArray(QByteArrayView text, const DecodeStop* stop = nullptr, qsizetype keep = -1)
{
    QList<T> out;
    SharedTexts shared;
    const auto failure = readJsonArray<T>(text, stop, [&](T&& element, qsizetype index) {
        if (keep >= 0 && index >= keep)
            return;
        if constexpr (requires { element.shareTexts(shared); })
            element.shareTexts(shared);
        out.append(std::move(element));
    });
    if (failure)
        return std::unexpected(*failure);
    return out;
}

// A record whose member `key` holds a long, strictly read list: the other
// members through Record::decode() (with an empty list in the list's place,
// so a missing one still fails as it would), then the list element by
// element into `list`, keeping the first `keep` (all for -1).
template<class Record, class Element>
Decoded<Record> decodeWithList(QByteArrayView text, const QString& key, QList<Element> Record::*list,
                               const DecodeStop* stop, qsizetype keep = -1)
{
    auto split = JsonElements::splitObject(text, key);
    if (!split)
        return std::unexpected(split.error());
    QJsonObject rest = split->rest;
    if (split->list)
        rest.insert(key, QJsonArray());
    auto out = Record::decode(rest);
    if (!out || !split->list)
        return out;
    auto elements = decodeJsonArray<Element>(*split->list, stop, keep);
    if (!elements && JsonElements::isStopped(elements.error()))
        return std::unexpected(elements.error());
    if (!elements)
        return decodeFailure(key + QStringLiteral(": ") + elements.error().detail);
    (*out).*list = std::move(*elements);
    return out;
}

// A record that reads a whole reply's text itself (a long list inside it
// element by element), front to back once (see TextRelease).
template<class T>
concept ReplyDecodable = requires(QByteArrayView text, const DecodeStop* stop) {
    { T::decodeReply(text, stop) } -> std::same_as<Decoded<T>>;
};

template<class T>
struct JsonReply
{
    static Decoded<T> decode(QByteArrayView text, const DecodeStop*)
    {
        return decodeJson<T>(QByteArray::fromRawData(text.data(), text.size()));
    }
};

template<ReplyDecodable T>
struct JsonReply<T>
{
    static Decoded<T> decode(QByteArrayView text, const DecodeStop* stop) { return T::decodeReply(text, stop); }
};

template<class T>
struct JsonReply<QList<T>>
{
    static Decoded<QList<T>> decode(QByteArrayView text, const DecodeStop* stop)
    {
        return decodeJsonArray<T>(text, stop);
    }
};

template<class T>
struct JsonReply<std::optional<T>>
{
    static Decoded<std::optional<T>> decode(QByteArrayView text, const DecodeStop* stop)
    {
        if (JsonElements::trimmed(text) == "null")
            return std::optional<T>{};
        auto inner = JsonReply<T>::decode(text, stop);
        if (!inner)
            return std::unexpected(inner.error());
        return std::optional<T>(std::move(*inner));
    }
};

// A whole reply body as T: a list element by element, a record with its own
// decodeReply() by that, anything else as one document.
template<class T>
Decoded<T> decodeReply(QByteArrayView text, const DecodeStop* stop = nullptr)
{
    return JsonReply<T>::decode(text, stop);
}
