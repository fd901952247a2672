#include "api/MultipartFile.h"

#include <QUuid>

namespace {

constexpr char crlf[] = "\r\n";

QString safeFileName(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (QChar c : name) {
        if (c == u'"' || c.category() == QChar::Other_Control)
            continue;
        out.append(c);
    }
    return out;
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
                + safeFileName(file.filename).toUtf8() + "\"" + crlf;
        body += "Content-Type: " + file.mimeType.toUtf8() + crlf;
        body += crlf;
        body += file.data;
        body += crlf;
    }
    body += "--" + boundary.toUtf8() + "--" + crlf;
    return body;
}
