/*
 * Builds one of two pager rows and turns clicks into page requests. With textButtons the row holds
 * the page label and two worded buttons; otherwise a summary stands at the left and symbol buttons
 * surround the page label. A click does not move the bar: request() only emits pageRequested(),
 * and label and buttons change when the owner answers with setPage().
 */
#include "ui/blocks/PagerBar.h"

#include "model/Paging.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/BorderedButton.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"

#include <QHBoxLayout>
#include <QLocale>

#include <algorithm>

PagerBar::PagerBar(Options options, QWidget* parent)
    : QWidget(parent), m_options(options)
{
    setObjectName(QStringLiteral("pager"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    auto makeButton = [this](const QString& symbol, const QString& title, const QString& name) {
        auto* button = m_options.textButtons ? new BorderedButton(title, this)
                                             : new BorderedButton(symbol, title, this);
        button->setObjectName(name);
        return button;
    };

    // This form creates no summary and no first or last button, which is why the code further down
    // tests those pointers before using them.
    if (options.textButtons) {
        m_label = new PlainLabel(QString(), uiFont(12), Palette::slate500, this);
        m_label->setObjectName(QStringLiteral("pagerLabel"));
        row->addWidget(m_label);
        row->addStretch(1);
        m_previous = makeButton(QString(), QStringLiteral("Previous"), QStringLiteral("pagerPrevious"));
        m_next = makeButton(QString(), QStringLiteral("Next"), QStringLiteral("pagerNext"));
        row->addWidget(m_previous);
        row->addWidget(m_next);
    } else {
        m_summary = new PlainLabel(QString(), uiFont(12), Palette::slate500, this);
        m_summary->setObjectName(QStringLiteral("pagerSummary"));
        row->addWidget(m_summary);
        row->addStretch(1);
        if (options.firstAndLast) {
            m_first = makeButton(QStringLiteral("chevron.left.2"), QStringLiteral("First page"),
                                 QStringLiteral("pagerFirst"));
            row->addWidget(m_first);
        }
        m_previous = makeButton(QStringLiteral("chevron.left"), QStringLiteral("Previous page"),
                                QStringLiteral("pagerPrevious"));
        row->addWidget(m_previous);
        m_label = new PlainLabel(QString(), uiFont(12, QFont::DemiBold), Palette::slate800, this);
        m_label->setObjectName(QStringLiteral("pagerLabel"));
        m_label->setContentsMargins(4, 0, 4, 0);
        row->addWidget(m_label);
        m_next = makeButton(QStringLiteral("chevron.right"), QStringLiteral("Next page"), QStringLiteral("pagerNext"));
        row->addWidget(m_next);
        if (options.firstAndLast) {
            m_last = makeButton(QStringLiteral("chevron.right.2"), QStringLiteral("Last page"),
                                QStringLiteral("pagerLast"));
            row->addWidget(m_last);
        }
    }

    // The target is worked out at the click from the page then shown. The clamps keep it within 1
    // and m_pages, and request() drops a target equal to the current page.
    connect(m_previous, &QAbstractButton::clicked, this, [this] { request(std::max<qsizetype>(1, m_page - 1)); });
    connect(m_next, &QAbstractButton::clicked, this, [this] { request(std::min(m_page + 1, m_pages)); });
    if (m_first)
        connect(m_first, &QAbstractButton::clicked, this, [this] { request(1); });
    if (m_last)
        connect(m_last, &QAbstractButton::clicked, this, [this] { request(m_pages); });
    // Gives the label its text and disables the buttons until the owner reports real numbers.
    setPage(1, 1);
}

void PagerBar::setPage(qsizetype page, qsizetype pages)
{
    // No pages count as one, so an empty table reads "Page 1 of 1".
    m_pages = std::max<qsizetype>(pages, 1);
    // Raised to 1 but not capped at the last page: page 5 of 3 is shown as such, with Next
    // disabled and Previous leading to 4.
    m_page = std::max<qsizetype>(page, 1);
    m_label->setText(pageOfText(m_page, m_pages));
    const bool atStart = m_page < 2;
    const bool atEnd = m_page >= m_pages;
    m_previous->setEnabled(!atStart);
    m_next->setEnabled(!atEnd);
    if (m_first)
        m_first->setEnabled(!atStart);
    if (m_last)
        m_last->setEnabled(!atEnd);
}

void PagerBar::setSummary(const QString& summary)
{
    if (!m_summary)
        return;
    m_summary->setText(summary);
    // Hidden when empty, so that it takes no place in the row.
    m_summary->setVisible(!summary.isEmpty());
}

QString PagerBar::summary() const
{
    return m_summary ? m_summary->text() : QString();
}

QString PagerBar::pageText() const
{
    return m_label->text();
}

QString PagerBar::showingText(qsizetype count, qsizetype page, qsizetype pageSize)
{
    const Paging::Shown shown = Paging::shown(count, page, pageSize);
    const QLocale locale;
    // Numbers follow the default locale, so large ones may carry group separators. The three texts
    // go into a single arg() call, which replaces all the places in one pass.
    return QStringLiteral("Showing %1\u2013%2 of %3")
        .arg(locale.toString(qlonglong(shown.first)), locale.toString(qlonglong(shown.last)),
             locale.toString(qlonglong(shown.total)));
}

QString PagerBar::pageOfText(qsizetype page, qsizetype pages)
{
    // Plain digits, unlike showingText(): page 1234 is written without a separator.
    return QStringLiteral("Page %1 of %2").arg(qlonglong(page)).arg(qlonglong(pages));
}

void PagerBar::request(qsizetype page)
{
    // Asking for the page already shown emits nothing, so the owner does not load it again.
    if (page != m_page)
        emit pageRequested(page);
}
