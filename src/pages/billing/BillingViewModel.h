#pragma once

#include "model/BillingRecords.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <optional>

class APIClient;

// The state of the billing page: the "billing" record as last loaded, the
// loading and error state, and the history table's search, page size and
// page, with the rows they select.
//
// Setters notify only on a real change, except setBilling() (every
// assignment). A new search or page size starts again at page 1. A reload
// keeps the search and the page size; when it leaves fewer pages than the
// current page, the page moves to the last one. Each row's search text is
// made once per record and the matching rows once per record or search, so
// a keystroke costs one pass over the rows.
//
// Loads may overlap (first show, refresh, a balance change elsewhere): the
// last one started wins and earlier replies are dropped. Requests belong to
// the model: destroying it aborts them.
class BillingViewModel : public QObject
{
    Q_OBJECT

public:
    static inline const QList<int> pageSizes{10, 20, 50, 100};

    explicit BillingViewModel(APIClient& api, QObject* parent = nullptr);

    const std::optional<BillingInfo>& billing() const { return m_billing; }
    void setBilling(const std::optional<BillingInfo>& billing);

    bool isInitialLoading() const { return m_initialLoading; }
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }

    const QString& search() const { return m_search; }
    void setSearch(const QString& search);
    qint64 pageSize() const { return m_pageSize; }
    // One of pageSizes; anything else is ignored.
    void setPageSize(qint64 size);
    qint64 page() const { return m_page; }
    // Kept within 1…totalPages().
    void setPage(qint64 page);
    // Back to page 1.
    void resetPage() { setPage(1); }

    // The transactions the search matches, in the server's order: the search
    // trimmed of spaces and tabs and lower-cased, found literally in each
    // row's search text. All rows for an empty search.
    const QList<BalanceTransactionRow>& filteredRows() const { return m_filtered; }
    qint64 totalPages() const;
    QList<BalanceTransactionRow> pageRows() const;

    // GET "billing". Success replaces the record (none for null) and clears
    // the error; a failure keeps the record and sets the error text (a
    // cancelled request changes nothing). Either ends the first load.
    QCoro::Task<> load();

signals:
    void billingChanged();
    void initialLoadingChanged(bool loading);
    void errorMessageChanged();
    void searchChanged(const QString& search);
    void pageSizeChanged(qint64 size);
    void pageChanged(qint64 page);
    // Once per change of what the table shows (record, search, page size or
    // page), after the signals above.
    void rowsChanged();
    // Every failed load, also one with the same text as before.
    void loadFailed(const QString& message);

private:
    void setInitialLoading(bool loading);
    void setErrorMessage(const std::optional<QString>& message);
    // The page within the pages there are now; true when it moved.
    bool clampPage();
    bool movePage(qint64 page);
    void filterRows();

    APIClient& m_api;
    std::optional<BillingInfo> m_billing;
    bool m_initialLoading = true;
    std::optional<QString> m_errorMessage;
    QString m_search;
    qint64 m_pageSize = 20;
    qint64 m_page = 1;
    QStringList m_searchTexts;  // per transaction, lower-cased
    QList<BalanceTransactionRow> m_filtered;
    quint64 m_generation = 0;
};
