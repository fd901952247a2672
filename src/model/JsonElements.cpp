#include "model/JsonElements.h"

#include <QJsonDocument>
#include <QJsonParseError>

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

bool isJsonSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

qsizetype skipSpace(QByteArrayView text, qsizetype at)
{
    while (at < text.size() && isJsonSpace(text[at]))
        ++at;
    return at;
}

// Past the string that opens at `at` (its closing quote); -1 when it never
// closes. Escapes are only stepped over: the element's parse checks them.
qsizetype skipString(QByteArrayView text, qsizetype at)
{
    for (qsizetype i = at + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\')
            ++i;
        else if (c == '"')
            return i + 1;
    }
    return -1;
}

// The end of the value that starts at `at`: the first "," or closing
// bracket outside it, or the text's end. Brackets are counted, not matched:
// the value's own parse refuses a wrong one.
std::optional<qsizetype> valueEnd(QByteArrayView text, qsizetype at)
{
    int depth = 0;
    qsizetype i = at;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            i = skipString(text, i);
            if (i < 0)
                return std::nullopt;
            continue;
        }
        if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (depth == 0)
                break;
            --depth;
        } else if (c == ',' && depth == 0) {
            break;
        }
        ++i;
    }
    if (depth != 0)
        return std::nullopt;
    return i;
}

QByteArrayView trimmedEnd(QByteArrayView text)
{
    qsizetype size = text.size();
    while (size > 0 && isJsonSpace(text[size - 1]))
        --size;
    return text.first(size);
}

// The items of a bracketed list (an array's elements, or an object's
// "key": value members), each as its text, handed to `each`.
std::optional<DecodeError> forEachItem(QByteArrayView text, char open, char close,
                                       const std::function<std::optional<DecodeError>(QByteArrayView)>& each)
{
    qsizetype at = skipSpace(text, 0);
    if (at >= text.size() || text[at] != open)
        return DecodeError{open == '[' ? QStringLiteral("expected an array") : QStringLiteral("expected an object")};
    at = skipSpace(text, at + 1);
    bool closed = at < text.size() && text[at] == close;
    if (closed)
        ++at;
    while (!closed) {
        const std::optional<qsizetype> end = valueEnd(text, at);
        if (!end || *end >= text.size())
            return DecodeError{QStringLiteral("unterminated list")};
        const QByteArrayView item = trimmedEnd(text.sliced(at, *end - at));
        if (item.isEmpty())
            return DecodeError{QStringLiteral("expected a value")};
        if (auto failure = each(item))
            return failure;
        const char after = text[*end];
        if (after == ',') {
            at = skipSpace(text, *end + 1);
        } else if (after == close) {
            at = *end + 1;
            closed = true;
        } else {
            return DecodeError{QStringLiteral("mismatched bracket")};
        }
    }
    if (skipSpace(text, at) != text.size())
        return DecodeError{QStringLiteral("text after the end")};
    return std::nullopt;
}

} // namespace

namespace JsonElements {

QByteArrayView trimmed(QByteArrayView text)
{
    const qsizetype begin = skipSpace(text, 0);
    return trimmedEnd(text.sliced(begin));
}

namespace {
thread_local TextRelease* currentRelease = nullptr;
} // namespace

TextRelease::TextRelease(QByteArray& text)
    : m_outer(currentRelease)
{
#if defined(Q_OS_LINUX)
    // Shared text is read elsewhere too; data() would copy it.
    if (text.isDetached() && !text.isEmpty()) {
        m_begin = text.data();
        m_end = m_begin + text.size();
        m_released = m_begin;
    }
#else
    Q_UNUSED(text);
#endif
    currentRelease = this;
}

TextRelease::~TextRelease()
{
    currentRelease = m_outer;
}

void TextRelease::reached(const char* at)
{
#if defined(Q_OS_LINUX)
    TextRelease* release = currentRelease;
    if (!release || at <= release->m_released || at > release->m_end)
        return;
    static const quintptr page = quintptr(sysconf(_SC_PAGESIZE));
    // Whole pages only: the allocator's own words around the block stay.
    const quintptr from = (quintptr(release->m_released) + page - 1) & ~(page - 1);
    const quintptr to = quintptr(at) & ~(page - 1);
    // In steps of a few MiB: fewer calls, the same memory.
    if (to < from + 4 * 1024 * 1024)
        return;
    madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
    release->m_released = reinterpret_cast<char*>(to);
#else
    Q_UNUSED(at);
#endif
}

QString stoppedDetail()
{
    return QStringLiteral("stopped");
}

std::optional<DecodeError>
forEachElement(QByteArrayView text, const std::function<std::optional<DecodeError>(QByteArrayView)>& each)
{
    return forEachItem(text, '[', ']', each);
}

Decoded<QJsonValue> parseValue(QByteArrayView text)
{
    const QByteArrayView value = trimmed(text);
    QJsonParseError error;
    if (value.startsWith('{') || value.startsWith('[')) {
        // Parsed in place: the text is not copied.
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromRawData(value.data(), value.size()), &error);
        if (error.error != QJsonParseError::NoError)
            return decodeFailure(error.errorString());
        return doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
    }
    // A bare value: the one element of an array.
    QByteArray wrapped;
    wrapped.reserve(value.size() + 2);
    wrapped.append('[').append(value).append(']');
    const QJsonDocument doc = QJsonDocument::fromJson(wrapped, &error);
    if (error.error != QJsonParseError::NoError || doc.array().size() != 1)
        return decodeFailure(QStringLiteral("not a single JSON value"));
    return doc.array().at(0);
}

Decoded<QList<Member>> objectMembers(QByteArrayView text)
{
    QList<Member> members;
    const auto failure = forEachItem(text, '{', '}', [&](QByteArrayView item) -> std::optional<DecodeError> {
        if (!item.startsWith('"'))
            return DecodeError{QStringLiteral("expected a key")};
        const qsizetype keyEnd = skipString(item, 0);
        const qsizetype colon = keyEnd < 0 ? -1 : skipSpace(item, keyEnd);
        if (colon < 0 || colon >= item.size() || item[colon] != ':')
            return DecodeError{QStringLiteral("expected a key and a value")};
        const Decoded<QJsonValue> key = parseValue(item.first(keyEnd));
        if (!key || !key->isString())
            return DecodeError{QStringLiteral("bad key")};
        const QByteArrayView value = trimmed(item.sliced(colon + 1));
        if (value.isEmpty())
            return DecodeError{QStringLiteral("expected a value")};
        members.append({key->toString(), item.first(keyEnd), value});
        return std::nullopt;
    });
    if (failure)
        return std::unexpected(*failure);
    return members;
}

Decoded<SplitObject> splitObject(QByteArrayView text, const QString& skip)
{
    const Decoded<QList<Member>> members = objectMembers(text);
    if (!members)
        return std::unexpected(members.error());
    SplitObject out;
    QByteArray rest("{");
    for (const Member& member : *members) {
        // The first member of that name is the list, as a lookup would find it.
        if (!out.list && convertJsonKey(member.key) == skip) {
            out.list = member.value;
            continue;
        }
        if (rest.size() > 1)
            rest += ',';
        rest += member.keyText;
        rest += ':';
        rest += member.value;
    }
    rest += '}';
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(rest, &error);
    if (error.error != QJsonParseError::NoError)
        return decodeFailure(error.errorString());
    out.rest = doc.object();
    return out;
}

} // namespace JsonElements
