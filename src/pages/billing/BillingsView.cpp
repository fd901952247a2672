/*
 * Assembles the billing page and keeps its widgets in step with a view model it owns. The
 * constructor builds the whole widget tree once, and later changes only fill in texts or toggle
 * visibility. The first show, the top bar's reload action and a balance change reported by the
 * shell all start the same load, whose outcome comes back through the model's signals to the show
 * functions. Both recharge buttons only set a flag in the shell store.
 */
#include "pages/billing/BillingsView.h"

#include "pages/billing/BillingBalanceCard.h"
#include "pages/billing/BillingFigures.h"
#include "pages/billing/BillingStatTile.h"
#include "pages/billing/BillingViewModel.h"
#include "pages/billing/FilledButton.h"
#include "pages/billing/HistoryCard.h"
#include "pages/billing/NoticeBanner.h"
#include "shell/ShellStore.h"
#include "shell/PageScaffold.h"
#include "shell/TopBarView.h"
#include "ui/blocks/PageLoader.h"
#include "ui/blocks/WrappingRow.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/PageHeading.h"
#include "ui/kit/Palette.h"
#include "ui/kit/SurfaceShadow.h"
#include "ui/kit/ToastOverlay.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr int columnInset = 24;
constexpr int columnSpacing = 24;
constexpr int rowSpacing = 20;
} // namespace

BillingsView::BillingsView(const PageContext& context, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    // Both pointers are dereferenced below without another check, and the assertion is compiled
    // out of release builds, so callers must supply them.
    Q_ASSERT(context.api && context.shell);
    setObjectName(QStringLiteral("billingsView"));
    // Has to exist before buildContent() runs, since the history card is given a reference to it.
    m_model = new BillingViewModel(*context.api, this);

    m_topBar = new TopBarView(context, QStringLiteral("Billings"), std::nullopt, [this] { startReload(); }, this);
    m_scroll = makePageScroll(this, QStringLiteral("billingsScroll"), buildContent(), Qt::ScrollBarAsNeeded,
                              Qt::ScrollBarAlwaysOn);
    stackPage(this, m_topBar, m_scroll);
    // Last, so it stays above the content.
    m_toast = new ToastOverlay(this);

    // Connected after the content is built, because these slots use the loader, body, banner and
    // tiles without null checks.
    connect(m_model, &BillingViewModel::initialLoadingChanged, this, &BillingsView::showLoading);
    connect(m_model, &BillingViewModel::billingChanged, this, &BillingsView::showRecord);
    connect(m_model, &BillingViewModel::errorMessageChanged, this, &BillingsView::showError);
    connect(m_model, &BillingViewModel::loadFailed, this,
            [this](const QString& message) { m_toast->showToast(ToastMessage::error(message)); });
    // This can start a load before the page has been shown; the first show then starts another,
    // and the model keeps the later one.
    connect(context.shell, &ShellStore::balanceVersionChanged, this, &BillingsView::startReload);

    // No signal announces the starting state, so it is applied by hand. The loading flag passed
    // here matches the model's initial value of true.
    showRecord();
    showError();
    showLoading(true);
}

// The model (and its requests) goes before the widgets that show it.
BillingsView::~BillingsView()
{
    // Left to the base class, children would be destroyed only after this part of the object is
    // gone. Deleting it here also takes it off the parent's child list, so it is not deleted
    // twice.
    delete m_model;
}

QWidget* BillingsView::buildContent()
{
    // Created without a parent, since it is returned to be placed in the scroll area.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(columnInset, columnInset, columnInset, columnInset);
    column->setSpacing(columnSpacing);

    // The loader and the body share this column, and showLoading() keeps exactly one of them
    // visible.
    m_loader = new PageLoader(QStringLiteral("Loading Billings"), content);
    column->addWidget(m_loader);

    m_body = new QWidget(content);
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(columnSpacing);
    body->addWidget(buildHeader(m_body));

    m_banner = new NoticeBanner(QStringLiteral("exclamationmark.triangle.fill"), QColor(0xB9, 0x1C, 0x1C),
                                QColor(0xFE, 0xF2, 0xF2), 13, m_body);
    m_banner->setObjectName(QStringLiteral("billingErrorBanner"));
    body->addWidget(m_banner);

    // The balance card beside the two tile columns, a third each; in a
    // window too narrow for the three, the tiles go under the card.
    auto* row = new WrappingRow(rowSpacing, 1, 2, m_body);
    row->setObjectName(QStringLiteral("summaryRow"));
    m_balance = new BillingBalanceCard(row);
    connect(m_balance, &BillingBalanceCard::rechargeRequested, this, &BillingsView::openRecharge);
    row->lead()->addWidget(m_balance, 1);
    // The order must match the tiles below: the two recharge tiles first, then the two plan tiles.
    const QStringList names{QStringLiteral("tile:totalRecharged"), QStringLiteral("tile:lastRecharge"),
                            QStringLiteral("tile:ratePerSms"), QStringLiteral("tile:accountType")};
    // Built without a record just to get the labels, symbols and accents, which do not depend on
    // one; the values arrive in showRecord().
    const QList<BillingFigures::Tile> figures =
        BillingFigures::rechargeTiles(std::nullopt) + BillingFigures::planTiles(std::nullopt);
    for (int pair = 0; pair < 2; ++pair) {
        auto* tiles = new QVBoxLayout;
        tiles->setSpacing(rowSpacing);
        // Pair 0 stacks tiles 0 and 1 in the first column, pair 1 stacks tiles 2 and 3 in the
        // second.
        for (int i = pair * 2; i < pair * 2 + 2; ++i) {
            auto* tile = new BillingStatTile(figures[i].label, figures[i].systemImage, figures[i].accent, row);
            tile->setObjectName(names[i]);
            tiles->addWidget(tile);
            // The position in this list is how showRecord() later matches a tile to its figures.
            m_tiles.append(tile);
        }
        row->trail()->addLayout(tiles, 1);
    }
    body->addWidget(row);

    m_history = new HistoryCard(*m_model, m_body);
    body->addWidget(m_history);
    column->addWidget(m_body);
    // Takes up spare height, so a short page stays at the top instead of spreading out.
    column->addStretch(1);
    return content;
}

QWidget* BillingsView::buildHeader(QWidget* parent)
{
    auto* header = new QWidget(parent);
    auto* row = new QHBoxLayout(header);
    // Room for the button's shadow.
    row->setContentsMargins(0, 0, 0, 6);
    auto* heading = new PageHeading(QStringLiteral("Billing & Payments"),
                                    QStringLiteral("Your account balance and recharge history"), header);
    heading->setObjectName(QStringLiteral("billingsHeading"));
    // The stretch of 1 gives the heading the free width and pushes the button to the far edge.
    row->addWidget(heading, 1);
    auto* recharge = new FilledButton(QStringLiteral("Recharge Now"), QStringLiteral("plus.circle.fill"),
                                      {QColor(0x05, 0x96, 0x69), QColor(0x14, 0xB8, 0xA6)}, header);
    recharge->setObjectName(QStringLiteral("rechargeNowButton"));
    recharge->setLabelFont(uiFont(14, QFont::DemiBold));
    recharge->setRadius(12);
    // The radius repeats the button's own, so the two must be changed together.
    new SurfaceShadow(recharge, 12, {{Palette::withAlpha(QColor(0x10, 0xB9, 0x81), 0.30), 10, QPointF(0, 6)}});
    connect(recharge, &QAbstractButton::clicked, this, &BillingsView::openRecharge);
    row->addWidget(recharge, 0, Qt::AlignVCenter);
    return header;
}

void BillingsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events come each time the page is shown again, but only the first one loads.
    if (m_started)
        return;
    m_started = true;
    startReload();
}

void BillingsView::startReload()
{
    // The empty callback is enough because results travel through the model's signals. Calling
    // this while a load is running is allowed: the model drops the earlier reply.
    QCoro::connect(m_model->load(), this, [] {});
}

void BillingsView::openRecharge()
{
    m_context.shell->setShowRecharge(true);
}

void BillingsView::showLoading(bool loading)
{
    // The model only ever turns its loading flag off, so a later reload leaves the page visible
    // with its old figures until the reply arrives.
    m_loader->setVisible(loading);
    m_body->setVisible(!loading);
}

void BillingsView::showRecord()
{
    const std::optional<BillingInfo>& billing = m_model->billing();
    m_balance->setBalance(BillingFigures::balanceOf(billing));
    // Without a record there is no status either, which hides the chip, while the balance above
    // falls back to 0.
    m_balance->setStatus(billing ? billing->status : std::nullopt);
    // Joined in the same order as in buildContent(), giving one entry for each of the four tiles;
    // a different order would put figures under the wrong symbol.
    const QList<BillingFigures::Tile> figures =
        BillingFigures::rechargeTiles(billing) + BillingFigures::planTiles(billing);
    for (qsizetype i = 0; i < m_tiles.size(); ++i)
        m_tiles[i]->setFigures(figures[i].label, figures[i].value, figures[i].footnote);
}

void BillingsView::showError()
{
    const std::optional<QString>& message = m_model->errorMessage();
    // Only the banner depends on the error, so after a failed reload the last good record stays on
    // display beneath it.
    m_banner->setVisible(message.has_value());
    m_banner->setText(message.value_or(QString()));
}
