/*
 * Carries one recharge from loading to its outcome. load() fills the billing record and packages
 * and moves to Choosing; beginCheckout() posts the order, opens the payment page and moves to
 * Waiting; the poll's callback then ends in Paid, Failed or TimedOut. Setters emit only on a real
 * change. Requests share one owner object that shutDown() deletes, so each coroutine checks after
 * its awaits that the model still exists and is not shut down.
 */
#include "pages/billing/RechargeSheetModel.h"

#include "api/APIClient.h"
#include "api/PaymentStatusPoll.h"
#include "pages/billing/RechargeFigures.h"
#include "shell/ExternalLinks.h"
#include "shell/PaymentPage.h"
#include "shell/ShellStore.h"
#include "ui/kit/CopyButton.h"

// The API client is held by reference and must outlive the model. The shell may be null or go away
// earlier. The default packages stand until a usable list arrives.
RechargeSheetModel::RechargeSheetModel(APIClient& api, ShellStore* shell, QObject* parent)
    : QObject(parent), m_api(api), m_shell(shell), m_packages(RechargeFigures::defaultPackages),
      m_poll(new PaymentStatusPoll(this))
{
}

RechargeSheetModel::~RechargeSheetModel() = default;

ShellStore* RechargeSheetModel::shell() const
{
    return m_shell;
}

// Made on first use and passed as the context of the model's own requests, so that deleting it
// aborts them together. Check m_shutDown before calling: after shutDown() this would make a new
// owner that no later shutDown() deletes.
QObject* RechargeSheetModel::requests()
{
    if (!m_requests)
        m_requests = new QObject(this);
    return m_requests;
}

bool RechargeSheetModel::canContinue() const
{
    return RechargeFigures::canContinue(m_amount, m_billing, m_starting);
}

bool RechargeSheetModel::isPolling() const
{
    return m_poll->isActive();
}

void RechargeSheetModel::setPhase(const Phase& phase)
{
    // An equal phase is dropped, so the sheet does not rebuild the status view for nothing.
    if (phase == m_phase)
        return;
    m_phase = phase;
    emit phaseChanged();
    emit changed();
}

void RechargeSheetModel::setStarting(bool starting)
{
    if (starting == m_starting)
        return;
    m_starting = starting;
    emit changed();
}

void RechargeSheetModel::setErrorMessage(const std::optional<QString>& message)
{
    if (message == m_errorMessage)
        return;
    m_errorMessage = message;
    emit changed();
}

void RechargeSheetModel::selectPackage(qint64 amount)
{
    // An empty optional never equals a number, so the first choice always gets through.
    if (m_amount == amount)
        return;
    m_amount = amount;
    emit changed();
}

void RechargeSheetModel::selectMethod(PayMethod method)
{
    if (method == m_method)
        return;
    m_method = method;
    emit changed();
}

void RechargeSheetModel::setPollTiming(std::chrono::milliseconds interval, std::chrono::milliseconds limit)
{
    m_poll->setInterval(interval);
    m_poll->setLimit(limit);
}

QCoro::Task<> RechargeSheetModel::load()
{
    QPointer self(this);
    QObject* owner = requests();
    // Both requests go out before either is awaited.
    auto billingTask =
        m_api.request<std::optional<BillingInfo>>(QStringLiteral("billing"), "GET", {}, std::nullopt, owner);
    auto packagesTask = m_api.request<std::optional<RechargePackages>>(QStringLiteral("billing/recharge/packages"),
                                                                        "GET", {}, std::nullopt, owner);
    const APIResult<std::optional<BillingInfo>> billing = co_await billingTask;
    const APIResult<std::optional<RechargePackages>> packages = co_await packagesTask;
    // The order of the tests matters: m_shutDown is a member and may be read only once self shows
    // that the model still exists.
    if (!self || m_shutDown)
        co_return;
    // Failures count as no reply, without a message.
    m_billing = billing ? *billing : std::nullopt;
    // The list is replaced only by a reply that succeeded, has a body and names at least one
    // package; an empty list leaves the defaults in place.
    if (packages && *packages && !(*packages)->packages.isEmpty())
        m_packages = (*packages)->packages;
    // The fields were assigned directly, so the signal is sent by hand, and the views have their
    // data before the choosing screen appears.
    emit changed();
    setPhase(Phase::of(Phase::Kind::Choosing));
}

void RechargeSheetModel::beginCheckout()
{
    if (m_shutDown || !m_amount || !canContinue())
        return;
    // Busy before anything else: a second press finds it so.
    setErrorMessage(std::nullopt);
    setStarting(true);
    // The amount is passed by value, so a package picked while the request runs does not alter
    // this order.
    QCoro::connect(startCheckout(*m_amount), this, [] {});
}

QCoro::Task<> RechargeSheetModel::startCheckout(qint64 amount)
{
    QPointer self(this);
    StringMap body;
    body.insert(QStringLiteral("amount"), QString::number(amount));
    const APIResult<RechargeCheckout> reply = co_await m_api.post<RechargeCheckout>(
        QStringLiteral("billing/recharge/web-checkout"), body, requests());
    // Closed meanwhile: the order is left alone and no browser opens.
    if (!self || m_shutDown)
        co_return;

    // A cancelled request shows no message; other failures show either the unconfirmed wording or
    // the error's own text.
    if (!reply) {
        // Lost: an order may exist on the server, but no page has opened and
        // nothing is charged; nothing the sheet shows has changed.
        if (const auto unconfirmed = lostReply(reply.error(), unconfirmedCheckout, {}))
            setErrorMessage(*unconfirmed);
        else if (!reply.error().isCancelled())
            setErrorMessage(reply.error().text());
        setStarting(false);
        co_return;
    }
    // The iterator points into reply, which lives until the coroutine ends, so the id can still be
    // read after the copy into m_checkout.
    const auto orderId = reply->fields.constFind(QStringLiteral("order_id"));
    const std::optional<QUrl> url = paymentPageUrl(*reply);
    // An empty id would ask for the status of no order, one the client
    // refuses (as "..") for none ever: the wait could only time out.
    if (orderId == reply->fields.constEnd() || orderId->value.isEmpty()
        || !APIClient::isRequestablePath(statusPath(orderId->value)) || !url) {
        setErrorMessage(startFailedText);
        setStarting(false);
        co_return;
    }
    // Kept so that reopenPaymentPage() and copyPaymentLink() can derive the link again during the
    // wait.
    m_checkout = *reply;
    const bool opened = openExternalLink(*url);
    setStarting(false);
    setPhase(Phase::waiting(orderId->value, opened));
    // Started after the phase is set, because the poll's callback ignores an outcome unless the
    // phase is Waiting for this very order.
    startPoll(orderId->value);
}

QString RechargeSheetModel::statusPath(const QString& orderId)
{
    // The order id is text from the server: one path segment, whatever it holds.
    return QStringLiteral("billing/recharge/status/") + APIClient::pathSegment(orderId);
}

void RechargeSheetModel::startPoll(const QString& orderId)
{
    APIClient* api = &m_api;
    const QString path = statusPath(orderId);
    // The choice is captured when the poll starts, as a fallback for the receipt if the reply has
    // no amount.
    const std::optional<qint64> selected = m_amount;
    m_poll->start(
        [api, path](QObject* context) {
            return api->request<std::optional<RechargeStatus>>(path, "GET", {}, std::nullopt, context);
        },
        [](const std::optional<RechargeStatus>& status) {
            // A reply without a body says nothing about the order, so it does not end the poll as
            // a failure.
            if (!status)
                return PaymentStatusPoll::Reading::NotFinished;
            switch (RechargeFigures::readStatus(*status)) {
            case RechargeFigures::StatusReading::Paid:
                return PaymentStatusPoll::Reading::Paid;
            case RechargeFigures::StatusReading::Failed:
                return PaymentStatusPoll::Reading::Failed;
            case RechargeFigures::StatusReading::NotFinished:
                break;
            }
            return PaymentStatusPoll::Reading::NotFinished;
        },
        [this, orderId, selected](PaymentStatusPoll::Outcome<std::optional<RechargeStatus>> outcome) {
            // Drops a late outcome: if the user left order A1 and now waits for B2, a result for
            // A1 changes nothing.
            if (m_phase.kind != Phase::Kind::Waiting || m_phase.orderId != orderId)
                return;
            switch (outcome.end) {
            case PaymentStatusPoll::End::Paid: {
                // Both dereferences rely on the reader above, which gives Paid or Failed only for
                // a status that is present.
                const RechargeStatus& status = **outcome.reply;
                Phase paid = Phase::of(Phase::Kind::Paid);
                paid.invoice = status.invoiceNumber;
                // A reported 2500 is used as it is; with none reported and 5000 selected the
                // receipt shows 5000, and with neither it shows 0.
                paid.amount = status.amount ? *status.amount : selected ? double(*selected) : 0.0;
                paid.balanceAfter = status.balanceAfter;
                setPhase(paid);
                if (m_shell)
                    m_shell->bumpBalanceVersion();
                break;
            }
            case PaymentStatusPoll::End::Failed: {
                Phase failed = Phase::of(Phase::Kind::Failed);
                failed.message = RechargeFigures::failureMessage(**outcome.reply);
                setPhase(failed);
                break;
            }
            case PaymentStatusPoll::End::TimedOut:
                setPhase(Phase::of(Phase::Kind::TimedOut));
                break;
            // Whoever stopped the poll settles the phase: backToChoosing() sets it, and shutDown()
            // leaves it alone.
            case PaymentStatusPoll::End::Stopped:
                break;
            }
        });
}

// Opens the page of the order already placed; no second checkout is posted and the poll is not
// restarted.
void RechargeSheetModel::reopenPaymentPage()
{
    if (m_shutDown || !m_checkout)
        return;
    const std::optional<QUrl> url = paymentPageUrl(*m_checkout);
    if (!url || !openExternalLink(*url) || m_phase.kind != Phase::Kind::Waiting)
        return;
    // Opened this time: the wait no longer asks to copy the link.
    setPhase(Phase::waiting(m_phase.orderId, true));
}

void RechargeSheetModel::copyPaymentLink()
{
    if (m_shutDown || !m_checkout)
        return;
    // The fully encoded form keeps special characters escaped, such as %20 for a space, so the
    // link survives pasting.
    if (const std::optional<QUrl> url = paymentPageUrl(*m_checkout))
        copyTextToClipboard(url->toString(QUrl::FullyEncoded));
}

// Nothing is sent to the server about the order. The chosen package and method stay as they were.
void RechargeSheetModel::backToChoosing()
{
    if (m_shutDown)
        return;
    m_poll->stop();
    setPhase(Phase::of(Phase::Kind::Choosing));
}

void RechargeSheetModel::shutDown()
{
    if (m_shutDown)
        return;
    // Set before anything is aborted, since aborting a request may resume a coroutine that then
    // tests this flag.
    m_shutDown = true;
    m_poll->stop();
    // Aborts what is in flight; the coroutines find the model shut down.
    delete std::exchange(m_requests, nullptr);
}
