#pragma once

#include "model/MessagingRecords.h"
#include "shell/PageContext.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <optional>

class HistoryStatTile;
class HistoryTableCard;
class MessageDetailSheet;
class MessageHistoryModel;
class PageHeading;
class PageLoader;
class PlainLabel;
class QGridLayout;
class QScrollArea;
class RangeMenu;
class TopBarView;

// The page of "/sms/history": every message sent from the account with its
// delivery status and cost, for a period the user picks. The page's model
// loads the whole history when the page is first shown and again on the top
// bar's refresh (the loader shows only until the first load ends); a failed
// load keeps what was shown and says why in a banner above the tiles (no
// toast) until a load succeeds. Choosing a row opens the message's detail
// sheet.
//
// The four tiles stand in one row when the column is at least 900 points
// wide, else two by two.
//
// Object names: "messageHistoryView", "messageHistoryScroll", "pageLoader",
// "messageHistoryHeading", "rangeMenu", "historyErrorBanner" (its text
// "historyErrorText"), "historyTiles" with "tile:messages",
// "tile:deliveryRate", "tile:awaiting", "tile:spend", "historyTableCard";
// the sheet "messageDetailSheet".
class MessageHistoryView : public QWidget
{
    Q_OBJECT
public:
    static constexpr qreal tilesInOneRowWidth = 900;

    MessageHistoryView(const PageContext& context, QWidget* parent = nullptr);

    MessageHistoryModel* model() const { return m_model; }
    HistoryTableCard* tableCard() const { return m_card; }
    RangeMenu* rangeMenu() const { return m_range; }
    HistoryStatTile* tile(int index) const { return m_tiles.at(index); }
    bool tilesInOneRow() const { return m_width >= tilesInOneRowWidth; }

    // The open detail sheet and its message.
    MessageDetailSheet* detailSheet() const;
    std::optional<MessageLog> selected() const;

    // The top bar's refresh: a load of its own, without the loader.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildContent();
    QWidget* buildHeadingRow(QWidget* parent);
    QWidget* buildErrorBanner(QWidget* parent);
    QWidget* buildTiles(QWidget* parent);
    void showFromModel();
    void arrangeTiles();
    void showDetails(const MessageLog& log);

    PageContext m_context;
    MessageHistoryModel* m_model;
    bool m_started = false;
    qreal m_width = 1100;

    TopBarView* m_topBar;
    QScrollArea* m_scroll;
    PageLoader* m_loader = nullptr;
    QWidget* m_headingRow = nullptr;
    RangeMenu* m_range = nullptr;
    QWidget* m_banner = nullptr;
    PlainLabel* m_bannerText = nullptr;
    QWidget* m_tilesBox = nullptr;
    QGridLayout* m_tilesGrid = nullptr;
    std::array<HistoryStatTile*, 4> m_tiles{};
    HistoryTableCard* m_card = nullptr;
    QPointer<MessageDetailSheet> m_sheet;
};
