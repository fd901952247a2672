/*
 * Builds a window-modal dialog whose body shows one screen at a time and keeps it in step with the
 * model it owns. The model's changed signal leads to refresh(), which updates the header and the
 * choosing view, while phaseChanged leads to showPhase(), which swaps the body and the footer.
 * Loading starts with the first show event rather than in the constructor. The ways of closing
 * meet in done(), which shuts the model down before the dialog finishes.
 */
#include "pages/billing/RechargeSheet.h"

#include "pages/billing/BillingFigures.h"
#include "pages/billing/RechargeChoosingView.h"
#include "pages/billing/RechargeHeaderBand.h"
#include "pages/billing/RechargeSheetModel.h"
#include "pages/billing/RechargeStatusView.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/BusySpinner.h"
#include "ui/kit/DiscardWidget.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SheetFit.h"
#include "ui/kit/SheetFooterBar.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int sheetWidth = 780;
constexpr int sheetMinimumHeight = 480;
} // namespace

RechargeSheet::RechargeSheet(const PageContext& context, QWidget* parent) : QDialog(parent)
{
    Q_ASSERT(context.api);
    setObjectName(QStringLiteral("rechargeSheet"));
    setWindowTitle(QStringLiteral("Recharge SMS Balance"));
    setAccessibleName(QStringLiteral("Recharge SMS Balance"));
    // The sheet deletes itself once closed, so it has to be created with new, and a caller that
    // keeps a pointer to it needs a guarded one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setAutoFillBackground(true);
    // Children inherit this palette, so text stays dark on white even when the system theme is
    // dark.
    QPalette light = palette();
    light.setColor(QPalette::Window, Qt::white);
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Text, Palette::slate900);
    light.setColor(QPalette::WindowText, Palette::slate900);
    setPalette(light);

    // Created before the views because the choosing view takes a reference to it.
    m_model = new RechargeSheetModel(*context.api, context.shell, this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new RechargeHeaderBand(this);
    connect(m_header, &RechargeHeaderBand::closeRequested, this, &QDialog::reject);
    column->addWidget(m_header);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("rechargeScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // A scroller, not a control (see makePageScroll()).
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(m_scroll);
    // One screen at a time; hidden screens take no room, so the sheet fits
    // the one shown.
    m_screens = new QVBoxLayout(content);
    m_screens->setContentsMargins(0, 0, 0, 0);
    m_screens->setSpacing(0);

    m_loading = new QWidget(content);
    m_loading->setObjectName(QStringLiteral("rechargeLoading"));
    m_loading->setMinimumHeight(320);
    auto* loading = new QVBoxLayout(m_loading);
    loading->addStretch(1);
    loading->addWidget(new BusySpinner(Palette::indigo600, 22, m_loading), 0, Qt::AlignHCenter);
    auto* loadingText = new PlainLabel(QStringLiteral("Loading packages\u2026"), uiFont(13), Palette::slate500, m_loading);
    loading->addWidget(loadingText, 0, Qt::AlignHCenter);
    loading->addStretch(1);
    m_loading->setAccessibleName(loadingText->text());
    m_screens->addWidget(m_loading);

    m_choosing = new RechargeChoosingView(*m_model, *context.api, content);
    connect(m_choosing, &RechargeChoosingView::closeRequested, this, &QDialog::accept);
    m_screens->addWidget(m_choosing);
    m_scroll->setWidget(content);
    column->addWidget(m_scroll, 1);

    m_footer = new SheetFooterBar(this);
    m_footer->setObjectName(QStringLiteral("rechargeFooter"));
    auto* footer = new QVBoxLayout(m_footer);
    footer->setContentsMargins(0, 0, 0, 0);
    // The choosing view makes this widget, but the layout reparents it to m_footer, outside the
    // scroll area, so it does not scroll away with the body.
    footer->addWidget(m_choosing->footer());
    column->addWidget(m_footer);

    connect(m_model, &RechargeSheetModel::changed, this, &RechargeSheet::refresh);
    connect(m_model, &RechargeSheetModel::phaseChanged, this, &RechargeSheet::showPhase);
    // The model has emitted nothing yet, so both slots run once by hand. Its phase starts as
    // Loading, which hides the choosing view and the footer.
    refresh();
    showPhase();
    // As tall as the screen needs (a summary, an error line, another method
    // or step), within the window it covers.
    SheetFit* fitting = SheetFit::attach(this, [this] { return wantedSize(); });
    fitting->watch(content);
    fitting->watch(m_footer);
}

// The model's requests go before the widgets that would show their outcome.
RechargeSheet::~RechargeSheet()
{
    m_model->shutDown();
}

// QDialog sends accept(), reject() and Escape through here, so this one override covers each of
// them.
void RechargeSheet::done(int result)
{
    // Everything stops now; the sheet itself is deleted a moment later.
    m_model->shutDown();
    // The bank view may not exist. When it does, it has its own work to stop, apart from the
    // model's.
    if (m_choosing->bankView())
        m_choosing->bankView()->shutDown();
    QDialog::done(result);
}

void RechargeSheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Show events can come more than once, for instance when a minimised window is restored; the
    // flag keeps the load to a single run.
    if (m_started)
        return;
    m_started = true;
    QCoro::connect(m_model->load(), this, [] {});
}

void RechargeSheet::keyPressEvent(QKeyEvent* event)
{
    // Return belongs to the screen's own default action; QDialog would
    // otherwise press the first push button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    // Escape still gets to QDialog, which turns it into reject() and so into done().
    QDialog::keyPressEvent(event);
}

// On a phase change the model emits phaseChanged before changed, so showPhase() has already
// swapped the screens when this runs.
void RechargeSheet::refresh()
{
    // Once paid, the balance loaded at the start is stale: the header shows
    // the new one when the payment reported it, else no figure at all.
    const RechargeSheetModel::Phase& phase = m_model->phase();
    if (phase.kind == RechargeSheetModel::Phase::Kind::Paid)
        m_header->setBalance(phase.balanceAfter);
    else
        m_header->setBalance(BillingFigures::balanceOf(m_model->billing()));
    m_header->setSubtitle(m_model->method() == RechargeSheetModel::PayMethod::Bank
                              ? QStringLiteral("Bank transfer or deposit \u2014 confirmed by our team")
                              : QStringLiteral("Secure payment via PayHere"));
    m_choosing->refresh();
}

void RechargeSheet::showPhase()
{
    using Kind = RechargeSheetModel::Phase::Kind;
    const RechargeSheetModel::Phase& phase = m_model->phase();
    // A button in the old view may have led here (backRequested, then setPhase()), so a plain
    // delete would destroy it while its clicked signal is still running. The pointer is cleared by
    // hand because a QPointer turns null only when its object is destroyed.
    if (m_status) {
        discardWidget(m_status);
        m_status = nullptr;
    }
    // These widgets are only hidden, not rebuilt, so the choosing view is the same object when the
    // user comes back to it.
    m_loading->setVisible(phase.kind == Kind::Loading);
    m_choosing->setVisible(phase.kind == Kind::Choosing);
    m_footer->setVisible(phase.kind == Kind::Choosing);
    if (phase.kind != Kind::Loading && phase.kind != Kind::Choosing) {
        // The view takes its content from the phase at construction, so a new phase needs a new
        // view, even from one Waiting phase to another.
        m_status = new RechargeStatusView(phase, m_scroll->widget());
        connect(m_status, &RechargeStatusView::reopenRequested, m_model, &RechargeSheetModel::reopenPaymentPage);
        connect(m_status, &RechargeStatusView::copyLinkRequested, m_model, &RechargeSheetModel::copyPaymentLink);
        connect(m_status, &RechargeStatusView::backRequested, m_model, &RechargeSheetModel::backToChoosing);
        connect(m_status, &RechargeStatusView::closeRequested, this, &QDialog::accept);
        m_screens->addWidget(m_status);
        // A new child of a visible parent starts hidden; showing it now makes the layout count it
        // at once.
        m_status->show();
    }
}

QSize RechargeSheet::wantedSize() const
{
    // With a header of 90, content of 320 and the footer hidden, the sum is 410 and the minimum of
    // 480 wins; with content of 600 and a footer of 70 it is 760.
    int height = m_header->sizeHint().height() + m_scroll->widget()->sizeHint().height();
    // isHidden() tells whether the footer itself was hidden. isVisible() would also be false
    // before the sheet is first shown, and the footer's height would be missed.
    if (!m_footer->isHidden())
        height += m_footer->sizeHint().height();
    return {sheetWidth, std::max(height, sheetMinimumHeight)};
}
