/*
 * Shows how messages divide between two kinds, as a bar with two rows, or as a message when there
 * is nothing to divide. The constructor builds both views once, inside one content widget. From
 * then on setBreakdown toggles which one is visible and updates the percent and the texts, and the
 * bar repaints itself from the stored percent.
 */
#include "pages/dashboard/TypeSplitCard.h"

#include "pages/dashboard/DashboardFigures.h"
#include "ui/blocks/CardTitle.h"
#include "ui/kit/AccessibilityHidden.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/ColorDot.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// Shared by the bar and the rows' dots, so the dots serve as the bar's legend.
const QColor transactionalColor(0x6366F1);
const QColor promotionalColor(0xE879F9);

} // namespace

// The bar: the transactional percent of its width in indigo, the rest in pink.
class TypeSplitCard::SplitBar : public QWidget
{
public:
    explicit SplitBar(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("typeSplitBar"));
        setFixedHeight(12);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    void setPercent(int percent)
    {
        m_percent = percent;
        update();
    }

    // Dividing by 100.0 keeps fractions of a pixel: 40 percent of a width of 301 is 120.4.
    QRectF transactionalRect() const { return QRectF(0, 0, width() * m_percent / 100.0, height()); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect());
        QPainterPath capsule;
        capsule.addRoundedRect(r, r.height() / 2, r.height() / 2);
        // Clipping to the capsule rounds the outer ends, while the border between the two colours
        // stays straight.
        painter.setClipPath(capsule);
        // The second colour fills the whole bar first and the transactional part is painted over
        // it, so rounding cannot leave a gap between them. At 0 percent only this fill shows.
        painter.fillRect(r, promotionalColor);
        painter.fillRect(transactionalRect(), transactionalColor);
    }

private:
    int m_percent = 0;
};

namespace {

// Returns the row and hands its value label back through the pointer argument, so the card can
// change the text later. The label starts empty and belongs to the row.
QWidget* splitRow(const QString& kind, const QColor& color, PlainLabel** value, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("typeSplitRow:") + kind);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* dot = new ColorDot(color, 10, row);
    hideFromAccessibility(dot);
    line->addWidget(dot, 0, Qt::AlignVCenter);
    line->addWidget(new PlainLabel(kind, uiFont(14), QColor(0x4B5563), row), 0, Qt::AlignVCenter);
    line->addStretch(1);
    *value = new PlainLabel(QString(), uiFont(14, QFont::DemiBold), Palette::gray800, row);
    (*value)->setObjectName(QStringLiteral("typeSplitValue"));
    line->addWidget(*value, 0, Qt::AlignVCenter);
    return row;
}

} // namespace

TypeSplitCard::TypeSplitCard(QWidget* parent) : DashboardCard(32, parent)
{
    setObjectName(QStringLiteral("typeSplitCard"));
    setMinimumWidth(minimumCardWidth);
    column()->addWidget(
        new CardTitle(QStringLiteral("Message Type Split"), QStringLiteral("square.stack.3d.up"), QColor(0xC026D3), this));
    column()->addSpacing(24);

    auto* content = new QWidget(this);
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    m_empty = new PlainLabel(QStringLiteral("No messages sent yet."), uiFont(13), Palette::gray400, content);
    m_empty->setObjectName(QStringLiteral("typeSplitEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setContentsMargins(0, 40, 0, 40);
    stack->addWidget(m_empty);

    m_split = new QWidget(content);
    auto* split = new QVBoxLayout(m_split);
    split->setContentsMargins(0, 0, 0, 0);
    split->setSpacing(0);
    m_bar = new SplitBar(m_split);
    // The rows already give the same figures as text, so the bar would add nothing for a screen
    // reader.
    hideFromAccessibility(m_bar);
    split->addWidget(m_bar);
    split->addSpacing(16);
    split->addWidget(splitRow(QStringLiteral("Transactional"), transactionalColor, &m_transactional, m_split));
    split->addSpacing(8);
    split->addWidget(splitRow(QStringLiteral("Promotional"), promotionalColor, &m_promotional, m_split));
    stack->addWidget(m_split);
    setContent(content);
    // Must come after both views exist, since it sets their visibility and may write to the bar
    // and the value labels.
    setBreakdown({});
}

void TypeSplitCard::setBreakdown(const MessageTypeBreakdown& breakdown)
{
    m_breakdown = breakdown;
    // An empty result means there is no split to show, and it alone decides which view is visible.
    const std::optional<DashboardFigures::TypeSplit> split = DashboardFigures::typeSplit(breakdown);
    m_empty->setVisible(!split);
    m_split->setVisible(bool(split));
    // The bar and row texts keep their earlier values here; they are hidden, and the next split
    // overwrites them.
    if (!split)
        return;
    m_bar->setPercent(split->transactionalPercent);
    m_transactional->setText(DashboardFigures::splitRowText(breakdown.transactional, split->transactionalPercent));
    m_promotional->setText(DashboardFigures::splitRowText(breakdown.promotional, split->promotionalPercent));
}

QString TypeSplitCard::rowText(const QString& kind) const
{
    // Any kind other than exactly "Promotional" gets the transactional text. While the split is
    // hidden this can still be the text of an earlier breakdown.
    return kind == QLatin1String("Promotional") ? m_promotional->text() : m_transactional->text();
}

bool TypeSplitCard::showsSplit() const
{
    // Asks for the split's own hidden flag, so the answer is right even before the card is on
    // screen.
    return !m_split->isHidden();
}
