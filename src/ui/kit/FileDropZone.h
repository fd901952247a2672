#pragma once

#include "model/PickedFile.h"
#include "ui/kit/PickError.h"

#include <QColor>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <expected>
#include <optional>

class ElidedLabel;
class FieldError;
class PlainLabel;
class QPushButton;
class SymbolLabel;

// Attaches one file to a form: a dashed area that opens the file chooser
// when clicked and takes a file dropped on it; once a file is attached it
// shows the file's name and size with Replace and remove buttons. The form
// owns the attachment and the error text; the zone writes both and shows the
// error under itself. Only local files are read, and a file's size is checked
// before it is read.
class FileDropZone : public QWidget
{
    Q_OBJECT
public:
    FileDropZone(const QString& title, const QString& hint, const QStringList& allowedExtensions,
                 qint64 maxBytes, const QColor& accent, QWidget* parent = nullptr);

    const std::optional<PickedFile>& file() const { return m_file; }
    void setFile(const std::optional<PickedFile>& file);
    const std::optional<QString>& error() const { return m_error; }
    void setError(const std::optional<QString>& error);

    QStringList allowedExtensions() const { return m_allowed; }
    qint64 maxBytes() const { return m_maxBytes; }

    // Reads the file at `location` with this zone's rules; writes nothing.
    std::expected<PickedFile, PickError> load(const QUrl& location) const;
    // load() and write the outcome: a refusal sets the error and keeps the
    // attached file; success sets the file, then clears the error.
    void accept(const QUrl& location);
    // Opens the file chooser (also by clicking the empty look or Replace).
    void chooseFile();
    // The chooser's filter for the allowed extensions.
    QString chooserFilter() const;

    bool isImporting() const { return m_importing; }
    bool isTargeted() const { return m_targeted; }

signals:
    void fileChanged();
    void errorChanged();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    class EmptyLook;
    class FilledLook;
    void refresh();
    void setTargeted(bool targeted);

    QStringList m_allowed;
    qint64 m_maxBytes;
    std::optional<PickedFile> m_file;
    std::optional<QString> m_error;
    bool m_importing = false;
    bool m_targeted = false;

    EmptyLook* m_empty;
    FilledLook* m_filled;
    FieldError* m_errorLine;
};
