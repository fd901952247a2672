#pragma once

#include "model/PickedFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// One file part of a multipart/form-data body.
struct MultipartFile
{
    QString field;    // the form field the server expects ("slip", "contact_file", "noc_file")
    QString filename; // as the user picked it
    QString mimeType;
    QByteArray data;

    // The part for a picked file under the endpoint's field name, unchanged.
    static MultipartFile fromPicked(QString field, const PickedFile& file);

    friend bool operator==(const MultipartFile&, const MultipartFile&) = default;
};

// Text fields in body order; names may repeat.
using FormFields = QList<std::pair<QString, QString>>;

// A body of text fields followed by files.
struct MultipartForm
{
    FormFields fields;
    QList<MultipartFile> files;
};

// "PellixSMS-" and a fresh upper-case UUID; every request makes its own.
QString newMultipartBoundary();

// The exact bytes of the body: every field part, then every file part, then
// the closing line. In the file name the quote, the backslash, CR and LF are
// percent-encoded (RFC 7578, 4.2) and other control characters dropped: it
// can neither end its quoted value nor start a header line, and every parser
// reads the same name.
QByteArray multipartBody(const FormFields& fields, const QList<MultipartFile>& files,
                         const QString& boundary);
