#pragma once

#include "model/MobileNumbers.h"
#include "model/PickedFile.h"

#include <QWidget>

#include <optional>

class CapsuleBadge;
class FileDropZone;
class QPlainTextEdit;
class SegmentedPills;

// Takes a list of mobile numbers for a bulk upload, as an uploaded CSV or
// text file or as pasted text, and shows how many are valid, invalid and
// repeated. The sheet gets one file: the uploaded file unchanged, or for
// pasted text a "contacts.csv" of the valid numbers only. Each mode keeps its
// own input.
class NumbersInput : public QWidget
{
    Q_OBJECT
public:
    enum class Mode { Upload, Paste };

    static constexpr qint64 uploadLimit = 2 * 1024 * 1024;
    static constexpr int tooltipEntries = 10;

    explicit NumbersInput(QWidget* parent = nullptr);

    // The file the sheet uploads. Setting it (the sheet's own value) does not
    // re-sync; the next change of mode or input does.
    const std::optional<PickedFile>& file() const { return m_file; }
    void setFile(const std::optional<PickedFile>& file);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    const std::optional<PickedFile>& uploaded() const;
    QString pasted() const;
    void setPasted(const QString& text);

    FileDropZone* dropZone() const { return m_dropZone; }
    QPlainTextEdit* pasteBox() const { return m_paste; }

    // None while the current mode has no input; uploaded bytes are read as
    // UTF-8 with replacement characters.
    static std::optional<ParsedPhoneNumbers> parseResult(Mode mode, const std::optional<PickedFile>& uploaded,
                                                         const QString& pasted);
    // The file for the mode (what a change of mode or input writes to file()).
    static std::optional<PickedFile> fileFor(Mode mode, const std::optional<PickedFile>& uploaded,
                                             const QString& pasted);
    // The first ten invalid entries, joined by ", ".
    static QString invalidSummary(const QStringList& invalid);

signals:
    void fileChanged();

private:
    void inputChanged();
    void refreshSummary(const std::optional<ParsedPhoneNumbers>& result);

    std::optional<PickedFile> m_file;
    Mode m_mode = Mode::Upload;
    SegmentedPills* m_modes;
    FileDropZone* m_dropZone;
    QWidget* m_pasteArea;
    QPlainTextEdit* m_paste;
    QWidget* m_summary;
    CapsuleBadge* m_valid;
    CapsuleBadge* m_invalid;
    CapsuleBadge* m_duplicates;
};
