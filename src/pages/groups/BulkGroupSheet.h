#pragma once

#include "model/PickedFile.h"
#include "ui/kit/SheetDialog.h"

#include <optional>

class BorderedButton;
class FieldError;
class GroupNameField;
class GroupsModel;
class NumbersInput;
class PrimaryActionButton;

// "Group from CSV": a name and a number list, as a CSV or text file picked
// or dropped (checked for type and size on the open file before it is read,
// and sent unchanged) or pasted (sent as "contacts.csv" of its valid
// numbers). "Create Group" is enabled with a name (spaces and tabs trimmed)
// and a file, and sends them once; on success the sheet closes and the page
// shows the server's message and reloads; a failure, a refusal in a 2xx body
// or a reply that never came included, stays above the footer with the name
// and file kept, until the next create.
//
// The request belongs to the page's model: closing the sheet mid-request
// does not cancel it, and its success still reaches the page.
//
// Object names: "bulkGroupSheet", "groupNameEdit", "groupNameCounter",
// "numbersInput" (and its parts), "bulkGroupError", "bulkGroupCancel",
// "bulkGroupCreate".
class BulkGroupSheet : public SheetDialog
{
    Q_OBJECT
public:
    static constexpr QSize fixedSize{580, 580};

    BulkGroupSheet(GroupsModel* model, QWidget* parent);

    const std::optional<PickedFile>& file() const;
    bool isSaving() const { return m_saving; }
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    bool canCreate() const;

    GroupNameField* nameField() const { return m_name; }
    NumbersInput* numbersInput() const { return m_input; }
    PrimaryActionButton* createButton() const { return m_create; }

    void create();

private:
    void refresh();

    GroupsModel* m_model;
    std::optional<QString> m_errorMessage;
    bool m_saving = false;

    GroupNameField* m_name;
    NumbersInput* m_input;
    FieldError* m_error;
    BorderedButton* m_cancel;
    PrimaryActionButton* m_create;
};
