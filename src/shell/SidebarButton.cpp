/*
 * Paints a sidebar section header or item row from a handful of state flags. Each setter stores
 * its value and asks for a repaint; those that change the font or the room for text, like a
 * resize, also run updateShownText(), which refreshes the font and the elided name. paintEvent()
 * then packs the state into a key and draws through a cached picture, filled by paintSection() or
 * paintItem() according to the kind fixed at construction. A new piece of visible state therefore
 * has to go into the key as well as into the painting code.
 */
#include "shell/SidebarButton.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/ToolTips.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal sectionRadius = 12;
constexpr qreal itemRadius = 8;
constexpr qreal paddingX = 16;
constexpr qreal sectionPaddingY = 12;
constexpr qreal itemPaddingY = 8;
// The symbol is centred in a slot of this width, so the names line up whatever box the symbol
// needs.
constexpr qreal iconFrame = 22;
constexpr qreal iconPoints = 17;
constexpr qreal chevronPoints = 13;

QFont sectionFont() { return uiFont(14, QFont::Medium); }
QFont itemFont(bool selected) { return uiFont(14, selected ? QFont::DemiBold : QFont::Normal); }

} // namespace

SidebarButton::SidebarButton(Kind kind, const QString& name, QWidget* parent)
    : HoverTracking(parent), m_kind(kind), m_name(name)
{
    // The name never becomes the button's text(), so assistive tools would find none without this.
    setAccessibleName(name);
    // A collapsed sidebar paints a header without its name, so the tooltip is the way to read it
    // there.
    if (kind == Kind::Section)
        setPlainToolTip(this, name);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    updateShownText();
}

void SidebarButton::setSymbol(const QString& symbol)
{
    m_symbol = symbol;
    update();
}

// The shown text needs no refresh: textRect() does not read this flag, and a collapsed header is
// painted without its name.
void SidebarButton::setCollapsed(bool collapsed)
{
    m_collapsed = collapsed;
    updateGeometry();
    update();
}

// The chevron takes its room from the name, so showing or hiding it can change where the name is
// cut.
void SidebarButton::setChevron(bool shown, bool open)
{
    m_chevron = shown;
    m_open = open;
    updateShownText();
    update();
}

void SidebarButton::setHighlight(Highlight highlight)
{
    m_highlight = highlight;
    update();
}

// A selected row is set in a heavier font, so the same name may need cutting earlier.
void SidebarButton::setSelected(bool selected)
{
    m_selected = selected;
    updateShownText();
    update();
}

QSize SidebarButton::sizeHint() const
{
    if (m_kind == Kind::Section) {
        const qreal height = sectionPaddingY * 2 + qMax<qreal>(QFontMetricsF(sectionFont()).height(),
                                                               symbolBoxSize(iconPoints));
        return QSize(int(paddingX * 2 + iconFrame), int(std::ceil(height)));
    }
    // Measured with the selected font in either state, so choosing a row does not change its
    // height and shift the rows below.
    const qreal height = itemPaddingY * 2 + QFontMetricsF(itemFont(true)).height();
    return QSize(int(paddingX * 2), int(std::ceil(height)));
}

QSize SidebarButton::minimumSizeHint() const
{
    return sizeHint();
}

void SidebarButton::resizeEvent(QResizeEvent* event)
{
    HoverTracking::resizeEvent(event);
    updateShownText();
}

QRectF SidebarButton::textRect() const
{
    if (m_kind == Kind::Item)
        return QRectF(paddingX, 0, width() - paddingX * 2, height());
    // The name starts at 16 + 22 + 12 = 50. In a 200-wide header without a chevron it ends at 184,
    // which leaves 134 for it; a chevron takes its box and a gap of 12 more.
    const qreal left = paddingX + iconFrame + 12;
    const qreal right = width() - paddingX - (m_chevron ? symbolBoxSize(chevronPoints) + 12 : 0);
    return QRectF(left, 0, right - left, height());
}

void SidebarButton::updateShownText()
{
    m_font = m_kind == Kind::Section ? sectionFont() : itemFont(m_selected);
    m_shownText = QFontMetricsF(m_font).elidedText(m_name, Qt::ElideRight, textRect().width());
}

void SidebarButton::paintEvent(QPaintEvent*)
{
    // Painted on every frame of the sidebar's backdrop: from a picture.
    QPainter painter(this);
    const PictureKey key{isHovered(), isDown(), m_highlight, m_selected, m_collapsed,
                         m_chevron,   m_open,   m_symbol,    m_shownText};
    m_picture.draw(painter, size(), devicePixelRatioF(), key, [this](QPainter& picture) {
        picture.setRenderHint(QPainter::Antialiasing);
        picture.setRenderHint(QPainter::TextAntialiasing);
        if (m_kind == Kind::Section)
            paintSection(picture);
        else
            paintItem(picture);
    });
}

void SidebarButton::paintSection(QPainter& painter)
{
    const QRectF frame = rect();
    QPainterPath shape;
    shape.addRoundedRect(frame, sectionRadius, sectionRadius);
    if (isHovered() || isDown())
        painter.fillPath(shape, Palette::withAlpha(Qt::white, 0.1));
    if (m_highlight != Highlight::None) {
        const QColor fill = m_highlight == Highlight::Dashboard ? Palette::indigo600 : Palette::indigo700;
        painter.fillPath(shape, Palette::withAlpha(fill, 0.4));
    }

    const qreal box = symbolBoxSize(iconPoints);
    const qreal iconX = m_collapsed ? (width() - iconFrame) / 2 : paddingX;
    const QRectF iconRect(iconX + (iconFrame - box) / 2, (height() - box) / 2, box, box);
    drawSymbol(painter, iconRect, m_symbol, Palette::indigo200, iconPoints);
    if (m_collapsed)
        return;

    painter.setFont(m_font);
    painter.setPen(Qt::white);
    painter.drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter, m_shownText);

    if (m_chevron) {
        const qreal chevronBox = symbolBoxSize(chevronPoints);
        painter.save();
        // The origin moves to the middle of the chevron's box, so the right-pointing symbol turns
        // in place; 90 degrees is clockwise here and points it down.
        painter.translate(width() - paddingX - chevronBox / 2, height() / 2.0);
        painter.rotate(m_open ? 90 : 0);
        drawSymbol(painter, QRectF(-chevronBox / 2, -chevronBox / 2, chevronBox, chevronBox), u"chevron.right",
                   Qt::white, chevronPoints, QFont::DemiBold);
        painter.restore();
    }
}

void SidebarButton::paintItem(QPainter& painter)
{
    const QRectF frame = rect();
    QPainterPath shape;
    shape.addRoundedRect(frame, itemRadius, itemRadius);
    if (isHovered() || isDown())
        painter.fillPath(shape, Palette::withAlpha(Qt::white, 0.05));
    if (m_selected) {
        painter.fillPath(shape, Palette::withAlpha(Palette::indigo600, 0.3));
        // The bar follows the rounded corners.
        painter.save();
        painter.setClipPath(shape);
        painter.fillRect(QRectF(0, 0, 4, height()), QColor(0x93C5FD));
        painter.restore();
    }
    painter.setFont(m_font);
    painter.setPen(m_selected ? QColor(Qt::white) : Palette::indigo200);
    painter.drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter, m_shownText);
}
