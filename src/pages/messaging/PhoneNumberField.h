#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class FieldChrome;
class FieldError;
class QLineEdit;
class SymbolLabel;

// The phone number of a send form: its label, the input with a live valid
// or invalid symbol, and the error line the form reveals after its first
// press. Return in the input does nothing: only the form's button sends.
class PhoneNumberField : public QWidget
{
    Q_OBJECT
public:
    explicit PhoneNumberField(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    // Without leading and trailing spaces and tabs (other white space stays).
    QString trimmedText() const { return trimmed(text()); }
    bool isValid() const;

    // Shows the error line (and the red border) for what the input holds.
    void setShowsError(bool shows);
    void setReadOnly(bool readOnly);

    QLineEdit* edit() const { return m_edit; }

    static QString trimmed(const QString& text);
    // "Enter a phone number." or "Enter a valid Sri Lankan mobile number."
    // for a trimmed number; none when it is valid.
    static std::optional<QString> errorText(const QString& trimmedNumber);

signals:
    void textChanged(const QString& text);

private:
    void refresh();

    QLineEdit* m_edit;
    SymbolLabel* m_status;
    FieldChrome* m_chrome;
    FieldError* m_error;
    bool m_showsError = false;
};
