/*
 * Builds the contacts page and keeps it in step with ContactsModel, which holds all the state.
 * Searches, filter chips, delete presses and refreshes go to the model as calls; its signals come
 * back to the refresh methods, which read the model again instead of relying on values passed
 * along. The first time the page is shown starts the load, and the loader gives way to the
 * heading, statistics and card when that load ends. Adding and uploading happen in sheets that are
 * given the same model.
 */
#include "pages/contacts/ContactsView.h"

#include "pages/contacts/AddContactSheet.h"
#include "pages/contacts/BulkContactsSheet.h"
#include "pages/contacts/ContactGridView.h"
#include "pages/contacts/ContactListModel.h"
#include "pages/contacts/ContactStatsRow.h"
#include "pages/contacts/ContactsModel.h"
#include "ui/kit/HeadingButton.h"
#include "pages/contacts/NetworkFilterChips.h"
#include "session/ProminentButton.h"
#include "shell/PageScaffold.h"
#include "shell/TopBarView.h"
#include "ui/blocks/ContentUnavailablePanel.h"
#include "ui/blocks/DashboardCard.h"
#include "ui/blocks/PageLoader.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/BorderedButton.h"
#include "ui/kit/CapsuleBadge.h"
#include "ui/kit/ConfirmDialogs.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/PageHeading.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SearchField.h"
#include "ui/kit/SymbolLabel.h"
#include "ui/kit/ToastOverlay.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QScrollArea>

namespace {
constexpr int columnInset = 24;
constexpr int columnSpacing = 24;
} // namespace

// The model is a child of the view and goes with it, which also ends its requests.
ContactsView::ContactsView(const PageContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_model(new ContactsModel(*context.api, this))
{
    Q_ASSERT(context.api);
    setObjectName(QStringLiteral("contactsView"));

    m_topBar = new TopBarView(context, QStringLiteral("Contacts"), std::nullopt, [this] { m_model->startLoad(); },
                              this);

    // buildContent connects to the model and sets the widget pointers the refresh methods use, so
    // it runs after the model exists and before the signals are connected.
    m_scroll = makePageScroll(this, QStringLiteral("contactsScroll"), buildContent(), Qt::ScrollBarAlwaysOff);
    stackPage(this, m_topBar, m_scroll);

    // Last, so it stays above the content.
    m_toast = new ToastOverlay(this);

    connect(m_model, &ContactsModel::loadingChanged, this, &ContactsView::refreshLoading);
    connect(m_model, &ContactsModel::contactsChanged, this, &ContactsView::refreshStatistics);
    connect(m_model, &ContactsModel::shownChanged, this, &ContactsView::refreshShown);
    // The chips follow the model's filter, so one set from elsewhere shows as well. Should that
    // set off another activation, the model ignores the equal value.
    connect(m_model, &ContactsModel::filterChanged, this, [this] { m_chips->setSelection(m_model->networkFilter()); });
    connect(m_model, &ContactsModel::pendingDeleteChanged, this, &ContactsView::askToRemove);
    connect(m_model, &ContactsModel::toastRequested, m_toast, &ToastOverlay::showToast);

    // The signals report changes only, so the starting state is read once by hand.
    refreshLoading();
    refreshStatistics();
    refreshShown();
}

ContactsView::~ContactsView() = default;

// The loader shares one column with the heading, statistics and card. Hidden widgets take no room
// in a layout, so refreshLoading can swap them by visibility alone.
QWidget* ContactsView::buildContent()
{
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(columnInset, columnInset, columnInset, columnInset);
    column->setSpacing(columnSpacing);

    m_loader = new PageLoader(QStringLiteral("Loading Contacts"), content);
    m_loader->setAccessibleName(QStringLiteral("Loading Contacts"));
    column->addWidget(m_loader);
    m_heading = buildHeading(content);
    column->addWidget(m_heading);
    m_stats = new ContactStatsRow(content);
    column->addWidget(m_stats);
    m_card = buildCard(content);
    column->addWidget(m_card);
    // Takes the spare height, so a short page stays at the top instead of spreading out.
    column->addStretch(1);
    return content;
}

QWidget* ContactsView::buildHeading(QWidget* parent)
{
    auto* heading = new QWidget(parent);
    heading->setObjectName(QStringLiteral("contactsHeading"));
    auto* row = new QHBoxLayout(heading);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // The heading has the only stretch in the row, which pushes both buttons to the right end.
    row->addWidget(new PageHeading(QStringLiteral("Contacts"), QStringLiteral("Phone numbers saved to your account"),
                                   heading),
                   1);

    auto* bulk = HeadingButton::outlined(QStringLiteral("Bulk Upload"), QStringLiteral("square.and.arrow.up.on.square"),
                                         Palette::indigo600, Palette::indigo200, heading);
    bulk->setObjectName(QStringLiteral("bulkUploadButton"));
    connect(bulk, &QAbstractButton::clicked, this, &ContactsView::showBulkSheet);
    row->addWidget(bulk, 0, Qt::AlignVCenter);

    auto* add = HeadingButton::filled(QStringLiteral("Add Contact"), QStringLiteral("person.crop.circle.badge.plus"),
                                      {Palette::indigo500, QColor(0x3B, 0x82, 0xF6)}, heading);
    add->setObjectName(QStringLiteral("addContactButton"));
    connect(add, &QAbstractButton::clicked, this, &ContactsView::showAddSheet);
    row->addWidget(add, 0, Qt::AlignVCenter);
    return heading;
}

QWidget* ContactsView::buildCard(QWidget* parent)
{
    auto* card = new DashboardCard(24, parent);
    card->setObjectName(QStringLiteral("contactsCard"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    // Created without a parent; addLayout below hands it to the column. Its widgets already belong
    // to content.
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new SymbolLabel(QStringLiteral("person.2.fill"), Palette::indigo600, 16, QFont::Normal, content),
                      0, Qt::AlignVCenter);
    auto* title = new PlainLabel(QStringLiteral("All Contacts"), uiFont(18, QFont::DemiBold), Palette::gray800, content);
    header->addWidget(title, 0, Qt::AlignVCenter);
    // The zero is a placeholder until refreshShown runs at the end of the constructor.
    m_count = new CapsuleBadge(QStringLiteral("0"), uiFont(12, QFont::Bold), Palette::indigo600, QColor(0xEE, 0xF2, 0xFF),
                               QMargins(8, 2, 8, 2), std::nullopt, content);
    m_count->setObjectName(QStringLiteral("contactsCount"));
    header->addWidget(m_count, 0, Qt::AlignVCenter);
    // Keeps the title and count on the left and the search field on the right.
    header->addStretch(1);
    m_search = new SearchField(QStringLiteral("Search number…"), 180, QColor(0xF8, 0xFA, 0xFC), content);
    m_search->setObjectName(QStringLiteral("contactsSearch"));
    m_search->setClearButtonShown(false);
    m_search->lineEdit()->setAccessibleName(QStringLiteral("Search number"));
    // An edit goes straight to the model and filters at once, with no delay in between.
    connect(m_search, &SearchField::textEdited, m_model, &ContactsModel::setSearch);
    header->addWidget(m_search, 0, Qt::AlignVCenter);
    column->addLayout(header);

    m_chips = new NetworkFilterChips(content);
    connect(m_chips, &NetworkFilterChips::activated, m_model, &ContactsModel::setNetworkFilter);
    column->addWidget(m_chips);

    m_grid = new ContactGridView(content);
    // The model keeps this one list object for its whole life and changes only its rows, so it is
    // set once and never again after a load.
    m_grid->setModel(m_model->shownContacts());
    // The row is turned into a contact right away and the model keeps a copy of it. A reload while
    // the question is open may move the rows, but the answer still concerns the contact that was
    // pressed.
    connect(m_grid, &ContactGridView::deleteRequested, this, [this](int row) {
        m_model->confirmDelete(m_model->shownContacts()->contactAt(row));
    });
    column->addWidget(m_grid);

    // Sits in the same column as the grid, and refreshShown makes exactly one of the two visible.
    // Its texts stay blank until then because they depend on why nothing is shown.
    m_empty = new ContentUnavailablePanel(QStringLiteral("person.crop.circle.badge.questionmark"), QString(), QString(),
                                          240, content);
    m_empty->setObjectName(QStringLiteral("contactsEmpty"));
    // Both buttons open the same sheets as those in the heading, through the same slots.
    auto* emptyBulk = new BorderedButton(QStringLiteral("Bulk Upload"), m_empty);
    emptyBulk->setObjectName(QStringLiteral("emptyBulkUploadButton"));
    connect(emptyBulk, &QAbstractButton::clicked, this, &ContactsView::showBulkSheet);
    m_empty->addAction(emptyBulk);
    auto* emptyAdd = new ProminentButton(QStringLiteral("Add Contact"), Palette::indigo600, m_empty);
    emptyAdd->setObjectName(QStringLiteral("emptyAddContactButton"));
    emptyAdd->setFont(uiFont(12, QFont::Medium));
    emptyAdd->setVerticalPadding(3);
    connect(emptyAdd, &QAbstractButton::clicked, this, &ContactsView::showAddSheet);
    m_empty->addAction(emptyAdd);
    column->addWidget(m_empty);

    card->setContent(content);
    return card;
}

void ContactsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A show event comes each time the page is shown again. The flag lets only the first one load;
    // later loads come from a refresh or a change. A page that is never shown sends no request.
    if (m_started)
        return;
    m_started = true;
    m_model->startLoad();
}

void ContactsView::refreshLoading()
{
    // The model starts out loading and never goes back to it, so this swap happens once and a
    // refresh leaves the content on screen.
    const bool loading = m_model->isLoading();
    m_loader->setVisible(loading);
    m_heading->setVisible(!loading);
    m_stats->setVisible(!loading);
    m_card->setVisible(!loading);
}

void ContactsView::refreshStatistics()
{
    m_stats->setStatistics(m_model->statistics());
}

void ContactsView::refreshShown()
{
    const qsizetype shown = m_model->shownCount();
    m_count->setText(formatInteger(shown));
    // The badge shows a bare number, so the accessible name adds what is counted: 1 reads "1
    // contact shown", while 0 and 2 take the plural.
    m_count->setAccessibleName(formatInteger(shown) + (shown == 1 ? QStringLiteral(" contact shown")
                                                                  : QStringLiteral(" contacts shown")));
    const bool none = shown == 0;
    m_grid->setVisible(!none);
    m_empty->setVisible(none);
    // Asks the whole list, not the shown rows, to tell an empty account from a search without a
    // match. With 120 contacts and a search that fits none, the second text appears.
    if (m_model->contacts().isEmpty()) {
        m_empty->setTexts(QStringLiteral("No contacts yet"),
                          QStringLiteral("Add numbers one at a time or upload a CSV to build your contact list."));
        m_empty->setActionsVisible(true);
    } else {
        m_empty->setTexts(QStringLiteral("No matching contacts"), QStringLiteral("Try a different number or network."));
        // Adding contacts does not help a search that matches nothing, so the buttons go away
        // here. The branch above has to bring them back.
        m_empty->setActionsVisible(false);
    }
}

void ContactsView::askToRemove()
{
    const std::optional<Contact>& pending = m_model->pendingDelete();
    // The signal also comes when an answer clears the pending contact, and then there is nothing
    // to ask.
    if (!pending)
        return;
    ConfirmRequest request;
    request.title = QStringLiteral("Remove ") + pending->phoneNumber + QStringLiteral("?");
    request.message = QStringLiteral("The number is removed from your contacts. Existing contact groups keep their own copy.");
    request.confirmTitle = QStringLiteral("Remove Contact");
    request.destructive = true;
    // A "no" has to reach the model as well: until answerDelete clears the pending contact,
    // confirmDelete ignores every further delete press. The callback holds the model and not the
    // view.
    ConfirmDialogs::ask(this, request, m_model, [model = m_model](bool confirmed) { model->answerDelete(confirmed); });
}

// One sheet at a time: a sheet is window-modal, and this also covers a
// second click that arrives before it shows.
void ContactsView::showAddSheet()
{
    if (!m_sheet)
        present(new AddContactSheet(m_model, this));
}

void ContactsView::showBulkSheet()
{
    if (!m_sheet)
        present(new BulkContactsSheet(m_model, this));
}

void ContactsView::present(SheetDialog* sheet)
{
    // Recorded before the sheet is presented, so the checks in both callers already hold while it
    // is opening.
    m_sheet = sheet;
    sheet->present();
}
