#pragma once

#include "model/MessagingRecords.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class ChoiceGroup;
class ContentUnavailablePanel;
class ScheduleChip;
class SearchField;
class SurfaceShadow;
class VisibleTilesView;

// "Scheduled SMS History": every scheduled message as the server listed it,
// searchable (group, sender, message, status) and filtered by status chips
// whose counts cover the whole list. Search and filter survive a new list.
// Only the rows in view exist (VisibleTilesView), all as tall as a row with
// two lines of message and its creation date.
//
// Object names: "scheduleHistory", "scheduleSearch", chips
// "scheduleFilter:All" and "scheduleFilter:<status>", the list
// "scheduleHistoryRows" with rows "scheduleRow:<id>", "scheduleHistoryEmpty".
class ScheduleHistoryCard : public QWidget
{
    Q_OBJECT
public:
    explicit ScheduleHistoryCard(QWidget* parent = nullptr);
    ~ScheduleHistoryCard() override;

    void setHistory(const QList<ScheduledSMS>& history);
    const QList<ScheduledSMS>& history() const { return m_history; }

    QString search() const { return m_search; }
    void setSearch(const QString& search);
    std::optional<QString> statusFilter() const { return m_statusFilter; }
    void setStatusFilter(const std::optional<QString>& status);

    // The ids of the listed rows, in order.
    QList<qint64> shownIds() const;
    VisibleTilesView* rows() const { return m_rows; }
    ContentUnavailablePanel* emptyPanel() const { return m_empty; }
    QList<ScheduleChip*> chips() const { return m_chips; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    QList<ScheduledSMS> m_history;
    QString m_search;
    std::optional<QString> m_statusFilter;
    QList<ScheduledSMS> m_shown;

    SearchField* m_searchField;
    QList<ScheduleChip*> m_chips;
    ChoiceGroup* m_statusChoice = nullptr;
    VisibleTilesView* m_rows;
    ContentUnavailablePanel* m_empty;
    QPointer<SurfaceShadow> m_shadow;
};
