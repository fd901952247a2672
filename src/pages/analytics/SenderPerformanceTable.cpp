/*
 * Turns a list of senders into a table built from separate row widgets, or into a single line of
 * text when the list is empty. Each new list throws away the old widgets and builds new ones,
 * after working out the total and the highest count that all rows are measured against. The table
 * paints the header's background and the outer border itself, using the header widget's position,
 * so m_header must be either null or a live widget whenever painting can happen.
 */
#include "pages/analytics/SenderPerformanceTable.h"

#include "pages/analytics/AnalyticsFigures.h"
#include "ui/blocks/ProgressTrack.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/CapsuleBadge.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace AnalyticsFigures;

namespace {

constexpr qreal radius = 12;
const QColor headerFill(0xF8, 0xFA, 0xFC);
const QColor barColor(0x4F, 0x46, 0xE5);
const QColor promotionalText(0xDB, 0x27, 0x77);
const QColor transactionalText(0x4F, 0x46, 0xE5);
const QColor chipText(0xB4, 0x53, 0x09);
const QColor chipFill(0xFE, 0xF3, 0xC7);

// A sender row: a 1-point slate line along its top edge.
class SenderRow : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(QRectF(0, 0, width(), 1), Palette::slate100);
    }
};

// Each row has its own layout, so a column can line up only if its heading and its values are
// given the same fixed width.
PlainLabel* cell(const QString& text, const QFont& font, const QColor& color, int width, QWidget* parent)
{
    auto* label = new PlainLabel(text, font, color, parent);
    label->setFixedWidth(width);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

SenderPerformanceTable::SenderPerformanceTable(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("senderPerformanceTable"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    rebuild();
}

void SenderPerformanceTable::setSenders(const QList<AnalyticsOverview::SenderUsage>& senders)
{
    m_senders = senders;
    rebuild();
}

void SenderPerformanceTable::rebuild()
{
    // Deleting a layout item leaves its widget alive, so both are deleted, the widget first
    // because its pointer comes from the item. Pointers to rows or their labels must not be kept
    // across setSenders().
    while (QLayoutItem* item = m_column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The header was just deleted with the other widgets. Without this reset, paintEvent() could
    // read a dangling pointer.
    m_header = nullptr;
    if (m_senders.isEmpty()) {
        auto* empty = new PlainLabel(emptyText, uiFont(13), Palette::slate400, this);
        empty->setObjectName(QStringLiteral("senderEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setMinimumHeight(120);
        m_column->addWidget(empty);
        // The border and header band belong to the table and not to its children, so it needs its
        // own repaint to clear them when the list becomes empty.
        update();
        return;
    }
    // Worked out once for the whole list: the total is the base for the shares, the top count the
    // base for the bars.
    const qint64 total = senderTotal(m_senders);
    const qint64 top = senderTop(m_senders);
    m_header = headerRow();
    m_column->addWidget(m_header);
    for (const AnalyticsOverview::SenderUsage& sender : sortedSenders(m_senders))
        m_column->addWidget(row(sender, total, top));
    update();
}

QWidget* SenderPerformanceTable::headerRow()
{
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("senderHeader"));
    auto* line = new QHBoxLayout(header);
    line->setContentsMargins(12, 8, 12, 8);
    const QFont font = uiFont(10, QFont::Bold);
    auto* first = new PlainLabel(QStringLiteral("SENDER ID"), font, Palette::slate500, header);
    // The ID heading takes the spare width, as the ID cell does in the rows, which keeps the three
    // fixed columns at the right.
    line->addWidget(first, 1);
    line->addWidget(cell(QStringLiteral("MESSAGES"), font, Palette::slate500, messagesWidth, header));
    line->addWidget(cell(QStringLiteral("SHARE"), font, Palette::slate500, shareWidth, header));
    line->addWidget(cell(QStringLiteral("COST"), font, Palette::slate500, costWidth, header));
    return header;
}

QWidget* SenderPerformanceTable::row(const AnalyticsOverview::SenderUsage& sender, qint64 total, qint64 top)
{
    auto* row = new SenderRow(this);
    row->setObjectName(QStringLiteral("senderRow"));
    auto* stack = new QVBoxLayout(row);
    stack->setContentsMargins(12, 10, 12, 10);
    stack->setSpacing(6);

    auto* line = new QHBoxLayout;
    auto* senderCell = new QHBoxLayout;
    senderCell->setSpacing(6);
    auto* id = new ElidedLabel(sender.senderId, uiFont(13, QFont::DemiBold), Palette::slate900, Qt::ElideRight, row);
    id->setObjectName(QStringLiteral("senderId"));
    senderCell->addWidget(id, 0);
    // A missing type still gets a label, with empty text, so "senderType" can be found in each
    // row.
    auto* type = new PlainLabel(sender.type.value_or(QString()), uiFont(10, QFont::DemiBold),
                                isPromotionalType(sender.type) ? promotionalText : transactionalText, row);
    type->setObjectName(QStringLiteral("senderType"));
    senderCell->addWidget(type);
    // The badge exists only when there is a chip text, so a lookup of "senderStatus" can come back
    // null.
    if (const std::optional<QString> chip = senderStatusChip(sender)) {
        auto* badge = new CapsuleBadge(*chip, uiFont(10, QFont::DemiBold), chipText, chipFill, QMargins(6, 1, 6, 1),
                                       std::nullopt, row);
        badge->setObjectName(QStringLiteral("senderStatus"));
        senderCell->addWidget(badge);
    }
    // Takes up the rest of the cell, so that the type and chip stay close to the ID instead of
    // spreading out.
    senderCell->addStretch(1);
    line->addLayout(senderCell, 1);

    auto* messages = cell(formatInteger(sender.count), uiFont(13, QFont::Bold), Palette::slate900, messagesWidth, row);
    messages->setObjectName(QStringLiteral("senderMessages"));
    line->addWidget(messages);
    auto* share = cell(wholePercent(sender.count, total), uiFont(12), Palette::slate500, shareWidth, row);
    share->setObjectName(QStringLiteral("senderShare"));
    line->addWidget(share);
    auto* cost = cell(formatLKR(sender.cost, 2), uiFont(12), Palette::slate800, costWidth, row);
    cost->setObjectName(QStringLiteral("senderCost"));
    line->addWidget(cost);
    stack->addLayout(line);

    // The bar compares with the busiest sender while the share compares with the total. With 100
    // messages, a top count of 200 and a total of 400, the bar is half full and the share is 25
    // percent. The cast to double keeps the division from being cut to a whole number.
    auto* bar = new ProgressTrack(double(sender.count) / double(top), barColor, row);
    bar->setObjectName(QStringLiteral("senderBar"));
    stack->addWidget(bar);
    return row;
}

void SenderPerformanceTable::paintEvent(QPaintEvent*)
{
    // With no senders there is no table to frame, and the empty text stands alone.
    if (m_senders.isEmpty() || !m_header)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), radius, radius);
    // The header's rectangle has square corners; the clip rounds its top two to match the border.
    painter.setClipPath(shape);
    // Geometry is relative to this table, so it can be filled directly. The band shows through
    // because the header is a plain widget that paints no background of its own.
    painter.fillRect(m_header->geometry(), headerFill);
    painter.setClipping(false);
    QPainterPath outline;
    // Half a point of inset keeps the 1-point line inside the widget, with the radius reduced from
    // 12 to 11.5 to match.
    outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    painter.setPen(QPen(Palette::slate100, 1));
    painter.drawPath(outline);
}
