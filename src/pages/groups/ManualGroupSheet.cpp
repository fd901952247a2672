/*
 * Lets the user name a group and tick saved contacts, then hands both to the page's model. The
 * first show starts the load; its reply fills `m_contacts`, from which refreshShown() builds the
 * grid's rows through the current search. Ticks live in `m_selected` by contact id, not by row, so
 * they outlast a change of search. Each action changes the members first and then calls
 * refreshShown() when the rows may differ, or refresh() when only the badge, the buttons and the
 * error line do.
 */
#include "pages/groups/ManualGroupSheet.h"

#include "api/APIClient.h"
#include "pages/groups/GroupFigures.h"
#include "pages/groups/GroupNameField.h"
#include "pages/groups/GroupsModel.h"
#include "pages/groups/NumberGridView.h"
#include "pages/groups/NumberTileModel.h"
#include "ui/blocks/ContentUnavailablePanel.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/BorderedButton.h"
#include "ui/kit/BusySpinner.h"
#include "ui/kit/CapsuleBadge.h"
#include "ui/kit/FieldError.h"
#include "ui/kit/FormFieldLabel.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PrimaryActionButton.h"
#include "ui/kit/SearchField.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPointer>

namespace {
const QList<QColor> sheetColors{QColor(0x8B, 0x5C, 0xF6), QColor(0xD9, 0x46, 0xEF)};
} // namespace

ManualGroupSheet::ManualGroupSheet(GroupsModel* model, QWidget* parent)
    : SheetDialog(QStringLiteral("New Contact Group"), QStringLiteral("Choose numbers from your saved contacts"),
                  QStringLiteral("person.3.sequence.fill"), sheetColors, parent),
      m_model(model)
{
    setObjectName(QStringLiteral("manualGroupSheet"));
    setDesignedSize(fixedSize, Growth::fixed);

    body()->setContentsMargins(24, 24, 24, 24);
    body()->setSpacing(16);
    m_name = new GroupNameField(this);
    body()->addWidget(m_name);

    auto* members = new QHBoxLayout;
    members->addWidget(new FormFieldLabel(QStringLiteral("Members"), QStringLiteral("person.2.fill"), std::nullopt, this), 1);
    m_badge = new CapsuleBadge(QStringLiteral("0 selected"), uiFont(11, QFont::Bold), QColor(0x7C, 0x3A, 0xED),
                               QColor(0xF5, 0xF3, 0xFF), QMargins(8, 2, 8, 2), std::nullopt, this);
    m_badge->setObjectName(QStringLiteral("selectedBadge"));
    members->addWidget(m_badge, 0, Qt::AlignVCenter);
    body()->addLayout(members);

    auto* toolbar = new QHBoxLayout;
    toolbar->setSpacing(8);
    m_searchField = new SearchField(QStringLiteral("Search number…"), 180, QColor(0xF8, 0xFA, 0xFC), this);
    m_searchField->setObjectName(QStringLiteral("contactSearch"));
    m_searchField->setClearButtonShown(false);
    m_searchField->lineEdit()->setAccessibleName(QStringLiteral("Search number"));
    toolbar->addWidget(m_searchField);
    toolbar->addStretch(1);
    m_selectAll = new BorderedButton(QStringLiteral("Select all"), this);
    m_selectAll->setObjectName(QStringLiteral("selectAllButton"));
    toolbar->addWidget(m_selectAll);
    m_clear = new BorderedButton(QStringLiteral("Clear"), this);
    m_clear->setObjectName(QStringLiteral("clearButton"));
    toolbar->addWidget(m_clear);
    body()->addLayout(toolbar);

    m_spinner = new BusySpinner(Palette::indigo600, 24, this);
    m_spinner->setObjectName(QStringLiteral("contactsLoading"));
    m_spinner->setAccessibleName(QStringLiteral("Loading contacts"));
    // The spinner, the empty panel and the grid all sit in the stretching part of the column;
    // refreshShown() shows exactly one of them at a time.
    body()->addWidget(m_spinner, 1, Qt::AlignCenter);
    m_empty = new ContentUnavailablePanel(QStringLiteral("person.crop.circle.badge.questionmark"),
                                          QStringLiteral("No contacts yet"),
                                          QStringLiteral("Add contacts first, or create this group from a CSV instead."),
                                          200, this);
    m_empty->setObjectName(QStringLiteral("noContacts"));
    body()->addWidget(m_empty, 1);
    m_tiles = new NumberTileModel(true, this);
    m_picker = new NumberGridView(170, 36, this);
    m_picker->setObjectName(QStringLiteral("contactPicker"));
    m_picker->setAccessibleName(QStringLiteral("Contacts"));
    m_picker->setModel(m_tiles);
    // The sheet has a fixed size: the grid takes the height its form leaves.
    m_picker->setMinimumHeight(200);
    body()->addWidget(m_picker, 1);

    m_error = new FieldError(QString(), FieldError::defaultTint, this);
    m_error->setObjectName(QStringLiteral("manualGroupError"));
    body()->addWidget(m_error);

    m_cancel = new BorderedButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("manualGroupCancel"));
    m_create = new PrimaryActionButton(QStringLiteral("Create Group"), QStringLiteral("Creating…"),
                                       QStringLiteral("checkmark"), sheetColors, this);
    m_create->setObjectName(QStringLiteral("manualGroupCreate"));
    footer()->addStretch(1);
    footer()->addWidget(m_cancel, 0, Qt::AlignVCenter);
    footer()->addWidget(m_create, 0, Qt::AlignVCenter);

    connect(m_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(m_create, &QAbstractButton::clicked, this, &ManualGroupSheet::create);
    connect(m_name, &GroupNameField::nameChanged, this, &ManualGroupSheet::refresh);
    // Only the shown rows follow the search. A ticked contact that drops out of view stays ticked
    // and still counts in the badge.
    connect(m_searchField, &SearchField::textEdited, this, [this](const QString& text) {
        m_search = text;
        refreshShown();
    });
    connect(m_selectAll, &QAbstractButton::clicked, this, &ManualGroupSheet::selectAll);
    connect(m_clear, &QAbstractButton::clicked, this, &ManualGroupSheet::clearSelection);
    // The view reports a row among the shown tiles. It is turned into an id at once, since the
    // same row means another contact after the next search.
    connect(m_picker, &NumberGridView::toggled, this, [this](int row) { toggle(m_tiles->idAt(row)); });

    m_name->edit()->setFocus();
    // Puts the widgets in their first state: `m_loading` starts true, so the spinner shows until
    // the reply arrives.
    refreshShown();
}

void ManualGroupSheet::showEvent(QShowEvent* event)
{
    SheetDialog::showEvent(event);
    // A dialog can be shown more than once; the flag keeps a later show from loading again and
    // replacing the contacts.
    if (m_started)
        return;
    m_started = true;
    QCoro::connect(loadContacts(), this, [] {});
}

QCoro::Task<> ManualGroupSheet::loadContacts()
{
    // Taken before the first suspension: the sheet can be deleted while the request is out, and no
    // member may be touched then.
    QPointer self(this);
    // Owned by the sheet: closing it aborts the load.
    const APIResult<std::optional<QList<Contact>>> reply = co_await m_model->api().request<std::optional<QList<Contact>>>(
        QStringLiteral("contacts"), "GET", {}, std::nullopt, this);
    if (!self)
        co_return;
    // A failed load reads as an account without contacts.
    m_contacts = reply ? reply->value_or(QList<Contact>()) : QList<Contact>();
    // Cleared on failure too, or the spinner would stay up for good. It must precede
    // refreshShown(), which picks the visible widget by it.
    m_loading = false;
    refreshShown();
}

bool ManualGroupSheet::canCreate() const
{
    return !GroupFigures::trimSpacesAndTabs(m_name->name()).isEmpty() && !m_selected.isEmpty();
}

void ManualGroupSheet::toggle(qint64 contactId)
{
    if (m_selected.contains(contactId))
        m_selected.remove(contactId);
    else
        m_selected.insert(contactId);
    // A click on a tile answers the last error, so the message goes. selectAll() and
    // clearSelection() leave it standing.
    m_errorMessage.reset();
    m_tiles->setChecked(m_selected);
    refresh();
}

// Adds to what is ticked rather than replacing it. With 3 ticked and a search showing 5 contacts,
// 2 of them among the ticked, the selection grows to 6. Nothing happens when no rows are shown.
void ManualGroupSheet::selectAll()
{
    for (int row = 0; row < m_tiles->rowCount(); ++row)
        m_selected.insert(m_tiles->idAt(row));
    m_tiles->setChecked(m_selected);
    refresh();
}

void ManualGroupSheet::clearSelection()
{
    m_selected.clear();
    m_tiles->setChecked(m_selected);
    refresh();
}

// Rebuilds the grid from `m_contacts` and `m_search`. Numbers and ids are filled in one loop
// because the positions from filterNumbers() index both lists.
void ManualGroupSheet::refreshShown()
{
    QStringList numbers;
    QList<qint64> ids;
    numbers.reserve(m_contacts.size());
    ids.reserve(m_contacts.size());
    for (const Contact& contact : m_contacts) {
        numbers.append(contact.phoneNumber);
        ids.append(contact.id);
    }
    m_tiles->setRows(numbers, ids, GroupFigures::filterNumbers(numbers, m_search));
    // After setRows(), so that the change signal covers the new rows. refresh() comes last because
    // "Select all" depends on the new row count.
    m_tiles->setChecked(m_selected);
    m_spinner->setVisible(m_loading);
    m_empty->setVisible(!m_loading && m_contacts.isEmpty());
    m_picker->setVisible(!m_loading && !m_contacts.isEmpty());
    refresh();
}

// Brings the badge, buttons and error line in step with the members. It leaves the rows alone, so
// a tick or a typed letter of the name does not reset the grid.
void ManualGroupSheet::refresh()
{
    const qsizetype count = m_selected.size();
    m_badge->setText(formatInteger(count) + QStringLiteral(" selected"));
    m_selectAll->setEnabled(m_tiles->rowCount() > 0);
    m_clear->setEnabled(!m_selected.isEmpty());
    m_error->setText(m_errorMessage.value_or(QString()));
    m_error->setVisible(m_errorMessage.has_value());
    m_create->setBusy(m_saving);
    // canCreate() does not look at `m_saving`; a second request is held off by the check at the
    // top of create().
    m_create->setActionEnabled(canCreate());
}

void ManualGroupSheet::create()
{
    if (m_saving)
        return;
    const QString name = GroupFigures::trimSpacesAndTabs(m_name->name());
    if (name.isEmpty())
        return;
    // canCreate() is false here as well, so this message is for calls that do not come through the
    // enabled button. An empty name returns without one.
    if (m_selected.isEmpty()) {
        m_errorMessage = QStringLiteral("Please select at least one contact.");
        refresh();
        return;
    }
    m_errorMessage.reset();
    // Set before the request starts, so a repeated call returns early and the button shows as busy
    // while the reply is awaited.
    m_saving = true;
    refresh();
    // The sheet is the context: once it is gone the callback is not run, so capturing `this` is
    // sound. The ids come out of a set, in no particular order.
    QCoro::connect(m_model->createFromContacts(name, m_selected.values()), this,
                   [this](const GroupsModel::Outcome& outcome) {
                       m_saving = false;
                       if (outcome.saved) {
                           accept();
                           return;
                       }
                       // The sheet stays open with its name and ticks, so the user can try again.
                       m_errorMessage = outcome.text;
                       refresh();
                   });
}
