#pragma once

#include "api/MultipartFile.h"
#include "api/PaymentStatusPoll.h"
#include "model/BillingRecords.h"
#include "model/SenderIdRecords.h"
#include "model/SlipUploadRules.h"
#include "pages/sender_ids/InvoicePayStep.h"
#include "ui/kit/ToastMessage.h"

#include <QDialog>
#include <QPointer>

#include <QCoroTask>

#include <functional>
#include <optional>

class APIClient;
class FieldError;
class FileDropZone;
class InvoicePayHeader;
class MethodCard;
class PlainLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class StyledButton;
class SymbolLabel;

// Pays one sender-ID fee invoice: loads its payment details, then offers the
// card gateway (its page opens in the browser and the sheet waits for the
// server to report the invoice paid) or a bank transfer confirmed by an
// uploaded slip. A window-modal sheet, 600 wide, that deletes itself when
// closed.
//
// Card: POST ".../payhere" for the checkout; only an https gateway address
// (http only on loopback) is handed on. When the browser does not take it,
// the wait says so and offers the link to copy. The wait asks for the invoice every
// 3 s (one request at a time, errors count as not paid) until it reads
// "paid" or 20 minutes pass; the poll belongs to the sheet, so leaving the
// wait or closing the sheet ends it and aborts its request. Closing while the
// checkout is being prepared cancels it and opens no browser.
//
// Slip: one upload at a time. It is not tied to the sheet: an upload still
// running when the user goes back or closes the sheet completes, and its
// success still calls onChanged (the request belongs to `actionOwner`, the
// page's model, or to the sheet when there is none); once the sheet has
// closed, its outcome goes to the closed report.
//
// A checkout or an upload whose reply was lost says so, and the sheet reads
// the invoice again: one the server now reports paid or under review moves
// the sheet there.
//
// onChanged runs once per confirmed payment and once per uploaded slip; the
// page reloads on it.
//
// Object names: "invoicePaySheet", "invoicePayHeader", the step pages
// "step:<name>" (see InvoicePayStep::name), "coversRow", "cardMethod",
// "bankMethod", "chooseErrorLine", "workingRow", "bankDetailsCard",
// "slipDropZone", "noteInput", "bankErrorLine", "backButton",
// "submitSlipButton", "waitingTitle", "waitingMessage", "copyPaymentLinkButton",
// "reopenPaymentButton", "chooseAnotherButton",
// "resultTitle", "resultMessage", "doneButton".
class InvoicePaySheet : public QDialog
{
    Q_OBJECT
public:
    static constexpr int sheetWidth = 600;
    static constexpr int minimumSheetHeight = 420;

    InvoicePaySheet(APIClient& api, qint64 invoiceId, std::function<void()> onChanged, QWidget* parent = nullptr,
                    QObject* actionOwner = nullptr);

    qint64 invoiceId() const { return m_invoiceId; }
    const InvoicePayStep& step() const { return m_step; }
    const std::optional<InvoicePaymentInfo>& info() const { return m_info; }
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    bool isWorking() const { return m_working; }
    const std::optional<RechargeCheckout>& checkout() const { return m_checkout; }

    // The slip rules of the details (the defaults before they arrive).
    SlipUploadRules slipRules() const;
    // "JPG, JPEG, PNG, WEBP, PDF · up to 5.2 MB".
    static QString slipHint(const SlipUploadRules& rules);

    // The card payment's wait; tests shorten its interval and limit before it starts.
    PaymentStatusPoll* paymentPoll() const { return m_poll; }
    InvoicePayHeader* header() const { return m_header; }
    // Null until the details have arrived.
    FileDropZone* slipZone() const { return m_slipZone; }
    QLineEdit* noteInput() const { return m_note; }

    // Shows it window-modal over the page's window; the details load then.
    void present();
    // Where an upload that ends after the sheet has closed is reported.
    void setClosedReport(std::function<void(const ToastMessage&)> report) { m_closedReport = std::move(report); }

    QCoro::Task<> load();
    // "Card or online banking". Does nothing while a request of the sheet runs.
    QCoro::Task<> startOnlinePayment();
    void startCardPayment();
    // "Open payment page again".
    void reopenPaymentPage();
    // "Copy link", offered while the browser has not taken the page.
    void copyPaymentLink();
    bool isPaymentPageOpened() const { return m_pageOpened; }
    // "Choose another method" while waiting; ends the wait.
    void chooseAnotherMethod();
    // "Bank transfer" and "Back".
    void chooseBank();
    void backToMethods();
    // "Submit bank slip". Does nothing while a request of the sheet runs.
    void submitSlip();

signals:
    void stepChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildLoadingPage();
    QWidget* buildChoosePage();
    QWidget* buildBankPage();
    QWidget* buildWaitingPage();
    QWidget* buildResultPage();
    QWidget* centredPage(const QString& name);
    QString invoicePath() const;

    bool apply(InvoicePayEvent event, const std::optional<QString>& text = std::nullopt);
    void setStep(const InvoicePayStep& step);
    void setWorking(bool working);
    void startPoll();
    void refresh();
    void refreshCovers();
    QSize wantedSize() const;

    // The end of a slip upload, reported by the task that outlives the sheet.
    void slipUploaded(const std::optional<QString>& message);
    void slipFailed(const APIError& error, const std::optional<QString>& unconfirmed);
    static QCoro::Task<> runSlipUpload(APIClient* api, QString path, FormFields fields, MultipartFile slip,
                                       QPointer<QObject> owner, QPointer<InvoicePaySheet> sheet,
                                       std::function<void()> onChanged,
                                       std::function<void(const ToastMessage&)> closedReport);
    // The details again; a paid or reviewed invoice moves the step on.
    void startReload();
    QCoro::Task<> reloadInfo();

    APIClient& m_api;
    qint64 m_invoiceId;
    std::function<void()> m_onChanged;
    std::function<void(const ToastMessage&)> m_closedReport;
    QPointer<QObject> m_actionOwner;
    bool m_started = false;

    std::optional<InvoicePaymentInfo> m_info;
    InvoicePayStep m_step = InvoicePayStep::loading();
    std::optional<QString> m_errorMessage;
    bool m_working = false;
    std::optional<RechargeCheckout> m_checkout;
    bool m_pageOpened = true;
    bool m_linkCopied = false;
    PaymentStatusPoll* m_poll;

    InvoicePayHeader* m_header;
    QScrollArea* m_scroll;
    QWidget* m_footer;
    QVBoxLayout* m_pages;
    QWidget* m_loadingPage;
    QWidget* m_choosePage;
    QWidget* m_bankPage = nullptr;
    QWidget* m_waitingPage;
    QWidget* m_resultPage;

    QWidget* m_coversRow = nullptr;
    QWidget* m_coverChips = nullptr;
    MethodCard* m_cardMethod = nullptr;
    MethodCard* m_bankMethod = nullptr;
    FieldError* m_chooseError = nullptr;
    QWidget* m_workingRow = nullptr;

    FileDropZone* m_slipZone = nullptr;
    QLineEdit* m_note = nullptr;
    FieldError* m_bankError = nullptr;
    StyledButton* m_backButton = nullptr;
    StyledButton* m_submitSlip = nullptr;

    PlainLabel* m_waitingTitle = nullptr;
    PlainLabel* m_waitingText = nullptr;
    StyledButton* m_copyLink = nullptr;
    StyledButton* m_reopen = nullptr;

    SymbolLabel* m_resultSymbol = nullptr;
    PlainLabel* m_resultTitle = nullptr;
    PlainLabel* m_resultMessage = nullptr;
    StyledButton* m_done = nullptr;
};
