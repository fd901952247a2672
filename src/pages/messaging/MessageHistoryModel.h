#pragma once

#include "model/MessagingRecords.h"
#include "pages/messaging/HistoryDateRange.h"
#include "pages/messaging/HistoryFilters.h"
#include "pages/messaging/HistoryIndex.h"

#include <QObject>

#include <QCoroTask>

#include <functional>
#include <optional>

class APIClient;
struct LoadedHistory;

// The data of the message history page: the whole history as "sms/history"
// last returned it (the server neither filters nor pages it), and the view
// of it the page shows, narrowed by period, status and search text, cut into
// pages. Every write of the search, the status or the period filters again
// and returns to page 1, also when the value is the same; so does every
// write of the page size.
//
// Each property notifies only when its value really changes; changed() then
// follows once per write or load, for views that redraw as a whole.
class MessageHistoryModel : public QObject
{
    Q_OBJECT
public:
    using DateRange = HistoryDateRange;

    static constexpr int defaultPageSize = 20;
    // The sizes the rows menu offers.
    static QList<int> pageSizes() { return {20, 50, 100, 200}; }

    explicit MessageHistoryModel(APIClient* api, QObject* parent = nullptr);
    ~MessageHistoryModel() override;

    // What "now" is when a period starts (tests fix it).
    void setClock(std::function<QDateTime()> clock);

    // The whole history, in server order.
    const QList<MessageLog>& logs() const { return m_logs; }
    // The messages of the period, before the status and search filters.
    qsizetype inRangeCount() const { return m_inRange.size(); }
    QList<MessageLog> inRange() const;
    // The messages of the period that pass the status and search filters,
    // as positions into logs() and as copies.
    const QList<qsizetype>& filteredRows() const { return m_filtered; }
    qsizetype filteredCount() const { return m_filtered.size(); }
    QList<MessageLog> filtered() const;

    // True until the first load has ended, however it ended.
    bool isInitialLoading() const { return m_initialLoading; }
    // The text of the last failed load; none after a successful one.
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }

    // The search as typed (trimmed only when matched).
    const QString& search() const { return m_search; }
    void setSearch(const QString& search);
    // A status text to match exactly; none for all statuses.
    const std::optional<QString>& status() const { return m_status; }
    void setStatus(const std::optional<QString>& status);
    DateRange range() const { return m_range; }
    void setRange(DateRange range);
    // Rows per page; sizes below 1 are ignored.
    int pageSize() const { return m_pageSize; }
    void setPageSize(int pageSize);
    // The current page, from 1; a page past the last is taken as the last.
    qsizetype page() const { return m_page; }
    void setPage(qsizetype page);

    // The messages of the period with exactly that status; all of the
    // period's messages without one. Ignores the search and the status filter.
    qsizetype count(const std::optional<QString>& status) const { return m_counts.count(status); }
    const HistoryFilters::StatusCounts& statusCounts() const { return m_counts; }
    // At least 1.
    qsizetype totalPages() const;
    // Cost plus tax over the period's messages.
    double totalSpend() const { return m_totalSpend; }
    // The current page's messages.
    QList<MessageLog> pageRows() const;

    // GET "sms/history", read and indexed on the thread pool. On success the
    // list is replaced and filtered again; on failure the last good list
    // stays and errorMessage() holds the reason. A load overtaken by a later
    // one drops its reply. Destroying the model aborts the request.
    QCoro::Task<> load();

    // What a successful load does with its reply: replaces the history and
    // filters it again.
    void replaceLogs(QList<MessageLog> logs);

    // Recomputes the period and the filtered list, back to page 1.
    void applyFilters();

signals:
    void logsChanged();
    void inRangeChanged();
    void filteredChanged();
    void initialLoadingChanged();
    void errorMessageChanged();
    void searchChanged();
    void statusChanged();
    void rangeChanged();
    void pageSizeChanged();
    void pageChanged();
    // Once after every write or load that changed anything above.
    void changed();

private:
    class Batch;
    void notify(void (MessageHistoryModel::*signal)());
    void storePage(qsizetype page);
    void setInitialLoading(bool loading);
    void setErrorMessage(const std::optional<QString>& message);
    // A loaded reply: its list and index, unless its text is the one shown.
    void adopt(LoadedHistory&& loaded);
    QList<MessageLog> copies(const QList<qsizetype>& rows) const;

    APIClient* m_api;
    std::function<QDateTime()> m_clock;

    QList<MessageLog> m_logs;
    HistoryIndex m_index;
    // Of the reply the list came from; 0 when it was set otherwise.
    size_t m_digest = 0;
    // The start of the period m_inRange holds (none: every message).
    std::optional<QDateTime> m_periodStart;
    QList<qsizetype> m_inRange;
    QList<qsizetype> m_filtered;
    HistoryFilters::StatusCounts m_counts;
    double m_totalSpend = 0;
    bool m_logsReplaced = false;

    bool m_initialLoading = true;
    std::optional<QString> m_errorMessage;
    QString m_search;
    std::optional<QString> m_status;
    DateRange m_range = DateRange::all;
    int m_pageSize = defaultPageSize;
    qsizetype m_page = 1;

    quint64 m_generation = 0;
    int m_batchDepth = 0;
    bool m_batchChanged = false;
};
