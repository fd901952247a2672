#pragma once

#include "ui/kit/SheetDialog.h"

#include <optional>

class BorderedButton;
class ContactsModel;
class FieldChrome;
class FieldError;
class NetworkBadge;
class PrimaryActionButton;
class QLineEdit;
class SymbolLabel;

// The sheet that saves one Sri Lankan mobile number. The number is checked
// as it is typed (valid: green box, its network and a check; invalid: red
// box, a cross and "Invalid Sri Lankan number."); "Add Contact" and Return
// save only a valid number, once at a time. On success the sheet closes and
// the page shows the server's message and reloads; a failure, a refusal in
// a 2xx body included, stays in the sheet's error line with the number kept.
//
// The request belongs to the page's model: closing the sheet mid-request
// does not cancel it, and its success still reaches the page.
//
// Object names: "addContactSheet", "addContactPhone", "addContactChrome",
// "addContactNetwork", "addContactStatus", "addContactError",
// "addContactCancel", "addContactSave".
class AddContactSheet : public SheetDialog
{
    Q_OBJECT
public:
    static constexpr QSize fixedSize{480, 320};

    AddContactSheet(ContactsModel* model, QWidget* parent);

    // Without the spaces and tabs at either end (any Unicode space
    // separator; line breaks stay).
    static QString trimmed(const QString& text);

    QString trimmedNumber() const;
    bool isNumberValid() const;
    bool isNumberInvalid() const;
    bool isSaving() const { return m_saving; }
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    // The error line's text; empty when hidden.
    QString shownError() const;

    QLineEdit* phoneEdit() const { return m_phone; }
    PrimaryActionButton* saveButton() const { return m_save; }

    // Saves a valid number; nothing while one is saving or when invalid.
    void save();

private:
    void refresh();

    ContactsModel* m_model;
    std::optional<QString> m_errorMessage;
    bool m_saving = false;

    QLineEdit* m_phone;
    FieldChrome* m_chrome;
    NetworkBadge* m_network;
    SymbolLabel* m_status;
    FieldError* m_error;
    BorderedButton* m_cancel;
    PrimaryActionButton* m_save;
};
