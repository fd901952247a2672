/*
 * Paints four small buttons of fixed size, with the clicking and keyboard handling left to
 * QAbstractButton. ToggleSwitch and GrantCheckBox are checkable, so a click changes their state by
 * itself. ColumnToggle and ExpandChevron are not: they show a flag that their owner sets through
 * setFull() or setOpen(), and a click alone leaves the picture as it was.
 */
#include "pages/admin/PermissionControls.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Symbols.h"

#include <QPainter>
#include <QPainterPath>

ToggleSwitch::ToggleSwitch(QWidget* parent) : HoverTracking(parent)
{
    // Makes the base class flip isChecked() on a click; paintEvent() reads the state from there.
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Called from the constructor, sizeHint() is this class's own, so an override in a subclass
    // would not affect the fixed size.
    setFixedSize(sizeHint());
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset leaves room for the outer half of the focus ring's pen, which is 2 wide. Of 34 ×
    // 20 the track keeps 32 × 18.
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath path;
    path.addRoundedRect(track, track.height() / 2, track.height() / 2);
    painter.fillPath(path, isChecked() ? Palette::indigo600 : Palette::slate200);
    if (hasFocus())
        painter.strokePath(path, QPen(Palette::withAlpha(Palette::indigo600, 0.5), 2));
    // Leaves 2 above and below the knob: 18 - 4 = 14. Its left edge is at 1 + 2 = 3 when off and
    // at 33 - 2 - 14 = 17 when on.
    const qreal knob = track.height() - 4;
    const qreal x = isChecked() ? track.right() - 2 - knob : track.left() + 2;
    // Without this the painter's default black pen would outline the knob.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}

GrantCheckBox::GrantCheckBox(QWidget* parent) : HoverTracking(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

void GrantCheckBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    QPainterPath path;
    path.addRoundedRect(box, 4, 4);
    if (isChecked()) {
        painter.fillPath(path, Palette::indigo600);
        QPainterPath tick;
        // The tick's points are fractions of the box, so it scales with it. In the 15 × 15 box at
        // 1.5 they are about (5.3, 9), (8, 12) and (12.9, 6).
        tick.moveTo(box.left() + box.width() * 0.25, box.center().y());
        tick.lineTo(box.left() + box.width() * 0.43, box.top() + box.height() * 0.70);
        tick.lineTo(box.left() + box.width() * 0.76, box.top() + box.height() * 0.30);
        painter.strokePath(tick, QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    } else {
        painter.fillPath(path, Qt::white);
        // Hovering shows only on an unchecked box; a checked one has no outline to tint.
        painter.strokePath(path, QPen(isHovered() ? Palette::indigo600 : Palette::slate400, 1.2));
    }
    if (hasFocus())
        painter.strokePath(path, QPen(Palette::withAlpha(Palette::indigo600, 0.5), 2));
}

ColumnToggle::ColumnToggle(const QString& label, QWidget* parent) : HoverTracking(parent)
{
    // The button keeps the label as given; the capitals are made only while painting.
    setText(label);
    setFont(uiFont(11, QFont::Bold));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

void ColumnToggle::setFull(bool full)
{
    if (full == m_full)
        return;
    m_full = full;
    update();
}

void ColumnToggle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QString caption = text().toUpper();
    const QFontMetricsF metrics(font());
    const qreal symbol = symbolBoxSize(12);
    const qreal content = symbol + 4 + metrics.horizontalAdvance(caption);
    // Centres symbol, a space of 4 and caption as one run. The widget's width is fixed, so a
    // longer label gets no more room.
    const qreal x = (width() - content) / 2;
    drawSymbol(painter, QRectF(x, (height() - symbol) / 2, symbol, symbol),
               m_full ? u"checkmark.square.fill" : u"square", m_full ? Palette::indigo600 : Palette::slate400, 12);
    painter.setPen(isHovered() ? Palette::indigo600 : Palette::slate500);
    painter.setFont(font());
    painter.drawText(QRectF(x + symbol + 4, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, caption);
}

ExpandChevron::ExpandChevron(QWidget* parent) : HoverTracking(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

void ExpandChevron::setOpen(bool open)
{
    if (open == m_open)
        return;
    m_open = open;
    update();
}

void ExpandChevron::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isHovered()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::slate100);
        painter.drawEllipse(QRectF(rect()));
    }
    // Moves the origin to the centre so that the chevron turns in place. With y pointing down, 90
    // degrees is clockwise, from right to down.
    painter.translate(width() / 2.0, height() / 2.0);
    if (m_open)
        painter.rotate(90);
    const qreal symbol = symbolBoxSize(12);
    drawSymbol(painter, QRectF(-symbol / 2, -symbol / 2, symbol, symbol), u"chevron.right", Palette::slate500, 12,
               QFont::DemiBold);
}
