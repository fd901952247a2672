#include "api/MultipartFile.h"

#include <QUuid>

namespace {

constexpr char crlf[] = "\r\n";

// The file name as the quoted value of its header (RFC 7578, 4.2, as
// browsers send it): the quote, the backslash, CR and LF percent-encoded, so
// that a parser that takes a backslash as an escape and one that does not
// read the same name and the value cannot end early or start a header line;
// other control characters dropped.
QByteArray quotedFileName(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (QChar c : name) {
        switch (c.unicode()) {
        case u'"':
            out += u"%22";
            break;
        case u'\\':
            out += u"%5C";
            break;
        case u'\r':
            out += u"%0D";
            break;
        case u'\n':
            out += u"%0A";
            break;
        default:
            if (c.category() != QChar::Other_Control)
                out += c;
        }
    }
    return out.toUtf8();
}

} // namespace

MultipartFile MultipartFile::fromPicked(QString field, const PickedFile& file)
{
    return MultipartFile{std::move(field), file.name, file.mimeType, file.data};
}

QString newMultipartBoundary()
{
    return QStringLiteral("PellixSMS-") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QByteArray multipartBody(const FormFields& fields, const QList<MultipartFile>& files,
                         const QString& boundary)
{
    const QByteArray opening = "--" + boundary.toUtf8() + crlf;

    qsizetype size = opening.size() + 4;
    for (const auto& file : files)
        size += file.data.size() + 256;
    QByteArray body;
    body.reserve(size + fields.size() * 128);

    for (const auto& [name, value] : fields) {
        body += opening;
        body += "Content-Disposition: form-data; name=\"" + name.toUtf8() + "\"" + crlf;
        body += crlf;
        body += value.toUtf8() + crlf;
    }
    for (const auto& file : files) {
        body += opening;
        body += "Content-Disposition: form-data; name=\"" + file.field.toUtf8() + "\"; filename=\""
                + quotedFileName(file.filename) + "\"" + crlf;
        body += "Content-Type: " + file.mimeType.toUtf8() + crlf;
        body += crlf;
        body += file.data;
        body += crlf;
    }
    body += "--" + boundary.toUtf8() + "--" + crlf;
    return body;
}
