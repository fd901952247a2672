/*
 * Builds one row per sender ID, or a single message when there are none, and swaps the whole list
 * in as the card's content. The constructor sets up the title and then passes an empty list, so
 * the card has content from the start. Later calls rebuild the rows only when the list differs
 * from the stored one.
 */
#include "pages/dashboard/SenderIdUsageCard.h"

#include "pages/dashboard/DashboardFigures.h"
#include "pages/dashboard/SenderStatusBadge.h"
#include "ui/blocks/CardTitle.h"
#include "ui/blocks/ProgressTrack.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QVBoxLayout>

namespace {

// Object bounding coordinates run from 0 to 1 across the filled shape, so the gradient needs no
// knowledge of the bar's width.
QBrush trackFill()
{
    QLinearGradient gradient(0, 0, 1, 0);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, QColor(0x6366F1));
    gradient.setColorAt(1, QColor(0x3B82F6));
    return QBrush(gradient);
}

// Lays out the texts on one line above the bar. Type and status are optional and add no widget
// when absent; the stretch after them keeps the count at the far end in either case.
QWidget* usageRow(const SenderIdUsage& sender, double fraction, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("senderUsageRow:") + sender.senderId);
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    line->addWidget(new PlainLabel(sender.senderId, uiFont(14, QFont::DemiBold), Palette::gray800, row), 0,
                    Qt::AlignVCenter);
    if (sender.type)
        line->addWidget(new PlainLabel(*sender.type, uiFont(11), Palette::gray400, row), 0, Qt::AlignVCenter);
    if (sender.status)
        line->addWidget(new SenderStatusBadge(*sender.status, row), 0, Qt::AlignVCenter);
    line->addStretch(1);
    auto* count = new PlainLabel(formatInteger(sender.usageCount), uiFont(14, QFont::Bold), QColor(0x374151), row);
    count->setObjectName(QStringLiteral("senderUsageCount"));
    line->addWidget(count, 0, Qt::AlignVCenter);
    column->addLayout(line);
    auto* track = new ProgressTrack(fraction, trackFill(), row);
    track->setFixedHeight(8);
    column->addWidget(track);
    return row;
}

} // namespace

SenderIdUsageCard::SenderIdUsageCard(QWidget* parent) : DashboardCard(32, parent)
{
    setObjectName(QStringLiteral("senderIdUsageCard"));
    setMinimumWidth(minimumCardWidth);
    auto* title = new CardTitle(QStringLiteral("Sender ID Usage"), QStringLiteral("dot.radiowaves.left.and.right"),
                                Palette::indigo600, this);
    column()->addWidget(title);
    column()->addSpacing(24);
    setSenderIds({});
}

void SenderIdUsageCard::setSenderIds(const QList<SenderIdUsage>& senderIds)
{
    // The constructor's empty list equals the initial m_senderIds, so without the m_rows test that
    // first call would return before the empty message was built.
    if (m_rows && senderIds == m_senderIds)
        return;
    m_senderIds = senderIds;
    auto* rows = new QWidget(this);
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    if (senderIds.isEmpty()) {
        auto* empty = new PlainLabel(QStringLiteral("No sender IDs registered yet."), uiFont(13), Palette::gray400,
                                     rows);
        empty->setObjectName(QStringLiteral("senderUsageEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setContentsMargins(0, 40, 0, 40);
        column->addWidget(empty);
    } else {
        // Fractions are matched to senders by index, so this list must have an entry for each
        // sender, in the same order.
        const QList<double> fractions = DashboardFigures::usageFractions(senderIds);
        for (qsizetype i = 0; i < senderIds.size(); ++i)
            column->addWidget(usageRow(senderIds[i], fractions[i], rows));
    }
    m_rows = rows;
    setContent(rows);
}
