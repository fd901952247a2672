/*
 * Lays out the screen for a card order that is waiting, paid, failed or timed out. The constructor
 * picks one builder by the phase's kind, and the builders put a symbol or spinner, a title, a
 * message and buttons into one centred column. The phase is copied and read only while building,
 * so a change of phase needs a new view. Buttons do no work of their own beyond a label change:
 * they emit signals, which the sheet connects to the model or to its own closing.
 */
#include "pages/billing/RechargeStatusView.h"

#include "pages/billing/FilledButton.h"
#include "shell/ExternalLinks.h"
#include "ui/kit/RoundedPanel.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/BorderedButton.h"
#include "ui/kit/BusySpinner.h"
#include "ui/kit/DetailRow.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/ReturnShortcut.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The widest a message may get before it wraps.
constexpr int textWidth = 420;
// Shared by the receipt card and the Done button, so that their edges line up.
constexpr int receiptWidth = 380;

// The secondary button style. Its radius, padding and font size match the primary button in
// statusButtons(), so the two look alike in height when they stand side by side.
FilledButton* bordered(const QString& title, const QString& symbol, QWidget* parent)
{
    auto* button = new FilledButton(title, symbol, {Qt::white}, parent);
    button->setTextColor(Palette::slate800);
    button->setStroke(Palette::slate200, 1);
    button->setRadius(8);
    button->setPadding(QMargins(14, 7, 14, 7));
    button->setLabelFont(uiFont(13, QFont::Medium));
    button->setDisabledFill({Palette::slate100});
    return button;
}

} // namespace

RechargeStatusView::RechargeStatusView(const Phase& phase, QWidget* parent) : QWidget(parent), m_phase(phase)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(14);
    // This stretch and the one after the switch share the spare height equally, which centres the
    // content.
    column->addStretch(1);
    switch (phase.kind) {
    case Phase::Kind::Waiting:
        setObjectName(QStringLiteral("statusScreen:waiting"));
        buildWaiting(column);
        break;
    case Phase::Kind::Paid:
        setObjectName(QStringLiteral("statusScreen:paid"));
        buildPaid(column);
        break;
    case Phase::Kind::Failed:
        setObjectName(QStringLiteral("statusScreen:failed"));
        buildFailed(column);
        break;
    case Phase::Kind::TimedOut:
        setObjectName(QStringLiteral("statusScreen:timedOut"));
        buildTimedOut(column);
        break;
    // Loading and Choosing have no status screen; showPhase() creates no view for them.
    default:
        break;
    }
    column->addStretch(1);
    setMinimumHeight(360);
}

// Gives two or three rows in a fixed order that buildPaid() relies on for its object names. A
// missing invoice becomes a dash, so that row is still there.
QList<std::pair<QString, QString>> RechargeStatusView::receiptRows(const std::optional<QString>& invoice,
                                                                    double amount,
                                                                    const std::optional<double>& balanceAfter)
{
    QList<std::pair<QString, QString>> rows{
        {QStringLiteral("Invoice"), invoice.value_or(QStringLiteral("\u2014"))},
        {QStringLiteral("Amount paid"), QStringLiteral("Rs. ") + formatAmount(amount)},
    };
    // The test is whether a balance was reported, not its value: a balance of 0 gets its row, an
    // unknown one gets none.
    if (balanceAfter)
        rows.append({QStringLiteral("New balance"), formatLKR(*balanceAfter, 2)});
    return rows;
}

void RechargeStatusView::addTitle(QVBoxLayout* column, const QString& text, qreal points)
{
    auto* title = new PlainLabel(text, uiFont(points, QFont::Bold), Palette::slate800, this);
    title->setObjectName(QStringLiteral("statusTitle"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title, 0, Qt::AlignHCenter);
}

void RechargeStatusView::addMessage(QVBoxLayout* column, const QString& text)
{
    auto* message = new PlainLabel(text, uiFont(13), Palette::slate500, this);
    message->setObjectName(QStringLiteral("statusMessage"));
    message->setAlignment(Qt::AlignCenter);
    // Wrapping has to be on before the height for a given width is asked for below.
    message->setWordWrap(true);
    // Wrapped at the column's width, and as tall as that makes it.
    const int width = std::min(textWidth, message->fontMetrics().horizontalAdvance(text) + 2);
    // A text 300 pixels wide gets a label of 302 and stays on one line, the 2 spare pixels
    // guarding against a wrap at the exact width. A text 900 wide is held to 420 and wraps.
    message->setFixedWidth(width);
    // The height must be worked out for the same width that was just fixed, or the last lines
    // could be cut off.
    message->setFixedHeight(message->heightForWidth(width));
    column->addWidget(message, 0, Qt::AlignHCenter);
}

void RechargeStatusView::buildWaiting(QVBoxLayout* column)
{
    auto* spinner = new BusySpinner(Palette::indigo600, 32, this);
    spinner->setObjectName(QStringLiteral("waitingSpinner"));
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    column->addSpacing(6);
    // pageOpened only changes the wording and the buttons; the order is polled either way.
    if (m_phase.pageOpened) {
        addTitle(column, QStringLiteral("Waiting for your payment\u2026"), 18);
        addMessage(column, QStringLiteral("Complete the payment on the PayHere page that opened in your browser. This "
                                          "window updates automatically once PayHere confirms it."));
    } else {
        // The wait goes on: the page can still be opened by hand.
        addTitle(column, paymentPageNotOpenedTitle, 18);
        addMessage(column, paymentPageNotOpenedText);
    }
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addStretch(1);
    // Copying the link is offered only when the browser did not take the page, as the other way to
    // get to it.
    if (!m_phase.pageOpened) {
        auto* copy = bordered(QStringLiteral("Copy link"), QStringLiteral("doc.on.doc"), this);
        copy->setObjectName(QStringLiteral("copyPaymentLinkButton"));
        // Copying changes no phase, so this view is still the current one when the title changes.
        // A slot that set a new phase would get the view discarded during the emit. The new title
        // stays for as long as the view does.
        connect(copy, &QAbstractButton::clicked, this, [this, copy] {
            emit copyLinkRequested();
            copy->setTitle(QStringLiteral("Link copied"));
        });
        row->addWidget(copy);
    }
    auto* reopen = bordered(m_phase.pageOpened ? QStringLiteral("Open payment page again")
                                               : QStringLiteral("Try opening it again"),
                            QStringLiteral("safari"), this);
    reopen->setObjectName(QStringLiteral("reopenPaymentButton"));
    // If the page opens after a first failure, the model's phase changes and the sheet replaces
    // this view with the normal waiting text. If it had opened before, the phase is equal and the
    // view stays.
    connect(reopen, &QAbstractButton::clicked, this, &RechargeStatusView::reopenRequested);
    row->addWidget(reopen);
    auto* cancel = bordered(QStringLiteral("Cancel"), QString(), this);
    cancel->setObjectName(QStringLiteral("cancelWaitingButton"));
    // Cancel ends the wait and returns to choosing; it does not close the sheet.
    connect(cancel, &QAbstractButton::clicked, this, &RechargeStatusView::backRequested);
    row->addWidget(cancel);
    row->addStretch(1);
    column->addSpacing(8);
    column->addLayout(row);
}

void RechargeStatusView::buildPaid(QVBoxLayout* column)
{
    column->addWidget(new SymbolLabel(QStringLiteral("checkmark.seal.fill"), QColor(0x05, 0x96, 0x69), 54,
                                      QFont::Normal, this),
                      0, Qt::AlignHCenter);
    addTitle(column, QStringLiteral("Payment received!"), 20);
    addMessage(column, QStringLiteral("Your SMS balance has been topped up."));

    auto* card = new RoundedPanel(16, {QColor(0xF8, 0xFA, 0xFC)}, Palette::slate100, this);
    card->setObjectName(QStringLiteral("receiptCard"));
    card->setFixedWidth(receiptWidth);
    auto* rows = new QVBoxLayout(card);
    rows->setContentsMargins(16, 16, 16, 16);
    rows->setSpacing(8);
    // Matched to the rows by position, so the order must follow receiptRows(). Without a balance
    // only the first two names are used. A fourth row would need a fourth name here, or the index
    // would run past the end of the array.
    static const char* const names[] = {"receiptRow:invoice", "receiptRow:amount", "receiptRow:balance"};
    int i = 0;
    for (const auto& [label, value] : receiptRows(m_phase.invoice, m_phase.amount, m_phase.balanceAfter)) {
        auto* row = new DetailRow(label, value, uiFont(13), card);
        row->setObjectName(QString::fromLatin1(names[i++]));
        rows->addWidget(row);
    }
    column->addWidget(card, 0, Qt::AlignHCenter);

    auto* done = new FilledButton(QStringLiteral("Done"), QString(), {QColor(0x10, 0xB9, 0x81), QColor(0x14, 0xB8, 0xA6)},
                                  this);
    done->setObjectName(QStringLiteral("doneButton"));
    done->setRadius(14);
    done->setPadding(QMargins(20, 12, 20, 12));
    done->setFixedWidth(receiptWidth);
    // The sheet's default action: Return closes it.
    clickOnReturn(done);
    // The sheet accepts on this signal, so Done goes through the same done() as the other ways of
    // closing.
    connect(done, &QAbstractButton::clicked, this, &RechargeStatusView::closeRequested);
    column->addWidget(done, 0, Qt::AlignHCenter);
}

// Makes either a single closing button or a pair of retry and close. The closing button has the
// same object name in both forms, so it can be found without knowing which one was built.
QWidget* RechargeStatusView::statusButtons(const QString& title, bool closes)
{
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 8, 0, 0);
    row->setSpacing(12);
    auto* primary = new FilledButton(title, QString(), {Palette::navy}, box);
    primary->setRadius(8);
    primary->setPadding(QMargins(14, 7, 14, 7));
    primary->setLabelFont(uiFont(13, QFont::DemiBold));
    if (closes) {
        primary->setObjectName(QStringLiteral("statusCloseButton"));
        // In this form the titled button itself closes the sheet, and the early return leaves out
        // the second one.
        connect(primary, &QAbstractButton::clicked, this, &RechargeStatusView::closeRequested);
        row->addWidget(primary);
        return box;
    }
    primary->setObjectName(QStringLiteral("tryAgainButton"));
    // Trying again returns to the choosing screen and does not resend the order; the user presses
    // the pay button there for a new checkout.
    connect(primary, &QAbstractButton::clicked, this, &RechargeStatusView::backRequested);
    row->addWidget(primary);
    auto* close = bordered(QStringLiteral("Close"), QString(), box);
    close->setObjectName(QStringLiteral("statusCloseButton"));
    connect(close, &QAbstractButton::clicked, this, &RechargeStatusView::closeRequested);
    row->addWidget(close);
    return box;
}

// Shown for an order that the status poll reported as failed. A checkout that could not start
// never gets here: its error appears while the phase is still Choosing.
void RechargeStatusView::buildFailed(QVBoxLayout* column)
{
    column->addWidget(new SymbolLabel(QStringLiteral("xmark.circle.fill"), QColor(0xDC, 0x26, 0x26), 50,
                                      QFont::Normal, this),
                      0, Qt::AlignHCenter);
    addTitle(column, QStringLiteral("Payment failed"), 19);
    // The text was set by the model from the status reply when the poll ended.
    addMessage(column, m_phase.message);
    column->addWidget(statusButtons(QStringLiteral("Try again"), false), 0, Qt::AlignHCenter);
}

// The poll reached its time limit without an answer, so the order may still go through. There is
// no retry button, since a new checkout could charge the user a second time.
void RechargeStatusView::buildTimedOut(QVBoxLayout* column)
{
    column->addWidget(new SymbolLabel(QStringLiteral("clock.badge.questionmark"), QColor(0xD9, 0x77, 0x06), 50,
                                      QFont::Normal, this),
                      0, Qt::AlignHCenter);
    addTitle(column, QStringLiteral("Payment is still processing"), 19);
    addMessage(column, QStringLiteral("If your card was charged, your balance will update shortly \u2014 no need to pay "
                                      "again. Contact support if it doesn't update within a few minutes."));
    // Both of the pair would close the sheet: one button does.
    column->addWidget(statusButtons(QStringLiteral("Close"), true), 0, Qt::AlignHCenter);
}
