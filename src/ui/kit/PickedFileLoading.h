#pragma once

#include "model/PickedFile.h"
#include "ui/kit/PickError.h"

#include <QStringList>
#include <QUrl>

#include <expected>

// Reads a picked or dropped file for upload. Checks, in this order: the
// extension (lower-cased) against `allowedExtensions` as given; that the
// location is local; then opens it (without waiting on a pipe or a device)
// and checks the open file: a regular file, its size against `maxBytes`
// before reading anything, and again on what was read (the file may grow).
// Reads at most maxBytes + 1 bytes, from the file it checked. `maxBytes` is
// never taken past PickedFile::ceilingBytes. The media type
// follows the extension ("application/octet-stream" when none is known).
std::expected<PickedFile, PickError> loadPickedFile(const QUrl& location,
                                                    const QStringList& allowedExtensions,
                                                    qint64 maxBytes);

// The media type for a lower-cased file extension.
QString mimeTypeForExtension(const QString& extension);

// The file chooser's filter for these extensions, e.g. "CSV, TXT (*.csv *.txt)".
QString fileChooserFilter(const QStringList& allowedExtensions);
