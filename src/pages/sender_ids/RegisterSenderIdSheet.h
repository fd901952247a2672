#pragma once

#include "model/SenderIdRecords.h"
#include "pages/sender_ids/FeeSummary.h"
#include "pages/sender_ids/SenderIdRequestForm.h"
#include "pages/sender_ids/SenderIdsModel.h"

#include <QDialog>
#include <QList>

#include <QCoroTask>

#include <functional>

class FeeSummaryCard;
class FieldError;
class FileDropZone;
class IconButton;
class MessagePreview;
class QAbstractButton;
class QVBoxLayout;
class RequestRowEditor;
class StepIndicator;
class StyledButton;

// "Request Sender ID": up to ten sender IDs (name, type, description) and
// one NOC document, with a live preview of the row being edited, the fee of
// the request and the submit button. A window-modal sheet of 900 × 640 that
// deletes itself when closed.
//
// The sheet checks the rows and the NOC, then hands the request to
// `submit` (the page sends it, so that it completes even if the sheet
// closes). While it runs the button is busy and a second press does nothing;
// rows, the NOC and the close button stay usable. On acceptance the sheet
// closes itself (accept()); on failure it stays open with everything entered
// and shows the server's field errors beside their rows and the NOC, and the
// general error in the side panel.
//
// Object names: "registerSenderIdSheet", "registerCloseButton",
// "stepIndicator", "requestRow:<n>", "addRowButton", "nocDropZone",
// "livePreview", "feeSummaryCard", "registerErrorLine", "submitRequestButton".
class RegisterSenderIdSheet : public QDialog
{
    Q_OBJECT
public:
    using SubmitAction = std::function<QCoro::Task<SubmitResult>(FormFields fields, MultipartFile noc)>;

    static constexpr qint64 maxNocBytes = 5 * 1024 * 1024;
    static inline const QString nocRequiredText = QStringLiteral("NOC document is required.");
    static inline const QString transactionalSample =
        QStringLiteral("Your order #1024 has been shipped and will arrive tomorrow. Thank you!");
    static inline const QString promotionalSample =
        QStringLiteral("Weekend sale! Get 20% off everything in store until Sunday.");

    RegisterSenderIdSheet(const SenderIdFeeInfo& feeInfo, SubmitAction submit, QWidget* parent = nullptr);

    const SenderIdRequestForm& form() const { return m_form; }
    FeeSummary feeSummary() const;
    bool isSaving() const { return m_saving; }
    std::optional<QString> errorMessage() const { return m_errorMessage; }

    RequestRowEditor* rowEditor(int index) const;
    QList<RequestRowEditor*> rowEditors() const { return m_editors; }
    FileDropZone* nocZone() const { return m_noc; }
    StyledButton* submitButton() const { return m_submitButton; }
    QAbstractButton* addRowButton() const { return m_addButton; }
    MessagePreview* preview() const { return m_preview; }
    StepIndicator* stepIndicator() const { return m_steps; }

    // Shows it window-modal over the page's window, without blocking.
    void present();

    // The submit button: checks, then hands the request to the page.
    QCoro::Task<> submit();
    void startSubmit();

    // Row actions, as the cards and the add button run them.
    void addRow();
    void removeRow(const QUuid& id);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildForm();
    QWidget* buildSidePanel();
    RequestRowEditor* makeEditor(const SenderIdRequestRow& row);
    void setSaving(bool saving);
    void refresh();

    SenderIdFeeInfo m_feeInfo;
    SubmitAction m_submit;
    SenderIdRequestForm m_form;
    bool m_saving = false;
    std::optional<QString> m_errorMessage;

    StepIndicator* m_steps = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QList<RequestRowEditor*> m_editors;
    QAbstractButton* m_addButton = nullptr;
    FileDropZone* m_noc = nullptr;
    MessagePreview* m_preview = nullptr;
    FeeSummaryCard* m_fee = nullptr;
    FieldError* m_errorLine = nullptr;
    StyledButton* m_submitButton = nullptr;
};
