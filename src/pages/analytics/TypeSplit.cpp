/*
 * Switches between two stacked pages, a plain text and a chart page with a ring and two legend
 * rows, depending on whether there are messages. The constructor builds both pages once, with
 * empty labels, and setBreakdown() fills them and picks the page, so later updates create no
 * widgets. The total, the shares and the choice of page all come from the same sum of the two
 * counts.
 */
#include "pages/analytics/TypeSplit.h"

#include "model/SaturatingCast.h"
#include "pages/analytics/AnalyticsFigures.h"
#include "ui/charts/RingChart.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/ColorDot.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

const QColor legendName(0x4B, 0x55, 0x63);

} // namespace

QColor TypeSplit::transactionalColor()
{
    // Built on the first call and copied out after that. The ring slice and the legend dot both
    // call this function, so their colours cannot drift apart.
    static const QColor color(0x4F, 0x46, 0xE5);
    return color;
}

QColor TypeSplit::promotionalColor()
{
    static const QColor color(0xDB, 0x27, 0x77);
    return color;
}

TypeSplit::TypeSplit(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("typeSplit"));
    // A stacked layout shows one page at a time; setBreakdown() decides which.
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);

    m_empty = new PlainLabel(emptyText, uiFont(13), Palette::slate400, this);
    m_empty->setObjectName(QStringLiteral("typeSplitEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setMinimumHeight(120);
    m_stack->addWidget(m_empty);

    // Must exist before the legendRow() calls below, which use it as the parent of their rows.
    m_chartPage = new QWidget(this);
    auto* column = new QVBoxLayout(m_chartPage);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);

    // The total sits over the ring's hole.
    auto* donut = new QWidget(m_chartPage);
    donut->setFixedHeight(150);
    auto* overlay = new QGridLayout(donut);
    overlay->setContentsMargins(0, 0, 0, 0);
    m_ring = new RingChart(QStringLiteral("Type"), QStringLiteral("Messages"), donut);
    m_ring->setObjectName(QStringLiteral("typeSplitRing"));
    m_ring->setAccessibleName(QStringLiteral("Message Type Split"));
    RingChart::Style style;
    style.innerRatio = 0.66;
    // Equal to the normal ratio, so a highlighted slice keeps the same hole and the total inside
    // it keeps its room.
    style.highlightedInnerRatio = 0.66;
    style.inset = 1;  // neighbours stand 2 points apart
    m_ring->setStyle(style);
    overlay->addWidget(m_ring, 0, 0);
    auto* centre = new QWidget(donut);
    // This widget covers the ring in the same grid cell, so without the attribute it would take
    // the mouse events meant for the slices beneath.
    centre->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* centreColumn = new QVBoxLayout(centre);
    centreColumn->setContentsMargins(0, 0, 0, 0);
    centreColumn->setSpacing(0);
    centreColumn->addStretch(1);
    m_total = new PlainLabel(QString(), uiFont(20, QFont::Bold), Palette::slate900, centre);
    m_total->setObjectName(QStringLiteral("typeSplitTotal"));
    m_total->setAlignment(Qt::AlignCenter);
    centreColumn->addWidget(m_total);
    auto* unit = new PlainLabel(QStringLiteral("messages"), uiFont(10), Palette::slate500, centre);
    unit->setAlignment(Qt::AlignCenter);
    centreColumn->addWidget(unit);
    centreColumn->addStretch(1);
    // Same cell as the ring, which makes the two overlap. The centre was created later, so it is
    // stacked on top; the equal stretches above and below its labels keep them in the middle.
    overlay->addWidget(centre, 0, 0);
    column->addWidget(donut);

    column->addWidget(legendRow(QStringLiteral("Transactional"), transactionalColor(), &m_transactionalCount,
                                &m_transactionalCost));
    column->addWidget(legendRow(QStringLiteral("Promotional"), promotionalColor(), &m_promotionalCount,
                                &m_promotionalCost));
    m_stack->addWidget(m_chartPage);
    // Comes last because it writes to the ring and to each label pointer, and those have no value
    // until the lines above have run. It leaves the widget on the empty page.
    setBreakdown({});
}

// Hands the two new labels back through count and cost, so one function can fill either pair of
// members. Both rows use the same object names for these labels, so a lookup has to start from the
// row, whose name includes the title.
QWidget* TypeSplit::legendRow(const QString& title, const QColor& color, PlainLabel** count, PlainLabel** cost)
{
    auto* row = new QWidget(m_chartPage);
    row->setObjectName(QStringLiteral("typeLegend:") + title);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(new ColorDot(color, 10, row));
    line->addWidget(new PlainLabel(title, uiFont(13, QFont::Medium), legendName, row));
    line->addStretch(1);
    auto* figures = new QVBoxLayout;
    figures->setSpacing(1);
    *count = new PlainLabel(QString(), uiFont(13, QFont::Bold), Palette::slate900, row);
    (*count)->setObjectName(QStringLiteral("typeLegendCount"));
    (*count)->setAlignment(Qt::AlignRight);
    *cost = new PlainLabel(QString(), uiFont(11), Palette::slate500, row);
    (*cost)->setObjectName(QStringLiteral("typeLegendCost"));
    (*cost)->setAlignment(Qt::AlignRight);
    figures->addWidget(*count);
    figures->addWidget(*cost);
    line->addLayout(figures);
    return row;
}

bool TypeSplit::isEmptyState() const
{
    // Costs play no part: two zero counts with a cost of 5 are still empty. This must stay the
    // same sum as in setBreakdown(), or the answer would disagree with the page on show.
    return saturatingAdd(m_breakdown.transactional.count, m_breakdown.promotional.count) == 0;
}

void TypeSplit::setBreakdown(const AnalyticsOverview::TypeBreakdown& breakdown)
{
    using AnalyticsFigures::wholePercent;
    m_breakdown = breakdown;
    // A plain + on two very large qint64 counts could overflow, which is undefined for signed
    // integers.
    const qint64 total = saturatingAdd(breakdown.transactional.count, breakdown.promotional.count);
    m_stack->setCurrentWidget(total == 0 ? static_cast<QWidget*>(m_empty) : m_chartPage);

    // The ring and labels are refreshed even when the empty page is chosen, so the hidden page
    // holds no old figures. The slice size is a double, which is exact up to 2^53, while the text
    // is formatted from the integer itself.
    m_ring->setSlices({
        {QStringLiteral("Transactional"), QStringLiteral("Transactional"), double(breakdown.transactional.count),
         formatInteger(breakdown.transactional.count), transactionalColor()},
        {QStringLiteral("Promotional"), QStringLiteral("Promotional"), double(breakdown.promotional.count),
         formatInteger(breakdown.promotional.count), promotionalColor()},
    });
    m_total->setText(formatInteger(total));
    // With 30 of 120 messages the line holds the count 30 and a share of 25%. The constructor's
    // first call gets here with a total of 0, so wholePercent() has to accept that.
    const auto figures = [total](const AnalyticsOverview::TypeStat& stat) {
        return formatInteger(stat.count) + QStringLiteral(" · ") + wholePercent(stat.count, total);
    };
    m_transactionalCount->setText(figures(breakdown.transactional));
    m_transactionalCost->setText(formatLKR(breakdown.transactional.cost, 2));
    m_promotionalCount->setText(figures(breakdown.promotional));
    m_promotionalCost->setText(formatLKR(breakdown.promotional.cost, 2));
}
