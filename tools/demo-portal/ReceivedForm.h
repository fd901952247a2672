#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

struct PortalRequest;

// A multipart/form-data body taken apart: its text fields and its files.
class ReceivedForm
{
public:
    struct Part
    {
        QString name;
        QString fileName;       // empty for a text field
        bool isFile = false;    // the part named a filename
        QByteArray contentType;
        QByteArray data;
    };

    // The request's form; empty when its content type is not
    // multipart/form-data with a boundary, or the body does not follow that
    // boundary's layout.
    static ReceivedForm of(const PortalRequest& request);

    const QList<Part>& parts() const { return m_parts; }
    // The first text field of that name; none when absent.
    std::optional<QString> field(const QString& name) const;
    // The first file part of that name; null when absent.
    const Part* file(const QString& name) const;

private:
    static std::optional<ReceivedForm> parse(const QByteArray& contentType, const QByteArray& body);
    static std::optional<Part> parsePart(QByteArrayView raw);
    QList<Part> m_parts;
};

// The lower-cased extension of a file name ("" without one).
QString fileExtension(const QString& fileName);
