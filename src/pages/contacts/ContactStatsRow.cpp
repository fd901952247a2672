/*
 * Builds the two cards above the grid, the total and the breakdown by network, and writes the
 * figures into them. The widgets are made once, in the constructor, with empty labels; after that
 * each new set of figures goes through setStatistics, which changes texts, the bar and the
 * accessible names but never the layout. The builders keep pointers to the labels, the bar and the
 * breakdown card for it, so both must have run before it is called.
 */
#include "pages/contacts/ContactStatsRow.h"

#include "pages/contacts/NetworkBar.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/ColorDot.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/GradientIconBadge.h"
#include "ui/kit/NetworkBadge.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/ShrinkingLabel.h"
#include "ui/kit/SurfaceShadow.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// Shared by the painted shapes and the total card's shadow, so that their corners match.
constexpr qreal cardRadius = 20;
constexpr int cardPadding = 20;

// The total's card: a diagonal indigo gradient.
class GradientCard : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), cardRadius, cardRadius);
        // The end point follows the widget's size, so the gradient runs from corner to corner
        // however tall the row makes the card.
        painter.fillPath(shape, makeGradient({Palette::indigo900, Palette::indigo600, QColor(0x3B, 0x82, 0xF6)},
                                             QPointF(0, 0), QPointF(width(), height())));
    }
};

// The breakdown's card: white with a thin slate border.
class OutlinedCard : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // A 1-point pen is centred on its path. Half a point inwards keeps the whole line inside
        // the widget; on the edge itself, its outer half would be cut off.
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cardRadius, cardRadius);
        painter.fillPath(shape, Qt::white);
        // Drawn after the fill, which would otherwise cover the inner half of the line.
        painter.strokePath(shape, QPen(Palette::slate200, 1));
    }
};

QColor whiteAt(qreal alpha)
{
    return Palette::withAlpha(Qt::white, alpha);
}

} // namespace

ContactStatsRow::ContactStatsRow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("contactStats"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    // Both cards stretch to the row's height: the taller one's.
    row->addWidget(buildTotalCard());
    // The total card has a fixed width, so the stretch gives this one the rest of the row.
    row->addWidget(buildNetworkCard(), 1);
    // Comes last because it writes through the pointers both builders set; it also gives the empty
    // labels their first texts.
    setStatistics(m_statistics);
}

QWidget* ContactStatsRow::buildTotalCard()
{
    auto* card = new GradientCard(this);
    card->setObjectName(QStringLiteral("totalContactsCard"));
    card->setFixedWidth(totalCardWidth);
    new SurfaceShadow(card, cardRadius, {{Palette::withAlpha(Palette::indigo600, 0.30), 14, QPointF(0, 8)}});

    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(cardPadding, cardPadding, cardPadding, cardPadding);
    column->setSpacing(8);

    auto* title = new QHBoxLayout;
    title->setSpacing(8);
    title->addWidget(new SymbolLabel(QStringLiteral("person.crop.rectangle.stack.fill"), whiteAt(0.85), 13,
                                     QFont::DemiBold, card));
    title->addWidget(new PlainLabel(QStringLiteral("Total contacts"), uiFont(13, QFont::DemiBold), whiteAt(0.85), card));
    title->addStretch(1);
    // The title row was made without a parent; adding it here hands it to the card's layout.
    column->addLayout(title);

    m_total = new ShrinkingLabel(QString(), uiFont(40, QFont::Bold), Qt::white, 0.5, QSizePolicy::Expanding, card);
    m_total->setObjectName(QStringLiteral("totalContacts"));
    column->addWidget(m_total);
    m_added = new PlainLabel(QString(), uiFont(12), whiteAt(0.80), card);
    m_added->setObjectName(QStringLiteral("addedThisMonth"));
    column->addWidget(m_added);
    // Takes up the spare height when the other card is taller, so the texts stay together at the
    // top.
    column->addStretch(1);
    return card;
}

QWidget* ContactStatsRow::buildNetworkCard()
{
    auto* card = new OutlinedCard(this);
    // Kept because setStatistics puts the whole breakdown into this card's accessible name.
    m_networkCard = card;
    card->setObjectName(QStringLiteral("networkBreakdownCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(cardPadding, cardPadding, cardPadding, cardPadding);
    column->setSpacing(12);

    QFont caption = uiFont(11, QFont::Bold);
    caption.setLetterSpacing(QFont::AbsoluteSpacing, 1.1);
    column->addWidget(new PlainLabel(QStringLiteral("BY NETWORK"), caption, Palette::slate500, card));

    m_bar = new NetworkBar(card);
    column->addWidget(m_bar);

    auto* legend = new QHBoxLayout;
    legend->setSpacing(18);
    // One legend entry per network, in the order of allCases: a dot and the name above the count.
    // The network's name is also part of the object names, so each entry and its count can be
    // found separately.
    for (const MobileNetwork network : MobileNetwork::allCases()) {
        auto* item = new QWidget(card);
        item->setObjectName(QStringLiteral("networkStat:") + network.name());
        auto* itemColumn = new QVBoxLayout(item);
        itemColumn->setContentsMargins(0, 0, 0, 0);
        itemColumn->setSpacing(2);
        auto* nameRow = new QHBoxLayout;
        nameRow->setSpacing(6);
        nameRow->addWidget(new ColorDot(NetworkBadge::color(network), 8, item), 0, Qt::AlignVCenter);
        nameRow->addWidget(new PlainLabel(network.name(), uiFont(12, QFont::Medium), Palette::slate500, item));
        itemColumn->addLayout(nameRow);
        auto* count = new ShrinkingLabel(QString(), uiFont(18, QFont::Bold), Palette::slate900, 0.5, QSizePolicy::Expanding,
                                         item);
        count->setObjectName(QStringLiteral("networkCount:") + network.name());
        itemColumn->addWidget(count);
        // Stored under the network's value, the same key that ContactStatistics counts by, so the
        // order of the legend does not matter when the figures are written.
        m_networkCounts[network.value()] = count;
        legend->addWidget(item);
    }
    // Keeps the entries side by side on the left instead of spreading them over the card.
    legend->addStretch(1);
    column->addLayout(legend);
    column->addStretch(1);
    return card;
}

void ContactStatsRow::setStatistics(const ContactStatistics& statistics)
{
    m_statistics = statistics;
    m_total->setText(formatInteger(statistics.total));
    m_added->setText(formatInteger(statistics.addedThisMonth) + QStringLiteral(" added this month"));
    // Read back from the two labels, so their texts must be set first. With 12 contacts, 3 of them
    // new, the card is announced as "Total contacts: 12, 3 added this month".
    m_total->parentWidget()->setAccessibleName(QStringLiteral("Total contacts: ") + m_total->text() + QStringLiteral(", ")
                                               + m_added->text());
    m_bar->setStatistics(statistics);
    QStringList parts;
    for (const MobileNetwork network : MobileNetwork::allCases()) {
        const QString count = formatInteger(statistics.count(network));
        m_networkCounts[network.value()]->setText(count);
        // The label's parent is the legend entry, so the name and its count are announced as one
        // item rather than as two loose texts.
        m_networkCounts[network.value()]->parentWidget()->setAccessibleName(network.name() + QStringLiteral(": ") + count);
        parts.append(network.name() + QStringLiteral(" ") + count);
    }
    // The parts are gathered in the loop above, so the card's summary uses the same formatted
    // counts as the legend, zeros included.
    m_networkCard->setAccessibleName(QStringLiteral("By network: ") + parts.join(QStringLiteral(", ")));
}
