/*
 * Loads the billing record and derives from it the rows the history table shows. A record or a
 * search is filtered into a stored list, and the page count and the visible slice are computed
 * from that list on request. Each public change therefore filters first, then settles the page,
 * and emits rowsChanged last. Loads are numbered, which lets a late reply recognise that a newer
 * one has been started.
 */
#include "pages/billing/BillingViewModel.h"

#include "api/APIClient.h"
#include "model/Paging.h"

#include <QPointer>

namespace {

// Spaces and tabs only: a line break stays part of the search.
QString trimmedSearch(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (start < end && blank(text.at(start)))
        ++start;
    while (end > start && blank(text.at(end - 1)))
        --end;
    // For a text of blanks only, the first loop runs to the end and the result is empty, which
    // counts as no search.
    return text.mid(start, end - start);
}

} // namespace

BillingViewModel::BillingViewModel(APIClient& api, QObject* parent) : QObject(parent), m_api(api)
{
}

void BillingViewModel::setBilling(const std::optional<BillingInfo>& billing)
{
    m_billing = billing;
    // Entry i belongs to transaction i, so this list must be rebuilt whenever the record is
    // replaced, and before filterRows() reads it.
    m_searchTexts.clear();
    if (m_billing) {
        m_searchTexts.reserve(m_billing->transactions.size());
        for (const BalanceTransactionRow& row : m_billing->transactions)
            m_searchTexts.append(row.searchText());
    }
    filterRows();
    emit billingChanged();
    // Moves the page only if the new record has too few pages; slots of billingChanged still see
    // the old page number.
    clampPage();
    emit rowsChanged();
}

void BillingViewModel::setInitialLoading(bool loading)
{
    if (loading == m_initialLoading)
        return;
    m_initialLoading = loading;
    emit initialLoadingChanged(loading);
}

void BillingViewModel::setErrorMessage(const std::optional<QString>& message)
{
    if (message == m_errorMessage)
        return;
    m_errorMessage = message;
    emit errorMessageChanged();
}

void BillingViewModel::setSearch(const QString& search)
{
    if (search == m_search)
        return;
    m_search = search;
    filterRows();
    // Needs the new filter result, because the page limit comes from the number of matching rows.
    movePage(1);
    emit searchChanged(search);
    emit rowsChanged();
}

void BillingViewModel::setPageSize(qint64 size)
{
    if (size == m_pageSize || !pageSizes.contains(int(size)))
        return;
    m_pageSize = size;
    movePage(1);
    emit pageSizeChanged(size);
    emit rowsChanged();
}

void BillingViewModel::setPage(qint64 page)
{
    if (movePage(page))
        emit rowsChanged();
}

// Announces the page but not the rows, which leaves each caller to emit rowsChanged once, even
// when the page did not move.
bool BillingViewModel::movePage(qint64 page)
{
    page = Paging::clampPage(page, totalPages());
    if (page == m_page)
        return false;
    m_page = page;
    emit pageChanged(page);
    return true;
}

bool BillingViewModel::clampPage()
{
    return movePage(m_page);
}

void BillingViewModel::filterRows()
{
    if (!m_billing) {
        m_filtered.clear();
        return;
    }
    // The row texts are already lower-cased, so lowering the query is enough to ignore case.
    const QString query = trimmedSearch(m_search).toLower();
    if (query.isEmpty()) {
        m_filtered = m_billing->transactions;
        return;
    }
    QList<BalanceTransactionRow> rows;
    const QList<BalanceTransactionRow>& all = m_billing->transactions;
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (m_searchTexts.at(i).contains(query))
            rows.append(all.at(i));
    }
    m_filtered = rows;
}

qint64 BillingViewModel::totalPages() const
{
    return Paging::totalPages(m_filtered.size(), m_pageSize);
}

QList<BalanceTransactionRow> BillingViewModel::pageRows() const
{
    const Paging::Slice slice = Paging::slice(m_filtered.size(), m_page, m_pageSize);
    // mid() takes a length, not an end position, hence the subtraction.
    return m_filtered.mid(slice.start, slice.end - slice.start);
}

QCoro::Task<> BillingViewModel::load()
{
    QPointer self(this);
    // With two loads running, the first holds 1 and the second 2; when the first reply arrives the
    // member is 2, and it is dropped.
    const quint64 generation = ++m_generation;
    const APIResult<std::optional<BillingInfo>> reply = co_await m_api.request<std::optional<BillingInfo>>(
        QStringLiteral("billing"), "GET", {}, std::nullopt, this);
    // The model may be destroyed during the wait, so the pointer is tested before any member is
    // read.
    if (!self || generation != m_generation)
        co_return;
    if (reply) {
        setBilling(*reply);
        setErrorMessage(std::nullopt);
    } else if (!reply.error().isCancelled()) {
        // A 401 has already ended the session through the client's hook.
        setErrorMessage(reply.error().text());
        // Sent apart from the error property, which stays silent when the same text comes again.
        emit loadFailed(reply.error().text());
    }
    // Also reached after a cancelled request, but not by a superseded load, which leaves this to
    // the newer one.
    setInitialLoading(false);
}
