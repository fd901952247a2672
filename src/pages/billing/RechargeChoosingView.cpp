/*
 * Builds the choosing screen once, then copies the sheet model into its widgets each time
 * refresh() runs. Presses go the other way: the choice groups and the pay button call the model
 * and change nothing here themselves, and this code connects to no signal of the model, so a model
 * change shows only after the next refresh(). The online column lives as long as the view and is
 * only hidden, while the bank view is made when bank transfer is chosen and discarded when it is
 * left. Both put their main button in one footer widget, which is laid out outside this view but
 * still owned by it.
 */
#include "pages/billing/RechargeChoosingView.h"

#include "pages/billing/BankRechargeView.h"
#include "pages/billing/FilledButton.h"
#include "pages/billing/MethodOption.h"
#include "pages/billing/NoticeBanner.h"
#include "pages/billing/PackageCard.h"
#include "pages/billing/RechargeFigures.h"
#include "pages/billing/RechargeSheetModel.h"
#include "ui/kit/RoundedPanel.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/ChoiceGroup.h"
#include "ui/kit/DiscardWidget.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/ReturnShortcut.h"
#include "ui/kit/SymbolLabel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Around the main button in the sheet's footer.
const QMargins footerMargins(24, 14, 24, 16);

// One figure of the summary: its label over its value.
QWidget* figure(const QString& label, PlainLabel** value, const QString& name, QWidget* parent)
{
    // The box is returned so the caller can place or hide label and value as one; the value label
    // comes back through the pointer argument, empty, for refreshSummary() to fill. All values
    // share one object name, so a lookup has to start from the box's own name.
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(new PlainLabel(label, uiFont(11, QFont::Medium), Palette::slate500, box));
    *value = new PlainLabel(QString(), uiFont(17, QFont::Black), Palette::slate800, box);
    (*value)->setObjectName(QStringLiteral("summaryValue"));
    column->addWidget(*value);
    return box;
}

} // namespace

// Needs a model and an API client that outlive the view, since both are kept as references. The
// order matters: the package group must exist before refresh() adds cards to it, and refresh()
// comes last because it touches nearly every widget made here and in buildOnlineColumn().
RechargeChoosingView::RechargeChoosingView(RechargeSheetModel& model, APIClient& api, QWidget* parent)
    : QWidget(parent), m_model(model), m_api(api)
{
    setObjectName(QStringLiteral("choosingView"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(24, 24, 24, 24);
    m_column->setSpacing(20);

    auto* methods = new QHBoxLayout;
    methods->setSpacing(12);
    m_online = new MethodOption(QStringLiteral("creditcard.fill"), {QColor(0x05, 0x96, 0x69), QColor(0x14, 0xB8, 0xA6)},
                                QStringLiteral("Pay online"),
                                QStringLiteral("Card or online banking via PayHere \u2014 added instantly"), this);
    m_online->setObjectName(QStringLiteral("method:online"));
    m_bankOption = new MethodOption(QStringLiteral("building.columns.fill"),
                                    {QColor(0xF5, 0x9E, 0x0B), QColor(0xF9, 0x73, 0x16)},
                                    QStringLiteral("Bank transfer / deposit"),
                                    QStringLiteral("Transfer to our account and upload the slip"), this);
    m_bankOption->setObjectName(QStringLiteral("method:bank"));
    m_methodChoice = new ChoiceGroup(this);
    // The enum value travels as an int inside the group's QVariant and is cast back in the handler
    // below; showMethod() uses the same int to mark the current method.
    m_methodChoice->addButton(m_online, int(RechargeSheetModel::PayMethod::Online));
    m_methodChoice->addButton(m_bankOption, int(RechargeSheetModel::PayMethod::Bank));
    // The model is the context object, so the connection ends with it. The lambda also uses this
    // view, but the sender is the view's child and goes with it.
    connect(m_methodChoice, &ChoiceGroup::chosen, &m_model, [this](const QVariant& method) {
        m_model.selectMethod(RechargeSheetModel::PayMethod(method.toInt()));
    });
    // Starts without buttons: rebuildPackages() adds and removes the cards, and this one
    // connection serves every generation of them.
    m_packageChoice = new ChoiceGroup(this);
    connect(m_packageChoice, &ChoiceGroup::chosen, &m_model,
            [this](const QVariant& amount) { m_model.selectPackage(amount.toLongLong()); });
    methods->addWidget(m_online, 1);
    methods->addWidget(m_bankOption, 1);
    m_column->addLayout(methods);

    m_onlineColumn = buildOnlineColumn();
    // Index 1 in the column, after the row of methods. showMethod() relies on that position when
    // it inserts the bank view. The stretch below takes spare height, so the content stays at the
    // top.
    m_column->addWidget(m_onlineColumn);
    m_column->addStretch(1);
    refresh();
}

// The footer pointer is a QPointer, so if the footer bar was destroyed first and took the footer
// with it, the pointer is null and the delete does nothing.
RechargeChoosingView::~RechargeChoosingView()
{
    // The footer lives in the sheet's footer bar, not under this view.
    delete m_footer;
}

// Returns the column for the constructor to place, and as a second result fills m_footer, which is
// not part of that column. Texts that depend on the model stay empty here until refresh() sets
// them.
QWidget* RechargeChoosingView::buildOnlineColumn()
{
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("onlineColumn"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto* heading = new QHBoxLayout;
    heading->addWidget(new PlainLabel(QStringLiteral("Choose a package"), uiFont(14, QFont::Bold), Palette::slate800, box));
    heading->addStretch(1);
    heading->addWidget(new PlainLabel(QStringLiteral("All amounts in LKR"), uiFont(12), Palette::slate400, box));
    column->addLayout(heading);

    m_notice = new NoticeBanner(QStringLiteral("exclamationmark.triangle.fill"), QColor(0x92, 0x40, 0x0E),
                                QColor(0xFF, 0xFB, 0xEB), 13, box);
    m_notice->setObjectName(QStringLiteral("rechargeNotice"));
    column->addWidget(m_notice);

    m_gridBox = new QWidget(box);
    m_gridBox->setObjectName(QStringLiteral("packageGrid"));
    m_grid = new QGridLayout(m_gridBox);
    // Room above the first row for the ribbons.
    m_grid->setContentsMargins(0, 10, 0, 0);
    m_grid->setHorizontalSpacing(12);
    m_grid->setVerticalSpacing(12);
    // Equal stretch keeps the three columns the same width share, also when the last row is not
    // full.
    for (int c = 0; c < 3; ++c)
        m_grid->setColumnStretch(c, 1);
    column->addWidget(m_gridBox);

    m_summary = new RoundedPanel(16, {QColor(0xF8, 0xFA, 0xFC)}, QColor(), box);
    m_summary->setObjectName(QStringLiteral("summaryPanel"));
    m_summary->setGradient(RoundedPanel::Gradient::Horizontal);
    auto* summary = new QHBoxLayout(m_summary);
    summary->setContentsMargins(20, 14, 20, 14);
    summary->setSpacing(0);
    // The empty hint and the figures sit in the same row of the panel; refreshSummary() shows
    // exactly one of them.
    m_summaryEmpty = new PlainLabel(QStringLiteral("Select a package to see your new balance"), uiFont(13),
                                    Palette::slate400, m_summary);
    m_summaryEmpty->setAlignment(Qt::AlignCenter);
    summary->addWidget(m_summaryEmpty, 1);
    m_summaryFigures = new QWidget(m_summary);
    auto* figures = new QHBoxLayout(m_summaryFigures);
    figures->setContentsMargins(0, 0, 0, 0);
    figures->setSpacing(0);
    figures->addWidget(figure(QStringLiteral("You pay"), &m_youPay, QStringLiteral("summary:youPay"), m_summaryFigures));
    figures->addStretch(1);
    figures->addWidget(new SymbolLabel(QStringLiteral("arrow.right"), Palette::slate400, 16, QFont::Normal,
                                       m_summaryFigures));
    figures->addStretch(1);
    figures->addWidget(figure(QStringLiteral("New balance"), &m_newBalance, QStringLiteral("summary:newBalance"),
                              m_summaryFigures));
    // A widget takes the place of a stretch here because a stretch cannot be hidden, and this gap
    // has to vanish together with the SMS figure.
    m_smsGap = new QWidget(m_summaryFigures);
    m_smsGap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    figures->addWidget(m_smsGap, 1);
    m_smsColumn = figure(QStringLiteral("\u2248 SMS"), &m_sms, QStringLiteral("summary:sms"), m_summaryFigures);
    figures->addWidget(m_smsColumn);
    summary->addWidget(m_summaryFigures, 1);
    column->addWidget(m_summary);

    m_error = new PlainLabel(QString(), uiFont(13), QColor(0xDC, 0x26, 0x26), box);
    m_error->setObjectName(QStringLiteral("checkoutError"));
    m_error->setWordWrap(true);
    column->addWidget(m_error);

    // The main button and its note stay in view under the scrolling
    // packages: the sheet puts the footer in its footer bar.
    m_footer = new QWidget(this);
    m_footer->setObjectName(QStringLiteral("choosingFooter"));
    auto* footer = new QVBoxLayout(m_footer);
    footer->setContentsMargins(0, 0, 0, 0);
    footer->setSpacing(0);
    // The pay button and its note get a box of their own inside the footer, so that showMethod()
    // can hide them together while the bank view's footer takes their place.
    m_payBox = new QWidget(m_footer);
    auto* pay = new QVBoxLayout(m_payBox);
    pay->setContentsMargins(footerMargins);
    pay->setSpacing(10);
    footer->addWidget(m_payBox);

    m_pay = new FilledButton(QString(), QString(), {QColor(0x05, 0x96, 0x69), QColor(0x14, 0xB8, 0xA6)}, m_payBox);
    m_pay->setObjectName(QStringLiteral("payButton"));
    m_pay->setStretched(true);
    m_pay->setRadius(14);
    m_pay->setPadding(QMargins(16, 13, 16, 13));
    // The sheet's default action while it may start a checkout.
    clickOnReturn(m_pay);
    // The click goes straight to the model. Whether a checkout may start is decided by
    // canContinue(), which refresh() turns into the button's enabled state.
    connect(m_pay, &QAbstractButton::clicked, &m_model, &RechargeSheetModel::beginCheckout);
    pay->addWidget(m_pay);

    auto* note = new QWidget(m_payBox);
    note->setObjectName(QStringLiteral("gatewayNote"));
    auto* noteRow = new QHBoxLayout(note);
    noteRow->setContentsMargins(0, 0, 0, 0);
    noteRow->setSpacing(6);
    noteRow->addStretch(1);
    noteRow->addWidget(new SymbolLabel(QStringLiteral("lock.shield"), Palette::slate400, 11, QFont::Normal, note));
    noteRow->addWidget(new PlainLabel(
        QStringLiteral("You'll complete the payment on PayHere in your browser. Your balance updates here automatically."),
        uiFont(11), Palette::slate400, note));
    noteRow->addStretch(1);
    pay->addWidget(note);
    return box;
}

// Makes the cards match the model's package list. An unchanged list keeps the existing cards, so
// an ordinary refresh does not destroy a card that has focus or is being pressed.
void RechargeChoosingView::rebuildPackages()
{
    if (m_shownPackages == m_model.packages() && !m_cards.isEmpty())
        return;
    for (PackageCard* card : std::as_const(m_cards)) {
        // The card leaves the group before it is discarded, so the group no longer holds a button
        // that is going away.
        m_packageChoice->removeButton(card);
        discardWidget(card);
    }
    m_cards.clear();
    m_shownPackages = m_model.packages();
    for (qsizetype i = 0; i < m_shownPackages.size(); ++i) {
        const qint64 amount = m_shownPackages[i];
        // Made without an estimate and not yet selected; refresh() fills in both right after this
        // method, which is why it calls it first.
        auto* card = new PackageCard(amount, std::nullopt, m_gridBox);
        m_packageChoice->addButton(card, amount);
        // Fills row by row, three to a row: index 4 lands in row 1, column 1, and nine packages
        // make three full rows.
        m_grid->addWidget(card, int(i / 3), int(i % 3));
        m_cards.append(card);
    }
}

// Shows either the hint or the figures for the chosen amount. The accessible name is set on both
// paths, otherwise the panel would keep announcing the previous amount after the choice is
// cleared.
void RechargeChoosingView::refreshSummary()
{
    // Tests of this optional ask whether a package is chosen, not whether the amount is nonzero.
    const std::optional<qint64> amount = m_model.amount();
    m_summaryEmpty->setVisible(!amount);
    m_summaryFigures->setVisible(amount.has_value());
    if (!amount) {
        m_summary->setFill({QColor(0xF8, 0xFA, 0xFC)});
        m_summary->setStroke(Palette::slate200, 1, {5, 4});
        m_summary->setAccessibleName(m_summaryEmpty->text());
        return;
    }
    m_summary->setFill({QColor(0xEE, 0xF2, 0xFF), QColor(0xF5, 0xF3, 0xFF)});
    m_summary->setStroke(QColor(0xE0, 0xE7, 0xFF), 1);
    const RechargeFigures::Summary figures = RechargeFigures::summary(m_model.billing(), *amount);
    m_youPay->setText(figures.youPay);
    m_newBalance->setText(figures.newBalance);
    m_smsColumn->setVisible(figures.sms.has_value());
    // Without an estimate the gap goes too; left visible, its expanding width would push the new
    // balance away from the right edge.
    m_smsGap->setVisible(figures.sms.has_value());
    m_sms->setText(figures.sms.value_or(QString()));
    m_summary->setAccessibleName(QStringLiteral("You pay ") + figures.youPay + QStringLiteral(", new balance ")
                                 + figures.newBalance);
}

// Brings the view in line with the model's method. It may run on every refresh: the bank view is
// created or discarded only when the method has really changed, so a refresh during a bank
// transfer keeps what was entered.
void RechargeChoosingView::showMethod()
{
    const bool bank = m_model.method() == RechargeSheetModel::PayMethod::Bank;
    m_methodChoice->setChoice(int(m_model.method()));
    m_onlineColumn->setVisible(!bank);
    m_payBox->setVisible(!bank);
    if (bank && !m_bank) {
        // The chosen amount is handed over at creation only; later refreshes do not pass it on to
        // an existing bank view.
        m_bank = new BankRechargeView(m_api, m_model.amount(), this, m_model.shell());
        connect(m_bank, &BankRechargeView::closeRequested, this, &RechargeChoosingView::closeRequested);
        // Directly under the methods, above the hidden online column and the stretch.
        m_column->insertWidget(1, m_bank);
        // Its button in the footer, with the same room around it; nothing
        // at all while it loads.
        m_bank->footer()->layout()->setContentsMargins(footerMargins);
        m_footer->layout()->addWidget(m_bank->footer());
        m_bank->show();
    } else if (!bank && m_bank) {
        // Its state goes with it; its loads stop now (an upload carries on).
        m_bank->shutDown();
        // Its footer sits in ours: it goes too.
        discardWidget(m_bank->footer());
        // The footer had to be fetched from the bank view first, since this call gives the view
        // up.
        discardWidget(m_bank);
        // A QPointer clears itself only once its object is destroyed. Clearing it here lets the
        // next choice of bank transfer build a new view even if the old one is deleted later.
        m_bank = nullptr;
    }
}

// Copies the whole model state into the widgets and can be called at any time after construction.
// Cards are rebuilt before estimates and selection are applied, because new cards have neither.
void RechargeChoosingView::refresh()
{
    showMethod();
    rebuildPackages();
    // Runs even when the cards were kept, as the rate may have arrived or changed with the billing
    // record since they were made.
    for (PackageCard* card : m_cards) {
        card->setSmsEstimate(RechargeFigures::smsEstimate(m_model.billing(), card->amount()));
    }
    // An invalid QVariant stands for no chosen package. The amount is wrapped as qint64, the same
    // type the cards were registered with.
    m_packageChoice->setChoice(m_model.amount() ? QVariant(*m_model.amount()) : QVariant());
    const std::optional<QString> notice = RechargeFigures::notice(m_model.billing());
    m_notice->setVisible(notice.has_value());
    m_notice->setText(notice.value_or(QString()));
    refreshSummary();
    m_error->setVisible(m_model.errorMessage().has_value());
    m_error->setText(m_model.errorMessage().value_or(QString()));

    // The label and the enabled state are worked out separately: with a package chosen but online
    // recharge refused, the button still names the amount but stays disabled.
    const RechargeFigures::PayLabel label = RechargeFigures::payLabel(m_model.amount(), m_model.isStarting());
    m_pay->setTitle(label.title);
    m_pay->setSystemImage(label.showsLock ? QStringLiteral("lock.fill") : QString());
    m_pay->setBusy(label.showsSpinner);
    m_pay->setEnabled(m_model.canContinue());
}

