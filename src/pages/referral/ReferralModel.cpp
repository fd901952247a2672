#include "pages/referral/ReferralModel.h"

#include "api/APIClient.h"
#include "pages/referral/ReferralTexts.h"
#include "shell/ShellStore.h"

using namespace Qt::StringLiterals;

namespace {

// Spaces and tabs only: the amount otherwise goes out exactly as typed.
QString trimmedAmount(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (begin < end && blank(text.at(begin)))
        ++begin;
    while (end > begin && blank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

ReferralModel::ReferralModel(APIClient& api, ShellStore* shell, QObject* parent)
    : QObject(parent), m_api(api), m_shell(shell)
{
}

void ReferralModel::setSummary(const std::optional<ReferralSummary>& summary)
{
    // Records have no equality: every reply counts as a change.
    m_summary = summary;
    emit summaryChanged();
}

void ReferralModel::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged(loading);
}

void ReferralModel::setTransferring(bool transferring)
{
    if (transferring == m_transferring)
        return;
    m_transferring = transferring;
    emit transferringChanged(transferring);
}

void ReferralModel::setTab(Tab tab)
{
    if (tab == m_tab)
        return;
    m_tab = tab;
    emit tabChanged();
}

void ReferralModel::setTypeFilter(std::optional<ReferralCommissionType> type)
{
    if (type == m_typeFilter)
        return;
    m_typeFilter = type;
    emit typeFilterChanged();
    startCommissionsPage(1);
}

void ReferralModel::setAmount(const QString& amount)
{
    if (amount == m_amount)
        return;
    m_amount = amount;
    emit amountChanged(amount);
}

void ReferralModel::fillAmount(double value)
{
    setAmount(ReferralTexts::quickFillAmount(value));
}

bool ReferralModel::canPressTransfer() const
{
    return !m_transferring && !m_summaryStale && m_summary && m_summary->enabled
        && m_summary->minTransferAmount <= m_summary->wallet.available;
}

void ReferralModel::setSummaryStale(bool stale)
{
    if (stale == m_summaryStale)
        return;
    m_summaryStale = stale;
    emit summaryStaleChanged(stale);
}

void ReferralModel::startLoad()
{
    QCoro::connect(load(), this, [] {});
}

void ReferralModel::startCommissionsPage(qint64 page)
{
    QCoro::connect(loadCommissions(page), this, [] {});
}

void ReferralModel::startTransfer()
{
    QCoro::connect(transfer(), this, [] {});
}

QCoro::Task<> ReferralModel::load()
{
    QPointer self(this);
    const quint64 generation = ++m_summaryGeneration;
    const auto reply =
        co_await m_api.request<std::optional<ReferralSummary>>(u"referral"_s, "GET", {}, std::nullopt, this);
    if (!self)
        co_return;
    if (generation != m_summaryGeneration) {
        // A newer load or a transfer's re-read answers for the summary.
        co_return;
    }
    if (!reply) {
        if (!reply.error().isCancelled())
            emit toastRequested(ToastMessage::error(reply.error().text()));
        setLoading(false);
        co_return;
    }
    setSummary(*reply);
    if (*reply)
        setSummaryStale(false);

    // Tasks start at once: the three requests run side by side.
    QCoro::Task<> referred = loadReferred();
    QCoro::Task<> commissions = loadCommissions(1);
    QCoro::Task<> transfers = loadTransfers();
    co_await referred;
    co_await commissions;
    co_await transfers;
    if (!self)
        co_return;
    if (generation == m_summaryGeneration && m_shell)
        m_shell->setReferral(m_summary);
    setLoading(false);
}

QCoro::Task<> ReferralModel::loadCommissions(qint64 page)
{
    QPointer self(this);
    const quint64 generation = ++m_commissionsGeneration;
    StringMap query;
    query.insert(u"page"_s, QString::number(page));
    if (m_typeFilter)
        query.insert(u"type"_s, m_typeFilter->rawValue());
    const auto reply = co_await m_api.request<std::optional<ReferralCommissionPage>>(
        u"referral/commissions"_s, "GET", query, std::nullopt, this);
    // A reply for a page or filter asked before the latest one is dropped.
    if (!self || generation != m_commissionsGeneration)
        co_return;
    if (reply && *reply) {
        m_commissions = **reply;
        emit commissionsChanged();
    }
}

QCoro::Task<> ReferralModel::loadReferred()
{
    QPointer self(this);
    const quint64 generation = ++m_referredGeneration;
    const auto reply = co_await m_api.request<std::optional<ReferredCustomersResponse>>(
        u"referral/referred"_s, "GET", {}, std::nullopt, this);
    if (!self || generation != m_referredGeneration)
        co_return;
    if (reply && *reply) {
        m_referred = (*reply)->data;
        emit referredChanged();
    }
}

QCoro::Task<> ReferralModel::loadTransfers()
{
    QPointer self(this);
    const quint64 generation = ++m_transfersGeneration;
    const auto reply = co_await m_api.request<std::optional<ReferralTransferPage>>(
        u"referral/transfers"_s, "GET", {}, std::nullopt, this);
    if (!self || generation != m_transfersGeneration)
        co_return;
    if (reply && *reply) {
        m_transfers = (*reply)->data;
        emit transfersChanged();
    }
}

QCoro::Task<bool> ReferralModel::rereadSummary()
{
    QPointer self(this);
    const quint64 generation = ++m_summaryGeneration;
    const auto reply =
        co_await m_api.request<std::optional<ReferralSummary>>(u"referral"_s, "GET", {}, std::nullopt, this);
    if (!self || generation != m_summaryGeneration)
        co_return false;
    // A failure, or no summary at all, would blank the page right after a
    // transfer that went through: the last good summary stays.
    if (!reply || !*reply)
        co_return false;
    setSummary(*reply);
    co_return true;
}

QCoro::Task<> ReferralModel::transfer()
{
    // Figures known to be stale are no ground for moving money.
    if (m_transferring || !m_summary || !m_summary->enabled || m_summaryStale)
        co_return;
    QPointer self(this);
    // The shell outlives the page: it owns the post, and hears of a
    // transfer that ends after the page has gone.
    QPointer<ShellStore> shell = m_shell;
    setTransferring(true);
    // Built before the co_await: g++ 12 cannot keep a braced list in the frame.
    StringMap body;
    body.insert(u"amount"_s, trimmedAmount(m_amount));
    QObject* owner = shell ? static_cast<QObject*>(shell.data()) : this;
    const auto reply = co_await m_api.post<ReferralTransferResponse>(u"referral/transfer"_s, body, owner);

    const bool done = reply && reply->success != false;
    // The money may have moved: what follows reads what the server says
    // now, and the amount stays so that nothing is sent again unseen.
    bool settle = done;
    std::optional<ToastMessage> outcome;
    if (done) {
        outcome = ToastMessage::success(reply->message.value_or(transferDoneText));
    } else if (reply) {
        // "success": false in a 2xx reply.
        const QString text = reply->message.value_or(QString());
        outcome = ToastMessage::error(text.isEmpty() ? transferFailedText : text);
    } else if (const auto unconfirmed =
                   lostReply(reply.error(), transferUnconfirmed, [&settle] { settle = true; })) {
        outcome = ToastMessage::error(*unconfirmed);
    } else if (!reply.error().isCancelled()) {
        const APIError& error = reply.error();
        QString text = error.text();
        if (error.kind() == APIError::Kind::Validation) {
            text = error.fieldErrors().value(u"amount"_s);
            if (text.isEmpty())
                text = error.message().value_or(QString());
            if (text.isEmpty())
                text = transferFailedText;
        }
        outcome = ToastMessage::error(text);
    }
    if (!self) {
        // Wherever the user is now, the outcome reaches them.
        if (shell && outcome)
            shell->report(*outcome);
        if (shell && settle)
            shell->bumpBalanceVersion();
        co_return;
    }
    if (outcome)
        emit toastRequested(*outcome);
    if (done)
        setAmount(QString());
    if (settle) {
        co_await settleTransfer(shell);
        co_return;
    }
    setTransferring(false);
}

QCoro::Task<> ReferralModel::settleTransfer(QPointer<ShellStore> shell)
{
    QPointer self(this);
    const bool reread = co_await rereadSummary();
    // Figures from before the transfer are not current: the page says so
    // and offers no transfer from them until a load succeeds.
    if (self && !reread)
        setSummaryStale(true);
    if (self)
        co_await loadTransfers();
    if (self && reread && shell)
        shell->setReferral(m_summary);
    // The shell reloads its own copy and the pages that show the balance.
    if (shell)
        shell->bumpBalanceVersion();
    if (self)
        setTransferring(false);
}
