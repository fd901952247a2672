#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class APIClient;
class BankRechargeModel;
class BankDetailsPanel;
class FieldChrome;
class FieldError;
class FileDropZone;
class FilledButton;
class NoticeBanner;
class PlainLabel;
class QLineEdit;
class QStackedLayout;
class ShellStore;

// The bank-transfer recharge inside the recharge sheet: the amount (with the
// guide and recent transfers beside it), then the bank details with copy
// buttons next to the slip upload, then the confirmation. It loads the bank
// details each time it is shown; the upload changes no balance.
//
// Closing the sheet (or switching back to card payment) destroys the view,
// which aborts its loads; an upload still running carries on (see
// BankRechargeModel). New bank details after an upload whose reply was lost
// rebuild the amount step, so its recent transfers are the server's.
//
// Object names: "bankRechargeView", "bankLoadError", "bankLoading",
// "bankAmountStep", "bankAmountField", "quickAmount:<n>", "bankAmountError",
// "bankAmountHint", "pendingSlipNotice", "bankContinueButton",
// "bankTransferStep", "changeAmountButton", "bankDetailsCard" with the rows
// "bankDetail:<key>" for bank|branch|accountNumber|accountName|amount (each with
// "bankValue:<key>" and, where there is one, "copyButton:<key>"), "fileDropZone",
// "bankNoteField", "bankUploadError", "bankUploadButton", "bankUploadedStep",
// "bankCloseButton".
class BankRechargeView : public QWidget
{
    Q_OBJECT
public:
    // `shell`, when given, owns the slip upload (see BankRechargeModel).
    BankRechargeView(APIClient& api, std::optional<qint64> initialAmount, QWidget* parent = nullptr,
                     ShellStore* shell = nullptr);
    ~BankRechargeView() override;

    BankRechargeModel& model() const { return *m_model; }
    // The step's main button ("bankContinueButton", or "bankUploadButton"
    // with its footnote), for the sheet to keep in view under its scrolling
    // body; empty while loading and once uploaded. The view deletes it.
    QWidget* footer() const { return m_footer; }

    // The sheet is closing: requests stop now, not when the widget is deleted.
    void shutDown();

signals:
    void closeRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildAmountStep();
    QWidget* buildTransferStep();
    QWidget* buildUploadedStep();
    void rebuildAmountStep();
    void refresh();

    BankRechargeModel* m_model;
    bool m_started = false;
    bool m_built = false;
    QStackedLayout* m_stack;
    FieldError* m_loadError;
    QWidget* m_loading;
    QWidget* m_amountStep = nullptr;
    QWidget* m_transferStep = nullptr;
    QWidget* m_uploadedStep = nullptr;

    QLineEdit* m_amountEdit = nullptr;
    FieldChrome* m_amountChrome = nullptr;
    QList<FilledButton*> m_quickAmounts;
    FieldError* m_amountError = nullptr;
    PlainLabel* m_amountHint = nullptr;
    BankDetailsPanel* m_details = nullptr;
    FileDropZone* m_dropZone = nullptr;
    QLineEdit* m_note = nullptr;
    FieldError* m_uploadError = nullptr;
    FilledButton* m_upload = nullptr;
    QPointer<QWidget> m_footer;
    QWidget* m_amountActions = nullptr;
    QWidget* m_transferActions = nullptr;
};
