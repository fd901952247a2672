/*
 * Lays out one unpaid invoice as a row of warning tile, texts, optional invoice number and pay
 * button. The static functions make the wording. The names label is first filled with the default
 * number of names, then cut to two lines whenever it is resized: the event filter sees the resize
 * and fitNames rewrites the text. The banner keeps its own UnpaidInvoice in m_entry, which both
 * the later refits and the payRequested signal read.
 */
#include "pages/sender_ids/UnpaidFeeBanner.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/StyledButton.h"
#include "ui/kit/SymbolLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>

#include <algorithm>
#include <QVBoxLayout>

namespace {
const QColor amber900(0x92, 0x40, 0x0E);
const QColor amber700(0xB4, 0x53, 0x09);
} // namespace

UnpaidFeeBanner::UnpaidFeeBanner(const UnpaidInvoice& entry, QWidget* parent)
    : RoundedPanel(16, {QColor(0xFF, 0xFB, 0xEB)}, QColor(0xFD, 0xE6, 0x8A), parent), m_entry(entry)
{
    setObjectName(QStringLiteral("unpaidBanner:") + QString::number(entry.invoice.id));

    auto* tile = new RoundedPanel(12, {QColor(0xFE, 0xF3, 0xC7)}, QColor(), this);
    tile->setFixedSize(40, 40);
    auto* tileLayout = new QHBoxLayout(tile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    tileLayout->addWidget(new SymbolLabel(QStringLiteral("exclamationmark.triangle.fill"), QColor(0xD9, 0x77, 0x06), 18,
                                          QFont::Normal, tile),
                          0, Qt::AlignCenter);

    auto* title = new PlainLabel(titleText(entry.invoice), uiFont(14, QFont::Bold), amber900, this);
    title->setObjectName(QStringLiteral("unpaidBannerTitle"));
    auto* names = new PlainLabel(namesText(entry.names), uiFont(12), amber700, this);
    names->setObjectName(QStringLiteral("unpaidBannerNames"));
    names->setWordWrap(true);
    names->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Two lines and 2 pixels to spare: a line spacing of 15 gives 32, while fitNames allows the
    // text 30.
    names->setMaximumHeight(names->fontMetrics().lineSpacing() * 2 + 2);
    // With the horizontal hint ignored, the layout alone decides the label's width. A long list of
    // names cannot widen the banner, and rewriting the text in fitNames does not ask for another
    // width.
    names->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    names->installEventFilter(this);
    m_names = names;
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(title);
    texts->addWidget(names);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(14);
    row->addWidget(tile, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    // Without a number no label is created, and payName falls back to the invoice's id.
    if (entry.invoice.invoiceNumber) {
        auto* number = new PlainLabel(*entry.invoice.invoiceNumber, uiFont(11, QFont::DemiBold), amber700, this);
        number->setObjectName(QStringLiteral("unpaidBannerNumber"));
        row->addWidget(number, 0, Qt::AlignVCenter);
    }

    StyledButton::Style style;
    style.fill = {QColor(0xF5, 0x9E, 0x0B), QColor(0xEA, 0x58, 0x0C)};
    style.font = uiFont(13, QFont::Bold);
    style.radius = -1;
    style.padding = QMargins(16, 9, 16, 9);
    style.symbolPoints = 12;
    style.gap = 6;
    m_pay = new StyledButton(QStringLiteral("Pay now"), QStringLiteral("creditcard.fill"), style, this);
    m_pay->setObjectName(QStringLiteral("payNowButton"));
    // Each banner's button says which invoice it pays.
    m_pay->setAccessibleName(payName(entry.invoice));
    // Taken from the label before its first fit, so it holds up to 40 names; fitNames later
    // changes only the visible text.
    m_pay->setAccessibleDescription(title->text() + QStringLiteral(", ") + names->text());
    row->addWidget(m_pay, 0, Qt::AlignVCenter);
    connect(m_pay, &QAbstractButton::clicked, this, [this] { emit payRequested(m_entry.invoice); });
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The label already has its new width when the resize event arrives, so fitNames can measure with
// it. The event is then passed on, so the label still handles it.
bool UnpaidFeeBanner::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_names && event->type() == QEvent::Resize)
        fitNames();
    return RoundedPanel::eventFilter(watched, event);
}

// Binary search for the largest number of names that fits, which works because adding names is
// taken never to make the text shorter. If 7 of 40 fit, it tries 21, 11, 6, 8 and 7: five
// measurements instead of up to forty.
void UnpaidFeeBanner::fitNames()
{
    const QFontMetrics metrics(m_names->font());
    const int room = metrics.lineSpacing() * 2;
    const auto fits = [&](qsizetype shown) {
        // The width is at least 1 for a label not yet laid out. The huge height leaves the wrapped
        // text unbounded, so its real height can be compared with the room.
        const QRect bounds(0, 0, qMax(1, m_names->width()), 1 << 20);
        return metrics.boundingRect(bounds, Qt::TextWordWrap, namesText(m_entry.names, shown)).height() <= room;
    };
    // The most names that fit, at least one.
    qsizetype low = 1;
    // With no names high is 0, the loop is skipped and namesText brings the 1 in low down to 0.
    qsizetype high = std::min(m_entry.names.size(), shownNames);
    while (low < high) {
        // Rounds up so that the range always shrinks: with low 1 and high 2, rounding down would
        // try 1 again and never end.
        const qsizetype middle = (low + high + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    // A single name is shown even when it does not fit, as the search never measures 1.
    m_names->setText(namesText(m_entry.names, low));
}

QString UnpaidFeeBanner::titleText(const SenderIdInvoice& invoice)
{
    return QStringLiteral("Registration fee due \u00B7 ") + formatLKR(invoice.amount, 2);
}

QString UnpaidFeeBanner::payName(const SenderIdInvoice& invoice)
{
    return QStringLiteral("Pay now, invoice ")
         + invoice.invoiceNumber.value_or(QString::number(invoice.id));
}

QString UnpaidFeeBanner::namesText(const QStringList& names, qsizetype shown)
{
    // The label shows two lines: one invoice over thousands of sender IDs
    // names the first of them and counts the rest, rather than laying out
    // megabytes of names nobody sees.
    shown = std::clamp<qsizetype>(shown, 0, names.size());
    // first() needs a count between 0 and the list's size, which the clamp ensures. With 50 names
    // and 40 shown the text goes on with " and 10 more".
    QString text = names.first(shown).join(QStringLiteral(", "));
    if (names.size() > shown)
        text += QStringLiteral(" and %1 more").arg(formatInteger(names.size() - shown));
    return text + QStringLiteral(" \u2014 review starts once the fee is paid.");
}
