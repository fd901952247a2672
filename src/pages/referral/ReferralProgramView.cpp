/*
 * Builds the referral page once and afterwards only pushes values into it. The constructor makes
 * the model, the top bar, the scrolled cards and the toast, connects them, and ends with one
 * refreshSummary(). Loading waits for the first show event. From then on the model's signals lead
 * to the refresh methods, which read the model again and hand its values to the cards, while
 * signals from the transfer card go back to the model. Layout is separate: arrange() depends on
 * the page's width alone.
 */
#include "pages/referral/ReferralProgramView.h"

#include "pages/referral/ActivityCard.h"
#include "pages/referral/BankWithdrawalCard.h"
#include "pages/referral/EarningsCard.h"
#include "pages/referral/ProgramNotice.h"
#include "pages/referral/ReferralHero.h"
#include "pages/referral/ReferralStatCard.h"
#include "pages/referral/ReferralTexts.h"
#include "pages/referral/TransferCard.h"
#include "shell/ExternalLinks.h"
#include "shell/PageScaffold.h"
#include "shell/TopBarView.h"
#include "ui/blocks/PageLoader.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/ToastOverlay.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QScrollArea>

namespace {
constexpr int inset = 24;
constexpr int spacing = 24;
constexpr int maximumContentWidth = 1200;
} // namespace

ReferralProgramView::ReferralProgramView(const PageContext& context, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    Q_ASSERT(context.api && context.shell);
    setObjectName(QStringLiteral("referralView"));
    // Made before the content, because buildContent() passes *m_model to the activity card.
    m_model = new ReferralModel(*context.api, context.shell, this);

    m_topBar = new TopBarView(context, QStringLiteral("Referral Program"), std::nullopt,
                              [this] { m_model->startLoad(); }, this);

    // buildContent() also fills m_transfer, m_hero, m_loader and the other card pointers, so it
    // has to run before the connections below use them.
    m_scroll = makePageScroll(this, QStringLiteral("referralScroll"), buildContent(), Qt::ScrollBarAlwaysOff);
    stackPage(this, m_topBar, m_scroll);

    // Last, so it stays above the content.
    m_toast = new ToastOverlay(this);

    connect(m_model, &ReferralModel::loadingChanged, this, &ReferralProgramView::refreshLoader);
    connect(m_model, &ReferralModel::summaryChanged, this, &ReferralProgramView::refreshSummary);
    // The flag goes to the card, but the button's state is asked of the model again, so there is
    // one rule for when a transfer can be pressed.
    connect(m_model, &ReferralModel::transferringChanged, this, [this](bool transferring) {
        m_transfer->setTransferring(transferring);
        refreshTransferButton();
    });
    // Together with the amountEdited connection below this ties the amount both ways. If both
    // setters signalled on every call, even for an unchanged amount, the two would call each other
    // without end.
    connect(m_model, &ReferralModel::amountChanged, m_transfer, &TransferCard::setAmount);
    connect(m_model, &ReferralModel::toastRequested, m_toast, &ToastOverlay::showToast);
    connect(m_transfer, &TransferCard::amountEdited, m_model, &ReferralModel::setAmount);
    connect(m_transfer, &TransferCard::maxRequested, this, [this] {
        // Without a summary there is no wallet to take the amount from, so the request is dropped.
        if (m_model->summary())
            m_model->fillAmount(m_model->summary()->wallet.available);
    });
    connect(m_transfer, &TransferCard::transferRequested, m_model, &ReferralModel::startTransfer);
    connect(m_model, &ReferralModel::summaryStaleChanged, this, [this](bool stale) {
        m_transfer->setStale(stale);
        refreshTransferButton();
    });
    connect(m_transfer, &TransferCard::refreshRequested, m_model, &ReferralModel::startLoad);
    connect(m_hero, &ReferralHero::shareRequested, this, &ReferralProgramView::share);

    // The signals only tell of later changes, so the starting state is fetched once here. With no
    // summary yet this just sets the loader and the sections.
    refreshSummary();
}

// Runs once, from the constructor. The order of the addWidget() calls is the order on the page,
// and the closing arrange() needs m_column, m_moneyRow and m_transfer to be set by then.
QWidget* ReferralProgramView::buildContent()
{
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* inner = content;
    auto* column = new QVBoxLayout(content);
    // The side margins grow past the inset to centre a column of at most
    // maximumContentWidth (see arrange()).
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(spacing);
    m_column = column;

    m_loader = new PageLoader(QStringLiteral("Loading Referral Program"), inner);
    column->addWidget(m_loader);

    // One parent for all the cards, so refreshLoader() can swap them for the loader with a single
    // call.
    m_sections = new QWidget(inner);
    m_sections->setObjectName(QStringLiteral("referralSections"));
    auto* sections = new QVBoxLayout(m_sections);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(spacing);

    m_notice = new ProgramNotice(m_sections);
    sections->addWidget(m_notice);
    m_hero = new ReferralHero(m_sections);
    sections->addWidget(m_hero);

    auto* stats = new QHBoxLayout;
    stats->setSpacing(16);
    // The order is a contract with refreshSummary(), which fills m_stats by position: a tile moved
    // here must be moved there too.
    const struct
    {
        const char* icon;
        const char* label;
        QList<QColor> colors;
    } tiles[] = {
        {"person.2.fill", "Referred customers", {QColor(0x63, 0x66, 0xF1), QColor(0x3B, 0x82, 0xF6)}},
        {"gift.fill", "Total earned", {QColor(0x64, 0x74, 0x8B), QColor(0x33, 0x41, 0x55)}},
        {"clock.fill", "Pending", {QColor(0xFB, 0xBF, 0x24), QColor(0xF9, 0x73, 0x16)}},
        {"wallet.bifold.fill", "Available", {QColor(0x10, 0xB9, 0x81), QColor(0x14, 0xB8, 0xA6)}},
    };
    // Object names count from 1 but m_stats from 0, so statCard(0) is "statCard:1".
    int number = 1;
    for (const auto& tile : tiles) {
        auto* card = new ReferralStatCard(QLatin1String(tile.icon), QLatin1String(tile.label), tile.colors, m_sections);
        card->setObjectName(QStringLiteral("statCard:") + QString::number(number++));
        stats->addWidget(card, 1);
        m_stats.append(card);
    }
    sections->addLayout(stats);

    // The direction is only a starting value; arrange() changes it with the page's width.
    m_moneyRow = new QBoxLayout(QBoxLayout::LeftToRight);
    m_moneyRow->setSpacing(spacing);
    m_transfer = new TransferCard(m_sections);
    m_earnings = new EarningsCard(m_sections);
    m_moneyRow->addWidget(m_transfer, 0, Qt::AlignTop);
    m_moneyRow->addWidget(m_earnings, 1);
    sections->addLayout(m_moneyRow);

    sections->addWidget(new BankWithdrawalCard(m_sections));
    m_activity = new ActivityCard(*m_model, m_sections);
    sections->addWidget(m_activity);
    column->addWidget(m_sections);
    // Takes up spare height, so that the cards stay at the top of a tall page.
    column->addStretch(1);
    arrange();
    return content;
}

// showEvent() comes again whenever the page is shown anew; m_started keeps those later events from
// loading again.
void ReferralProgramView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    // Set before the load starts, so a show event arriving during startLoad() can't start a second
    // one.
    m_started = true;
    m_model->startLoad();
}

void ReferralProgramView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

// At a page width of 1600, available is 1600 - 48 - 12 = 1540, width is capped to 1200 and each
// side margin becomes 24 + 340 / 2 = 194. At 960, available is 900, the margins stay 24 and the
// cards still stand side by side; at 959 they stack.
void ReferralProgramView::arrange()
{
    // The page's width less the insets and room for the scroll bar.
    const int available = this->width() - 2 * inset - 12;
    const int width = std::min(maximumContentWidth, available);
    const int side = inset + std::max(0, (available - maximumContentWidth) / 2);
    m_column->setContentsMargins(side, inset, side, inset);
    const bool sideBySide = width >= sideBySideWidth;
    m_moneyRow->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Both branches set the maximum width and the alignment, because the card and the layout keep
    // the values of the previous pass.
    if (sideBySide) {
        m_transfer->setMaximumWidth(380);
        m_moneyRow->setAlignment(m_transfer, Qt::AlignTop);
    } else {
        m_transfer->setMaximumWidth(QWIDGETSIZE_MAX);
        m_moneyRow->setAlignment(m_transfer, {});
    }
}

// Exactly one of the two is meant to show, so both follow the same answer from the model.
void ReferralProgramView::refreshLoader()
{
    const bool loader = m_model->showsLoader();
    m_loader->setVisible(loader);
    m_sections->setVisible(!loader);
}

void ReferralProgramView::refreshSummary()
{
    // Comes before the early return, since the loader must be right without a summary as well. The
    // cards then simply keep what they last showed.
    refreshLoader();
    const std::optional<ReferralSummary>& summary = m_model->summary();
    if (!summary)
        return;
    // The account's own flag decides whether the notice shows; programEnabled is only passed on to
    // it.
    m_notice->setVisible(!summary->enabled);
    m_notice->setProgramEnabled(summary->programEnabled);
    m_hero->setSummary(*summary);

    const ReferralWallet& wallet = summary->wallet;
    m_stats[0]->setFigure(formatInteger(summary->stats.referred),
                          QString::number(summary->stats.successful) + QStringLiteral(" active"));
    // No hint here: the card puts a blank line in its place.
    m_stats[1]->setFigure(formatLKR(wallet.totalEarned, 2), std::nullopt);
    m_stats[2]->setFigure(formatLKR(wallet.pending, 2),
                          QStringLiteral("Available after ") + ReferralTexts::dayCount(summary->holdDays));
    m_stats[3]->setFigure(formatLKR(wallet.available, 2),
                          formatLKR(wallet.totalTransferred, 2) + QStringLiteral(" moved to SMS balance"));
    m_transfer->setSummary(*summary);
    m_earnings->setSummary(*summary);
    refreshTransferButton();
}

// Called after a change of the summary, of the transferring state or of staleness, the three
// events here that make the page ask again.
void ReferralProgramView::refreshTransferButton()
{
    m_transfer->setButtonEnabled(m_model->canPressTransfer());
}

void ReferralProgramView::share()
{
    const std::optional<ReferralSummary>& summary = m_model->summary();
    // Without a referral link there is nothing to share, so the press has no effect.
    if (!summary || !summary->referralUrl)
        return;
    const QUrl link = ReferralTexts::shareLink(ReferralTexts::shareBaseURL(), summary->shareMessage());
    openExternalLink(link);
}
