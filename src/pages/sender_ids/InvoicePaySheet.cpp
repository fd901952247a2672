/*
 * Builds the payment dialog's pages and drives them from one current step. User actions, network
 * replies and the payment poll are turned into events for apply(), which asks InvoicePayFlow for
 * the next step; setStep() stores it, starts or stops the poll, and calls refresh(). refresh()
 * derives the visible page, texts and button states from the shared members, chiefly m_step,
 * m_info, m_errorMessage and m_working, so code changes those first and redraws afterwards. The
 * first show event starts load(), and the bank page is built only once its reply is there. The
 * network calls are coroutines that can outlast the dialog, so they check a QPointer to it after
 * waiting.
 */
#include "pages/sender_ids/InvoicePaySheet.h"

#include "api/APIClient.h"
#include "model/ActionReplies.h"
#include "pages/sender_ids/BankDetailsCard.h"
#include "pages/sender_ids/InvoicePayHeader.h"
#include "pages/sender_ids/MethodCard.h"
#include "pages/sender_ids/SenderIdLinks.h"
#include "shell/ExternalLinks.h"
#include "shell/PaymentPage.h"
#include "ui/blocks/FlowLayout.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/BusySpinner.h"
#include "ui/kit/CapsuleBadge.h"
#include "ui/kit/CopyButton.h"
#include "ui/kit/DiscardWidget.h"
#include "ui/kit/FieldChrome.h"
#include "ui/kit/FieldError.h"
#include "ui/kit/FileDropZone.h"
#include "ui/kit/FormFieldLabel.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/ReturnShortcut.h"
#include "ui/kit/SectionTitle.h"
#include "ui/kit/SheetFit.h"
#include "ui/kit/SheetFooterBar.h"
#include "ui/kit/StyledButton.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Both texts are for a page the browser has taken. refresh() swaps them for the
// paymentPageNotOpened ones while m_pageOpened is false.
const QString waitingTitle = QStringLiteral("Waiting for your payment\u2026");
const QString waitingText = QStringLiteral(
    "Complete the payment on the PayHere page in your browser. This window updates automatically once it's "
    "confirmed.");


// A wrapped text, centred and at most `width` wide. Added to the column with
// an alignment, the label would get the width of its size hint but the height
// of one line at the column's width, and lose its second line.
void addCentredText(QVBoxLayout* column, QLabel* label, int width)
{
    // The label's stretch of 100 against 1 on either side gives it nearly the whole row until it
    // reaches this maximum; the two spacers then share what is left. In a 600 wide page with
    // margins of 32 the row is 536, so a label limited to 420 leaves about 58 on each side.
    label->setMaximumWidth(width);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(label, 100);
    row->addStretch(1);
    column->addLayout(row);
}

const QColor errorTint(0xEF, 0x44, 0x44);

StyledButton::Style borderedStyle()
{
    StyledButton::Style style;
    style.textColor = Palette::slate800;
    style.border = Palette::slate200;
    style.font = uiFont(13, QFont::DemiBold);
    style.radius = 8;
    style.padding = QMargins(14, 8, 14, 8);
    style.symbolPoints = 13;
    style.gap = 6;
    return style;
}

} // namespace

// Nothing is requested here: the first show event does that. The poll is a child of the sheet and
// so is destroyed with it, which is what lets its outcome callback capture `this`.
InvoicePaySheet::InvoicePaySheet(APIClient& api, qint64 invoiceId, std::function<void()> onChanged, QWidget* parent,
                                 QObject* actionOwner)
    : QDialog(parent), m_api(api), m_invoiceId(invoiceId), m_onChanged(std::move(onChanged)),
      m_actionOwner(actionOwner), m_poll(new PaymentStatusPoll(this))
{
    setObjectName(QStringLiteral("invoicePaySheet"));
    setWindowTitle(QStringLiteral("Pay invoice"));
    setAccessibleName(windowTitle());
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setAutoFillBackground(true);
    // The background is filled from the palette, so white is set explicitly for the sheet and the
    // children that inherit it, whatever the system's colour scheme is.
    QPalette light = palette();
    light.setColor(QPalette::Window, Qt::white);
    light.setColor(QPalette::Base, Qt::white);
    setPalette(light);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new InvoicePayHeader(this);
    connect(m_header, &InvoicePayHeader::closeRequested, this, &QDialog::reject);
    column->addWidget(m_header);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("invoicePayScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // A scroller, not a control (see makePageScroll()).
    m_scroll->setFocusPolicy(Qt::NoFocus);
    // The content follows the viewport's width, and with no horizontal scroll bar its long texts
    // wrap instead of running off to the side.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(m_scroll);
    m_pages = new QVBoxLayout(content);
    m_pages->setContentsMargins(0, 0, 0, 0);
    m_pages->setSpacing(0);
    // The bank page is missing here because its details card and drop zone are constructed from
    // the loaded details; load() adds it.
    m_loadingPage = buildLoadingPage();
    m_choosePage = buildChoosePage();
    m_waitingPage = buildWaitingPage();
    m_resultPage = buildResultPage();
    // The order fixes the layout's indices: loading 0, choose 1, waiting 2, result 3. load()
    // inserts the bank page at 2, between choose and waiting, so a page added or moved here
    // changes that number too.
    for (QWidget* page : {m_loadingPage, m_choosePage, m_waitingPage, m_resultPage})
        m_pages->addWidget(page);
    // Takes the spare height below the page on show, so that a short page keeps its own height at
    // the top.
    m_pages->addStretch(1);
    m_scroll->setWidget(content);
    m_scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(m_scroll, 1);

    // The bank step's buttons stay in view under its scrolling form.
    m_footer = new SheetFooterBar(this);
    m_footer->setObjectName(QStringLiteral("invoicePayFooter"));
    // Left empty until buildBankPage() adds the buttons. That method casts the footer's layout
    // back to QHBoxLayout, so the type here must not change without it.
    auto* footer = new QHBoxLayout(m_footer);
    footer->setContentsMargins(24, 14, 24, 16);
    footer->setSpacing(12);
    m_footer->hide();
    column->addWidget(m_footer);

    // Needs the header, the footer and the four pages to exist, as it uses them without null
    // checks. It also hides all pages but the loading one before the size is fitted, so that
    // wantedSize() does not add up four pages.
    refresh();
    // As tall as the step needs, at least the minimum, within the window
    // it covers (the step scrolls beyond that).
    SheetFit* fitting = SheetFit::attach(this, [this] { return wantedSize(); });
    // wantedSize() depends on both: the content's height changes with the page and its texts, and
    // the footer counts only while it is not hidden.
    fitting->watch(content);
    fitting->watch(m_footer);
}

// Invoice 42 gives "sender-id-fees/invoices/42". The plain path serves the first load, the poll
// and the reload; the checkout and the slip upload append "/payhere" and "/slip".
QString InvoicePaySheet::invoicePath() const
{
    return QStringLiteral("sender-id-fees/invoices/") + QString::number(m_invoiceId);
}

// Sets just the name and a minimum height; the centring comes from the caller, which puts a
// stretch before and after its widgets. The page has no parent until the constructor adds it to
// m_pages, whose widget then owns it.
QWidget* InvoicePaySheet::centredPage(const QString& name)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("step:") + name);
    page->setMinimumHeight(320);
    return page;
}

QWidget* InvoicePaySheet::buildLoadingPage()
{
    QWidget* page = centredPage(QStringLiteral("loading"));
    page->setMinimumHeight(300);
    auto* column = new QVBoxLayout(page);
    column->setSpacing(10);
    column->addStretch(1);
    column->addWidget(new BusySpinner(Palette::indigo600, 22, page), 0, Qt::AlignHCenter);
    auto* label = new PlainLabel(QStringLiteral("Loading payment details\u2026"), uiFont(13), Palette::slate500, page);
    column->addWidget(label, 0, Qt::AlignHCenter);
    column->addStretch(1);
    page->setAccessibleName(label->text());
    return page;
}

QWidget* InvoicePaySheet::buildChoosePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("step:choose"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(14);

    m_coversRow = new QWidget(page);
    m_coversRow->setObjectName(QStringLiteral("coversRow"));
    auto* covers = new QHBoxLayout(m_coversRow);
    covers->setContentsMargins(0, 0, 0, 0);
    covers->setSpacing(6);
    covers->addWidget(new PlainLabel(QStringLiteral("Covers:"), uiFont(12), Palette::slate500, m_coversRow), 0,
                      Qt::AlignVCenter);
    // The chips arrive with the details, through refreshCovers(), which casts this widget's layout
    // back to FlowLayout.
    m_coverChips = new QWidget(m_coversRow);
    new FlowLayout(6, m_coverChips);
    covers->addWidget(m_coverChips, 1, Qt::AlignVCenter);
    column->addWidget(m_coversRow);

    m_cardMethod = new MethodCard(QStringLiteral("creditcard.fill"), {QColor(0x63, 0x66, 0xF1), QColor(0x3B, 0x82, 0xF6)},
                                  QStringLiteral("Card or online banking"),
                                  QStringLiteral("VISA \u00B7 Mastercard \u00B7 AMEX \u00B7 Online banking \u2014 via PayHere"),
                                  QStringLiteral("Instant"), page);
    m_cardMethod->setObjectName(QStringLiteral("cardMethod"));
    connect(m_cardMethod, &QAbstractButton::clicked, this, &InvoicePaySheet::startCardPayment);
    column->addWidget(m_cardMethod);

    // The subtitle is left empty because it names the bank, which refresh() takes from the
    // details.
    m_bankMethod = new MethodCard(QStringLiteral("building.columns.fill"), {QColor(0x10, 0xB9, 0x81), QColor(0x14, 0xB8, 0xA6)},
                                  QStringLiteral("Bank transfer"), QString(), QStringLiteral("1\u20132 business days"), page);
    m_bankMethod->setObjectName(QStringLiteral("bankMethod"));
    connect(m_bankMethod, &QAbstractButton::clicked, this, &InvoicePaySheet::chooseBank);
    column->addWidget(m_bankMethod);

    // Shows the same m_errorMessage as the bank page's error line; refresh() fills both.
    m_chooseError = new FieldError(QString(), errorTint, page);
    m_chooseError->setObjectName(QStringLiteral("chooseErrorLine"));
    column->addWidget(m_chooseError);

    m_workingRow = new QWidget(page);
    m_workingRow->setObjectName(QStringLiteral("workingRow"));
    auto* working = new QHBoxLayout(m_workingRow);
    working->setContentsMargins(0, 0, 0, 0);
    working->setSpacing(8);
    working->addWidget(new BusySpinner(Palette::slate500, 12, m_workingRow));
    auto* preparing = new PlainLabel(QStringLiteral("Preparing secure payment\u2026"), uiFont(12), Palette::slate500,
                                     m_workingRow);
    working->addWidget(preparing);
    working->addStretch(1);
    m_workingRow->setAccessibleName(preparing->text());
    column->addWidget(m_workingRow);
    column->addStretch(1);
    return page;
}

// Must run after m_info is set, as the details card and the upload rules are read from it during
// construction, and must run once, as each call would add another pair of buttons to the shared
// footer. load() keeps to both.
QWidget* InvoicePaySheet::buildBankPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("step:bank"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(18);

    const auto stepHeading = [page](int number, const QString& title) {
        auto* row = new QWidget(page);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        layout->addWidget(new NumberBadge(number, Palette::indigo600, 22, row), 0, Qt::AlignVCenter);
        layout->addWidget(new PlainLabel(title, uiFont(14, QFont::Bold), Palette::slate800, row), 0, Qt::AlignVCenter);
        layout->addStretch(1);
        row->setAccessibleName(title);
        return row;
    };
    column->addWidget(stepHeading(1, QStringLiteral("Transfer the amount to our account")));
    column->addWidget(new BankDetailsCard(m_info, page));
    column->addWidget(stepHeading(2, QStringLiteral("Upload your bank slip")));

    const SlipUploadRules rules = slipRules();
    m_slipZone = new FileDropZone(QStringLiteral("Drop your slip here or click to choose"), slipHint(rules),
                                  rules.extensions, rules.maxBytes, QColor(0x05, 0x96, 0x69), page);
    m_slipZone->setObjectName(QStringLiteral("slipDropZone"));
    // A picked or removed file changes whether the submit button is enabled, which refresh() works
    // out.
    connect(m_slipZone, &FileDropZone::fileChanged, this, &InvoicePaySheet::refresh);
    column->addWidget(m_slipZone);

    auto* noteColumn = new QVBoxLayout;
    noteColumn->setSpacing(6);
    noteColumn->addWidget(new FormFieldLabel(QStringLiteral("Note (optional)"), QStringLiteral("text.alignleft"),
                                             std::nullopt, page));
    m_note = new QLineEdit;
    m_note->setObjectName(QStringLiteral("noteInput"));
    m_note->setAccessibleName(QStringLiteral("Note (optional)"));
    m_note->setPlaceholderText(QStringLiteral("e.g. Deposited at Kandana branch on 15 Nov"));
    noteColumn->addWidget(new FieldChrome(m_note, page));
    column->addLayout(noteColumn);

    m_bankError = new FieldError(QString(), errorTint, page);
    m_bankError->setObjectName(QStringLiteral("bankErrorLine"));
    column->addWidget(m_bankError);

    // The buttons are children of the footer, outside this page, so hiding the page does not hide
    // them; refresh() shows and hides the footer along with it.
    auto* actions = static_cast<QHBoxLayout*>(m_footer->layout());
    m_backButton = new StyledButton(QStringLiteral("Back"), QString(), borderedStyle(), m_footer);
    m_backButton->setObjectName(QStringLiteral("backButton"));
    connect(m_backButton, &QAbstractButton::clicked, this, &InvoicePaySheet::backToMethods);
    actions->addWidget(m_backButton, 0, Qt::AlignVCenter);
    StyledButton::Style submit;
    submit.fill = {QColor(0x05, 0x96, 0x69), QColor(0x14, 0xB8, 0xA6)};
    submit.font = uiFont(14, QFont::Bold);
    submit.radius = 12;
    submit.padding = QMargins(16, 11, 16, 11);
    m_submitSlip = new StyledButton(QStringLiteral("Submit bank slip"), QString(), submit, m_footer);
    m_submitSlip->setObjectName(QStringLiteral("submitSlipButton"));
    m_submitSlip->setStretched(true);
    connect(m_submitSlip, &QAbstractButton::clicked, this, &InvoicePaySheet::submitSlip);
    actions->addWidget(m_submitSlip, 1);
    return page;
}

QWidget* InvoicePaySheet::buildWaitingPage()
{
    QWidget* page = centredPage(QStringLiteral("waiting"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(14);
    column->addStretch(1);
    column->addWidget(new BusySpinner(Palette::indigo600, 30, page), 0, Qt::AlignHCenter);
    column->addSpacing(6);
    m_waitingTitle = new PlainLabel(waitingTitle, uiFont(18, QFont::Bold), Palette::slate800, page);
    m_waitingTitle->setObjectName(QStringLiteral("waitingTitle"));
    m_waitingTitle->setAlignment(Qt::AlignHCenter);
    m_waitingTitle->setWordWrap(true);
    column->addWidget(m_waitingTitle);
    m_waitingText = new PlainLabel(waitingText, uiFont(13), Palette::slate500, page);
    m_waitingText->setObjectName(QStringLiteral("waitingMessage"));
    m_waitingText->setWordWrap(true);
    m_waitingText->setAlignment(Qt::AlignHCenter);
    addCentredText(column, m_waitingText, 420);
    column->addSpacing(8);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(12);
    actions->addStretch(1);
    // Only when the browser did not take the page: the link, to open by hand.
    m_copyLink = new StyledButton(QStringLiteral("Copy link"), QStringLiteral("doc.on.doc"), borderedStyle(), page);
    m_copyLink->setObjectName(QStringLiteral("copyPaymentLinkButton"));
    connect(m_copyLink, &QAbstractButton::clicked, this, &InvoicePaySheet::copyPaymentLink);
    m_reopen = new StyledButton(QStringLiteral("Open payment page again"), QStringLiteral("safari"), borderedStyle(), page);
    m_reopen->setObjectName(QStringLiteral("reopenPaymentButton"));
    connect(m_reopen, &QAbstractButton::clicked, this, &InvoicePaySheet::reopenPaymentPage);
    auto* another = new StyledButton(QStringLiteral("Choose another method"), QString(), borderedStyle(), page);
    another->setObjectName(QStringLiteral("chooseAnotherButton"));
    connect(another, &QAbstractButton::clicked, this, &InvoicePaySheet::chooseAnotherMethod);
    actions->addWidget(m_copyLink);
    actions->addWidget(m_reopen);
    actions->addWidget(another);
    actions->addStretch(1);
    column->addLayout(actions);
    column->addStretch(1);
    page->setAccessibleName(m_waitingTitle->text());
    return page;
}

// One page serves the final steps. Symbol, title, message and even the object name are
// placeholders that refresh() replaces when such a step is reached.
QWidget* InvoicePaySheet::buildResultPage()
{
    QWidget* page = centredPage(QStringLiteral("result"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(14);
    column->addStretch(1);
    m_resultSymbol = new SymbolLabel(QStringLiteral("checkmark.seal.fill"), Palette::indigo600, 50, QFont::Normal, page);
    column->addWidget(m_resultSymbol, 0, Qt::AlignHCenter);
    m_resultTitle = new PlainLabel(QString(), uiFont(19, QFont::Bold), Palette::slate800, page);
    m_resultTitle->setObjectName(QStringLiteral("resultTitle"));
    column->addWidget(m_resultTitle, 0, Qt::AlignHCenter);
    m_resultMessage = new PlainLabel(QString(), uiFont(13), Palette::slate500, page);
    m_resultMessage->setObjectName(QStringLiteral("resultMessage"));
    m_resultMessage->setWordWrap(true);
    m_resultMessage->setAlignment(Qt::AlignHCenter);
    addCentredText(column, m_resultMessage, 420);
    column->addSpacing(8);
    StyledButton::Style done;
    done.fill = {Palette::indigo600};
    done.font = uiFont(13, QFont::DemiBold);
    done.radius = 8;
    done.padding = QMargins(22, 8, 22, 8);
    m_done = new StyledButton(QStringLiteral("Done"), QString(), done, page);
    m_done->setObjectName(QStringLiteral("doneButton"));
    // keyPressEvent() ignores Return and Enter for the sheet as a whole, so this button needs its
    // own shortcut to react to them.
    clickOnReturn(m_done);
    // Accepting closes the sheet, and WA_DeleteOnClose then deletes it.
    connect(m_done, &QAbstractButton::clicked, this, &QDialog::accept);
    column->addWidget(m_done, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return page;
}

SlipUploadRules InvoicePaySheet::slipRules() const
{
    return SlipUploadRules::from(m_info ? m_info->slipRules : std::nullopt);
}

QString InvoicePaySheet::slipHint(const SlipUploadRules& rules)
{
    QStringList upper;
    for (const QString& extension : rules.extensions)
        upper.append(extension.toUpper());
    return upper.join(QStringLiteral(", ")) + QStringLiteral(" \u00B7 up to ") + formatByteCount(rules.maxBytes);
}

void InvoicePaySheet::present()
{
    // open() returns at once, so the caller goes on while the sheet is up. The resulting show
    // event is what starts the loading.
    open();
}

void InvoicePaySheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A widget can get more than one show event, for instance when it is hidden and shown again;
    // the details are loaded on the first one alone.
    if (m_started)
        return;
    m_started = true;
    QCoro::connect(load(), this, [] {});
}

void InvoicePaySheet::keyPressEvent(QKeyEvent* event)
{
    // Return belongs to "Done" (clickOnReturn), not to the first push button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    // Other keys keep the dialog's own handling, in which Escape rejects the sheet.
    QDialog::keyPressEvent(event);
}

// The flow decides from the current step, the event and m_info, so new details must be stored
// before the call. False means the flow has no step for this event and nothing was changed or
// redrawn. True can also mean a step equal to the current one, for which setStep() does nothing.
bool InvoicePaySheet::apply(InvoicePayEvent event, const std::optional<QString>& text)
{
    const std::optional<InvoicePayStep> next = InvoicePayFlow::next(m_step, event, m_info, text);
    if (!next)
        return false;
    setStep(*next);
    return true;
}

void InvoicePaySheet::setStep(const InvoicePayStep& step)
{
    // An equal step causes no redraw and no signal. A caller that has changed other state as well
    // has to call refresh() itself.
    if (step == m_step)
        return;
    // Taken before m_step is overwritten, so that the poll reacts to the change and not to the
    // step alone: Choose to Waiting starts it, Waiting to Paid stops it, and Waiting to Waiting
    // leaves it running. For a payment the poll has found, stop() is therefore called from within
    // the poll's own outcome callback.
    const bool wasWaiting = m_step.kind == InvoicePayStep::Kind::Waiting;
    m_step = step;
    const bool waiting = m_step.kind == InvoicePayStep::Kind::Waiting;
    // Every new wait is a new poll with its own start; leaving it ends it.
    if (wasWaiting && !waiting)
        m_poll->stop();
    if (waiting && !wasWaiting)
        startPoll();
    refresh();
    emit stepChanged();
}

void InvoicePaySheet::setWorking(bool working)
{
    m_working = working;
    refresh();
}

QCoro::Task<> InvoicePaySheet::load()
{
    // The sheet deletes itself on closing, possibly during the wait below. After that wait `self`
    // has to be checked before a member is touched.
    QPointer self(this);
    const APIResult<InvoicePaymentInfo> reply =
        co_await m_api.request<InvoicePaymentInfo>(invoicePath(), "GET", {}, std::nullopt, this);
    if (!self)
        co_return;
    if (!reply) {
        apply(InvoicePayEvent::LoadFailed);
        co_return;
    }
    // load() is public and could be called twice. The first reply moves the step on from Loading,
    // and a later one stops here instead of building a second bank page and a second set of footer
    // buttons.
    if (m_step.kind != InvoicePayStep::Kind::Loading)
        co_return;
    // Stored first because the bank page, the chips and the flow's choice of the next step all
    // read it.
    m_info = *reply;
    // The slip's rules come with the details.
    m_bankPage = buildBankPage();
    // Index 2 is the place right after the choose page; see the order in the constructor.
    m_pages->insertWidget(2, m_bankPage);
    refreshCovers();
    apply(InvoicePayEvent::Loaded);
    // The step change alone is no guarantee of a redraw, as the flow may return none or an equal
    // one. The header's amount and subtitle must show the new details in either case.
    refresh();
}

void InvoicePaySheet::startCardPayment()
{
    // The coroutine runs at once up to its first wait, so the guard and the busy state are in
    // place before this click handler returns.
    QCoro::connect(startOnlinePayment(), this, [] {});
}

QCoro::Task<> InvoicePaySheet::startOnlinePayment()
{
    // m_working is set before the first wait, so a second click during the request ends here and
    // creates no second checkout.
    if (m_working || m_step.kind != InvoicePayStep::Kind::Choose)
        co_return;
    QPointer self(this);
    // Cleared before setWorking(), whose refresh() then removes the old error line as the progress
    // row appears.
    m_errorMessage.reset();
    setWorking(true);
    // Owned by the sheet: closing it cancels the checkout, and no page opens.
    const APIResult<RechargeCheckout> reply =
        co_await m_api.post<RechargeCheckout>(invoicePath() + QLatin1String("/payhere"), {}, this);
    if (!self)
        co_return;
    // Assigned directly and not through setWorking(), because each path below still sets its
    // message or step and redraws once that is done.
    m_working = false;
    if (!reply) {
        // A text from lostReply() comes first, and its callback reads the invoice again. Otherwise
        // a cancelled request leaves no message, and other errors show their own text.
        if (const auto unconfirmed =
                lostReply(reply.error(), InvoicePayFlow::unconfirmedCardStart, [this] { startReload(); }))
            m_errorMessage = *unconfirmed;
        else if (!reply.error().isCancelled())
            m_errorMessage = reply.error().text();
        refresh();
        co_return;
    }
    const std::optional<QUrl> page = paymentPageUrl(*reply);
    // The step can have changed during the wait: a reload started by an earlier lost reply may
    // find the invoice paid in the meantime. Then no payment page is opened, and no error is
    // shown, since the link itself was fine.
    if (!page || m_step.kind != InvoicePayStep::Kind::Choose) {
        if (!page)
            m_errorMessage = InvoicePayFlow::startFailedText;
        refresh();
        co_return;
    }
    // Kept for reopenPaymentPage() and copyPaymentLink(), which build the address from it again.
    m_checkout = *reply;
    // The wait goes on when the browser does not take the page: it says so.
    m_pageOpened = openExternalLink(*page);
    // A "Link copied" left from an earlier checkout would be wrong for this one. Both flags are
    // set before the step changes, so the waiting page appears with the right texts.
    m_linkCopied = false;
    apply(InvoicePayEvent::CardOpened);
    refresh();
}

void InvoicePaySheet::reopenPaymentPage()
{
    if (!m_checkout)
        return;
    if (const std::optional<QUrl> page = paymentPageUrl(*m_checkout)) {
        // The order of the two operands matters: the link has to be opened on each call, also when
        // m_pageOpened is already true. The flag only goes from false to true here, so a later
        // failed attempt does not bring back the texts for an unopened page.
        if (openExternalLink(*page) && !m_pageOpened) {
            m_pageOpened = true;
            refresh();
        }
    }
}

void InvoicePaySheet::copyPaymentLink()
{
    if (!m_checkout)
        return;
    if (const std::optional<QUrl> page = paymentPageUrl(*m_checkout)) {
        // The fully encoded form keeps percent-encoded characters as they are, so the pasted text
        // is still the same address.
        copyTextToClipboard(page->toString(QUrl::FullyEncoded));
        m_linkCopied = true;
        refresh();
    }
}

void InvoicePaySheet::chooseAnotherMethod()
{
    // setStep() stops the poll when this leaves the waiting step. m_checkout stays until the next
    // checkout replaces it.
    apply(InvoicePayEvent::ChooseAnother);
}

void InvoicePaySheet::chooseBank()
{
    if (m_working)
        return;
    apply(InvoicePayEvent::BankChosen);
}

void InvoicePaySheet::backToMethods()
{
    // Unlike chooseBank(), this works while an upload is running. The upload goes on, and since
    // m_working is still true both methods on the choose page stay disabled until it ends.
    apply(InvoicePayEvent::Back);
}

void InvoicePaySheet::startPoll()
{
    // The request callback gets copies of what it needs and does not touch the sheet; the
    // request's lifetime is tied to the context object the poll passes in.
    APIClient* api = &m_api;
    const QString path = invoicePath();
    m_poll->start(
        [api, path](QObject* context) {
            return api->request<std::optional<InvoicePaymentInfo>>(path, "GET", {}, std::nullopt, context);
        },
        [](const std::optional<InvoicePaymentInfo>& info) {
            return InvoicePayFlow::isPaid(info) ? PaymentStatusPoll::Reading::Paid
                                                : PaymentStatusPoll::Reading::NotFinished;
        },
        [this](PaymentStatusPoll::Outcome<std::optional<InvoicePaymentInfo>> outcome) {
            switch (outcome.end) {
            case PaymentStatusPoll::End::Paid:
                // Two levels of optional: the outcome may carry no reply, and the reply may hold
                // no details. In both cases the earlier m_info stays. It is replaced before
                // apply(), so that the flow and the redraw use the new details.
                if (outcome.reply && *outcome.reply)
                    m_info = **outcome.reply;
                // The page is told only when the flow accepted the payment, so an outcome that no
                // longer fits the current step does not trigger it.
                if (apply(InvoicePayEvent::PollPaid) && m_onChanged)
                    m_onChanged();
                break;
            case PaymentStatusPoll::End::TimedOut:
                apply(InvoicePayEvent::PollTimedOut);
                break;
            case PaymentStatusPoll::End::Failed:
            // Also the end that follows from leaving the wait, where setStep() has already dealt
            // with the step.
            case PaymentStatusPoll::End::Stopped:
                break;
            }
        });
}

void InvoicePaySheet::submitSlip()
{
    // One upload at a time, whatever presses the button.
    if (m_working || !m_slipZone)
        return;
    // The button is disabled without a file, but the method is public and can be called directly,
    // so the missing file is reported in the drop zone.
    if (!m_slipZone->file()) {
        m_slipZone->setError(InvoicePayFlow::attachSlipText);
        return;
    }
    m_errorMessage.reset();
    setWorking(true);
    FormFields fields;
    const QString note = m_note->text().trimmed();
    // The note was trimmed above, so one made of spaces only counts as empty and the field is left
    // out of the request.
    if (!note.isEmpty())
        fields.append({QStringLiteral("note"), note});
    // The QPointer is null when no owner was given or it has been destroyed. The sheet then owns
    // the request, and closing it ends the upload.
    QObject* owner = m_actionOwner ? m_actionOwner.data() : this;
    // The task gets its own copies of the path, the callbacks and the file, plus a guarded pointer
    // to the sheet, as the sheet may be gone when the reply comes. A closed report set after this
    // point does not reach an upload already started.
    QCoro::connect(runSlipUpload(&m_api, invoicePath() + QStringLiteral("/slip"), std::move(fields),
                                 MultipartFile::fromPicked(QStringLiteral("slip"), *m_slipZone->file()), owner,
                                 QPointer<InvoicePaySheet>(this), m_onChanged, m_closedReport),
                   owner, [] {});
}

// Static, so that no hidden `this` is used after the sheet is deleted. The parameters are taken by
// value because they live in the coroutine's frame across the wait, where references could dangle.
// `api` is a plain pointer and has to outlive the upload.
QCoro::Task<> InvoicePaySheet::runSlipUpload(APIClient* api, QString path, FormFields fields, MultipartFile slip,
                                             QPointer<QObject> owner, QPointer<InvoicePaySheet> sheet,
                                             std::function<void()> onChanged,
                                             std::function<void(const ToastMessage&)> closedReport)
{
    QList<MultipartFile> files;
    files.append(std::move(slip));
    const APIResult<MessageResponse> reply =
        co_await api->upload<MessageResponse>(std::move(path), std::move(fields), std::move(files), owner.data());
    if (!reply) {
        const APIError& error = reply.error();
        // A cancelled upload is not reported as an error and does not call onChanged; an open
        // sheet just becomes usable again.
        if (error.isCancelled()) {
            if (sheet)
                sheet->setWorking(false);
            co_return;
        }
        // It may have gone through: the sheet and the page read the invoice again.
        const std::optional<QString> unconfirmed = lostReply(error, InvoicePayFlow::unconfirmedSlip, [&] {
            // `sheet` is tested again after the wait, as it turns null when the sheet is deleted.
            // onChanged runs regardless, because the slip may have reached the server.
            if (sheet)
                sheet->startReload();
            if (onChanged)
                onChanged();
        });
        // The outcome is told in one place: in the sheet while it exists, otherwise through the
        // closed report, if there is one.
        if (sheet)
            sheet->slipFailed(error, unconfirmed);
        else if (closedReport)
            closedReport(ToastMessage::error(unconfirmed.value_or(InvoicePayFlow::slipFailedText + error.text())));
        co_return;
    }
    // The open sheet gets the optional message as it came, to be handed to the flow; the closed
    // report falls back on a fixed text when the server sent none.
    if (sheet)
        sheet->slipUploaded(reply->message);
    else if (closedReport)
        closedReport(ToastMessage::success(reply->message.value_or(InvoicePayFlow::slipUploadedText)));
    // Also when the sheet has closed meanwhile: the invoice has changed.
    if (onChanged)
        onChanged();
}

void InvoicePaySheet::slipUploaded(const std::optional<QString>& message)
{
    m_working = false;
    // The message travels with the event so that the flow can put it into the new step. If the
    // flow has no step for it, the redraw is still needed to end the busy state.
    if (!apply(InvoicePayEvent::SlipUploaded, message))
        refresh();
}

void InvoicePaySheet::slipFailed(const APIError& error, const std::optional<QString>& unconfirmed)
{
    m_working = false;
    // The invoice may already have the slip, so the text asking to check takes the place of the
    // failure handling below, and the drop zone is left alone.
    if (unconfirmed) {
        m_errorMessage = unconfirmed;
        refresh();
        return;
    }
    const InvoicePayFlow::SlipFailure failure = InvoicePayFlow::slipFailure(error);
    // The flow splits the error between the drop zone and the line below the form. The zone's own
    // error is touched only when the flow says so, while m_errorMessage is replaced either way.
    if (failure.setsSlipError && m_slipZone)
        m_slipZone->setError(failure.slipError);
    m_errorMessage = failure.errorMessage;
    refresh();
}

void InvoicePaySheet::startReload()
{
    QCoro::connect(reloadInfo(), this, [] {});
}

// Does not set m_working, so the sheet stays usable during the request and the step may have
// changed by the time the reply is there.
QCoro::Task<> InvoicePaySheet::reloadInfo()
{
    QPointer self(this);
    const APIResult<InvoicePaymentInfo> reply =
        co_await m_api.request<InvoicePaymentInfo>(invoicePath(), "GET", {}, std::nullopt, this);
    // A failure keeps what is shown; the sheet's text has said what to check.
    if (!self || !reply || m_step.kind == InvoicePayStep::Kind::Loading)
        co_return;
    m_info = *reply;
    // Without a next step, the redraw still brings the newly read amount and subtitle into the
    // header.
    if (!apply(InvoicePayEvent::Reloaded))
        refresh();
}

void InvoicePaySheet::refreshCovers()
{
    auto* flow = static_cast<FlowLayout*>(m_coverChips->layout());
    // takeAt() hands over the layout item but does not delete its widget, so each needs its own
    // disposal. It returns null once the layout is empty, which ends the loop.
    while (QLayoutItem* item = flow->takeAt(0)) {
        discardWidget(item->widget());
        delete item;
    }
    // Missing details and an absent list both become an empty list: no chips are made, and
    // refresh() hides the row.
    const QStringList names = m_info && m_info->invoice.senderIds ? *m_info->invoice.senderIds : QStringList();
    for (const QString& name : names) {
        auto* chip = new CapsuleBadge(name, uiFont(12, QFont::Bold), Palette::indigo600, QColor(0xEE, 0xF2, 0xFF),
                                      QMargins(8, 3, 8, 3), std::nullopt, m_coverChips);
        flow->addWidget(chip);
    }
    // The names "ACME" and "SHOP" are read out as "Covers: ACME, SHOP".
    m_coversRow->setAccessibleName(QStringLiteral("Covers: ") + names.join(QStringLiteral(", ")));
}

// Derives the display from the members without changing them, so it can be called after each state
// change and any number of times. It already runs in the constructor, without details or a bank
// page, so the bank widgets may be used only after a check of m_bankPage.
void InvoicePaySheet::refresh()
{
    using K = InvoicePayStep::Kind;
    m_header->setTitle(InvoicePayFlow::title(m_step));
    m_header->setSubtitle(InvoicePayFlow::subtitle(m_info));
    m_header->setAmount(m_info ? std::optional<QString>(formatLKR(m_info->invoice.amount, 2)) : std::nullopt);

    m_loadingPage->setVisible(m_step.kind == K::Loading);
    m_choosePage->setVisible(m_step.kind == K::Choose);
    if (m_bankPage)
        m_bankPage->setVisible(m_step.kind == K::Bank);
    m_footer->setVisible(m_bankPage && m_step.kind == K::Bank);
    m_waitingPage->setVisible(m_step.kind == K::Waiting);
    // The final steps share this page, so it is chosen by isFinal() and not by a single kind.
    m_resultPage->setVisible(m_step.isFinal());

    // Method choice.
    m_coversRow->setVisible(m_info && m_info->invoice.senderIds && !m_info->invoice.senderIds->isEmpty());
    m_bankMethod->setSubtitle(InvoicePayFlow::bankName(m_info) + QStringLiteral(" \u2014 upload your slip"));
    m_cardMethod->setEnabled(!m_working);
    m_bankMethod->setEnabled(!m_working);
    // The choose and bank pages share one message. Both lines are updated each time, whichever
    // page is on show.
    m_chooseError->setVisible(m_errorMessage.has_value());
    m_chooseError->setText(m_errorMessage.value_or(QString()));
    m_workingRow->setVisible(m_working);

    // Bank transfer.
    if (m_bankPage) {
        m_bankError->setVisible(m_errorMessage.has_value());
        m_bankError->setText(m_errorMessage.value_or(QString()));
        m_submitSlip->setBusy(m_working, QStringLiteral("Uploading\u2026"));
        // Needs a picked file and no running request; submitSlip() checks the same two conditions
        // again.
        m_submitSlip->setEnabled(m_slipZone->file().has_value() && !m_working);
    }

    // Waiting.
    m_waitingTitle->setText(m_pageOpened ? waitingTitle : paymentPageNotOpenedTitle);
    m_waitingText->setText(m_pageOpened ? waitingText : paymentPageNotOpenedText);
    m_waitingPage->setAccessibleName(m_waitingTitle->text());
    // The link is offered only if the browser did not take the page. m_pageOpened starts as true,
    // so the button is hidden before the first checkout.
    m_copyLink->setVisible(!m_pageOpened);
    m_copyLink->setTitle(m_linkCopied ? QStringLiteral("Link copied") : QStringLiteral("Copy link"));
    m_reopen->setTitle(m_pageOpened ? QStringLiteral("Open payment page again") : QStringLiteral("Try opening it again"));

    // Results.
    QString symbol;
    QColor color;
    QString title;
    // Starts as the step's own text, which Uploaded and Failed keep. Paid and UnderReview replace
    // it with a fixed one.
    QString message = m_step.text;
    switch (m_step.kind) {
    case K::Paid:
        symbol = QStringLiteral("checkmark.seal.fill");
        color = QColor(0x05, 0x96, 0x69);
        title = QStringLiteral("Payment received!");
        message = QStringLiteral("Your Sender ID registration fee is paid. We'll review your request and notify you by "
                                 "SMS once it's approved.");
        break;
    case K::UnderReview:
        symbol = QStringLiteral("hourglass");
        color = QColor(0xD9, 0x77, 0x06);
        title = QStringLiteral("Slip under review");
        message = QStringLiteral("Your bank slip for this invoice is under review. We'll confirm it shortly.");
        break;
    case K::Uploaded:
        symbol = QStringLiteral("tray.and.arrow.up.fill");
        color = QColor(0x25, 0x63, 0xEB);
        title = QStringLiteral("Bank slip submitted");
        break;
    case K::Failed:
        symbol = QStringLiteral("xmark.octagon.fill");
        color = QColor(0xDC, 0x26, 0x26);
        title = QStringLiteral("Something went wrong");
        break;
    // The steps that are not results leave symbol, colour and title unset; the check below keeps
    // them from reaching the page.
    default:
        break;
    }
    if (m_step.isFinal()) {
        // The page's object name follows the kind of result, so the same widget is found under a
        // different "step:" name for each.
        m_resultPage->setObjectName(QStringLiteral("step:") + m_step.name());
        m_resultSymbol->setSymbol(symbol);
        m_resultSymbol->setColor(color);
        m_resultTitle->setText(title);
        m_resultMessage->setText(message);
        m_resultPage->setAccessibleName(title);
    }
}

// Adds the header, the content at the sheet's fixed width and, if shown, the footer. Pages hidden
// by refresh() take no room in the layout. A header of 90 and content of 300 make 390, which is
// raised to 420; with content of 520 and a footer of 70 the sum of 680 stands.
QSize InvoicePaySheet::wantedSize() const
{
    QWidget* content = m_scroll->widget();
    int height = m_header->sizeHint().height() + content->layout()->totalHeightForWidth(sheetWidth);
    // isHidden() and not !isVisible(): before the sheet itself is shown, isVisible() is false for
    // all its children, and a footer due to appear would be left out.
    if (!m_footer->isHidden())
        height += m_footer->sizeHint().height();
    return {sheetWidth, std::max(height, minimumSheetHeight)};
}
