#pragma once

#include "model/MessagingRecords.h"

#include <QWidget>

#include <optional>

class FieldError;
class OptionPicker;
class QVBoxLayout;

// The sender ID of a send form: its label, a picker over the kind's senders
// and one note line: amber when the account has no sender of the kind, red
// when the form has been pressed without a choice. It shows the choice it is
// given; a choice of the user is reported with `chosen`.
class SenderField : public QWidget
{
    Q_OBJECT
public:
    // `kindName` is the lower-case kind word of the amber note.
    explicit SenderField(const QString& kindName, QWidget* parent = nullptr);

    void setSenders(const QList<SenderOption>& senders);
    void setSelection(std::optional<qint64> senderId);
    void setShowsError(bool shows);
    void setReadOnly(bool readOnly);

    // Replaced when the list turns empty or stops being empty.
    OptionPicker* picker() const { return m_picker; }

    // "No active transactional sender ID on this account yet."
    static QString noSendersNote(const QString& kindName);

signals:
    void chosen(qint64 senderId);

private:
    void rebuildPicker();
    void refresh();

    QString m_kindName;
    QList<SenderOption> m_senders;
    std::optional<qint64> m_selection;
    bool m_showsError = false;
    bool m_readOnly = false;
    QVBoxLayout* m_column;
    OptionPicker* m_picker = nullptr;
    FieldError* m_note;
    FieldError* m_error;
};
