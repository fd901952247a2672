#pragma once

#include <QByteArray>
#include <QString>

// A file for upload: picked or dropped by the user, or built from numbers.
struct PickedFile
{
    // No picked file is read past this, whatever limit the server sets: the
    // largest a user sends is a full-resolution phone photo of a bank slip
    // (about 15 MB from a 50-megapixel camera) or a scanned NOC (the portal
    // takes 5 MB); 32 MB leaves room for twice the first.
    static constexpr qint64 ceilingBytes = 32'000'000;

    QString name;
    QByteArray data;
    QString mimeType;

    friend bool operator==(const PickedFile&, const PickedFile&) = default;
};
