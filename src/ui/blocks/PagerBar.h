#pragma once

#include <QWidget>

class BorderedButton;
class PlainLabel;

// The paging row under a table. Two looks:
// - symbol buttons: "Showing a–b of n" on the left, then (first,) previous,
//   "Page p of N", next (, last) on the right;
// - text buttons: "Page p of N" on the left, "Previous" and "Next" on the right.
// A button asks for a page only when it differs from the current one.
class PagerBar : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        bool firstAndLast = false; // symbol look: also the first- and last-page buttons
        bool textButtons = false;  // the text look
    };

    explicit PagerBar(Options options, QWidget* parent = nullptr);

    // The current page (1…pages) and the number of pages (at least 1).
    void setPage(qsizetype page, qsizetype pages);
    qsizetype page() const { return m_page; }
    qsizetype pages() const { return m_pages; }

    // The summary of the symbol look; empty hides it.
    void setSummary(const QString& summary);
    QString summary() const;
    QString pageText() const;

    // "Showing 41–57 of 57", the numbers in the current locale's format
    // (with grouping), the dash an en dash.
    static QString showingText(qsizetype count, qsizetype page, qsizetype pageSize);
    // "Page 3 of 12", without grouping.
    static QString pageOfText(qsizetype page, qsizetype pages);

signals:
    void pageRequested(qsizetype page);

private:
    void request(qsizetype page);

    Options m_options;
    qsizetype m_page = 1;
    qsizetype m_pages = 1;
    PlainLabel* m_summary = nullptr;
    PlainLabel* m_label;
    BorderedButton* m_first = nullptr;
    BorderedButton* m_previous;
    BorderedButton* m_next;
    BorderedButton* m_last = nullptr;
};
