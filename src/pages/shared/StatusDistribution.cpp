/*
 * Shows each status's share of the messages twice, as a donut with the total in its hole and as a
 * list of counts and percentages. The constructor builds both once, with the list rows in
 * allCases() order, and setFigures() refills them by index. When no status is present, the donut
 * and list give way to a text.
 */
#include "pages/shared/StatusDistribution.h"

#include "pages/shared/DeliveryStatusFigures.h"
#include "ui/blocks/DeliveryStatus.h"
#include "ui/blocks/EmptyPanelText.h"
#include "ui/blocks/PercentText.h"
#include "ui/charts/RingChart.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr int donutSize = 190;
} // namespace

// The total in the donut's hole.
class StatusDistribution::Centre : public QWidget
{
public:
    // This widget covers the whole donut, so it lets mouse events through; otherwise it would take
    // them from the chart beneath.
    explicit Centre(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

    void setTotal(const QString& total)
    {
        m_total = total;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QFont totalFont = uiFont(20, QFont::Bold);
        const QFont captionFont = uiFont(10);
        const qreal totalHeight = QFontMetricsF(totalFont).height();
        const qreal captionHeight = QFontMetricsF(captionFont).height();
        const qreal top = (height() - totalHeight - captionHeight) / 2;
        painter.setFont(totalFont);
        painter.setPen(Palette::slate900);
        painter.drawText(QRectF(0, top, width(), totalHeight), Qt::AlignCenter, m_total);
        painter.setFont(captionFont);
        painter.setPen(Palette::slate500);
        painter.drawText(QRectF(0, top + totalHeight, width(), captionHeight), Qt::AlignCenter,
                         QStringLiteral("messages"));
    }

private:
    QString m_total;
};

StatusDistribution::StatusDistribution(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("statusDistribution"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    m_body = new QWidget(this);
    auto* row = new QHBoxLayout(m_body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(18);

    auto* donutArea = new QWidget(m_body);
    donutArea->setFixedSize(donutSize, donutSize);
    m_chart = new RingChart(QStringLiteral("Status"), QStringLiteral("Messages"), donutArea);
    m_chart->setObjectName(QStringLiteral("statusDistributionChart"));
    m_chart->setAccessibleName(QStringLiteral("Status Distribution"));
    m_chart->setGeometry(0, 0, donutSize, donutSize);
    RingChart::Style style;
    style.innerRatio = style.highlightedInnerRatio = 0.68;
    style.inset = 1.5;
    m_chart->setStyle(style);
    m_centre = new Centre(donutArea);
    // Same area as the chart and created after it, so as the later sibling it is stacked on top.
    m_centre->setGeometry(0, 0, donutSize, donutSize);
    row->addWidget(donutArea, 0, Qt::AlignVCenter);

    auto* list = new QWidget(m_body);
    list->setMinimumWidth(160);
    list->setMaximumWidth(300);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    // m_rows gets one pair of labels per status in this order, and setFigures() relies on it when
    // it writes to m_rows[i] for the i-th status.
    for (DeliveryStatus status : DeliveryStatus::allCases()) {
        auto* line = new QWidget(list);
        line->setObjectName(QStringLiteral("distributionRow:") + status.rawValue());
        auto* items = new QHBoxLayout(line);
        items->setContentsMargins(0, 0, 0, 0);
        items->setSpacing(8);
        items->addWidget(new SymbolLabel(status.symbolName(), status.color(), 12, QFont::Normal, line));
        items->addWidget(new PlainLabel(status.rawValue(), uiFont(12, QFont::DemiBold), Palette::slate900, line));
        items->addStretch(1);
        auto* count = new PlainLabel(QString(), uiFont(12, QFont::Bold), Palette::slate900, line);
        items->addWidget(count);
        auto* share = new PlainLabel(QString(), uiFont(11), Palette::slate500, line);
        // A fixed width keeps the percentages in one column and lets the counts before them end at
        // the same edge, whatever the digits.
        share->setFixedWidth(44);
        share->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        items->addWidget(share);
        rows->addWidget(line);
        m_rows.append(qMakePair(count, share));
    }
    row->addWidget(list, 1, Qt::AlignVCenter);
    column->addWidget(m_body);

    m_empty = new EmptyPanelText(QStringLiteral("No SMS in this period"), this);
    m_empty->setObjectName(QStringLiteral("statusDistributionEmpty"));
    column->addWidget(m_empty);
    // The labels were created without text. This first call fills them and settles whether the
    // body or the empty text shows, so it comes after everything it writes to.
    setFigures({}, 0);
}

void StatusDistribution::setFigures(const QMap<QString, qint64>& totals, qint64 total)
{
    // Emptiness is judged from the counts per status, not from the total passed in. Chart and rows
    // are refilled even while hidden, so they hold no old figures.
    const bool empty = DeliveryFigures::presentStatuses(totals).isEmpty();
    m_body->setVisible(!empty);
    m_empty->setVisible(empty);

    QList<RingChart::Slice> slices;
    const QList<DeliveryStatus> statuses = DeliveryStatus::allCases();
    for (int i = 0; i < statuses.size(); ++i) {
        const qint64 n = statuses[i].count(totals);
        // Statuses with a count of zero get a slice too, which keeps the slices in line with the
        // rows.
        slices.append(RingChart::Slice{statuses[i].rawValue(), statuses[i].rawValue(), double(n), formatInteger(n),
                                       statuses[i].color()});
        m_rows[i].first->setText(formatInteger(n));
        m_rows[i].second->setText(percentText(n, total));
    }
    m_chart->setSlices(slices);
    m_centre->setTotal(formatInteger(total));
}

bool StatusDistribution::isEmptyState() const
{
    // Asks whether the text would show if this widget did. isVisible() would be false for as long
    // as the widget or a parent of it is hidden.
    return m_empty->isVisibleTo(this);
}

// The index is a position in allCases() order; the count comes first, then the percentage.
QStringList StatusDistribution::rowTexts(int index) const
{
    return {m_rows.value(index).first->text(), m_rows.value(index).second->text()};
}
