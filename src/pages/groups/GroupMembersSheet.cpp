/*
 * Shows a group's numbers in a dialog that builds all its widgets up front and then switches
 * between them. The constructor puts them in the loading state, the first show event starts the
 * request, and load() stores either the members or the failure. Both the reply and each edit of
 * the search end in refreshShown(), which derives the visible content from the loading and failure
 * flags, the members and the search text. It finishes with refresh(), which handles the copy
 * button alone and also runs when the "Copied" moment changes.
 */
#include "pages/groups/GroupMembersSheet.h"

#include "api/APIClient.h"
#include "pages/groups/GroupFigures.h"
#include "pages/groups/GroupsModel.h"
#include "pages/groups/NumberGridView.h"
#include "pages/groups/NumberTileModel.h"
#include "ui/blocks/ContentUnavailablePanel.h"
#include "ui/kit/BorderedButton.h"
#include "ui/kit/BusySpinner.h"
#include "ui/kit/CopyButton.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PrimaryActionButton.h"
#include "ui/kit/SearchField.h"
#include "ui/kit/SheetHeader.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPointer>

namespace {
const QList<QColor> sheetColors{QColor(0x8B, 0x5C, 0xF6), QColor(0xD9, 0x46, 0xEF)};

QString subtitleFor(qint64 count)
{
    return formatInteger(count) + QStringLiteral(" numbers");
}
} // namespace

GroupMembersSheet::GroupMembersSheet(GroupsModel* model, const ContactGroup& group, QWidget* parent)
    : SheetDialog(QStringLiteral("Group: ") + group.name, subtitleFor(group.count), QStringLiteral("person.3.fill"),
                  sheetColors, parent),
      m_model(model), m_group(group)
{
    setObjectName(QStringLiteral("groupMembersSheet"));
    setDesignedSize(fixedSize, Growth::fixed);
    m_copied = new CopiedMoment(copyConfirmationTime, this);
    // Only the button depends on the copied state, so the rows are not filtered again when it
    // changes.
    connect(m_copied, &CopiedMoment::changed, this, &GroupMembersSheet::refresh);

    body()->setContentsMargins(24, 14, 24, 16);
    body()->setSpacing(14);
    auto* toolbar = new QHBoxLayout;
    toolbar->setSpacing(8);
    m_searchField = new SearchField(QStringLiteral("Search number…"), 180, QColor(0xF8, 0xFA, 0xFC), this);
    m_searchField->setObjectName(QStringLiteral("memberSearch"));
    m_searchField->setClearButtonShown(false);
    m_searchField->lineEdit()->setAccessibleName(QStringLiteral("Search number"));
    toolbar->addWidget(m_searchField);
    toolbar->addStretch(1);
    m_copy = new BorderedButton(QStringLiteral("Copy all"), this);
    m_copy->setObjectName(QStringLiteral("copyAllButton"));
    toolbar->addWidget(m_copy);
    body()->addLayout(toolbar);

    m_spinner = new BusySpinner(Palette::indigo600, 24, this);
    m_spinner->setObjectName(QStringLiteral("membersLoading"));
    m_spinner->setAccessibleName(QStringLiteral("Loading members"));
    // The spinner, both panels and the grid have the same stretch, and refreshShown() leaves one
    // of them visible, so that one gets the height between toolbar and footer.
    body()->addWidget(m_spinner, 1, Qt::AlignCenter);
    m_failedPanel = new ContentUnavailablePanel(QStringLiteral("exclamationmark.triangle"),
                                                QStringLiteral("Couldn't load members"),
                                                QStringLiteral("Failed to load group members. Please try again."), 200,
                                                this);
    m_failedPanel->setObjectName(QStringLiteral("membersFailed"));
    body()->addWidget(m_failedPanel, 1);
    // The texts stay blank here because refreshShown() picks them by whether the group has members
    // at all.
    m_empty = new ContentUnavailablePanel(QStringLiteral("person.crop.circle.badge.questionmark"), QString(), QString(),
                                          200, this);
    m_empty->setObjectName(QStringLiteral("membersEmpty"));
    body()->addWidget(m_empty, 1);
    m_tiles = new NumberTileModel(false, this);
    m_grid = new NumberGridView(160, 32, this);
    m_grid->setObjectName(QStringLiteral("memberGrid"));
    m_grid->setAccessibleName(QStringLiteral("Members"));
    m_grid->setModel(m_tiles);
    // The sheet has a fixed size: the grid takes the height its form leaves.
    m_grid->setMinimumHeight(330);
    body()->addWidget(m_grid, 1);

    m_close = new BorderedButton(QStringLiteral("Close"), this);
    m_close->setObjectName(QStringLiteral("membersClose"));
    m_schedule = new PrimaryActionButton(QStringLiteral("Schedule SMS"), QString(), QStringLiteral("calendar.badge.clock"),
                                         sheetColors, this);
    m_schedule->setObjectName(QStringLiteral("scheduleButton"));
    footer()->addStretch(1);
    footer()->addWidget(m_close, 0, Qt::AlignVCenter);
    footer()->addWidget(m_schedule, 0, Qt::AlignVCenter);

    connect(m_close, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(m_schedule, &QAbstractButton::clicked, this, &GroupMembersSheet::scheduleRequested);
    connect(m_copy, &QAbstractButton::clicked, this, &GroupMembersSheet::copyAll);
    connect(m_searchField, &SearchField::textEdited, this, [this](const QString& text) {
        m_search = text;
        refreshShown();
    });
    m_searchField->lineEdit()->setFocus();
    // Has to come last, as it touches nearly every widget made above. It also sets the loading
    // state before the sheet is first shown.
    refreshShown();
}

void GroupMembersSheet::showEvent(QShowEvent* event)
{
    SheetDialog::showEvent(event);
    // Show events can come more than once, for example after hiding and showing again. The flag
    // keeps the sheet to a single request.
    if (m_started)
        return;
    m_started = true;
    QCoro::connect(load(), this, [] {});
}

QCoro::Task<> GroupMembersSheet::load()
{
    // The sheet can be destroyed while the coroutine is suspended. The guarded pointer is checked
    // before any member is touched after the wait.
    QPointer self(this);
    // Owned by the sheet: closing it aborts the load.
    const APIResult<ContactGroupDetail> reply = co_await m_model->api().request<ContactGroupDetail>(
        QStringLiteral("contact-groups/") + QString::number(m_group.id), "GET", {}, std::nullopt, this);
    if (!self)
        co_return;
    if (reply)
        m_members = reply->members;
    else
        m_failed = true;
    // Cleared for success and failure alike, and before refreshShown(), which would otherwise keep
    // the spinner up.
    m_loading = false;
    refreshShown();
}

QString GroupMembersSheet::subtitleText() const
{
    // Uses the count the group came with until there are members, then the real length of the
    // list: a group listed with 120 that loads 118 numbers changes to "118 numbers". The search
    // has no influence on it.
    return subtitleFor(m_members.isEmpty() ? m_group.count : m_members.size());
}

void GroupMembersSheet::copyAll()
{
    // Leaves the clipboard as it is and shows no "Copied" when there is nothing to copy, since
    // this method is public and can be called without the button.
    if (m_members.isEmpty())
        return;
    copyTextToClipboard(m_members.join(u'\n'));
    m_copied->trigger();
}

void GroupMembersSheet::refreshShown()
{
    // The rows are set first because the row count read below decides between the grid and the
    // empty panel.
    m_tiles->setRows(m_members, {}, GroupFigures::filterNumbers(m_members, m_search));
    // The conditions exclude each other: loading beats failure, and failure beats the list. With
    // 200 members and a search matching none, the grid hides and the empty panel says "No matching
    // numbers".
    const bool list = !m_loading && !m_failed && m_tiles->rowCount() > 0;
    m_spinner->setVisible(m_loading);
    m_failedPanel->setVisible(!m_loading && m_failed);
    m_grid->setVisible(list);
    m_empty->setVisible(!m_loading && !m_failed && !list);
    m_empty->setTexts(m_members.isEmpty() ? QStringLiteral("No members") : QStringLiteral("No matching numbers"),
                      QString());
    header()->setSubtitle(subtitleText());
    // The members may just have arrived, which is what enables the copy button.
    refresh();
}

void GroupMembersSheet::refresh()
{
    m_copy->setText(m_copied->isOn() ? QStringLiteral("Copied") : QStringLiteral("Copy all"));
    m_copy->setAccessibleName(m_copy->text());
    // The two captions differ in width, so the layout is told to ask for the size again.
    m_copy->updateGeometry();
    m_copy->setEnabled(!m_members.isEmpty());
}
