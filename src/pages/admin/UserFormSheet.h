#pragma once

#include "model/SubUserRecords.h"
#include "pages/admin/UserForm.h"

#include <QDialog>
#include <QHash>
#include <QPointer>

#include <QCoroTask>

class StyledButton;
class FieldChrome;
class FieldError;
class PasswordStrength;
class QLineEdit;
class QScrollArea;
class SegmentedPills;
class SystemUsersModel;

// The sheet that adds a sub-user (no user given) or edits one: name,
// username, e-mail, phone, status and an optional new password with its
// strength. Save checks the fields, then the page's model sends them; the
// server's field messages show under their fields. On success the sheet
// closes and the page shows the message. Closing never cancels a save that
// was sent.
//
// The passwords live in their two fields only: they go into the request body
// when Save is pressed and nowhere else, and they go with the sheet.
//
// Object names: "userFormSheet", "nameField", "usernameField", "emailField",
// "phoneField", "passwordField", "confirmPasswordField" (and "<key>Error"
// under each), "statusPills", "showPasswordButton", "passwordStrength",
// "formErrorLine", "cancelButton", "saveUserButton", "closeButton".
class UserFormSheet : public QDialog
{
    Q_OBJECT
public:
    UserFormSheet(const std::optional<SystemUser>& editing, SystemUsersModel* model, QWidget* parent = nullptr);

    bool isEditing() const { return m_form.editing; }
    bool isSaving() const { return m_saving; }
    bool showsPassword() const { return m_showPassword; }
    const UserForm::Errors& errors() const { return m_errors; }
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    QLineEdit* field(const QString& key) const { return m_fields.value(key); }
    QString status() const { return m_form.status; }

    void present();
    // The save button's action.
    void startSave();

private:
    QWidget* buildHeader();
    QWidget* buildFields();
    QWidget* buildFooter();
    QWidget* fieldColumn(const QString& key, const QString& title, const QString& symbol, const QString& placeholder,
                         QWidget* parent);
    void clearError(const QString& key);
    void setShowPassword(bool show);
    void refresh();
    // Scrolls to the topmost error shown (a field's or the form's line).
    void revealFirstError();
    QCoro::Task<> save();
    // The fields as they stand, with the passwords as typed.
    UserForm currentForm() const;

    QPointer<SystemUsersModel> m_model;
    UserForm m_form;  // the mode, the user and the chosen status; never a password
    UserForm::Errors m_errors;
    std::optional<QString> m_errorMessage;
    bool m_saving = false;
    bool m_showPassword = false;

    QScrollArea* m_scroll = nullptr;
    QHash<QString, QLineEdit*> m_fields;
    QHash<QString, FieldChrome*> m_chromes;
    QHash<QString, FieldError*> m_fieldErrors;
    SegmentedPills* m_status = nullptr;
    PasswordStrength* m_strength = nullptr;
    FieldError* m_errorLine = nullptr;
    StyledButton* m_save = nullptr;
    class IconButton* m_eye = nullptr;
};
