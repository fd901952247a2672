#pragma once

#include "model/ContactRecords.h"
#include "ui/kit/SheetDialog.h"

#include <QSet>

#include <QCoroTask>

#include <optional>

class BorderedButton;
class CapsuleBadge;
class ContentUnavailablePanel;
class FieldError;
class GroupNameField;
class GroupsModel;
class NumberGridView;
class NumberTileModel;
class PrimaryActionButton;
class BusySpinner;
class SearchField;

// "New Contact Group": a name and contacts ticked in a searchable grid of
// the account's saved numbers (GET "contacts", owned by the sheet: closing it
// aborts the load; a failed load reads as no contacts). "Select all" adds
// the shown contacts, "Clear" drops every ticked one, shown or not. "Create
// Group" is enabled with a name (spaces and tabs trimmed) and a selection,
// and sends them once; on success the sheet closes and the page shows the
// server's message and reloads; a failure, a refusal in a 2xx body or a
// reply that never came included, stays above the footer until the next
// create or tile click.
//
// The create request belongs to the page's model: closing the sheet mid-
// request does not cancel it, and its success still reaches the page.
//
// Object names: "manualGroupSheet", "groupNameEdit", "groupNameCounter",
// "selectedBadge", "contactSearch", "selectAllButton", "clearButton",
// "contactPicker", "contactsLoading", "noContacts", "manualGroupError",
// "manualGroupCancel", "manualGroupCreate".
class ManualGroupSheet : public SheetDialog
{
    Q_OBJECT
public:
    static constexpr QSize fixedSize{640, 620};

    ManualGroupSheet(GroupsModel* model, QWidget* parent);

    bool isLoading() const { return m_loading; }
    bool isSaving() const { return m_saving; }
    const QList<Contact>& contacts() const { return m_contacts; }
    const QSet<qint64>& selected() const { return m_selected; }
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    bool canCreate() const;

    GroupNameField* nameField() const { return m_name; }
    NumberGridView* picker() const { return m_picker; }
    PrimaryActionButton* createButton() const { return m_create; }

    void toggle(qint64 contactId);
    void selectAll();
    void clearSelection();
    void create();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<> loadContacts();
    void refreshShown();
    void refresh();

    GroupsModel* m_model;
    QList<Contact> m_contacts;
    QSet<qint64> m_selected;
    QString m_search;
    bool m_loading = true;
    bool m_started = false;
    bool m_saving = false;
    std::optional<QString> m_errorMessage;

    GroupNameField* m_name;
    CapsuleBadge* m_badge;
    SearchField* m_searchField;
    BorderedButton* m_selectAll;
    BorderedButton* m_clear;
    BusySpinner* m_spinner;
    ContentUnavailablePanel* m_empty;
    NumberTileModel* m_tiles;
    NumberGridView* m_picker;
    FieldError* m_error;
    BorderedButton* m_cancel;
    PrimaryActionButton* m_create;
};
