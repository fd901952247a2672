/*
 * Shows the message history page and keeps it in step with its model. The period menu writes to
 * the model and the table card is given the same one; the model's changed() signal then runs
 * showFromModel(), which reads the state back into the loader, banner, tiles and menu. Loads start
 * at the first show or from the top bar's refresh and report through that same signal. The tile
 * arrangement follows the viewport's width instead, and a row chosen in the card opens the detail
 * sheet.
 */
#include "pages/messaging/MessageHistoryView.h"

#include "pages/messaging/HistoryStatTile.h"
#include "pages/messaging/HistorySummary.h"
#include "pages/messaging/HistoryTableCard.h"
#include "pages/messaging/MessageDetailSheet.h"
#include "pages/messaging/MessageHistoryModel.h"
#include "pages/messaging/RangeMenu.h"
#include "pages/messaging/TintedPanel.h"
#include "shell/PageScaffold.h"
#include "shell/TopBarView.h"
#include "ui/blocks/PageLoader.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/PageHeading.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QCoroTask>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr int columnInset = 24;
constexpr int columnSpacing = 24;
constexpr int tileSpacing = 16;
} // namespace

// The order matters: buildContent() needs the model, and it sets the pointers that showFromModel()
// and arrangeTiles() dereference, so those calls and the connection come after it.
MessageHistoryView::MessageHistoryView(const PageContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_model(new MessageHistoryModel(context.api, this))
{
    Q_ASSERT(context.api);
    setObjectName(QStringLiteral("messageHistoryView"));

    m_topBar = new TopBarView(context, QStringLiteral("Message History"), std::nullopt, [this] { refresh(); }, this);

    m_scroll = makePageScroll(this, QStringLiteral("messageHistoryScroll"), buildContent(), Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->installEventFilter(this);
    stackPage(this, m_topBar, m_scroll);

    connect(m_model, &MessageHistoryModel::changed, this, &MessageHistoryView::showFromModel);
    // No signal has come yet, so the opening state, with the loader alone on view, is read once by
    // hand.
    showFromModel();
    arrangeTiles();
}

// The loader and the page's parts share one column: a hidden widget takes no room in a box layout,
// so showFromModel() switches between them by visibility alone.
QWidget* MessageHistoryView::buildContent()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(columnInset, columnInset, columnInset, columnInset);
    column->setSpacing(columnSpacing);

    m_loader = new PageLoader(QStringLiteral("Loading Message History"), content);
    column->addWidget(m_loader);
    column->addWidget(buildHeadingRow(content));
    column->addWidget(buildErrorBanner(content));
    column->addWidget(buildTiles(content));
    m_card = new HistoryTableCard(m_model, content);
    connect(m_card, &HistoryTableCard::logChosen, this, &MessageHistoryView::showDetails);
    column->addWidget(m_card);
    column->addStretch(1);
    return content;
}

QWidget* MessageHistoryView::buildHeadingRow(QWidget* parent)
{
    m_headingRow = new QWidget(parent);
    auto* row = new QHBoxLayout(m_headingRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    auto* heading = new PageHeading(QStringLiteral("Message History"),
                                    QStringLiteral("Every message sent from your account, with its delivery status "
                                                   "and cost"),
                                    m_headingRow);
    heading->setObjectName(QStringLiteral("messageHistoryHeading"));
    row->addWidget(heading, 1, Qt::AlignBottom);
    m_range = new RangeMenu(m_model->range(), m_headingRow);
    connect(m_range, &RangeMenu::rangeChosen, m_model,
            [this](HistoryDateRange range) { m_model->setRange(range); });
    row->addWidget(m_range, 0, Qt::AlignBottom);
    return m_headingRow;
}

QWidget* MessageHistoryView::buildErrorBanner(QWidget* parent)
{
    const QColor ink(0xB9, 0x1C, 0x1C);
    auto* banner = new TintedPanel(QColor(0xFE, 0xF2, 0xF2), 12, parent);
    banner->setObjectName(QStringLiteral("historyErrorBanner"));
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(8);
    row->addWidget(new SymbolLabel(QStringLiteral("exclamationmark.triangle.fill"), ink, 13, QFont::Normal, banner),
                   0, Qt::AlignTop);
    m_bannerText = new PlainLabel(QString(), uiFont(13), ink, banner);
    m_bannerText->setObjectName(QStringLiteral("historyErrorText"));
    m_bannerText->setWordWrap(true);
    row->addWidget(m_bannerText, 1);
    m_banner = banner;
    return banner;
}

QWidget* MessageHistoryView::buildTiles(QWidget* parent)
{
    m_tilesBox = new QWidget(parent);
    m_tilesBox->setObjectName(QStringLiteral("historyTiles"));
    m_tilesGrid = new QGridLayout(m_tilesBox);
    m_tilesGrid->setContentsMargins(0, 0, 0, 0);
    m_tilesGrid->setSpacing(tileSpacing);
    struct TileLook
    {
        const char* name;
        QString label;
        QString symbol;
        QColor accent;
    };
    // The order is fixed by showFromModel(), which fills the tiles by index, and the loop below
    // reads one entry for each slot of m_tiles.
    const TileLook looks[] = {
        {"tile:messages", QStringLiteral("Messages"), QStringLiteral("paperplane.fill"), QColor(0x4F, 0x46, 0xE5)},
        {"tile:deliveryRate", QStringLiteral("Delivery rate"), QStringLiteral("checkmark.seal.fill"),
         QColor(0x05, 0x96, 0x69)},
        {"tile:awaiting", QStringLiteral("Awaiting report"), QStringLiteral("clock.badge.questionmark"),
         QColor(0x64, 0x74, 0x8B)},
        {"tile:spend", QStringLiteral("Total spend"), QStringLiteral("banknote.fill"), QColor(0xD9, 0x77, 0x06)},
    };
    for (std::size_t i = 0; i < m_tiles.size(); ++i) {
        m_tiles[i] = new HistoryStatTile(looks[i].label, looks[i].symbol, looks[i].accent, m_tilesBox);
        m_tiles[i]->setObjectName(QString::fromLatin1(looks[i].name));
    }
    return m_tilesBox;
}

// The fourth tile, index 3, goes to row 0, column 3 in one row, and otherwise to row 3 / 2 = 1,
// column 3 % 2 = 1. Removing a widget the grid does not hold does nothing, so the first call needs
// no special case.
void MessageHistoryView::arrangeTiles()
{
    const bool oneRow = tilesInOneRow();
    for (std::size_t i = 0; i < m_tiles.size(); ++i) {
        m_tilesGrid->removeWidget(m_tiles[i]);
        const int index = int(i);
        m_tilesGrid->addWidget(m_tiles[i], oneRow ? 0 : index / 2, oneRow ? index : index % 2);
    }
    // A column keeps its stretch after its widgets have left, so columns 2 and 3 must drop to 0 or
    // they would still claim width while empty.
    for (int c = 0; c < 4; ++c)
        m_tilesGrid->setColumnStretch(c, oneRow || c < 2 ? 1 : 0);
}

// Qt sends this each time the page comes back into view; the flag limits the automatic load to the
// first time.
void MessageHistoryView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    // The first load belongs to the page: closing it aborts the request.
    QCoro::connect(m_model->load(), this, [] {});
}

// May overlap a running load, as the model drops the reply of the overtaken one. The loader does
// not return, so the current rows stay in view meanwhile.
void MessageHistoryView::refresh()
{
    QCoro::connect(m_model->load(), this, [] {});
}

bool MessageHistoryView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize) {
        // Taken before m_width changes, so that the grid is rebuilt only when the arrangement
        // flips, not at every step of a resize.
        const bool wasOneRow = tilesInOneRow();
        m_width = m_scroll->viewport()->width();
        if (wasOneRow != tilesInOneRow())
            arrangeTiles();
    }
    return QWidget::eventFilter(watched, event);
}

// A failed first load shows the banner with empty figures; a failed refresh shows it with those of
// the last good list.
void MessageHistoryView::showFromModel()
{
    const bool loading = m_model->isInitialLoading();
    m_loader->setVisible(loading);
    m_headingRow->setVisible(!loading);
    m_tilesBox->setVisible(!loading);
    m_card->setVisible(!loading);
    const std::optional<QString>& error = m_model->errorMessage();
    m_banner->setVisible(!loading && error.has_value());
    m_bannerText->setText(error.value_or(QString()));
    m_banner->setAccessibleName(error.value_or(QString()));
    m_range->setRange(m_model->range());

    // Counts and spend cover the whole period, so a search or a status filter leaves the tiles
    // alone.
    const HistorySummary s = HistorySummary::from(m_model->statusCounts(), m_model->totalSpend());
    m_tiles[0]->setFigures(formatInteger(s.messages), m_model->range().rawValue());
    m_tiles[1]->setFigures(s.deliveryRateText(), formatInteger(s.delivered) + QStringLiteral(" delivered"));
    m_tiles[2]->setFigures(formatInteger(s.awaiting), formatInteger(s.notDelivered) + QStringLiteral(" not delivered"));
    m_tiles[3]->setFigures(formatLKR(s.spend, 2), QStringLiteral("Including tax"));
}

MessageDetailSheet* MessageHistoryView::detailSheet() const
{
    return m_sheet;
}

// Copied from the sheet, not looked up in the model, so a reload does not change the answer.
std::optional<MessageLog> MessageHistoryView::selected() const
{
    return m_sheet ? std::optional(m_sheet->log()) : std::nullopt;
}

// The sheet keeps its own copy, so the reference need only last for this call.
void MessageHistoryView::showDetails(const MessageLog& log)
{
    // One sheet at a time; it is window-modal, so this guards double clicks only.
    if (m_sheet)
        return;
    m_sheet = new MessageDetailSheet(log, this);
    m_sheet->present();
}
