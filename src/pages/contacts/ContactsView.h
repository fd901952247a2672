#pragma once

#include "shell/PageContext.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

class CapsuleBadge;
class ContactGridView;
class ContactStatsRow;
class ContactsModel;
class ContentUnavailablePanel;
class HeadingButton;
class NetworkFilterChips;
class PageLoader;
class QScrollArea;
class SearchField;
class SheetDialog;
class ToastOverlay;
class TopBarView;

// The page of "/contacts": the account's saved numbers as a grid of tiles,
// narrowed by a number search and a network filter, with the statistics of
// the whole list above; "Add Contact" and "Bulk Upload" open their sheets,
// and a tile's delete button removes its contact after a confirmation.
// ContactsModel holds the state and the requests; this widget shows it.
//
// The first load shows the page loader; later loads (refresh, after a sheet
// saved) keep the list on screen. The page's requests end with it.
//
// Object names: "contactsView", "contactsScroll", "pageLoader",
// "contactsHeading", "bulkUploadButton", "addContactButton", "contactStats",
// "contactsCard", "contactsCount", "contactsSearch", "networkFilterChips",
// "contactGrid", "contactsEmpty", "emptyBulkUploadButton",
// "emptyAddContactButton", "toastOverlay".
class ContactsView : public QWidget
{
    Q_OBJECT
public:
    ContactsView(const PageContext& context, QWidget* parent = nullptr);
    ~ContactsView() override;

    ContactsModel* model() const { return m_model; }
    ContactGridView* grid() const { return m_grid; }
    ToastOverlay* toastOverlay() const { return m_toast; }
    // The sheet on screen, if any.
    QDialog* openSheet() const { return m_sheet; }

    void showAddSheet();
    void showBulkSheet();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildContent();
    QWidget* buildHeading(QWidget* parent);
    QWidget* buildCard(QWidget* parent);
    void refreshLoading();
    void refreshStatistics();
    void refreshShown();
    void askToRemove();
    void present(SheetDialog* sheet);

    PageContext m_context;
    ContactsModel* m_model;
    bool m_started = false;

    TopBarView* m_topBar;
    QScrollArea* m_scroll;
    PageLoader* m_loader = nullptr;
    QWidget* m_heading = nullptr;
    ContactStatsRow* m_stats = nullptr;
    QWidget* m_card = nullptr;
    CapsuleBadge* m_count = nullptr;
    SearchField* m_search = nullptr;
    NetworkFilterChips* m_chips = nullptr;
    ContactGridView* m_grid = nullptr;
    ContentUnavailablePanel* m_empty = nullptr;
    ToastOverlay* m_toast;
    QPointer<QDialog> m_sheet;
};
