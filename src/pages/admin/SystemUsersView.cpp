/*
 * Builds the page that lists an account's sub-users and keeps it in step with its model. User
 * input flows into the model: the add button, the search field and the grid are connected to its
 * slots. Results return as signals, which redraw the counts and the list, switch between loader
 * and content, show toasts or open a sheet. The constructor depends on its order: the model comes
 * first, then the widgets that connect to it, then the connections back. Loading starts with the
 * first show event, not with construction.
 */
#include "pages/admin/SystemUsersView.h"

#include "pages/admin/AdminButtonStyles.h"
#include "pages/admin/SeatsCard.h"
#include "pages/admin/SystemUserFigures.h"
#include "pages/admin/UserFormSheet.h"
#include "pages/admin/UserGrid.h"
#include "pages/admin/UserPermissionsSheet.h"
#include "pages/admin/UserStatTile.h"
#include "shell/PageScaffold.h"
#include "shell/TopBarView.h"
#include "ui/blocks/ContentUnavailablePanel.h"
#include "ui/blocks/PageLoader.h"
#include "ui/blocks/WrappingRow.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/PageHeading.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SearchField.h"
#include "ui/kit/ToastOverlay.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
constexpr int inset = 24;
// Serves both as the add button's first fill and as the fill refreshCounts() puts back below the
// limit, so the button looks the same before and after a refresh.
const QList<QColor> addGradient{QColor(0x63, 0x66, 0xF1), QColor(0x3B, 0x82, 0xF6)};

StyledButton::Style addStyle()
{
    StyledButton::Style style = AdminButtonStyles::base();
    style.fill = addGradient;
    style.font = uiFont(14, QFont::DemiBold);
    style.radius = 12;
    style.padding = QMargins(20, 10, 20, 10);
    style.symbolPoints = 14;
    return style;
}

// The white rounded panel behind the empty state.
class EmptyPanel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Only the rounded shape is filled, so the corners outside it keep whatever the page
        // paints behind them.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath panel;
        panel.addRoundedRect(QRectF(rect()), 16, 16);
        painter.fillPath(panel, Qt::white);
    }
};
} // namespace

SystemUsersView::SystemUsersView(const PageContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    // The model and the permissions sheet both take the client by reference, so a page cannot
    // exist without one and there is no fallback for null.
    Q_ASSERT(context.api);
    setObjectName(u"systemUsersView"_s);
    // Must exist before buildContent() runs: the build methods pass m_model to connect(), and the
    // member has no initial value of its own.
    m_model = new SystemUsersModel(*context.api, this);

    m_topBar = new TopBarView(context, u"System Users"_s, std::nullopt, [this] { m_model->refresh(); }, this);

    m_scroll = makePageScroll(this, u"systemUsersScroll"_s, buildContent(), Qt::ScrollBarAsNeeded,
                              Qt::ScrollBarAlwaysOn);
    stackPage(this, m_topBar, m_scroll);

    // Last, so it stays above the content.
    m_toast = new ToastOverlay(this);

    connect(m_model, &SystemUsersModel::loadingChanged, this, &SystemUsersView::setLoading);
    // New user data can change both the figures and the cards. A search only changes which cards
    // are shown, so its signal goes to refreshList() alone.
    connect(m_model, &SystemUsersModel::usersChanged, this, [this] {
        refreshCounts();
        refreshList();
    });
    connect(m_model, &SystemUsersModel::searchChanged, this, &SystemUsersView::refreshList);
    connect(m_model, &SystemUsersModel::toastRequested, m_toast, &ToastOverlay::showToast);
    connect(m_model, &SystemUsersModel::editorRequested, this, &SystemUsersView::presentForm);
    connect(m_model, &SystemUsersModel::permissionsRequested, this, &SystemUsersView::presentPermissions);

    // The signals report changes only, so the starting state is drawn once by hand. This gives the
    // add button its title, the empty panel its texts, and leaves either the loader or the
    // sections visible.
    refreshCounts();
    refreshList();
    setLoading(m_model->isLoading());
}

QWidget* SystemUsersView::buildContent()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(24);

    // The loader and the sections share one column and setLoading() shows one at a time; a hidden
    // widget takes no space in the layout.
    m_loader = new PageLoader(u"Loading System Users"_s, content);
    column->addWidget(m_loader);

    m_sections = new QWidget(content);
    m_sections->setObjectName(u"systemUsersSections"_s);
    auto* sections = new QVBoxLayout(m_sections);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(24);
    sections->addWidget(buildHeaderRow(m_sections));
    sections->addWidget(buildCounters(m_sections));
    sections->addWidget(buildUsersSection(m_sections));
    column->addWidget(m_sections);
    // Takes up spare height, so short content stays at the top of the page instead of being spread
    // over it.
    column->addStretch(1);
    return content;
}

QWidget* SystemUsersView::buildHeaderRow(QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* heading = new PageHeading(u"System Users"_s, u"People who can sign in to your PellixSMS account"_s, row);
    heading->setObjectName(u"systemUsersHeading"_s);
    layout->addWidget(heading, 1, Qt::AlignVCenter);
    // The title for zero users only fills the gap until refreshCounts() sets the real one at the
    // end of the constructor.
    m_addButton = new StyledButton(addUserTitle(0), u"person.badge.plus"_s, addStyle(), row);
    m_addButton->setObjectName(u"addUserButton"_s);
    // Never disabled: at the limit it answers with the limit toast.
    connect(m_addButton, &QAbstractButton::clicked, m_model, &SystemUsersModel::addUser);
    layout->addWidget(m_addButton, 0, Qt::AlignVCenter);
    return row;
}

QWidget* SystemUsersView::buildCounters(QWidget* parent)
{
    // The tiles go under the seats card when the window is too narrow for
    // all four side by side, rather than widening the page past it.
    auto* row = new WrappingRow(16, 1, 0, parent);
    row->setObjectName(u"userCounters"_s);
    m_seats = new SeatsCard(row);
    row->lead()->addWidget(m_seats, 1);
    m_activeTile = new UserStatTile(u"Active"_s, u"person.fill.checkmark"_s, QColor(0x16, 0xA3, 0x4A), row);
    m_activeTile->setObjectName(u"statTile:active"_s);
    m_deactivatedTile = new UserStatTile(u"Deactivated"_s, u"person.fill.xmark"_s, QColor(0xDC, 0x26, 0x26), row);
    m_deactivatedTile->setObjectName(u"statTile:deactivated"_s);
    m_resetTile = new UserStatTile(u"Password reset due"_s, u"key.fill"_s, QColor(0xD9, 0x77, 0x06), row);
    m_resetTile->setObjectName(u"statTile:resetDue"_s);
    for (UserStatTile* tile : {m_activeTile, m_deactivatedTile, m_resetTile})
        row->trail()->addWidget(tile);
    row->trail()->addStretch(1);
    return row;
}

QWidget* SystemUsersView::buildUsersSection(QWidget* parent)
{
    auto* section = new QWidget(parent);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new PlainLabel(u"Users"_s, uiFont(18, QFont::DemiBold), Palette::gray800, section), 0,
                      Qt::AlignVCenter);
    header->addStretch(1);
    m_search = new SearchField(u"Search name, username, email\u2026"_s, 220, Qt::white, section);
    m_search->setObjectName(u"userSearch"_s);
    m_search->setClearButtonShown(false);
    // The view keeps no copy of the search text: each edit goes to the model, and the list is
    // redrawn when searchChanged comes back.
    connect(m_search, &SearchField::textEdited, m_model, &SystemUsersModel::setSearch);
    header->addWidget(m_search, 0, Qt::AlignVCenter);
    column->addLayout(header);

    m_grid = new UserGrid(section);
    // Card presses take a detour through the model, which answers with editorRequested or
    // permissionsRequested. The sheets are opened from those signals, not from here.
    connect(m_grid, &UserGrid::editRequested, m_model, &SystemUsersModel::editUser);
    connect(m_grid, &UserGrid::permissionsRequested, m_model, &SystemUsersModel::openPermissions);
    column->addWidget(m_grid);

    m_empty = new EmptyPanel(section);
    m_empty->setObjectName(u"usersEmpty"_s);
    m_empty->setMinimumHeight(240);
    auto* empty = new QVBoxLayout(m_empty);
    empty->setContentsMargins(24, 24, 24, 24);
    // Created without texts because refreshList() picks them each time, depending on why the list
    // is empty.
    m_emptyPanel = new ContentUnavailablePanel(u"person.2"_s, QString(), QString(), 0, m_empty);
    empty->addWidget(m_emptyPanel, 0, Qt::AlignCenter);
    column->addWidget(m_empty);
    return section;
}

UserFormSheet* SystemUsersView::formSheet() const
{
    // Null before the first form is opened and again once the sheet is destroyed, because the
    // QPointer clears itself. Callers have to check it.
    return m_formSheet;
}

UserPermissionsSheet* SystemUsersView::permissionsSheet() const
{
    return m_permissionsSheet;
}

// Qt sends a show event every time the page becomes visible again, so m_started limits the
// automatic load to the first one. The flag is set before reload(), so a show event arriving
// during that call cannot start a second load.
void SystemUsersView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    m_model->reload();
}

void SystemUsersView::setLoading(bool loading)
{
    m_loader->setVisible(loading);
    m_sections->setVisible(!loading);
}

void SystemUsersView::refreshCounts()
{
    const UserCounts counts = m_model->counts();
    // Uses >= so that an account already above the limit is treated like one exactly at it. With a
    // limit of 2, one user gives the gradient and "Add a user"; two or three give the grey fill
    // and "Account limit reached".
    const bool atLimit = counts.users >= seatLimit;
    m_addButton->setTitle(addUserTitle(counts.users));
    m_addButton->setFill(atLimit ? QList<QColor>{Palette::slate400} : addGradient);
    m_addButton->setToolTip(atLimit ? u"Account limit reached"_s : u"Add a user"_s);
    m_seats->setUserCount(counts.users);
    m_activeTile->setValue(counts.active);
    m_deactivatedTile->setValue(counts.deactivated);
    m_resetTile->setValue(counts.resetDue);
}

void SystemUsersView::refreshList()
{
    // The row numbers only make sense against the user list they were computed from, so both are
    // read from the model in the same pass and handed to the grid together.
    const QList<qsizetype> shown = m_model->shownRows();
    m_grid->setUsers(m_model->users(), shown, m_context.user.id);
    m_grid->setVisible(!shown.isEmpty());
    // Decided by the whole list, not by the rows shown. With two users and a search that matches
    // neither, the text is "No matching users"; with no users at all it is "No users yet",
    // whatever the search holds.
    if (m_model->users().isEmpty())
        m_emptyPanel->setTexts(u"No users yet"_s, u"Add a user to let someone else sign in to this account."_s);
    else
        m_emptyPanel->setTexts(u"No matching users"_s, u"Try a different search."_s);
    m_empty->setVisible(shown.isEmpty());
}

// No user means the form creates one. While a form is open, a new request only brings it to the
// front and its user is ignored, so typed input is not replaced.
void SystemUsersView::presentForm(const std::optional<SystemUser>& user)
{
    if (m_formSheet) {
        m_formSheet->raise();
        m_formSheet->activateWindow();
        return;
    }
    auto* sheet = new UserFormSheet(user, m_model, this);
    // Stored before present(), so a request that arrives while the sheet is opening already finds
    // it.
    m_formSheet = sheet;
    sheet->present();
}

// Follows the same rule as presentForm(), with its own pointer: an open permissions sheet keeps
// its user even when another card asks.
void SystemUsersView::presentPermissions(const SystemUser& user)
{
    if (m_permissionsSheet) {
        m_permissionsSheet->raise();
        m_permissionsSheet->activateWindow();
        return;
    }
    auto* sheet = new UserPermissionsSheet(user, *m_context.api, m_context.shell, m_model, this);
    m_permissionsSheet = sheet;
    sheet->present();
}
