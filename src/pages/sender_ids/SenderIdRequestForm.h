#pragma once

#include "api/APIError.h"
#include "api/MultipartFile.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// One requested sender ID of the request sheet.
struct SenderIdRequestRow
{
    QUuid id;
    QString name;  // as typed, at most 11 characters
    QString type;  // "Transactional" or "Promotional"
    QString description;

    // A new row: fresh id, no name, transactional, no description.
    static SenderIdRequestRow make();

    friend bool operator==(const SenderIdRequestRow&, const SenderIdRequestRow&) = default;
};

// The rows of a sender-ID request and their errors, without widgets: adding,
// removing and editing rows, which row is active (edited and previewed), the
// checks before sending, the text fields sent, and where the server's field
// errors land. Holds 1 to 10 rows; lengths count user-perceived characters.
class SenderIdRequestForm
{
public:
    static constexpr qsizetype maxRows = 10;
    static constexpr qsizetype nameLimit = 11;
    static inline const QString transactional = QStringLiteral("Transactional");
    static inline const QString promotional = QStringLiteral("Promotional");

    static inline const QString requiredText = QStringLiteral("Required, max 11 characters.");
    static inline const QString listedTwiceText = QStringLiteral("Listed twice.");
    static inline const QString checkFieldsText = QStringLiteral("Please check the highlighted fields.");

    SenderIdRequestForm();

    const QList<SenderIdRequestRow>& rows() const { return m_rows; }
    // The row of that id; null when there is none.
    const SenderIdRequestRow* row(const QUuid& id) const;
    qsizetype indexOf(const QUuid& id) const;

    // None while no row was touched since the sheet opened or the active one went.
    std::optional<QUuid> activeRow() const { return m_activeRow; }
    // Drawn active: the active row, else the first.
    bool isActive(const QUuid& id) const;
    // The row the preview shows: the active row, else the first.
    const SenderIdRequestRow& previewRow() const;

    const QHash<QUuid, QString>& rowErrors() const { return m_rowErrors; }
    std::optional<QString> rowError(const QUuid& id) const;

    bool canAddRow() const { return m_rows.size() < maxRows; }
    bool canRemoveRow() const { return m_rows.size() > 1; }

    // Appends a new row and makes it active; none when ten rows are there.
    std::optional<QUuid> addRow();
    // Drops the row and its error; the active row goes only with itself.
    bool removeRow(const QUuid& id);
    // Keeps the first 11 characters, drops the row's error, activates it.
    // Returns the name as kept.
    QString setName(const QUuid& id, const QString& name);
    // Activates the row; its error stays.
    void setType(const QUuid& id, const QString& type);
    void setDescription(const QUuid& id, const QString& description);
    void activate(const QUuid& id);

    // Every trimmed name has 1 to 11 characters.
    bool isValid() const;

    // The checks of a submission: a trimmed name of 1 to 11 characters, no
    // name listed twice (ignoring case). Replaces the row errors with what it
    // finds; true when no row has one.
    bool validate();

    // The text parts of the request, row by row: sender_ids[i][sender_id]
    // (trimmed), sender_ids[i][type], and sender_ids[i][description] when
    // the trimmed description is not empty.
    FormFields fields() const;

    // Places a failed submission: a validation error's keys on their rows
    // ("sender_ids.<i>[.<field>]") and on the NOC ("noc_file"), the others
    // ignored. Returns the sheet's general error line.
    QString applyFailure(const APIError& error, std::optional<QString>& nocError);

    // User-perceived characters (an accented letter, an emoji, a flag: one).
    static qsizetype characterCount(const QString& text);
    // The first `count` user-perceived characters.
    static QString leadingCharacters(const QString& text, qsizetype count);

private:
    SenderIdRequestRow* mutableRow(const QUuid& id);

    QList<SenderIdRequestRow> m_rows;
    std::optional<QUuid> m_activeRow;
    QHash<QUuid, QString> m_rowErrors;
};
