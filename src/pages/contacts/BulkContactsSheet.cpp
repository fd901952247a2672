/*
 * Lets the user choose a file of numbers and hands it to the contacts model for upload. The
 * numbers input owns the chosen file and signals each change; refresh() then sets the error line
 * and upload button from that file, the stored failure and the uploading flag. upload() raises the
 * flag and waits for the outcome, which closes the sheet or stores the failure for the next
 * refresh.
 */
#include "pages/contacts/BulkContactsSheet.h"

#include "pages/contacts/ContactsModel.h"
#include "ui/kit/BorderedButton.h"
#include "ui/kit/FieldError.h"
#include "ui/kit/FileDropZone.h"
#include "ui/kit/NumbersInput.h"
#include "ui/kit/PrimaryActionButton.h"

#include <QVBoxLayout>

namespace {
const QList<QColor> sheetColors{QColor(0x10, 0xB9, 0x81), QColor(0x14, 0xB8, 0xA6)};
} // namespace

BulkContactsSheet::BulkContactsSheet(ContactsModel* model, QWidget* parent)
    : SheetDialog(QStringLiteral("Bulk Upload Contacts"),
                  QStringLiteral("Add many numbers at once — duplicates and invalid numbers are skipped"),
                  QStringLiteral("square.and.arrow.up.on.square.fill"), sheetColors, parent),
      m_model(model)
{
    setObjectName(QStringLiteral("bulkContactsSheet"));
    setDesignedSize(fixedSize, Growth::withContent);

    body()->setContentsMargins(24, 24, 24, 24);
    body()->setSpacing(12);
    m_input = new NumbersInput(this);
    body()->addWidget(m_input);
    m_error = new FieldError(QString(), FieldError::defaultTint, this);
    m_error->setObjectName(QStringLiteral("bulkContactsError"));
    body()->addWidget(m_error);
    body()->addStretch(1);

    m_cancel = new BorderedButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("bulkContactsCancel"));
    connect(m_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    m_upload = new PrimaryActionButton(QStringLiteral("Upload Contacts"), QStringLiteral("Uploading…"),
                                       QStringLiteral("arrow.up.circle.fill"), sheetColors, this);
    m_upload->setObjectName(QStringLiteral("bulkContactsUpload"));
    connect(m_upload, &QAbstractButton::clicked, this, &BulkContactsSheet::upload);
    footer()->addStretch(1);
    footer()->addWidget(m_cancel, 0, Qt::AlignVCenter);
    footer()->addWidget(m_upload, 0, Qt::AlignVCenter);

    connect(m_input, &NumbersInput::fileChanged, this, &BulkContactsSheet::refresh);
    // Keyboard focus starts on the drop area (Space opens the file chooser).
    if (auto* dropArea = m_input->dropZone()->findChild<QWidget*>(QStringLiteral("fileDropZoneEmpty")))
        dropArea->setFocus();
    // Sets the first state, with the button following whether the input already has a file; it
    // needs all the widgets built above.
    refresh();
}

const std::optional<PickedFile>& BulkContactsSheet::file() const
{
    // The sheet keeps no copy of its own, so each check sees the input's present choice.
    return m_input->file();
}

void BulkContactsSheet::refresh()
{
    // A new choice of file also comes through here but leaves m_errorMessage as it is, so the last
    // failure stays in view.
    m_error->setText(m_errorMessage.value_or(QString()));
    m_error->setVisible(m_errorMessage.has_value());
    m_upload->setBusy(m_uploading);
    m_upload->setActionEnabled(file().has_value());
}

void BulkContactsSheet::upload()
{
    // The file test also protects the dereference below, since upload() can be called directly.
    if (m_uploading || !file())
        return;
    // Clearing the failure and raising the flag before refresh() makes one update show both.
    m_errorMessage.reset();
    m_uploading = true;
    refresh();
    // With this as context, the callback is dropped if the sheet is destroyed before the answer
    // comes.
    QCoro::connect(m_model->uploadContacts(*file()), this, [this](const ContactsModel::Outcome& outcome) {
        m_uploading = false;
        if (outcome.saved) {
            accept();
            return;
        }
        m_errorMessage = outcome.text;
        refresh();
    });
}
