#pragma once

#include "model/PickedFile.h"
#include "ui/kit/SheetDialog.h"

#include <optional>

class BorderedButton;
class ContactsModel;
class FieldError;
class NumbersInput;
class PrimaryActionButton;

// The sheet that adds many numbers at once: a CSV or text file picked or
// dropped (sent unchanged; the server skips duplicates and invalid lines),
// or a pasted list (sent as "contacts.csv" of its valid numbers). The
// numbers input shows how many are valid, invalid and repeated.
// "Upload Contacts" is enabled while there is a file and sends it once; on
// success the sheet closes and the page shows the server's summary and
// reloads; a failure, a refusal in a 2xx body included, stays under the
// input with the file kept, until the next upload starts.
//
// The request belongs to the page's model: closing the sheet mid-upload
// does not cancel it, and its success still reaches the page.
//
// Object names: "bulkContactsSheet", "numbersInput" (and its parts),
// "bulkContactsError", "bulkContactsCancel", "bulkContactsUpload".
class BulkContactsSheet : public SheetDialog
{
    Q_OBJECT
public:
    static constexpr QSize fixedSize{560, 500};

    BulkContactsSheet(ContactsModel* model, QWidget* parent);

    const std::optional<PickedFile>& file() const;
    bool isUploading() const { return m_uploading; }
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }

    NumbersInput* numbersInput() const { return m_input; }
    PrimaryActionButton* uploadButton() const { return m_upload; }

    // Sends the file; nothing without one or while an upload runs.
    void upload();

private:
    void refresh();

    ContactsModel* m_model;
    std::optional<QString> m_errorMessage;
    bool m_uploading = false;

    NumbersInput* m_input;
    FieldError* m_error;
    BorderedButton* m_cancel;
    PrimaryActionButton* m_upload;
};
