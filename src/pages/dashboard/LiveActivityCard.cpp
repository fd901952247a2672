#include "pages/dashboard/LiveActivityCard.h"

#include "pages/dashboard/ActivityRow.h"
#include "pages/dashboard/DashboardViewModel.h"
#include "pages/dashboard/PulseDot.h"
#include "ui/blocks/CardTitle.h"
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
    return content() ? content()->findChildren<ActivityRow*>() : QList<ActivityRow*>{};
}

void LiveActivityCard::showActivity()
{
    auto* list = new QWidget(this);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    const QList<ActivityItem>& activity = m_model.activity();
    if (activity.isEmpty()) {
        auto* empty = new PlainLabel(QStringLiteral("No recent activity yet."), uiFont(13), Palette::gray400, list);
        empty->setObjectName(QStringLiteral("activityEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setContentsMargins(0, 40, 0, 40);
        column->addWidget(empty);
    } else {
        const QDateTime now = QDateTime::currentDateTime();
        for (const ActivityItem& item : activity)
            column->addWidget(new ActivityRow(item, now, list));
    }
    setContent(list);
}
