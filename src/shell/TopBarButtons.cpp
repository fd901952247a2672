/*
 * Paints by hand the clickable pieces of the top bar and its account menu. Setters store a value
 * and ask for a repaint; the paint handlers just read what is stored. Where a value also changes
 * the width, the setter has the layout ask for the size again, and the resize that follows
 * prepares the text to draw. Size hints and drawing positions repeat the same literal paddings, so
 * the two must change together.
 */
#include "shell/TopBarButtons.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/ToolTips.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

BellButton::BellButton(QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("notificationsBell"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setUnreadCount(0);
}

// Counts below 1, negative ones included, read as nothing unread, the same limit paintEvent() uses
// for the dot. With 12 unread the name and tooltip become "Notifications, 12 unread".
void BellButton::setUnreadCount(qint64 count)
{
    m_unread = count;
    const QString name = count < 1 ? QStringLiteral("Notifications")
                                   : QStringLiteral("Notifications, %1 unread").arg(formatInteger(count));
    setAccessibleName(name);
    setPlainToolTip(this, name);
    update();
}

void BellButton::setPanelOpen(bool open)
{
    m_open = open;
    update();
}

QSize BellButton::sizeHint() const
{
    const int side = int(std::ceil(symbolBoxSize(15) + 20));
    return QSize(side, side);
}

void BellButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 10, 10);
    QLinearGradient fill(0, 0, width(), height());
    fill.setColorAt(0, m_open ? Palette::blue100 : Palette::blue50);
    fill.setColorAt(1, m_open ? Palette::blue200 : Palette::blue100);
    painter.fillPath(shape, fill);
    const qreal box = symbolBoxSize(15);
    drawSymbol(painter, QRectF((width() - box) / 2, (height() - box) / 2, box, box), u"bell", Palette::blue600, 15,
               QFont::Medium);
    // The 9-point dot is centred 6 points from the top and right edges. Its outline adds 1 point
    // to the radius of 4.5, so it reaches 5.5 points out and the widget's edge does not clip it.
    if (m_unread >= 1) {
        // Inside the top-trailing corner.
        const QRectF dot(width() - 6 - 4.5, 6 - 4.5, 9, 9);
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(QColor(0xE11D48));
        painter.drawEllipse(dot);
    }
}

AccountPill::AccountPill(const QString& displayName, QWidget* parent)
    : QAbstractButton(parent), m_name(displayName)
{
    setObjectName(QStringLiteral("accountPill"));
    m_initial = displayName.left(1).toUpper();
    setAccessibleName(QStringLiteral("Account menu for ") + displayName);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void AccountPill::setShowName(bool show)
{
    // The bar sets this on every resize, so an unchanged value must not cause another layout pass.
    if (show == m_showName)
        return;
    m_showName = show;
    updateGeometry();
    update();
}

// Measures either form without switching to it. The compact pill is 24 + 26 = 50 points wide; a
// name of 100 points makes it 50 + 8 + 100 = 158. A name past 180 points counts as 180 and is
// elided.
QSize AccountPill::sizeFor(bool showName) const
{
    qreal width = 12 * 2 + 26;
    if (showName)
        width += 8 + qMin<qreal>(QFontMetricsF(uiFont(12, QFont::Bold)).horizontalAdvance(m_name), 180);
    return QSize(int(std::ceil(width)), 26 + 12);
}

QRectF AccountPill::nameRect() const
{
    // Beside the 26-point avatar, inside the 12-point padding.
    const qreal left = 12 + 26 + 8;
    // Takes back what sizeFor() added for the name: in a pill 158 points wide, 158 - 46 - 12
    // leaves 100.
    return QRectF(left, 0, width() - left - 12, height());
}

void AccountPill::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    // The font must match the one sizeFor() measures and paintEvent() draws with, or the cut falls
    // in the wrong place.
    m_shownName = QFontMetricsF(uiFont(12, QFont::Bold)).elidedText(m_name, Qt::ElideRight, nameRect().width());
}

void AccountPill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 12, 12);
    QLinearGradient fill(0, 0, width(), height());
    fill.setColorAt(0, Palette::blue600);
    fill.setColorAt(1, Palette::blue700);
    painter.fillPath(shape, fill);

    const QRectF avatar(12, (height() - 26) / 2.0, 26, 26);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 64));
    painter.drawEllipse(avatar);
    painter.setPen(Qt::white);
    painter.setFont(uiFont(12, QFont::Bold));
    painter.drawText(avatar, Qt::AlignCenter, m_initial);
    if (m_showName)
        painter.drawText(nameRect(), Qt::AlignLeft | Qt::AlignVCenter, m_shownName);
}

MenuRow::MenuRow(const QString& title, const QString& systemImage, const QColor& tint, QWidget* parent)
    : HoverTracking(parent), m_symbol(systemImage), m_tint(tint)
{
    setText(title);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize MenuRow::sizeHint() const
{
    const QFontMetricsF metrics(uiFont(12, QFont::DemiBold));
    // Paddings, symbol column and gap come to 54 points beside the title. The title is painted
    // from 40 on, which leaves the last 14 as trailing padding.
    return QSize(int(14 * 2 + 16 + 10 + metrics.horizontalAdvance(text())), int(std::ceil(metrics.height() + 18)));
}

void MenuRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isHovered()) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 10, 10);
        painter.fillPath(shape, Palette::blue50);
    }
    const qreal box = symbolBoxSize(13);
    drawSymbol(painter, QRectF(14 + (16 - box) / 2, (height() - box) / 2, box, box), m_symbol, m_tint, 13);
    painter.setFont(uiFont(12, QFont::DemiBold));
    painter.setPen(QColor(0x374151));
    painter.drawText(QRectF(14 + 16 + 10, 0, width() - 40, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}
