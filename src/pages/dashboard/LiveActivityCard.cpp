/*
 * Builds a card with a lasting header and a body that is replaced whole. The header's button asks
 * the view model to reload, and the model's activityChanged signal leads back to showActivity,
 * which reads the list and builds either a placeholder or a view of rows. The constructor calls
 * showActivity once itself, so the card has a body before any signal arrives.
 */
#include "pages/dashboard/LiveActivityCard.h"

#include "pages/dashboard/ActivityRow.h"
#include "pages/dashboard/DashboardViewModel.h"
#include "pages/dashboard/PulseDot.h"
#include "ui/blocks/CardTitle.h"
#include "ui/blocks/VisibleTilesView.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/ToolTips.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

LiveActivityCard::LiveActivityCard(DashboardViewModel& model, QWidget* parent)
    : DashboardCard(32, parent), m_model(model)
{
    setObjectName(QStringLiteral("liveActivityCard"));
    auto* header = new QHBoxLayout;
    header->addWidget(new CardTitle(QStringLiteral("Live Activity"), QStringLiteral("message"), Palette::indigo600, this));
    header->addStretch(1);
    auto* live = new QHBoxLayout;
    live->setSpacing(12);
    m_dot = new PulseDot({10, QColor(0x34D399), QColor(0x10B981), 2, 0.75, 1000}, this);
    m_dot->setObjectName(QStringLiteral("liveDot"));
    m_dot->setAccessibleName(QStringLiteral("Live"));
    live->addWidget(m_dot, 0, Qt::AlignVCenter);
    m_refresh = new IconButton(QStringLiteral("arrow.counterclockwise"), QStringLiteral("Refresh activity"), this);
    m_refresh->setObjectName(QStringLiteral("refreshActivityButton"));
    m_refresh->setSymbol(QStringLiteral("arrow.counterclockwise"), Palette::gray400, 13, QFont::Normal);
    m_refresh->setTile(QSizeF(28, 28), 8, Qt::transparent, Palette::slate100);
    setPlainToolTip(m_refresh, QStringLiteral("Refresh"));
    live->addWidget(m_refresh, 0, Qt::AlignVCenter);
    header->addLayout(live);
    column()->addLayout(header);
    column()->addSpacing(20);

    // Every press loads at once; overlapping loads keep the latest started.
    connect(m_refresh, &QAbstractButton::clicked, &model, &DashboardViewModel::reloadActivity);
    connect(&model, &DashboardViewModel::activityChanged, this, &LiveActivityCard::showActivity);
    showActivity();
}

QList<ActivityRow*> LiveActivityCard::rows() const
{
    // There is no view while the list is empty, so this and rowCount() answer that case
    // themselves.
    return m_rows ? m_rows->tilesAs<ActivityRow>() : QList<ActivityRow*>{};
}

qsizetype LiveActivityCard::rowCount() const
{
    return m_rows ? m_rows->count() : 0;
}

void LiveActivityCard::showActivity()
{
    auto* list = new QWidget(this);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QList<ActivityItem>& activity = m_model.activity();
    // Cleared before the choice below: the empty case makes no view, and the accessors read null
    // as an empty list.
    m_rows = nullptr;
    if (activity.isEmpty()) {
        auto* empty = new PlainLabel(QStringLiteral("No recent activity yet."), uiFont(13), Palette::gray400, list);
        empty->setObjectName(QStringLiteral("activityEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setContentsMargins(0, 40, 0, 40);
        column->addWidget(empty);
    } else {
        // Ages are told from the moment the list came.
        m_shownAt = QDateTime::currentDateTime();
        m_rows = new VisibleTilesView(list);
        m_rows->setObjectName(QStringLiteral("activityRows"));
        m_rows->setAccessibleName(QStringLiteral("Live Activity"));
        // This row, made from an empty item and never shown, only lends its size hint as the row
        // height of the grid.
        const ActivityRow sample(ActivityItem{}, m_shownAt);
        m_rows->setGrid(0, sample.sizeHint().height(), 8);
        // The factory holds its own copies of the list and the time, so a row made later, on
        // coming into view, still fits the list this view was built for, even if the model has
        // stored another since.
        m_rows->setTileFactory([items = activity, at = m_shownAt](qsizetype index, QWidget* parent) {
            return new ActivityRow(items.at(index), at, parent);
        });
        m_rows->setCount(activity.size());
        column->addWidget(m_rows);
    }
    setContent(list);
}
