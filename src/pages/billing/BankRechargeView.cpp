/*
 * Shows the bank-transfer recharge as a stack of pages driven by BankRechargeModel. Controls hand
 * their input to the model, the model's changed signal runs refresh, and refresh writes the
 * model's state back into the widgets and picks the page. The error and loading pages exist from
 * the start, while the three steps are built on the first refresh that has bank details. The main
 * buttons sit in a separate footer widget, so a change of step has to switch both the page and the
 * footer's contents. Loading starts with the first show event.
 */
#include "pages/billing/BankRechargeView.h"

#include "pages/billing/BankGuidePanel.h"
#include "pages/billing/BankRechargeModel.h"
#include "pages/billing/BankRechargeRules.h"
#include "pages/billing/FilledButton.h"
#include "pages/billing/NoticeBanner.h"
#include "ui/blocks/BankDetailsPanel.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/BusySpinner.h"
#include "ui/kit/FieldChrome.h"
#include "ui/kit/FieldError.h"
#include "ui/kit/FileDropZone.h"
#include "ui/kit/FilteringValidator.h"
#include "ui/kit/FormFieldLabel.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/ReturnShortcut.h"
#include "ui/kit/SectionTitle.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor errorRed(0xEF, 0x44, 0x44);

// A screen centred in a frame of at least `minimumHeight`.
QWidget* centredBox(QWidget* parent, int minimumHeight, QVBoxLayout** column)
{
    // The column is returned with its leading stretch already in place. The caller adds its
    // content and then a closing addStretch(1); without that the content would sink to the bottom.
    auto* box = new QWidget(parent);
    box->setMinimumHeight(minimumHeight);
    *column = new QVBoxLayout(box);
    (*column)->setContentsMargins(0, 0, 0, 0);
    (*column)->setSpacing(14);
    (*column)->addStretch(1);
    return box;
}

// Gives 5000 as "5000.00", the bare form that refresh hands to the details panel beside the
// formatLKR text.
QString amountText(double amount)
{
    return QString::asprintf("%.2f", amount);
}

} // namespace

// Creates the error page, the loading page and an empty footer. The steps depend on the server's
// limits and account details, so they wait for refresh.
BankRechargeView::BankRechargeView(APIClient& api, std::optional<qint64> initialAmount, QWidget* parent,
                                   ShellStore* shell)
    : QWidget(parent), m_model(new BankRechargeModel(api, initialAmount, this, shell))
{
    setObjectName(QStringLiteral("bankRechargeView"));
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);

    auto* errorBox = new QWidget(this);
    errorBox->setMinimumHeight(200);
    auto* errorLayout = new QVBoxLayout(errorBox);
    m_loadError = new FieldError(QString(), errorRed, errorBox);
    m_loadError->setObjectName(QStringLiteral("bankLoadError"));
    errorLayout->addWidget(m_loadError, 0, Qt::AlignCenter);
    // Has to be added first: refresh shows a load error by selecting index 0.
    m_stack->addWidget(errorBox);

    QVBoxLayout* loadingColumn = nullptr;
    m_loading = centredBox(this, 260, &loadingColumn);
    m_loading->setObjectName(QStringLiteral("bankLoading"));
    loadingColumn->addWidget(new BusySpinner(Palette::indigo600, 22, m_loading), 0, Qt::AlignHCenter);
    auto* loadingText = new PlainLabel(QStringLiteral("Loading bank details\u2026"), uiFont(13), Palette::slate500,
                                       m_loading);
    loadingColumn->addWidget(loadingText, 0, Qt::AlignHCenter);
    loadingColumn->addStretch(1);
    m_loading->setAccessibleName(loadingText->text());
    m_stack->addWidget(m_loading);
    // A stacked layout makes the first page added the current one, which would be the empty error
    // box.
    m_stack->setCurrentWidget(m_loading);

    m_footer = new QWidget(this);
    m_footer->setObjectName(QStringLiteral("bankFooter"));
    auto* footer = new QVBoxLayout(m_footer);
    footer->setContentsMargins(0, 0, 0, 0);
    footer->setSpacing(0);
    // Hidden until refresh reaches a step that has a main button; an empty bar would show
    // otherwise.
    m_footer->hide();

    // An ordinary state change updates the existing widgets. Reloaded bank details also replace
    // the amount page, because its limits, quick amounts, notice and guide are fixed when it is
    // built.
    connect(m_model, &BankRechargeModel::changed, this, &BankRechargeView::refresh);
    connect(m_model, &BankRechargeModel::infoReloaded, this, &BankRechargeView::rebuildAmountStep);
}

// m_footer is a QPointer: if its parent has already deleted the footer, the pointer is null and
// the delete does nothing.
BankRechargeView::~BankRechargeView()
{
    // Requests stop before the widgets that would show their outcome go.
    m_model->shutDown();
    // The footer lives in the sheet's footer bar, not under this view.
    delete m_footer;
}

// The destructor calls the model's shutDown again, so that call has to tolerate being repeated.
void BankRechargeView::shutDown()
{
    m_model->shutDown();
}

// Starts the load once in the life of the view. Later show events, such as those after the view
// was hidden and shown again, must not start another.
void BankRechargeView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    // Set before load() is called, so a show event arriving while the load is under way already
    // finds it.
    m_started = true;
    // The coroutine runs on while the event loop keeps going. Nothing is left to do at its end,
    // because the outcome reaches the view through the model's signals.
    QCoro::connect(m_model->load(), this, [] {});
}

// Needs bank details to be present, as info() is dereferenced unchecked; refresh makes sure of
// that before the first build. Besides returning the page, it points the amount members at the new
// widgets and appends the chips to m_quickAmounts, so that list must be empty beforehand.
QWidget* BankRechargeView::buildAmountStep()
{
    const RechargeBankInfo& info = *m_model->info();
    auto* step = new QWidget(this);
    step->setObjectName(QStringLiteral("bankAmountStep"));
    auto* row = new QHBoxLayout(step);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(20);

    auto* form = new QWidget(step);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(new PlainLabel(QStringLiteral("How much will you transfer?"), uiFont(15, QFont::Bold),
                                     Palette::slate800, form));
    auto* intro = new PlainLabel(
        QStringLiteral("Enter the amount, then you'll see our bank details and can upload your slip."), uiFont(12.5),
        Palette::slate500, form);
    intro->setWordWrap(true);
    column->addWidget(intro);
    // The notice only informs; the amount can still be entered. It is decided while the page is
    // built, so a change in the recent slips shows up through rebuildAmountStep.
    if (BankRechargeRules::hasPendingSlip(info)) {
        auto* notice = new NoticeBanner(QStringLiteral("clock"), QColor(0x92, 0x40, 0x0E), QColor(0xFF, 0xFB, 0xEB), 12,
                                        form);
        notice->setObjectName(QStringLiteral("pendingSlipNotice"));
        notice->setStroke(QColor(0xFD, 0xE6, 0x8A), 1);
        notice->setText(QStringLiteral(
            "A bank slip is under review. Your balance will update as soon as it's confirmed."));
        column->addWidget(notice);
    }
    auto* label = new FormFieldLabel(QStringLiteral("Amount (LKR)"), std::nullopt, std::nullopt, form);
    label->setContentsMargins(0, 4, 0, 0);
    column->addWidget(label);

    auto* fieldRow = new QWidget;
    auto* fieldLayout = new QHBoxLayout(fieldRow);
    fieldLayout->setContentsMargins(0, 0, 0, 0);
    fieldLayout->setSpacing(8);
    fieldLayout->addWidget(new PlainLabel(QStringLiteral("Rs."), uiFont(14, QFont::DemiBold), Palette::slate400, fieldRow));
    m_amountEdit = new QLineEdit(fieldRow);
    m_amountEdit->setObjectName(QStringLiteral("bankAmountField"));
    m_amountEdit->setAccessibleName(QStringLiteral("Amount (LKR)"));
    m_amountEdit->setPlaceholderText(QStringLiteral("e.g. 5000"));
    m_amountEdit->setFrame(false);
    m_amountEdit->setMaxLength(32);
    // Uses the same filter as the rules, which turns "5,000" into "5000", so grouping does not
    // have to be dealt with in the field.
    m_amountEdit->setValidator(new FilteringValidator(&BankRechargeRules::filterAmountText, m_amountEdit));
    fieldLayout->addWidget(m_amountEdit, 1);
    m_amountChrome = new FieldChrome(fieldRow, form);
    m_amountEdit->setFont(uiFont(17, QFont::Bold));
    column->addWidget(m_amountChrome);
    // Every change of the text, typed or set by assistive technology.
    connect(m_amountEdit, &QLineEdit::textChanged, m_model, &BankRechargeModel::setAmountText);

    const QList<qint64> quick = BankRechargeRules::quickAmounts(info);
    // When none of the fixed amounts lies within the limits, the whole row is left out instead of
    // leaving an empty gap.
    if (!quick.isEmpty()) {
        auto* chips = new QHBoxLayout;
        chips->setSpacing(8);
        for (const qint64 amount : quick) {
            auto* chip = new FilledButton(QStringLiteral("Rs. ") + formatInteger(amount), QString(), {Qt::white}, form);
            chip->setObjectName(QStringLiteral("quickAmount:%1").arg(amount));
            // refresh reads this property back to find the chip that matches the current amount,
            // so the name has to be the same in both places.
            chip->setProperty("amount", amount);
            chip->setRadius(FilledButton::capsule);
            chip->setPadding(QMargins(11, 4, 11, 4));
            chip->setLabelFont(uiFont(11.5, QFont::DemiBold));
            // The amount is captured by value, since the loop variable is gone by the time of a
            // click. The chip does not write to the field itself; refresh does that from the
            // model's text.
            connect(chip, &QAbstractButton::clicked, m_model, [this, amount] { m_model->pickQuickAmount(amount); });
            chips->addWidget(chip);
            m_quickAmounts.append(chip);
        }
        chips->addStretch(1);
        column->addLayout(chips);
    }

    // Starts empty and shares its place with the hint below: refresh shows the error when there is
    // one and the hint when there is none.
    m_amountError = new FieldError(QString(), errorRed, form);
    m_amountError->setObjectName(QStringLiteral("bankAmountError"));
    column->addWidget(m_amountError);
    m_amountHint = new PlainLabel(QStringLiteral("Minimum ") + formatLKR(info.minAmount, 2)
                                      + QStringLiteral(" \u00B7 Maximum ") + formatLKR(info.maxAmount, 2),
                                  uiFont(11), Palette::slate500, form);
    m_amountHint->setObjectName(QStringLiteral("bankAmountHint"));
    column->addWidget(m_amountHint);

    // The button belongs to the footer and not to the page, so switching the stack does not hide
    // it; refresh sets its visibility by step.
    m_amountActions = new QWidget(m_footer);
    auto* actions = new QVBoxLayout(m_amountActions);
    actions->setContentsMargins(0, 0, 0, 0);
    auto* next = new FilledButton(QStringLiteral("Show bank details & upload slip"), QString(),
                                  {QColor(0xF5, 0x9E, 0x0B), QColor(0xF9, 0x73, 0x16)}, m_amountActions);
    next->setObjectName(QStringLiteral("bankContinueButton"));
    next->setSystemImage(QString());
    next->setStretched(true);
    next->setRadius(14);
    next->setPadding(QMargins(16, 12, 16, 12));
    clickOnReturn(next);
    // The click does not change the page. The model checks the amount, and refresh then shows
    // either its error or the step it has moved to.
    connect(next, &QAbstractButton::clicked, m_model, &BankRechargeModel::validateAmount);
    actions->addWidget(next);
    m_footer->layout()->addWidget(m_amountActions);
    column->addStretch(1);

    row->addWidget(form, 1, Qt::AlignTop);
    // Built from the same bank details as the form, so replacing the page renews both columns
    // together.
    row->addWidget(new BankGuidePanel(info, step), 1, Qt::AlignTop);
    return step;
}

// Also needs bank details to be present. It runs once per view: rebuildAmountStep leaves this page
// alone, so the note field and the drop zone keep their contents when the details are reloaded.
QWidget* BankRechargeView::buildTransferStep()
{
    const RechargeBankInfo& info = *m_model->info();
    auto* step = new QWidget(this);
    step->setObjectName(QStringLiteral("bankTransferStep"));
    auto* column = new QVBoxLayout(step);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto* back = new FilledButton(QStringLiteral("Change amount"), QStringLiteral("chevron.left"), {}, step);
    back->setObjectName(QStringLiteral("changeAmountButton"));
    back->setTextColor(Palette::slate500);
    back->setDisabledFill({});
    back->setPadding(QMargins(0, 2, 0, 2));
    back->setLabelFont(uiFont(12, QFont::Medium));
    // Going back is a change of the model's step as well, so the page and the footer switch
    // together in refresh.
    connect(back, &QAbstractButton::clicked, m_model, &BankRechargeModel::changeAmount);
    column->addWidget(back, 0, Qt::AlignLeft);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(20);

    auto* left = new QVBoxLayout;
    left->setSpacing(12);
    left->addWidget(new SectionTitle(1, QStringLiteral("Transfer the amount to our account"), std::nullopt, step));
    const std::optional<InvoicePaymentInfo::BankAccount>& account = info.bankAccount;
    // Reads one member of the account through a pointer to member and gives none when there is no
    // account at all, so the rows below need no checks of their own. It captures a reference into
    // the model's details and is used only within this function.
    auto field = [&account](std::optional<QString> InvoicePaymentInfo::BankAccount::*member) {
        return account ? (*account).*member : std::nullopt;
    };
    // Kept in a variable because the account number row takes it twice, as the value and as the
    // text after it, where the bank, branch and account name rows pass none.
    const std::optional<QString> number = field(&InvoicePaymentInfo::BankAccount::accountNumber);
    // The amount follows what is typed (refresh()).
    m_details = new BankDetailsPanel(
        {
            {QStringLiteral("bank"), QStringLiteral("Bank"), field(&InvoicePaymentInfo::BankAccount::bankName),
             std::nullopt, false},
            {QStringLiteral("branch"), QStringLiteral("Branch"), field(&InvoicePaymentInfo::BankAccount::branch),
             std::nullopt, false},
            {QStringLiteral("accountNumber"), QStringLiteral("Account number"), number, number, true},
            {QStringLiteral("accountName"), QStringLiteral("Account name"),
             field(&InvoicePaymentInfo::BankAccount::accountName), std::nullopt, false},
            {QStringLiteral("amount"), QStringLiteral("Amount"), QString(), QString(), true},
        },
        step);
    left->addWidget(m_details);
    left->addStretch(1);

    auto* right = new QVBoxLayout;
    right->setSpacing(12);
    right->addWidget(new SectionTitle(2, QStringLiteral("Upload your bank slip"), std::nullopt, step));
    // Hint, extensions and size limit are all worked out from the same bank details, so the zone
    // accepts what its hint announces.
    m_dropZone = new FileDropZone(QStringLiteral("Drop your slip here or click to choose"),
                                  BankRechargeRules::slipHint(info), BankRechargeRules::allowedSlipTypes(info),
                                  BankRechargeRules::maxSlipBytes(info), QColor(0x05, 0x96, 0x69), step);
    m_dropZone->setAccessibleName(QStringLiteral("Bank slip"));
    // The lambdas read the zone's current file and error when the signal arrives. refresh writes
    // in the opposite direction, so it compares first to keep the two from answering each other.
    connect(m_dropZone, &FileDropZone::fileChanged, m_model, [this] { m_model->setSlip(m_dropZone->file()); });
    connect(m_dropZone, &FileDropZone::errorChanged, m_model, [this] { m_model->setSlipError(m_dropZone->error()); });
    right->addWidget(m_dropZone);

    auto* noteBox = new QVBoxLayout;
    noteBox->setSpacing(6);
    noteBox->addWidget(new FormFieldLabel(QStringLiteral("Note (optional)"), QStringLiteral("text.alignleft"),
                                          std::nullopt, step));
    m_note = new QLineEdit;
    m_note->setObjectName(QStringLiteral("bankNoteField"));
    m_note->setAccessibleName(QStringLiteral("Note (optional)"));
    m_note->setPlaceholderText(QStringLiteral("e.g. Deposited at Kandana branch on 15 Nov"));
    m_note->setFrame(false);
    m_note->setMaxLength(1000);
    // Sent on as typed; uploadFields trims it and leaves out a note made of spaces alone.
    connect(m_note, &QLineEdit::textChanged, m_model, &BankRechargeModel::setNote);
    noteBox->addWidget(new FieldChrome(m_note, step));
    right->addLayout(noteBox);

    m_uploadError = new FieldError(QString(), errorRed, step);
    m_uploadError->setObjectName(QStringLiteral("bankUploadError"));
    right->addWidget(m_uploadError);
    // Like the amount step's button, this block is a child of the footer and is shown or hidden by
    // refresh.
    m_transferActions = new QWidget(m_footer);
    auto* actions = new QVBoxLayout(m_transferActions);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(8);
    m_upload = new FilledButton(QStringLiteral("Submit bank slip"), QString(),
                                {QColor(0x05, 0x96, 0x69), QColor(0x14, 0xB8, 0xA6)}, m_transferActions);
    m_upload->setObjectName(QStringLiteral("bankUploadButton"));
    m_upload->setStretched(true);
    m_upload->setRadius(12);
    m_upload->setPadding(QMargins(16, 11, 16, 11));
    // refresh keeps the button disabled without a slip and during an upload, so a click cannot
    // start a second submission alongside a running one.
    connect(m_upload, &QAbstractButton::clicked, m_model, &BankRechargeModel::startSubmit);
    actions->addWidget(m_upload);
    auto* footnote = new PlainLabel(QStringLiteral("We'll confirm your payment by SMS once it's verified."),
                                    uiFont(11), Palette::slate500, m_transferActions);
    footnote->setAlignment(Qt::AlignCenter);
    actions->addWidget(footnote);
    m_footer->layout()->addWidget(m_transferActions);
    right->addStretch(1);

    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    column->addLayout(columns);
    return step;
}

// Uses no bank details, as its texts are fixed. There is no footer on this page, so it carries its
// own button.
QWidget* BankRechargeView::buildUploadedStep()
{
    QVBoxLayout* column = nullptr;
    QWidget* step = centredBox(this, 280, &column);
    step->setObjectName(QStringLiteral("bankUploadedStep"));
    column->addWidget(new SymbolLabel(QStringLiteral("tray.and.arrow.up.fill"), QColor(0x25, 0x63, 0xEB), 44,
                                      QFont::Normal, step),
                      0, Qt::AlignHCenter);
    auto* title = new PlainLabel(QStringLiteral("Bank slip submitted"), uiFont(18, QFont::Bold), Palette::slate800, step);
    column->addWidget(title, 0, Qt::AlignHCenter);
    auto* text = new PlainLabel(QStringLiteral("We'll confirm your transfer and add the amount to your SMS balance. "
                                               "You'll get an SMS once it's done."),
                                uiFont(13), Palette::slate500, step);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setFixedWidth(420);
    // Wrapped text needs a height that fits its width, and the fixed width makes that height known
    // in advance. Word wrap has to be on by now, or the height of the unwrapped text would be
    // measured and the lower lines cut off.
    text->setFixedHeight(text->heightForWidth(420));
    column->addWidget(text, 0, Qt::AlignHCenter);
    auto* close = new FilledButton(QStringLiteral("Close"), QString(), {Palette::brandBlue}, step);
    close->setObjectName(QStringLiteral("bankCloseButton"));
    close->setRadius(8);
    close->setPadding(QMargins(18, 7, 18, 7));
    close->setLabelFont(uiFont(13, QFont::DemiBold));
    clickOnReturn(close);
    // The view does not close anything itself; whoever holds the sheet has to act on the signal.
    connect(close, &QAbstractButton::clicked, this, &BankRechargeView::closeRequested);
    column->addSpacing(6);
    column->addWidget(close, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return step;
}

// Replaces the amount page with one made from the newly loaded details. Its fields start out empty
// and are filled when refresh next copies the model into them.
void BankRechargeView::rebuildAmountStep()
{
    // Before the first build there is no page to replace, and refresh will build one from the
    // details then held.
    if (!m_built)
        return;
    QWidget* old = m_amountStep;
    // These chips go away with the old page. Left in the list, they would be dangling pointers in
    // refresh's loop.
    m_quickAmounts.clear();
    m_amountStep = buildAmountStep();
    // The new page takes the old one's index, which has to be looked up while the old page is
    // still in the stack. If the old page was the current one, removing it makes the layout select
    // another until refresh chooses by step.
    m_stack->insertWidget(m_stack->indexOf(old), m_amountStep);
    m_stack->removeWidget(old);
    // The old page stays alive until control returns to the event loop, so a signal handler still
    // running in one of its children can finish.
    old->deleteLater();
}

// Brings every widget in line with the model and may be run any number of times. The order of the
// checks sets the priority: a load error hides everything else, missing details show the loading
// page, and the steps come last.
void BankRechargeView::refresh()
{
    const BankRechargeModel& model = *m_model;
    if (model.loadError()) {
        m_loadError->setText(*model.loadError());
        m_stack->setCurrentIndex(0);
        m_footer->hide();
        return;
    }
    if (!model.info()) {
        // A null reply leaves the indicator on screen, without an error.
        m_stack->setCurrentWidget(m_loading);
        m_footer->hide();
        return;
    }
    // The steps are built once, on the first pass with details. From here on their member pointers
    // are set, which the code below relies on.
    if (!m_built) {
        m_built = true;
        m_amountStep = buildAmountStep();
        m_transferStep = buildTransferStep();
        m_uploadedStep = buildUploadedStep();
        m_stack->addWidget(m_amountStep);
        m_stack->addWidget(m_transferStep);
        m_stack->addWidget(m_uploadedStep);
    }

    // Writes only a differing text. Setting the same one would move the cursor to the end while
    // someone is editing in the middle. A new text comes back through setAmountText, after which
    // both sides agree.
    if (m_amountEdit->text() != model.amountText())
        m_amountEdit->setText(model.amountText());
    m_amountChrome->setInvalid(model.amountError().has_value());
    m_amountError->setVisible(model.amountError().has_value());
    m_amountError->setText(model.amountError().value_or(QString()));
    m_amountHint->setVisible(!model.amountError());
    const double value = model.amountValue();
    for (FilledButton* chip : m_quickAmounts) {
        // Comparing doubles exactly works here because these whole amounts have exact
        // representations: 5000 marks its chip, while 5000.5 marks none.
        const bool chosen = double(chip->property("amount").toLongLong()) == value;
        chip->setFill({chosen ? QColor(0xFF, 0xFB, 0xEB) : QColor(Qt::white)});
        chip->setTextColor(chosen ? QColor(0x92, 0x40, 0x0E) : QColor(0x47, 0x55, 0x69));
        chip->setStroke(chosen ? QColor(0xFB, 0xBF, 0x24) : Palette::slate200, 1);
        // The choice is otherwise shown by colour alone, which a screen reader cannot convey.
        chip->setAccessibleDescription(chosen ? QStringLiteral("selected") : QString());
    }

    // The key has to match the "amount" row set up in buildTransferStep, which starts with empty
    // texts.
    m_details->setValue(QStringLiteral("amount"), formatLKR(value, 2), amountText(value));
    // File, error and note are wired in both directions, so each is written only when it differs;
    // otherwise a write could trigger a signal, another refresh and another write.
    if (m_dropZone->file() != model.slip())
        m_dropZone->setFile(model.slip());
    if (m_dropZone->error() != model.slipError())
        m_dropZone->setError(model.slipError());
    if (m_note->text() != model.note())
        m_note->setText(model.note());
    m_uploadError->setVisible(model.errorMessage().has_value());
    m_uploadError->setText(model.errorMessage().value_or(QString()));
    m_upload->setEnabled(model.slip() && !model.isUploading());
    m_upload->setBusy(model.isUploading());
    m_upload->setTitle(model.isUploading() ? QStringLiteral("Uploading\u2026") : QStringLiteral("Submit bank slip"));

    // The page follows the model's step alone, so no button handler has to select a page.
    switch (model.step()) {
    case BankRechargeModel::Step::Amount:
        m_stack->setCurrentWidget(m_amountStep);
        break;
    case BankRechargeModel::Step::Transfer:
        m_stack->setCurrentWidget(m_transferStep);
        break;
    case BankRechargeModel::Step::Uploaded:
        m_stack->setCurrentWidget(m_uploadedStep);
        break;
    }
    // On the amount step only the first block shows, on the transfer step only the second. Once
    // the slip is uploaded the footer goes as a whole, since that page has its own button.
    m_amountActions->setVisible(model.step() == BankRechargeModel::Step::Amount);
    m_transferActions->setVisible(model.step() == BankRechargeModel::Step::Transfer);
    m_footer->setVisible(model.step() != BankRechargeModel::Step::Uploaded);
}
