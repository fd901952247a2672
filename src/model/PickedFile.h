#pragma once

#include <QByteArray>
#include <QString>

// A file for upload: picked or dropped by the user, or built from numbers.
struct PickedFile
{
    QString name;
    QByteArray data;
    QString mimeType;

    friend bool operator==(const PickedFile&, const PickedFile&) = default;
};
