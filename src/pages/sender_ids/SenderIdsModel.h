#pragma once

#include "api/APIError.h"
#include "api/MultipartFile.h"
#include "api/WriteOutcome.h"
#include "model/SenderIdRecords.h"
#include "pages/sender_ids/LoadedSenderIds.h"
#include "pages/sender_ids/SenderIdListing.h"
#include "ui/kit/ToastMessage.h"

#include <QObject>

#include <QCoroTask>

#include <expected>
#include <optional>

class APIClient;

// Why a request for sender IDs was not taken: the request failed, or the
// server answered with "success": false (then `refusal` says why).
struct SubmitFailure
{
    std::optional<APIError> error;
    QString refusal;
};
using SubmitResult = std::expected<SenderIdStoreResponse, SubmitFailure>;

// The state of the sender IDs page: the account's sender IDs and fee terms,
// the filters and search, the no-fee notice, and what follows a request (a
// payment sheet for its invoice, or the notice). The page widget shows it and
// presents the sheets it asks for. Outcomes go out as toasts.
//
// Loads: GET "sender-ids" and GET "sender-id-fees/info" at once, when the
// page is first shown, on refresh, after a request and after a payment. A
// failed list keeps the last good one (toast "Failed to load sender IDs"); a
// failed fee reply keeps the terms silently. Overlapping loads: the last one
// started wins. The loader shows only until the first load ends. The list is
// read and indexed on the thread pool (LoadedSenderIds).
//
// Requests for sender IDs are sent here, not by their sheet, so that one
// still running when its sheet closes completes and is reported (a failure
// then in a toast). A request whose reply was lost reloads the list and says
// that it may have been filed.
//
// One sheet at a time: an invoice to pay (of a new request, or of a request
// whose sheet has closed) waits while a request sheet or a payment sheet is
// presented, and goes to the payment sheet once none is; a later one
// replaces it.
class SenderIdsModel : public QObject
{
    Q_OBJECT
public:
    static inline const QString loadFailedText = QStringLiteral("Failed to load sender IDs");
    static inline const QString processingText =
        QStringLiteral("Your request is processing. We will notify you upon approval.");
    static inline const QString refusedText = QStringLiteral("Your request could not be submitted. Please try again.");
    static inline const QString nocRefusedText =
        QStringLiteral("This NOC document can't be opened: its address isn't a web link.");
    static inline const QString nocOpenFailedText = QStringLiteral("Couldn't open the NOC document in your browser.");
    static inline const UnconfirmedWrite unconfirmedRequest{
        QStringLiteral("your sender ID request was sent"),
        QStringLiteral("Close this and check your sender IDs and unpaid invoices before submitting it again.")};

    explicit SenderIdsModel(APIClient& api, QObject* parent = nullptr);

    APIClient& api() const { return m_api; }

    const QList<SenderIdItem>& senderIds() const { return m_loaded.items; }
    const SenderIdFeeInfo& feeInfo() const { return m_feeInfo; }
    bool isLoading() const { return m_loading; }

    const SenderIdFilter& filter() const { return m_filter; }
    void setSearch(const QString& search);
    void setStatusFilter(const std::optional<QString>& status);
    void setTypeFilter(const std::optional<QString>& type);

    // The positions in senderIds() of those the filter lets through.
    QList<qsizetype> shownRows() const { return m_loaded.shownRows(m_filter); }
    QList<UnpaidInvoice> unpaidInvoices() const { return m_loaded.unpaid(); }
    qsizetype count(const QString& status) const { return m_loaded.count(status); }

    bool showsNoFeeNotice() const { return m_noFeeNotice; }
    void dismissNoFeeNotice() { setNoFeeNotice(false); }

    QCoro::Task<> load();
    // Starts a load tied to the model's life.
    void reload();

    // The request sheet: each presentation gets a number; its close and its
    // request are reported with it.
    quint64 registerSheetPresented();
    void registerSheetDismissed(quint64 presentation);
    bool isRegisterSheetOpen(quint64 presentation) const;
    // The payment sheet (one at a time).
    void paySheetPresented();
    void paySheetDismissed();
    bool isSheetPresented() const { return m_openPresentation != 0 || m_paySheetOpen; }
    // The invoice waiting for no sheet to be presented.
    std::optional<qint64> pendingInvoiceId() const { return m_pendingInvoiceId; }

    // POST "sender-ids" (multipart: the fields, then the NOC). On acceptance
    // the page reloads and follows the reply (handleSubmitted) before the
    // sheet hears of it.
    QCoro::Task<SubmitResult> submitRequest(FormFields fields, MultipartFile noc, quint64 presentation);
    void handleSubmitted(const std::optional<SenderIdInvoice>& invoice, const std::optional<QString>& message);

    // "Pay now" of a banner, the pay button of a card.
    void pay(const SenderIdInvoice& invoice);
    void payFor(const SenderIdItem& item);
    // A report from a sheet that has closed, as a toast of the page.
    void report(const ToastMessage& toast) { emit toastRequested(toast); }
    // "View NOC": only an absolute web address (a relative one on the
    // portal's host) goes to the browser; anything else is refused in a toast.
    void openNoc(const SenderIdItem& item);

signals:
    void senderIdsChanged();
    void feeInfoChanged();
    void loadingChanged(bool loading);
    void filterChanged();
    void noFeeNoticeChanged(bool shown);
    void toastRequested(const ToastMessage& toast);
    // Present the payment sheet of this invoice.
    void payInvoiceRequested(qint64 invoiceId);

private:
    void setSenderIds(LoadedSenderIds loaded);
    void setFeeInfo(const SenderIdFeeInfo& feeInfo);
    void setLoading(bool loading);
    void setNoFeeNotice(bool shown);
    // To the payment sheet now, or once no sheet is presented.
    void offerInvoice(qint64 invoiceId);
    void offerWaitingInvoice();

    APIClient& m_api;
    LoadedSenderIds m_loaded;
    SenderIdFeeInfo m_feeInfo;
    bool m_loading = true;
    quint64 m_loadGeneration = 0;
    SenderIdFilter m_filter;
    bool m_noFeeNotice = false;

    quint64 m_presentations = 0;
    quint64 m_openPresentation = 0;  // 0: no request sheet open
    bool m_paySheetOpen = false;
    std::optional<qint64> m_pendingInvoiceId;
};
