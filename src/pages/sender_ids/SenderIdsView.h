#pragma once

#include "pages/sender_ids/SenderIdsModel.h"
#include "shell/PageContext.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class CapsuleBadge;
class ContentUnavailablePanel;
class FeeTile;
class InvoicePaySheet;
class NoFeeNotice;
class PageLoader;
class QScrollArea;
class QVBoxLayout;
class RegisterSenderIdSheet;
class RoundedPanel;
class SearchField;
class SegmentedPills;
class SenderIdGrid;
class SenderSummaryTile;
class StatusChips;
class StyledButton;
class ToastOverlay;
class TopBarView;
class UnpaidFeeBanner;

// The page of "/sender-ids": the account's sender IDs as cards, counted by
// status, with the fee terms, a reminder per unpaid fee invoice, filters by
// status and type and a search. "Request Sender ID" opens the request sheet;
// an unpaid invoice (from a reminder, a card or a new request) opens the
// payment sheet. Everything it shows comes from its SenderIdsModel.
//
// One sheet at a time: asking again brings the open one forward, and an
// invoice the model offers while a sheet is presented waits for it to close
// (presentPaySheet() itself, asked for another invoice, replaces the open
// payment sheet).
//
// Object names: "senderIdsView", "senderIdsScroll", "pageLoader",
// "senderIdsSections", "senderIdsHeading", "requestSenderIdButton",
// "noFeeNotice", "unpaidBanners", "unpaidBanner:<invoice id>",
// "summaryTile:<status>", "feeTile", "senderIdListTitle", "senderIdCount",
// "typePills", "senderIdSearch", "statusChips", "statusChip:<status|all>",
// "senderIdGrid", "senderIdCard:<id>", "senderIdsEmpty",
// "emptyRequestSenderIdButton", "toastOverlay"; the sheets
// "registerSenderIdSheet" and "invoicePaySheet".
class SenderIdsView : public QWidget
{
    Q_OBJECT
public:
    SenderIdsView(const PageContext& context, QWidget* parent = nullptr);

    SenderIdsModel* model() const { return m_model; }
    ToastOverlay* toastOverlay() const { return m_toast; }
    SenderIdGrid* grid() const { return m_grid; }
    RegisterSenderIdSheet* registerSheet() const;
    InvoicePaySheet* paySheet() const;

    // "Request Sender ID".
    void presentRegisterSheet();
    void presentPaySheet(qint64 invoiceId);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildContent();
    QWidget* buildHeadingRow();
    QWidget* buildSummaryRow();
    QWidget* buildListSection();
    void setLoading(bool loading);
    void refreshList();
    void refreshBanners();
    void refreshCounts();

    PageContext m_context;
    SenderIdsModel* m_model;
    bool m_started = false;

    TopBarView* m_topBar;
    QScrollArea* m_scroll;
    PageLoader* m_loader = nullptr;
    QWidget* m_sections = nullptr;
    NoFeeNotice* m_notice = nullptr;
    QWidget* m_bannerBox = nullptr;
    QVBoxLayout* m_banners = nullptr;
    QList<SenderSummaryTile*> m_tiles;
    FeeTile* m_feeTile = nullptr;
    CapsuleBadge* m_count = nullptr;
    SegmentedPills* m_typePills = nullptr;
    SearchField* m_search = nullptr;
    StatusChips* m_chips = nullptr;
    SenderIdGrid* m_grid = nullptr;
    RoundedPanel* m_empty = nullptr;
    ContentUnavailablePanel* m_emptyPanel = nullptr;
    StyledButton* m_emptyRequest = nullptr;
    ToastOverlay* m_toast;

    QPointer<RegisterSenderIdSheet> m_registerSheet;
    QPointer<InvoicePaySheet> m_paySheet;
};
