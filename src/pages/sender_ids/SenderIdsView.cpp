/*
 * Builds the sender IDs page and refills it from its SenderIdsModel. The constructor makes the
 * model, then the widgets, then the connections, and applies the model's starting state once by
 * direct calls. From then on filter, search and pay input goes to the model, and its signals come
 * back to refresh the banners, counts, fee tile or list. The first show event starts the loading.
 * Both sheets are made on demand and held through QPointer; their opening and closing is reported
 * to the model, which uses it to decide when a waiting invoice may be offered.
 */
#include "pages/sender_ids/SenderIdsView.h"

#include "api/APIClient.h"
#include "pages/sender_ids/FeeTile.h"
#include "pages/sender_ids/InvoicePaySheet.h"
#include "pages/sender_ids/NoFeeNotice.h"
#include "pages/sender_ids/RegisterSenderIdSheet.h"
#include "pages/sender_ids/SenderIdGrid.h"
#include "pages/sender_ids/SenderStatus.h"
#include "pages/sender_ids/SenderSummaryTile.h"
#include "pages/sender_ids/StatusChips.h"
#include "pages/sender_ids/UnpaidFeeBanner.h"
#include "shell/PageScaffold.h"
#include "shell/TopBarView.h"
#include "ui/blocks/ContentUnavailablePanel.h"
#include "ui/blocks/PageLoader.h"
#include "ui/blocks/WrappingRow.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/CapsuleBadge.h"
#include "ui/kit/DiscardWidget.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/PageHeading.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/RoundedPanel.h"
#include "ui/kit/SearchField.h"
#include "ui/kit/SegmentedPills.h"
#include "ui/kit/StyledButton.h"
#include "ui/kit/ToastOverlay.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// The inset is the margin on all four sides of the page column. The spacing is shared by the
// column, the sections and the stacked banners, so two banners stand as far apart as two sections.
constexpr int columnInset = 24;
constexpr int columnSpacing = 24;

// The labels of the four summary tiles, in status order.
QString tileLabel(SenderStatus status)
{
    // Differs from SenderStatus::label() for one status: Pending reads "Pending approval" here and
    // "Pending" there. There is no default case, so a compiler that checks switches can point out
    // a status added later.
    switch (status.value()) {
    case SenderStatus::Active:
        return QStringLiteral("Active");
    case SenderStatus::Pending:
        return QStringLiteral("Pending approval");
    case SenderStatus::Suspended:
        return QStringLiteral("Suspended");
    case SenderStatus::Rejected:
        return QStringLiteral("Rejected");
    }
    return {};
}

StyledButton::Style requestButtonStyle()
{
    StyledButton::Style style;
    style.fill = {QColor(0x63, 0x66, 0xF1), QColor(0x8B, 0x5C, 0xF6)};
    style.font = uiFont(14, QFont::DemiBold);
    style.radius = 12;
    style.padding = QMargins(20, 10, 20, 10);
    style.symbolPoints = 14;
    // The shadow is tinted with the first fill colour at 0.3 alpha, so the two belong together
    // when the button is recoloured.
    style.shadow = SurfaceShadow::Layer{Palette::withAlpha(QColor(0x63, 0x66, 0xF1), 0.3), 10, QPointF(0, 6)};
    return style;
}
} // namespace

SenderIdsView::SenderIdsView(const PageContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    // Precondition: the client is dereferenced on the lines below and again for each payment
    // sheet. The model keeps a reference to it, so it must outlive the page.
    Q_ASSERT(context.api);
    setObjectName(QStringLiteral("senderIdsView"));
    // Must come before buildContent(), which connects its widgets to m_model and reads feeInfo()
    // for the fee tile.
    m_model = new SenderIdsModel(*context.api, this);

    m_topBar = new TopBarView(context, QStringLiteral("Sender IDs"), std::nullopt, [this] { m_model->reload(); }, this);

    m_scroll = makePageScroll(this, QStringLiteral("senderIdsScroll"), buildContent(), Qt::ScrollBarAlwaysOff,
                              Qt::ScrollBarAlwaysOn);
    stackPage(this, m_topBar, m_scroll);

    // Last, so it stays above the content.
    m_toast = new ToastOverlay(this);

    // These connections need the finished widget tree: m_notice is set inside buildContent(), and
    // m_toast just above.
    connect(m_model, &SenderIdsModel::loadingChanged, this, &SenderIdsView::setLoading);
    // A new list affects everything derived from it. A filter change, further down, refreshes the
    // list section only, because the banners and counts are taken from the model without the
    // filter.
    connect(m_model, &SenderIdsModel::senderIdsChanged, this, [this] {
        refreshBanners();
        refreshCounts();
        refreshList();
    });
    connect(m_model, &SenderIdsModel::feeInfoChanged, this, [this] { m_feeTile->setFeeInfo(m_model->feeInfo()); });
    connect(m_model, &SenderIdsModel::filterChanged, this, &SenderIdsView::refreshList);
    connect(m_model, &SenderIdsModel::noFeeNoticeChanged, m_notice, &QWidget::setVisible);
    connect(m_model, &SenderIdsModel::toastRequested, m_toast, &ToastOverlay::showToast);
    connect(m_model, &SenderIdsModel::payInvoiceRequested, this, &SenderIdsView::presentPaySheet);

    // No signal has been emitted for the starting state, so it is applied here. The model starts
    // out loading, which leaves the loader visible and the sections hidden until the first load
    // ends.
    refreshBanners();
    refreshCounts();
    refreshList();
    setLoading(m_model->isLoading());
}

QWidget* SenderIdsView::buildContent()
{
    // Made without a parent; the constructor passes it straight to makePageScroll().
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(columnInset, columnInset, columnInset, columnInset);
    column->setSpacing(columnSpacing);

    m_loader = new PageLoader(QStringLiteral("Loading Sender IDs"), content);
    column->addWidget(m_loader);

    // Everything except the loader lives under this one widget, so that setLoading() can swap the
    // two with a pair of setVisible() calls.
    m_sections = new QWidget(content);
    m_sections->setObjectName(QStringLiteral("senderIdsSections"));
    auto* sections = new QVBoxLayout(m_sections);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(columnSpacing);
    sections->addWidget(buildHeadingRow());

    m_notice = new NoFeeNotice(m_sections);
    // Hidden until the model says otherwise. Dismissing does not hide the widget directly: it goes
    // to the model, and noFeeNoticeChanged sets the visibility.
    m_notice->setVisible(false);
    connect(m_notice, &NoFeeNotice::dismissed, m_model, &SenderIdsModel::dismissNoFeeNotice);
    sections->addWidget(m_notice);

    // The banners get a box of their own so that refreshBanners() can empty its layout without
    // touching the neighbouring sections, and can hide the whole block.
    m_bannerBox = new QWidget(m_sections);
    m_bannerBox->setObjectName(QStringLiteral("unpaidBanners"));
    m_banners = new QVBoxLayout(m_bannerBox);
    m_banners->setContentsMargins(0, 0, 0, 0);
    m_banners->setSpacing(columnSpacing);
    sections->addWidget(m_bannerBox);

    sections->addWidget(buildSummaryRow());
    sections->addWidget(buildListSection());
    column->addWidget(m_sections);
    column->addStretch(1);
    return content;
}

QWidget* SenderIdsView::buildHeadingRow()
{
    auto* row = new QWidget(m_sections);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* heading = new PageHeading(QStringLiteral("Sender IDs"),
                                    QStringLiteral("The names your messages are sent from \u2014 each needs approval "
                                                   "before use"),
                                    row);
    heading->setObjectName(QStringLiteral("senderIdsHeading"));
    layout->addWidget(heading, 1, Qt::AlignVCenter);
    auto* request = new StyledButton(QStringLiteral("Request Sender ID"), QStringLiteral("plus.circle.fill"),
                                     requestButtonStyle(), row);
    request->setObjectName(QStringLiteral("requestSenderIdButton"));
    connect(request, &QAbstractButton::clicked, this, &SenderIdsView::presentRegisterSheet);
    layout->addWidget(request, 0, Qt::AlignVCenter);
    return row;
}

QWidget* SenderIdsView::buildSummaryRow()
{
    // Five equal tiles; in a narrow window the fee tile goes under the others.
    auto* row = new WrappingRow(16, int(SenderStatus::allCases().size()), 1, m_sections);
    row->setObjectName(QStringLiteral("summaryTiles"));
    // Tiles are appended in allCases() order, and refreshCounts() relies on it: it finds the tile
    // of a status by position, not by name.
    for (const SenderStatus status : SenderStatus::allCases()) {
        auto* tile = new SenderSummaryTile(tileLabel(status), 0, status, row);
        m_tiles.append(tile);
        row->lead()->addWidget(tile, 1, Qt::AlignVCenter);
    }
    m_feeTile = new FeeTile(m_model->feeInfo(), row);
    row->trail()->addWidget(m_feeTile, 1, Qt::AlignVCenter);
    return row;
}

QWidget* SenderIdsView::buildListSection()
{
    auto* section = new QWidget(m_sections);
    section->setObjectName(QStringLiteral("senderIdList"));
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    // The filters go under the title in a narrow window.
    auto* headerRow = new WrappingRow(12, 1, 0, section);
    headerRow->setObjectName(QStringLiteral("senderIdListHeader"));
    QHBoxLayout* header = headerRow->lead();
    auto* title = new PlainLabel(QStringLiteral("Your Sender IDs"), uiFont(18, QFont::DemiBold), Palette::gray800, section);
    title->setObjectName(QStringLiteral("senderIdListTitle"));
    header->addWidget(title, 0, Qt::AlignVCenter);
    m_count = new CapsuleBadge(QStringLiteral("0"), uiFont(12, QFont::Bold), Palette::indigo600, QColor(0xEE, 0xF2, 0xFF),
                               QMargins(8, 2, 8, 2), std::nullopt, section);
    m_count->setObjectName(QStringLiteral("senderIdCount"));
    header->addWidget(m_count, 0, Qt::AlignVCenter);
    header->addStretch(1);
    // From here on the same variable means the trailing half of the row: the pills and the search
    // field go there, while the title and count stay in the leading half.
    header = headerRow->trail();

    // "All types" carries an invalid QVariant, which the handler below turns into nullopt, meaning
    // no type filter. The other two carry the text to filter by, so choosing "Promotional" calls
    // setTypeFilter("Promotional").
    m_typePills = new SegmentedPills({{QStringLiteral("All types"), QVariant()},
                                      {QStringLiteral("Transactional"), QStringLiteral("Transactional")},
                                      {QStringLiteral("Promotional"), QStringLiteral("Promotional")}},
                                     QVariant(), section);
    m_typePills->setObjectName(QStringLiteral("typePills"));
    connect(m_typePills, &SegmentedPills::activated, m_model, [this](const QVariant& value) {
        m_model->setTypeFilter(value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt);
    });
    header->addWidget(m_typePills, 0, Qt::AlignVCenter);

    m_search = new SearchField(QStringLiteral("Search Sender IDs\u2026"), 180, Qt::white, section);
    m_search->setObjectName(QStringLiteral("senderIdSearch"));
    m_search->setClearButtonShown(false);
    connect(m_search, &SearchField::textEdited, m_model, &SenderIdsModel::setSearch);
    header->addWidget(m_search, 0, Qt::AlignVCenter);
    // Wrapped, the filters start at the left edge.
    header->addStretch(1);
    column->addWidget(headerRow);

    m_chips = new StatusChips(section);
    connect(m_chips, &StatusChips::chosen, m_model, &SenderIdsModel::setStatusFilter);
    column->addWidget(m_chips);

    m_grid = new SenderIdGrid(section);
    connect(m_grid, &SenderIdGrid::payRequested, m_model, &SenderIdsModel::payFor);
    connect(m_grid, &SenderIdGrid::nocRequested, m_model, &SenderIdsModel::openNoc);
    column->addWidget(m_grid);

    m_empty = new RoundedPanel(16, {Qt::white}, QColor(), section);
    m_empty->setObjectName(QStringLiteral("senderIdsEmpty"));
    m_empty->setMinimumHeight(260);
    auto* empty = new QVBoxLayout(m_empty);
    empty->setContentsMargins(24, 24, 24, 24);
    empty->setSpacing(14);
    // This stretch and the one after the button share the spare height, which keeps the message
    // centred when the panel is at its 260 pixel minimum.
    empty->addStretch(1);
    m_emptyPanel = new ContentUnavailablePanel(QStringLiteral("person.text.rectangle"), QString(), QString(), 0, m_empty);
    empty->addWidget(m_emptyPanel);
    StyledButton::Style prominent;
    prominent.fill = {Palette::indigo600};
    prominent.font = uiFont(13, QFont::DemiBold);
    prominent.radius = 8;
    prominent.padding = QMargins(14, 7, 14, 7);
    m_emptyRequest = new StyledButton(QStringLiteral("Request Sender ID"), QString(), prominent, m_empty);
    m_emptyRequest->setObjectName(QStringLiteral("emptyRequestSenderIdButton"));
    connect(m_emptyRequest, &QAbstractButton::clicked, this, &SenderIdsView::presentRegisterSheet);
    empty->addWidget(m_emptyRequest, 0, Qt::AlignHCenter);
    empty->addStretch(1);
    column->addWidget(m_empty);
    return section;
}

// Defined here and not in the header because converting a QPointer to a plain pointer needs the
// complete sheet type, which the header only forward-declares. Returns null when no sheet exists;
// paySheet() works the same way.
RegisterSenderIdSheet* SenderIdsView::registerSheet() const
{
    return m_registerSheet;
}

InvoicePaySheet* SenderIdsView::paySheet() const
{
    return m_paySheet;
}

void SenderIdsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the page becomes visible again, so the flag limits this
    // automatic load to the first one. Later loads come from the top bar, the model or a payment.
    if (m_started)
        return;
    m_started = true;
    m_model->reload();
}

void SenderIdsView::setLoading(bool loading)
{
    m_loader->setVisible(loading);
    m_sections->setVisible(!loading);
}

void SenderIdsView::refreshBanners()
{
    // takeAt() hands over the layout item, and deleting an item does not delete its widget, so the
    // two are disposed of separately.
    while (QLayoutItem* item = m_banners->takeAt(0)) {
        discardWidget(item->widget());
        delete item;
    }
    const QList<UnpaidInvoice> entries = m_model->unpaidInvoices();
    for (const UnpaidInvoice& entry : entries) {
        auto* banner = new UnpaidFeeBanner(entry, m_bannerBox);
        connect(banner, &UnpaidFeeBanner::payRequested, m_model, &SenderIdsModel::pay);
        m_banners->addWidget(banner);
    }
    // An empty but visible box would still be given layout spacing, leaving a double gap between
    // the notice and the tiles.
    m_bannerBox->setVisible(!entries.isEmpty());
}

void SenderIdsView::refreshCounts()
{
    QList<qint64> perStatus;
    const QList<SenderStatus> statuses = SenderStatus::allCases();
    for (qsizetype i = 0; i < statuses.size(); ++i) {
        // One count serves both the tile and the chip. perStatus is filled in allCases() order,
        // Active first.
        const qint64 count = m_model->count(statuses.at(i).rawValue());
        perStatus.append(count);
        m_tiles.at(i)->setValue(count);
    }
    // The total is the size of the loaded list, not the sum of the four counts, and it ignores the
    // filter: with 5 loaded and 2 shown, the badge says 5.
    const qint64 all = m_model->senderIds().size();
    m_chips->setCounts(all, perStatus);
    m_count->setText(formatInteger(all));
    m_count->setAccessibleName(QStringLiteral("%1 sender IDs").arg(formatInteger(all)));
}

void SenderIdsView::refreshList()
{
    // The selection is read back from the model, so the chips and pills show the filter that is in
    // force, whoever set it.
    m_chips->setSelection(m_model->filter().status);
    const std::optional<QString>& type = m_model->filter().type;
    m_typePills->setSelection(type ? QVariant(*type) : QVariant());

    const QList<qsizetype> shown = m_model->shownRows();
    // The grid gets the full list plus the positions to show, not a filtered copy.
    m_grid->setItems(m_model->senderIds(), shown);
    m_grid->setVisible(!shown.isEmpty());
    // Tells apart the two ways to have no rows. With nothing loaded, the panel invites a first
    // request and shows the button; with 5 loaded and none matching, it suggests another search
    // and hides the button.
    const bool none = m_model->senderIds().isEmpty();
    if (none)
        m_emptyPanel->setTexts(QStringLiteral("No Sender IDs yet"),
                               QStringLiteral("Request your first Sender ID to start sending messages under your "
                                              "brand name."));
    else
        m_emptyPanel->setTexts(QStringLiteral("No matching Sender IDs"), QStringLiteral("Try a different search or filter."));
    m_emptyRequest->setVisible(none);
    m_empty->setVisible(shown.isEmpty());
}

void SenderIdsView::presentRegisterSheet()
{
    if (m_registerSheet) {
        m_registerSheet->raise();
        m_registerSheet->activateWindow();
        return;
    }
    // The number ties the close and the request to this presentation, so a late report from an
    // earlier sheet can be told from one about the current sheet.
    const quint64 presentation = m_model->registerSheetPresented();
    SenderIdsModel* model = m_model;
    // Captures the model and not the view or sheet, since the request may still be running after
    // its sheet has closed.
    auto submit = [model, presentation](FormFields fields, MultipartFile noc) {
        return model->submitRequest(std::move(fields), std::move(noc), presentation);
    };
    auto* sheet = new RegisterSenderIdSheet(m_model->feeInfo(), std::move(submit), this);
    // Connected before present(), so that no close can go unreported.
    connect(sheet, &QDialog::finished, m_model, [model, presentation] { model->registerSheetDismissed(presentation); });
    m_registerSheet = sheet;
    sheet->present();
}

void SenderIdsView::presentPaySheet(qint64 invoiceId)
{
    // For the invoice already on screen the sheet just comes forward. For another invoice the old
    // sheet's finished signal is disconnected from the model before closing, otherwise the model
    // would take the page as free in the middle of the swap. Only the else branch announces a new
    // presentation.
    if (m_paySheet) {
        if (m_paySheet->invoiceId() == invoiceId) {
            m_paySheet->raise();
            m_paySheet->activateWindow();
            return;
        }
        // Replaced: its close is not the end of the presentation.
        disconnect(m_paySheet, &QDialog::finished, m_model, nullptr);
        m_paySheet->close();
    } else {
        m_model->paySheetPresented();
    }
    // The two callbacks given to the sheet check this pointer because they may run after the model
    // is gone. The finished connection needs no check: m_model is its context object, so Qt drops
    // it along with the model.
    QPointer<SenderIdsModel> model = m_model;
    auto* sheet = new InvoicePaySheet(*m_context.api, invoiceId, [model] {
        if (model)
            model->reload();
    }, this, m_model);
    sheet->setClosedReport([model](const ToastMessage& toast) {
        if (model)
            model->report(toast);
    });
    connect(sheet, &QDialog::finished, m_model, [model] { model->paySheetDismissed(); });
    m_paySheet = sheet;
    sheet->present();
}
