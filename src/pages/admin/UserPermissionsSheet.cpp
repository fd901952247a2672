/*
 * Lets an administrator edit one sub-user's menu permissions in a dialog with a header, a toolbar,
 * a content area and a footer. The widgets keep no rights themselves: the toolbar changes the
 * editor inside UserPermissionsModel, and the model's signals bring the result back. A changed
 * state repaints the existing widgets through refresh(), while a finished load or a new search
 * text replaces the section cards through rebuildCards(), which ends in refresh() too. Saving runs
 * in the model, and its saved signal closes the sheet.
 */
#include "pages/admin/UserPermissionsSheet.h"

#include "pages/admin/AdminButtonStyles.h"
#include "pages/admin/PermissionSectionCard.h"
#include "pages/admin/SheetParts.h"
#include "pages/admin/UserPermissionsModel.h"
#include "ui/blocks/ContentUnavailablePanel.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/BusySpinner.h"
#include "ui/kit/CapsuleBadge.h"
#include "ui/kit/DiscardWidget.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/FieldError.h"
#include "ui/kit/GradientIconBadge.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/ReturnShortcut.h"
#include "ui/kit/SearchField.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

UserPermissionsSheet::UserPermissionsSheet(const SystemUser& user, APIClient& api, ShellStore* shell,
                                           SystemUsersModel* page, QWidget* parent)
    : QDialog(parent), m_model(new UserPermissionsModel(api, shell, page, user, this))
{
    SheetParts::prepareSheet(this, u"userPermissionsSheet"_s, u"Permissions"_s, QSize(720, 640));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader(user));
    column->addWidget(SheetParts::divider(this));
    column->addWidget(buildToolbar());
    // Only the content has a stretch factor, so it takes the extra height when the sheet grows.
    column->addWidget(buildContent(), 1);
    column->addWidget(SheetParts::divider(this));
    column->addWidget(buildFooter());

    // Connected before load() starts, so that no signal of the load can be missed. The load emits
    // loaded before changed, so the cards are already rebuilt when the second signal refreshes
    // them.
    connect(m_model, &UserPermissionsModel::changed, this, &UserPermissionsSheet::refresh);
    connect(m_model, &UserPermissionsModel::loaded, this, &UserPermissionsSheet::rebuildCards);
    connect(m_model, &UserPermissionsModel::searchChanged, this, &UserPermissionsSheet::rebuildCards);
    connect(m_model, &UserPermissionsModel::saved, this, &QDialog::accept);
    // refresh() uses widgets from all the build methods, so it must come after them. The model
    // starts in its loading state, so this first call selects the spinner page.
    refresh();
    // The load belongs to the sheet: closing it cancels the requests.
    QCoro::connect(m_model->load(), this, [] {});
}

QWidget* UserPermissionsSheet::buildHeader(const SystemUser& user)
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    const QMargins shadow = GradientIconBadge::shadowMargins();
    // The badge's shadow margins come off the insets here and off the 14-point gap after it, so
    // the spacing is measured from the badge itself. With a left shadow of 8, the inset is 16 and
    // the badge still starts at 24. The right inset stays whole because the close button is there.
    row->setContentsMargins(24 - shadow.left(), 24 - shadow.top(), 24, 24 - shadow.bottom());
    row->setSpacing(0);
    row->addWidget(new GradientIconBadge(u"lock.shield.fill"_s, {QColor(0x63, 0x66, 0xF1), QColor(0x8B, 0x5C, 0xF6)}, 44,
                                         header),
                   0, Qt::AlignVCenter);
    row->addSpacing(14 - shadow.right());
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new PlainLabel(u"Permissions"_s, uiFont(18, QFont::Bold), Palette::slate900, header));
    // A long name is shortened; the handle after it stays whole (up to half
    // the line), so the user can still be told apart.
    auto* subtitle = new QWidget(header);
    subtitle->setObjectName(u"permissionsSubtitle"_s);
    // Set in full here, because either label below may show shortened text.
    subtitle->setAccessibleName(user.name + u" \u00B7 @"_s + user.username);
    auto* line = new QHBoxLayout(subtitle);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    auto* name = new ElidedLabel(user.name, uiFont(12), Palette::slate500, Qt::ElideRight, subtitle);
    name->setObjectName(u"permissionsName"_s);
    line->addWidget(name);
    auto* handle = new ElidedLabel(u" \u00B7 @"_s + user.username, uiFont(12), Palette::slate500, Qt::ElideRight,
                                   subtitle);
    handle->setObjectName(u"permissionsHandle"_s);
    // A handle 120 points wide gets a minimum of 120 and cannot be squeezed; one of 260 gets 200
    // and may be shortened.
    handle->setMinimumWidth(std::min(handle->sizeHint().width(), 200));
    line->addWidget(handle);
    line->addStretch(1);
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    // Created without text: refresh() writes the section counts into it.
    m_pill = new CapsuleBadge(QString(), uiFont(11, QFont::DemiBold), Palette::indigo600, QColor(0xEE, 0xF2, 0xFF),
                              QMargins(10, 4, 10, 4), std::nullopt, header);
    m_pill->setObjectName(u"sectionsPill"_s);
    row->addWidget(m_pill, 0, Qt::AlignVCenter);
    row->addSpacing(14);
    row->addWidget(SheetParts::closeButton(this, header), 0, Qt::AlignVCenter);
    return header;
}

QWidget* UserPermissionsSheet::buildToolbar()
{
    auto* toolbar = new QWidget(this);
    auto* row = new QHBoxLayout(toolbar);
    row->setContentsMargins(24, 14, 24, 14);
    row->setSpacing(10);
    m_search = new SearchField(u"Search menu permissions..."_s, 300, QColor(0xF8, 0xFA, 0xFC), toolbar);
    m_search->setObjectName(u"permissionSearch"_s);
    m_search->setClearButtonShown(false);
    m_search->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The model ignores a text equal to the current one; any other text comes back as
    // searchChanged and rebuilds the cards.
    connect(m_search, &SearchField::textEdited, m_model, &UserPermissionsModel::setSearch);
    row->addWidget(m_search, 1);
    m_expandAll = new StyledButton(u"Expand all"_s, QString(), AdminButtonStyles::bordered(), toolbar);
    m_expandAll->setObjectName(u"expandAllButton"_s);
    // Edits go through change(), which emits changed afterwards, so this button's title, the pill
    // and the cards follow. Changing the editor by another path would leave them stale.
    connect(m_expandAll, &QAbstractButton::clicked, this,
            [this] { m_model->change([](PermissionEditor& e) { e.toggleExpandAll(); }); });
    row->addWidget(m_expandAll);
    auto* grant = new StyledButton(u"Grant all"_s, QString(), AdminButtonStyles::bordered(), toolbar);
    grant->setObjectName(u"grantAllButton"_s);
    connect(grant, &QAbstractButton::clicked, this, [this] { m_model->change([](PermissionEditor& e) { e.setAll(true); }); });
    row->addWidget(grant);
    auto* clear = new StyledButton(u"Clear all"_s, QString(), AdminButtonStyles::bordered(), toolbar);
    clear->setObjectName(u"clearAllButton"_s);
    connect(clear, &QAbstractButton::clicked, this, [this] { m_model->change([](PermissionEditor& e) { e.setAll(false); }); });
    row->addWidget(clear);
    return toolbar;
}

// Builds the three pages of the stack: spinner, card list and empty panel. refresh() alone picks
// the one to show, from the model's state and whether there are cards.
QWidget* UserPermissionsSheet::buildContent()
{
    m_content = new QStackedWidget(this);
    m_content->setObjectName(u"permissionsContent"_s);

    m_loading = new QWidget(m_content);
    m_loading->setObjectName(u"permissionsLoading"_s);
    auto* loading = new QVBoxLayout(m_loading);
    loading->addStretch(1);
    loading->addWidget(new BusySpinner(Palette::slate500, 20, m_loading), 0, Qt::AlignHCenter);
    auto* loadingText = new PlainLabel(u"Loading permissions\u2026"_s, uiFont(13), Palette::slate500, m_loading);
    loading->addWidget(loadingText, 0, Qt::AlignHCenter);
    loading->addStretch(1);
    m_content->addWidget(m_loading);

    m_scroll = new QScrollArea(m_content);
    m_scroll->setObjectName(u"permissionsScroll"_s);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // A scroller, not a control (see makePageScroll()).
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the bar always shown, the cards keep their width when a search makes the list shorter
    // than the view.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* list = new QWidget(m_scroll);
    m_list = new QVBoxLayout(list);
    m_list->setContentsMargins(24, 0, 24, 16);
    m_list->setSpacing(12);
    // This stretch stays last, since rebuildCards() inserts the cards from index 0, and it keeps a
    // short list at the top instead of spreading it out.
    m_list->addStretch(1);
    m_scroll->setWidget(list);
    m_content->addWidget(m_scroll);

    m_empty = new ContentUnavailablePanel(u"magnifyingglass"_s, u"No Results"_s, QString(), 0, m_content);
    m_empty->setObjectName(u"permissionsEmpty"_s);
    m_content->addWidget(m_empty);
    return m_content;
}

QWidget* UserPermissionsSheet::buildFooter()
{
    auto* footer = new QWidget(this);
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(24, 16, 24, 16);
    row->setSpacing(12);
    m_errorLine = new FieldError(QString(), FieldError::defaultTint, footer);
    m_errorLine->setObjectName(u"permissionsErrorLine"_s);
    m_errorLine->hide();
    row->addWidget(m_errorLine, 1, Qt::AlignVCenter);
    // While the error line is hidden, this spacer takes the free width and keeps the buttons at
    // the right. Once the line shows, its stretch of 1 wins over the 0 here and the text gets the
    // room.
    row->addStretch(0);
    auto* cancel = new StyledButton(u"Cancel"_s, QString(), AdminButtonStyles::bordered(), footer);
    cancel->setObjectName(u"cancelButton"_s);
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    row->addWidget(cancel);
    m_save = new StyledButton(u"Save Permissions"_s, QString(), AdminButtonStyles::save(), footer);
    m_save->setObjectName(u"savePermissionsButton"_s);
    clickOnReturn(m_save);
    connect(m_save, &QAbstractButton::clicked, this, &UserPermissionsSheet::startSave);
    row->addWidget(m_save);
    return footer;
}

// Finds a section's card among those built for the current search. The result is null before the
// first load ends and for a section the search filters out.
PermissionSectionCard* UserPermissionsSheet::card(qint64 sectionId) const
{
    for (PermissionSectionCard* card : m_cards)
        if (card->section().id == sectionId)
            return card;
    return nullptr;
}

// Replaces all the cards with one for each section that passes the search, in the editor's order.
// Unsaved changes survive this, because they are held by the editor and not by the cards.
void UserPermissionsSheet::rebuildCards()
{
    for (PermissionSectionCard* card : std::as_const(m_cards))
        discardWidget(card);
    // Emptied before anything else runs, so that refresh() and card() cannot reach a discarded
    // card.
    m_cards.clear();
    const PermissionEditor& editor = m_model->editor();
    const QList<PermissionSection> shown = editor.filteredSections();
    int index = 0;
    for (const PermissionSection& section : shown) {
        auto* card = new PermissionSectionCard(section, editor.visibleMenus(section), m_model, m_scroll->widget());
        m_list->insertWidget(index++, card);
        // A child created under a parent already on screen starts hidden, so each new card is
        // shown explicitly.
        card->show();
        m_cards.append(card);
    }
    refresh();
}

// Brings every part that depends on the model up to date without creating or removing cards, so it
// can run after each change.
void UserPermissionsSheet::refresh()
{
    const PermissionEditor& editor = m_model->editor();
    // Both numbers come from the whole editor, not from the search result: with 3 of 8 sections
    // enabled, the pill reads "3 of 8 sections" even if the search shows one card.
    m_pill->setText(u"%1 of %2 sections"_s.arg(editor.enabled().size()).arg(editor.sections().size()));
    m_pill->setAccessibleName(m_pill->text());
    m_expandAll->setTitle(editor.allExpanded() ? u"Collapse all"_s : u"Expand all"_s);
    for (PermissionSectionCard* card : std::as_const(m_cards))
        card->refresh();

    // Loading is tested first because the model may load again during a save. The cards of the
    // earlier load still exist then, but they stay out of view until the rights have been read
    // again.
    if (m_model->isLoading()) {
        m_content->setCurrentWidget(m_loading);
    } else if (!m_cards.isEmpty()) {
        m_content->setCurrentWidget(m_scroll);
    } else {
        const QString search = editor.search();
        // A failed load outranks the search: with "abc" typed, the text still says that there are
        // no sections instead of blaming the spelling. A search of spaces only counts as empty.
        m_empty->setTexts(u"No Results"_s, m_model->loadFailed() ? u"There are no menu sections to show."_s
                                           : search.trimmed().isEmpty()
                                               ? u"There are no menu sections to show."_s
                                               : u"No results for \u201C%1\u201D. Check the spelling or try a new search."_s.arg(search));
        m_content->setCurrentWidget(m_empty);
    }

    m_errorLine->setText(m_model->errorMessage().value_or(QString()));
    m_errorLine->setVisible(m_model->errorMessage().has_value());
    m_save->setBusy(m_model->isSaving(), u"Saving\u2026"_s);
    // Saving is off during a load or a save and after a failed load. A failed save alone leaves it
    // on, so the user can try again with the error still in view.
    m_save->setEnabled(m_model->canSave());
}

// open() makes the sheet modal to its parent window and returns at once; the end comes later,
// through accept or reject.
void UserPermissionsSheet::present()
{
    open();
}

// The result is ignored because both outcomes arrive as signals: saved closes the sheet, and
// changed shows the error line. A call while canSave() is false ends in the model without sending
// anything, so a second press during a save does nothing.
void UserPermissionsSheet::startSave()
{
    QCoro::connect(m_model->save(), this, [](bool) {});
}
