/*
 * Paints a selectable recharge amount by hand, with its tier, its SMS estimate and, for amounts
 * that have a badge, a ribbon. sizeHint() and paintEvent() add up the same rows, fonts and gaps,
 * so a change to one needs the same change in the other. The ribbon is a sibling of the card
 * rather than a child, which lets it stick out above the top edge; the card therefore has to move,
 * show, hide and delete it itself.
 */
#include "pages/billing/PackageCard.h"

#include "pages/billing/RechargeFigures.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/GradientIconBadge.h"
#include "ui/kit/Palette.h"
#include "ui/kit/SurfaceShadow.h"
#include "ui/kit/Symbols.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr qreal padding = 14;
constexpr qreal spacing = 8;
constexpr qreal tierTile = 30;
constexpr qreal radius = 16;

// The ribbon: white heavy text on a capsule of the tier's colours.
class Ribbon : public QWidget
{
public:
    Ribbon(const QString& text, const QList<QColor>& colors, QWidget* parent)
        : QWidget(parent), m_text(text), m_colors(colors)
    {
        // The ribbon covers part of the card, so mouse events there pass through to the card and
        // do not interrupt a hover or a press.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFont(uiFont(9, QFont::Black));
        setAccessibleName(text);
        const QFontMetricsF metrics(font());
        // Sized once, as the text never changes: 8 on either side of it and 3 above and below.
        resize(int(std::ceil(metrics.horizontalAdvance(text) + 16)), int(std::ceil(metrics.height() + 6)));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = rect();
        QPainterPath shape;
        shape.addRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.fillPath(shape, makeGradient(m_colors, box.topLeft(), box.topRight()));
        painter.setPen(Qt::white);
        painter.setFont(font());
        painter.drawText(box, Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
    QList<QColor> m_colors;
};

QFont tierFont() { return uiFont(11, QFont::DemiBold); }
QFont rsFont() { return uiFont(11, QFont::DemiBold); }
QFont amountFont() { return uiFont(22, QFont::Black); }
QFont estimateFont() { return uiFont(11, QFont::Medium); }

} // namespace

PackageCard::PackageCard(qint64 amount, std::optional<qint64> smsEstimate, QWidget* parent)
    : HoverTracking(parent), m_amount(amount), m_estimate(smsEstimate)
{
    setObjectName(QStringLiteral("packageCard:%1").arg(amount));
    setAccessibleName(RechargeFigures::packageAccessibleName(amount));
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The ribbon gets the card's parent, because a child would be clipped at the card's edge. It
    // stays hidden until placeRibbon() runs on a visible card.
    if (const auto text = RechargeFigures::badge(amount)) {
        m_ribbon = new Ribbon(*text, RechargeFigures::tier(amount).colors, parent);
        m_ribbon->setObjectName(QStringLiteral("packageRibbon:%1").arg(amount));
    }
}

PackageCard::~PackageCard()
{
    // The ribbon belongs to the parent widget, so without this it would stay on screen when only
    // the card is deleted.
    delete m_ribbon;
    delete m_shadow;
}

void PackageCard::setSmsEstimate(std::optional<qint64> estimate)
{
    // Two empty estimates also count as equal. The size hints do not depend on the estimate, so a
    // change needs a repaint but no new layout.
    if (estimate == m_estimate)
        return;
    m_estimate = estimate;
    update();
}

QString PackageCard::estimateText() const
{
    return RechargeFigures::estimateLine(m_estimate);
}

QSize PackageCard::sizeHint() const
{
    // With line heights of 13, 26 and 13 this is 14 + 30 + 8 + 13 + 26 + 8 + 13 + 14 = 126. There
    // is no gap between "Rs." and the amount.
    const qreal height = padding + tierTile + spacing + QFontMetricsF(rsFont()).height()
        + QFontMetricsF(amountFont()).height() + spacing + QFontMetricsF(estimateFont()).height() + padding;
    return QSize(200, int(std::ceil(height)));
}

QSize PackageCard::minimumSizeHint() const
{
    return QSize(120, sizeHint().height());
}

void PackageCard::placeRibbon()
{
    // geometry() is in the coordinates of the card's parent, so the position is only right while
    // the ribbon shares that parent. After the card moves to another parent, the ribbon is left
    // where it is.
    if (!m_ribbon || m_ribbon->parentWidget() != parentWidget())
        return;
    // QRect::right() is one less than the true edge, hence the + 1. A card 200 wide at x = 100
    // ends at 300, so a ribbon 60 wide goes to 230 and ends 10 short of the edge, starting 9 above
    // the card.
    m_ribbon->move(geometry().right() + 1 - 10 - m_ribbon->width(), geometry().top() - 9);
    // Layouts can move and resize a hidden card; following its visibility stops the ribbon from
    // appearing before the card does.
    m_ribbon->setVisible(isVisible());
    m_ribbon->raise();
}

void PackageCard::moveEvent(QMoveEvent* event)
{
    HoverTracking::moveEvent(event);
    placeRibbon();
}

void PackageCard::resizeEvent(QResizeEvent* event)
{
    HoverTracking::resizeEvent(event);
    placeRibbon();
}

// Qt already counts the card as visible when this event arrives, so placeRibbon() shows the ribbon
// here.
void PackageCard::showEvent(QShowEvent* event)
{
    HoverTracking::showEvent(event);
    placeRibbon();
}

void PackageCard::hideEvent(QHideEvent* event)
{
    HoverTracking::hideEvent(event);
    // Hiding the card does not hide a sibling, so the ribbon is hidden by hand.
    if (m_ribbon)
        m_ribbon->hide();
}

void PackageCard::enterEvent(QEnterEvent* event)
{
    HoverTracking::enterEvent(event);
    setShadow(true);
}

void PackageCard::leaveEvent(QEvent* event)
{
    HoverTracking::leaveEvent(event);
    setShadow(false);
}

void PackageCard::setShadow(bool hovering)
{
    // The old shadow goes first, so a repeated enter never leaves two. Deleting a null pointer
    // does nothing.
    delete m_shadow;
    if (hovering)
        m_shadow = new SurfaceShadow(this, radius, {{Palette::withAlpha(Palette::slate900, 0.08), 10, QPointF(0, 6)}});
    // Raised after each change, so the ribbon stays on top of its siblings.
    if (m_ribbon)
        m_ribbon->raise();
}

void PackageCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool selected = isChecked();
    const qreal stroke = selected ? 2 : 1;
    const QRectF box = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    painter.fillPath(shape, selected ? QColor(0xEE, 0xF2, 0xFF) : QColor(Qt::white));
    // Selection wins over hover: a selected card keeps its outline under the pointer.
    const QColor outline = selected ? QColor(0x63, 0x66, 0xF1) : isHovered() ? QColor(0xC7, 0xD2, 0xFE) : Palette::slate200;
    painter.strokePath(shape, QPen(outline, stroke));
    if (hasFocus() && !selected)
        painter.strokePath(shape, QPen(Palette::withAlpha(Palette::indigo500, 0.5), 1.5));

    const RechargeFigures::Tier tier = RechargeFigures::tier(m_amount);
    // y runs down the card from row to row: the tile starts at 14 and the "Rs." line at 14 + 30 +
    // 8 = 52.
    qreal y = padding;
    const QRectF tile(padding, y, tierTile, tierTile);
    QPainterPath tilePath;
    tilePath.addRoundedRect(tile, 9, 9);
    painter.fillPath(tilePath, makeGradient(tier.colors, tile.topLeft(), tile.bottomRight()));
    drawSymbol(painter, tile, tier.systemImage, Qt::white, 13, QFont::Bold);
    painter.setFont(tierFont());
    painter.setPen(Palette::slate500);
    // The last 20 is kept free for the check mark even when the card is not selected, so selecting
    // it does not shorten the name. In a card 200 wide the tile ends at 44 and the name runs from
    // 52 to 166.
    painter.drawText(QRectF(tile.right() + 8, y, width() - tile.right() - 8 - padding - 20, tierTile),
                     Qt::AlignLeft | Qt::AlignVCenter, tier.name);
    if (selected) {
        const qreal mark = symbolBoxSize(13);
        // Ends at the right padding and is centred on the height of the tier tile.
        drawSymbol(painter, QRectF(width() - padding - mark, y + (tierTile - mark) / 2, mark, mark),
                   u"checkmark.circle.fill", QColor(0x4F, 0x46, 0xE5), 13);
    }
    y += tierTile + spacing;

    painter.setFont(rsFont());
    painter.setPen(Palette::slate400);
    const qreal rsHeight = QFontMetricsF(rsFont()).height();
    painter.drawText(QRectF(padding, y, width() - 2 * padding, rsHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Rs."));
    y += rsHeight;
    painter.setFont(amountFont());
    painter.setPen(Palette::slate900);
    const qreal amountHeight = QFontMetricsF(amountFont()).height();
    painter.drawText(QRectF(padding, y, width() - 2 * padding, amountHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     formatInteger(m_amount));
    y += amountHeight + spacing;

    painter.setFont(estimateFont());
    painter.setPen(Palette::slate500);
    // estimateText() also supplies the wording for a missing estimate, so this row is drawn either
    // way and the height stays the same.
    painter.drawText(QRectF(padding, y, width() - 2 * padding, QFontMetricsF(estimateFont()).height()),
                     Qt::AlignLeft | Qt::AlignVCenter, estimateText());
}
