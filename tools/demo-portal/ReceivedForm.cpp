/*
 * Splits a multipart/form-data body into its named parts. of() passes the content type and the
 * body to parse(), which finds the boundary, cuts the body at each delimiter and hands the pieces
 * to parsePart(). The result is all or nothing: one malformed part or a missing closing delimiter
 * makes parse() return none, and of() turns that into an empty form. The parts own copies of their
 * bytes, so a form can outlive its request.
 */
#include "ReceivedForm.h"

#include "PortalRequest.h"

namespace {

// The value of a parameter such as boundary=… or name="…" in a header value.
std::optional<QByteArray> headerParameter(QByteArrayView value, QByteArrayView key)
{
    qsizetype pos = 0;
    while (pos < value.size()) {
        qsizetype semi = value.indexOf(';', pos);
        if (semi < 0)
            semi = value.size();
        QByteArrayView item = value.sliced(pos, semi - pos).trimmed();
        pos = semi + 1;
        const qsizetype eq = item.indexOf('=');
        if (eq < 0 || item.first(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
            continue;
        QByteArrayView v = item.sliced(eq + 1).trimmed();
        if (v.size() >= 2 && v.front() == '"') {
            // Quoted: up to the closing quote. Browsers and our client never
            // escape quotes inside, they drop them.
            const qsizetype close = v.indexOf('"', 1);
            if (close < 0)
                return std::nullopt;
            v = v.sliced(1, close - 1);
        }
        // An empty quoted value is returned as empty, not as none, and parsePart() relies on that
        // difference for filename.
        return v.toByteArray();
    }
    return std::nullopt;
}

} // namespace

QString fileExtension(const QString& fileName)
{
    // photo.JPG gives jpg, and archive.tar.gz gives gz.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot + 1).toLower();
}

ReceivedForm ReceivedForm::of(const PortalRequest& request)
{
    return parse(request.header("Content-Type"), request.body).value_or(ReceivedForm{});
}

std::optional<ReceivedForm> ReceivedForm::parse(const QByteArray& contentType, const QByteArray& body)
{
    const qsizetype semi = contentType.indexOf(';');
    const QByteArray mediaType = contentType.left(semi < 0 ? contentType.size() : semi).trimmed().toLower();
    if (mediaType != "multipart/form-data" || semi < 0)
        return std::nullopt;
    // Read from the original header, not from the lower-cased copy, because the boundary is
    // case-sensitive.
    const std::optional<QByteArray> boundary = headerParameter(QByteArrayView(contentType).sliced(semi + 1), "boundary");
    if (!boundary || boundary->isEmpty() || boundary->size() > 200)
        return std::nullopt;

    const QByteArray delimiter = "--" + *boundary;
    // The body starts with the first delimiter (a preamble is allowed before it).
    qsizetype pos = body.startsWith(delimiter) ? 0 : body.indexOf("\r\n" + delimiter);
    if (pos < 0)
        return std::nullopt;
    // Steps over the line break, so that pos is at the delimiter itself when the loop starts.
    if (pos > 0)
        pos += 2;

    ReceivedForm form;
    for (;;) {
        // With the boundary b the delimiter is --b: in a body that starts with it, pos goes from 0
        // to 3, then past the line break to 5, where the part's headers start.
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            return form;                        // closing delimiter
        if (body.mid(pos, 2) != "\r\n")
            return std::nullopt;
        pos += 2;
        const qsizetype next = body.indexOf("\r\n" + delimiter, pos);
        if (next < 0)
            return std::nullopt;
        std::optional<Part> part = parsePart(QByteArrayView(body).sliced(pos, next - pos));
        if (!part)
            return std::nullopt;
        form.m_parts.append(std::move(*part));
        // The line break before a delimiter belongs to the delimiter, so it is left out of the
        // part's data and skipped here.
        pos = next + 2;
    }
}

std::optional<ReceivedForm::Part> ReceivedForm::parsePart(QByteArrayView raw)
{
    const qsizetype headerEnd = raw.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return std::nullopt;
    Part part;
    bool haveDisposition = false;
    for (QByteArrayView line : raw.first(headerEnd).toByteArray().split('\n')) {
        line = line.trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArrayView key = line.first(colon).trimmed();
        const QByteArrayView value = line.sliced(colon + 1).trimmed();
        if (key.compare("Content-Disposition", Qt::CaseInsensitive) == 0) {
            if (!value.startsWith("form-data"))
                return std::nullopt;
            const std::optional<QByteArray> name = headerParameter(value, "name");
            if (!name)
                return std::nullopt;
            part.name = QString::fromUtf8(*name);
            // The presence of filename makes this a file part, even when the name is empty, so
            // field() will not return it.
            if (const std::optional<QByteArray> fileName = headerParameter(value, "filename")) {
                part.isFile = true;
                part.fileName = QString::fromUtf8(*fileName);
            }
            haveDisposition = true;
        } else if (key.compare("Content-Type", Qt::CaseInsensitive) == 0) {
            part.contentType = value.toByteArray();
        }
    }
    if (!haveDisposition)
        return std::nullopt;
    // Skips the four bytes that end the headers; the rest is kept byte for byte, including line
    // breaks.
    part.data = raw.sliced(headerEnd + 4).toByteArray();
    return part;
}

std::optional<QString> ReceivedForm::field(const QString& name) const
{
    for (const Part& part : m_parts) {
        if (!part.isFile && part.name == name)
            return QString::fromUtf8(part.data);
    }
    return std::nullopt;
}

const ReceivedForm::Part* ReceivedForm::file(const QString& name) const
{
    // The pointer leads into this form, so the form has to be kept for as long as the part is
    // used; a temporary from of() is not enough.
    for (const Part& part : m_parts) {
        if (part.isFile && part.name == name)
            return &part;
    }
    return nullptr;
}
