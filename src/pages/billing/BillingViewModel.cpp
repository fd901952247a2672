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
    return text.mid(start, end - start);
}

} // namespace

BillingViewModel::BillingViewModel(APIClient& api, QObject* parent) : QObject(parent), m_api(api)
{
}

void BillingViewModel::setBilling(const std::optional<BillingInfo>& billing)
{
    m_billing = billing;
    emit billingChanged();
    clampPage();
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
    emit searchChanged(search);
}

void BillingViewModel::setPageSize(qint64 size)
{
    if (size == m_pageSize || !pageSizes.contains(int(size)))
        return;
    m_pageSize = size;
    emit pageSizeChanged(size);
}

void BillingViewModel::setPage(qint64 page)
{
    page = Paging::clampPage(page, totalPages());
    if (page == m_page)
        return;
    m_page = page;
    emit pageChanged(page);
}

void BillingViewModel::clampPage()
{
    setPage(m_page);
}

QList<BalanceTransactionRow> BillingViewModel::filteredRows() const
{
    if (!m_billing)
        return {};
    const QString query = trimmedSearch(m_search).toLower();
    if (query.isEmpty())
        return m_billing->transactions;
    QList<BalanceTransactionRow> rows;
    for (const BalanceTransactionRow& row : m_billing->transactions) {
        if (row.searchText().contains(query))
            rows.append(row);
    }
    return rows;
}

qint64 BillingViewModel::totalPages() const
{
    return Paging::totalPages(filteredRows().size(), m_pageSize);
}

QList<BalanceTransactionRow> BillingViewModel::pageRows() const
{
    const QList<BalanceTransactionRow> rows = filteredRows();
    const Paging::Slice slice = Paging::slice(rows.size(), m_page, m_pageSize);
    return rows.mid(slice.start, slice.end - slice.start);
}

QCoro::Task<> BillingViewModel::load()
{
    QPointer self(this);
    const quint64 generation = ++m_generation;
    const APIResult<std::optional<BillingInfo>> reply = co_await m_api.request<std::optional<BillingInfo>>(
        QStringLiteral("billing"), "GET", {}, std::nullopt, this);
    if (!self || generation != m_generation)
        co_return;
    if (reply) {
        setBilling(*reply);
        setErrorMessage(std::nullopt);
    } else if (!reply.error().isCancelled()) {
        // A 401 has already ended the session through the client's hook.
        setErrorMessage(reply.error().text());
        emit loadFailed(reply.error().text());
    }
    setInitialLoading(false);
}
