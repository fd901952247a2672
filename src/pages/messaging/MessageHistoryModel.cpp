#include "pages/messaging/MessageHistoryModel.h"

#include "api/APIClient.h"
#include "model/Paging.h"
#include "model/PoolRelease.h"
#include "pages/messaging/LoadedHistory.h"

#include <QPointer>

#include <utility>

// Groups the notifications of one write or load: changed() follows once,
// after the outermost batch, when anything changed.
class MessageHistoryModel::Batch
{
public:
    explicit Batch(MessageHistoryModel* model) : m_model(model) { ++m_model->m_batchDepth; }
    ~Batch()
    {
        if (--m_model->m_batchDepth == 0 && m_model->m_batchChanged) {
            m_model->m_batchChanged = false;
            emit m_model->changed();
        }
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

private:
    MessageHistoryModel* m_model;
};

MessageHistoryModel::MessageHistoryModel(APIClient* api, QObject* parent)
    : QObject(parent), m_api(api), m_clock([] { return QDateTime::currentDateTime(); })
{
}

MessageHistoryModel::~MessageHistoryModel()
{
    releaseOnPool(std::move(m_logs));
    releaseOnPool(std::move(m_index));
}

void MessageHistoryModel::setClock(std::function<QDateTime()> clock)
{
    m_clock = std::move(clock);
}

void MessageHistoryModel::notify(void (MessageHistoryModel::*signal)())
{
    m_batchChanged = true;
    emit(this->*signal)();
}

QList<MessageLog> MessageHistoryModel::copies(const QList<qsizetype>& rows) const
{
    QList<MessageLog> out;
    out.reserve(rows.size());
    for (const qsizetype row : rows)
        out.append(m_logs[row]);
    return out;
}

QList<MessageLog> MessageHistoryModel::inRange() const
{
    return copies(m_inRange);
}

QList<MessageLog> MessageHistoryModel::filtered() const
{
    return copies(m_filtered);
}

void MessageHistoryModel::setSearch(const QString& search)
{
    Batch batch(this);
    if (search != m_search) {
        m_search = search;
        notify(&MessageHistoryModel::searchChanged);
    }
    applyFilters();
}

void MessageHistoryModel::setStatus(const std::optional<QString>& status)
{
    Batch batch(this);
    if (status != m_status) {
        m_status = status;
        notify(&MessageHistoryModel::statusChanged);
    }
    applyFilters();
}

void MessageHistoryModel::setRange(DateRange range)
{
    Batch batch(this);
    if (range != m_range) {
        m_range = range;
        notify(&MessageHistoryModel::rangeChanged);
    }
    applyFilters();
}

void MessageHistoryModel::setPageSize(int pageSize)
{
    if (pageSize < 1)
        return;
    Batch batch(this);
    if (pageSize != m_pageSize) {
        m_pageSize = pageSize;
        notify(&MessageHistoryModel::pageSizeChanged);
    }
    storePage(1);
}

void MessageHistoryModel::setPage(qsizetype page)
{
    Batch batch(this);
    storePage(Paging::clampPage(page, totalPages()));
}

void MessageHistoryModel::storePage(qsizetype page)
{
    if (page == m_page)
        return;
    m_page = page;
    notify(&MessageHistoryModel::pageChanged);
}

qsizetype MessageHistoryModel::totalPages() const
{
    return Paging::totalPages(m_filtered.size(), m_pageSize);
}

QList<MessageLog> MessageHistoryModel::pageRows() const
{
    const Paging::Slice slice = Paging::slice(m_filtered.size(), m_page, m_pageSize);
    return copies(m_filtered.mid(slice.start, slice.end - slice.start));
}

void MessageHistoryModel::setInitialLoading(bool loading)
{
    if (loading == m_initialLoading)
        return;
    m_initialLoading = loading;
    notify(&MessageHistoryModel::initialLoadingChanged);
}

void MessageHistoryModel::setErrorMessage(const std::optional<QString>& message)
{
    if (message == m_errorMessage)
        return;
    m_errorMessage = message;
    notify(&MessageHistoryModel::errorMessageChanged);
}

void MessageHistoryModel::replaceLogs(QList<MessageLog> logs)
{
    Batch batch(this);
    if (logs != m_logs) {
        m_logs = std::move(logs);
        m_index = HistoryIndex(m_logs);
        m_digest = 0;
        // The same positions may now stand for other messages.
        m_logsReplaced = true;
        notify(&MessageHistoryModel::logsChanged);
    }
    applyFilters();
}

void MessageHistoryModel::adopt(LoadedHistory&& loaded)
{
    Batch batch(this);
    // The same text as before: the same messages. Otherwise no comparison
    // of a million messages on the window's thread: they are new.
    const bool same = (m_digest != 0 && loaded.digest == m_digest) || (m_logs.isEmpty() && loaded.logs.isEmpty());
    m_digest = loaded.digest;
    if (!same) {
        // The old list goes on the pool: freeing a million messages is no
        // work for the window's thread.
        releaseOnPool(std::exchange(m_logs, std::move(loaded.logs)));
        releaseOnPool(std::exchange(m_index, std::move(loaded.index)));
        m_logsReplaced = true;
        notify(&MessageHistoryModel::logsChanged);
    }
    applyFilters();
}

void MessageHistoryModel::applyFilters()
{
    Batch batch(this);
    const bool replaced = std::exchange(m_logsReplaced, false);
    const std::optional<QDateTime> start = m_range.startDate(m_clock());
    // The period's messages change only with the list or the period's start
    // (another period, or a new day).
    if (replaced || start != m_periodStart) {
        m_periodStart = start;
        QList<qsizetype> inRange = m_index.inRange(start);
        if (replaced || inRange != m_inRange) {
            m_inRange = std::move(inRange);
            // Counts and spend follow the period only: kept until it changes.
            m_counts = m_index.countStatuses(m_inRange);
            m_totalSpend = m_index.totalSpend(m_inRange);
            notify(&MessageHistoryModel::inRangeChanged);
        }
    }
    QList<qsizetype> filtered =
        m_index.matching(m_inRange, start, m_status, HistoryFilters::searchQuery(m_search));
    if (replaced || filtered != m_filtered) {
        m_filtered = std::move(filtered);
        notify(&MessageHistoryModel::filteredChanged);
    }
    storePage(1);
}

QCoro::Task<> MessageHistoryModel::load()
{
    QPointer self(this);
    const quint64 generation = ++m_generation;
    APIResult<LoadedHistory> reply =
        co_await m_api->request<LoadedHistory>(QStringLiteral("sms/history"), "GET", {}, std::nullopt, this);
    // A later load is under way: its reply is the one that counts.
    if (!self || generation != m_generation)
        co_return;

    Batch batch(this);
    if (reply) {
        adopt(std::move(*reply));
        setErrorMessage(std::nullopt);
    } else if (!reply.error().isCancelled()) {
        // A 401 has already ended the session through the client's hook.
        setErrorMessage(reply.error().text());
    }
    setInitialLoading(false);
}
