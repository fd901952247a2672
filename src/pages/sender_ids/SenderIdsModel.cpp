/*
 * Holds the state of the sender IDs page (the list, the fee info, the filters and which sheets are
 * open) and signals a change only when a value differs. load fetches the list and the fee info
 * side by side, and reload starts it without waiting. submitRequest posts a request and, once
 * accepted, hands over to handleSubmitted, which reloads and either offers the fee invoice or
 * reports success. Invoices to pay go through offerInvoice, which holds one back while a sheet is
 * open until a dismissal releases it.
 */
#include "pages/sender_ids/SenderIdsModel.h"

#include "api/APIClient.h"
#include "model/ActionReplies.h"
#include "pages/sender_ids/SenderIdLinks.h"
#include "shell/ExternalLinks.h"

#include <QPointer>

namespace {
constexpr char listPath[] = "sender-ids";
constexpr char feePath[] = "sender-id-fees/info";
} // namespace

SenderIdsModel::SenderIdsModel(APIClient& api, QObject* parent) : QObject(parent), m_api(api) {}

void SenderIdsModel::setSearch(const QString& search)
{
    if (search == m_filter.search)
        return;
    m_filter.search = search;
    emit filterChanged();
}

void SenderIdsModel::setStatusFilter(const std::optional<QString>& status)
{
    if (status == m_filter.status)
        return;
    m_filter.status = status;
    emit filterChanged();
}

void SenderIdsModel::setTypeFilter(const std::optional<QString>& type)
{
    if (type == m_filter.type)
        return;
    m_filter.type = type;
    emit filterChanged();
}

void SenderIdsModel::setSenderIds(LoadedSenderIds loaded)
{
    // The same text as before gives the same list: nothing to say.
    if (loaded.digest != 0 && loaded.digest == m_loaded.digest)
        return;
    // A digest of 0 never counts as a match, so such a list is compared by its items. A nonzero
    // digest that differs counts as a change without that comparison.
    if (loaded.digest == 0 && loaded.items == m_loaded.items)
        return;
    m_loaded = std::move(loaded);
    emit senderIdsChanged();
}

void SenderIdsModel::setFeeInfo(const SenderIdFeeInfo& feeInfo)
{
    if (feeInfo.feePerSenderId == m_feeInfo.feePerSenderId && feeInfo.freeRemaining == m_feeInfo.freeRemaining
        && feeInfo.package == m_feeInfo.package)
        return;
    m_feeInfo = feeInfo;
    emit feeInfoChanged();
}

void SenderIdsModel::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged(loading);
}

void SenderIdsModel::setNoFeeNotice(bool shown)
{
    if (shown == m_noFeeNotice)
        return;
    m_noFeeNotice = shown;
    emit noFeeNoticeChanged(shown);
}

void SenderIdsModel::reload()
{
    QCoro::connect(load(), this, [] {});
}

QCoro::Task<> SenderIdsModel::load()
{
    // The model can be destroyed while a reply is awaited, so `self` is checked after each wait
    // before a member is used.
    QPointer self(this);
    // Marks this run as the newest. If run 1 is still waiting when run 2 starts, the counter
    // stands at 2 and run 1 stops below, leaving list, fee info and loading state to run 2.
    const quint64 generation = ++m_loadGeneration;
    // Both requests are in flight before either is awaited.
    auto listTask = m_api.request<std::optional<LoadedSenderIds>>(QString::fromLatin1(listPath), "GET", {},
                                                                    std::nullopt, this);
    auto feeTask = m_api.request<std::optional<SenderIdFeeInfo>>(QString::fromLatin1(feePath), "GET", {},
                                                                  std::nullopt, this);
    APIResult<std::optional<LoadedSenderIds>> list = co_await listTask;
    if (!self)
        co_return;
    const APIResult<std::optional<SenderIdFeeInfo>> fee = co_await feeTask;
    if (!self || generation != m_loadGeneration)
        co_return;

    // A reply without a list is reported like a failed request, while a cancelled one stays
    // silent. In both cases the list already held remains.
    if (list && *list)
        setSenderIds(std::move(**list));
    else if (list || !list.error().isCancelled())
        // A 401 has already ended the session through the client's hook.
        emit toastRequested(ToastMessage::error(loadFailedText));
    // A failed fee request gives no message; the previous fee info stays.
    if (fee && *fee)
        setFeeInfo(**fee);
    // A reload never brings the loader back.
    setLoading(false);
}

quint64 SenderIdsModel::registerSheetPresented()
{
    // Numbers start at 1, which leaves 0 to mean that no register sheet is open.
    m_openPresentation = ++m_presentations;
    return m_openPresentation;
}

void SenderIdsModel::registerSheetDismissed(quint64 presentation)
{
    // A late dismissal of sheet 1 must not mark sheet 2 as closed once that one has been
    // presented.
    if (presentation != m_openPresentation)
        return;
    m_openPresentation = 0;
    offerWaitingInvoice();
}

void SenderIdsModel::paySheetPresented()
{
    m_paySheetOpen = true;
}

void SenderIdsModel::paySheetDismissed()
{
    m_paySheetOpen = false;
    // The flag has to be cleared first, or offerWaitingInvoice would still see a sheet and do
    // nothing.
    offerWaitingInvoice();
}

void SenderIdsModel::offerInvoice(qint64 invoiceId)
{
    // Never a sheet over a sheet: it waits for both to be gone.
    if (isSheetPresented()) {
        // There is one slot, so a later offer replaces an invoice already waiting.
        m_pendingInvoiceId = invoiceId;
        return;
    }
    emit payInvoiceRequested(invoiceId);
}

void SenderIdsModel::offerWaitingInvoice()
{
    if (isSheetPresented())
        return;
    // The slot is emptied before the signal goes out, so a handler that leads back here does not
    // offer the same invoice twice.
    if (const std::optional<qint64> invoice = std::exchange(m_pendingInvoiceId, std::nullopt))
        emit payInvoiceRequested(*invoice);
}

bool SenderIdsModel::isRegisterSheetOpen(quint64 presentation) const
{
    return presentation != 0 && presentation == m_openPresentation;
}

QCoro::Task<SubmitResult> SenderIdsModel::submitRequest(FormFields fields, MultipartFile noc, quint64 presentation)
{
    QPointer self(this);
    MultipartForm form{std::move(fields), {}};
    form.files.append(std::move(noc));
    const APIResult<SenderIdStoreResponse> reply =
        co_await m_api.request<SenderIdStoreResponse>(QString::fromLatin1(listPath), "POST", {}, std::move(form), this);
    // Without the model the outcome still reaches the awaiting caller, but the reload, the invoice
    // offer and the toasts are skipped, as they need its members.
    if (!self) {
        if (reply)
            co_return *reply;
        co_return std::unexpected(SubmitFailure{reply.error(), QString()});
    }
    // Carries either the request's error or, when there is none to pass on, a text of its own for
    // an unconfirmed or refused request.
    std::optional<SubmitFailure> failure;
    if (!reply) {
        // Lost after it went out: it may be filed (and its fee invoice raised).
        if (const std::optional<QString> unconfirmed = lostReply(reply.error(), unconfirmedRequest, [this] { reload(); }))
            failure = SubmitFailure{std::nullopt, *unconfirmed};
        else
            failure = SubmitFailure{reply.error(), QString()};
    } else if (reply->success == false) {
        // An explicit refusal in a 2xx reply is not an accepted request.
        failure = SubmitFailure{std::nullopt, reply->message.value_or(refusedText)};
    }
    if (!failure) {
        // Runs before the caller sees the result, so the register sheet may still be open; its
        // invoice then waits for registerSheetDismissed.
        handleSubmitted(reply->invoice, reply->message);
        co_return *reply;
    }
    // Its sheet has closed: the page says how it ended.
    if (!isRegisterSheetOpen(presentation) && !(failure->error && failure->error->isCancelled()))
        emit toastRequested(ToastMessage::error(failure->error ? failure->error->text() : failure->refusal));
    co_return std::unexpected(*failure);
}

void SenderIdsModel::handleSubmitted(const std::optional<SenderIdInvoice>& invoice,
                                     const std::optional<QString>& message)
{
    // Only started here; what follows does not wait for the new list.
    reload();
    if (invoice && !isSettledInvoice(*invoice)) {
        // Its sheet (if still open) closes first.
        offerInvoice(invoice->id);
        return;
    }
    // Reached without an invoice or with a settled one, when nothing is left to pay.
    setNoFeeNotice(true);
    emit toastRequested(ToastMessage::success(message.value_or(processingText)));
}

void SenderIdsModel::pay(const SenderIdInvoice& invoice)
{
    offerInvoice(invoice.id);
}

void SenderIdsModel::payFor(const SenderIdItem& item)
{
    // An item without an invoice is ignored without a message.
    if (item.invoice)
        offerInvoice(item.invoice->id);
}

void SenderIdsModel::openNoc(const SenderIdItem& item)
{
    if (!item.nocFileUrl)
        return;
    // The client's base URL supplies the host for a relative address.
    const std::optional<QUrl> url = nocDocumentUrl(*item.nocFileUrl, m_api.baseURL());
    if (!url) {
        emit toastRequested(ToastMessage::error(nocRefusedText));
        return;
    }
    // The address was accepted but could not be opened, hence a different message from the refusal
    // above.
    if (!openExternalLink(*url))
        emit toastRequested(ToastMessage::error(nocOpenFailedText));
}
