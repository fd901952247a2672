/*
 * Paints a button by hand and works out its size from the same font, padding and lead width that
 * the painting uses. Setters that can change the size end in refresh(), which brings the
 * accessible name, the spinner and the layout up to date; those that change only colours, outline
 * or radius just ask for a repaint. The spinner is a child widget that draws itself, so
 * paintEvent() only moves it to where the symbol would be.
 */
#include "pages/billing/FilledButton.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/BusySpinner.h"
#include "ui/kit/GradientIconBadge.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Symbols.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
constexpr qreal gap = 8;
constexpr qreal spinnerSize = 14;
} // namespace

FilledButton::FilledButton(const QString& title, const QString& systemImage, const QList<QColor>& fill,
                           QWidget* parent)
    : HoverTracking(parent), m_title(title), m_symbol(systemImage), m_fill(fill),
      m_disabledFill{Palette::slate400, Palette::slate400}, m_spinner(new BusySpinner(Qt::white, spinnerSize, this))
{
    setFont(uiFont(14, QFont::Bold));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    m_spinner->hide();
    // Replaces the default size policy with Fixed both ways, so the button keeps to its size hint
    // until a caller stretches it.
    setStretched(false);
    refresh();
}

void FilledButton::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    refresh();
}

void FilledButton::setSystemImage(const QString& systemImage)
{
    m_symbol = systemImage;
    refresh();
}

void FilledButton::setFill(const QList<QColor>& fill)
{
    m_fill = fill;
    update();
}

// Used for both the disabled and the busy state; the size does not depend on it, so a repaint is
// enough.
void FilledButton::setDisabledFill(const QList<QColor>& fill)
{
    m_disabledFill = fill;
    update();
}

void FilledButton::setTextColor(const QColor& color)
{
    m_text = color;
    update();
}

void FilledButton::setStroke(const QColor& color, qreal width)
{
    m_stroke = color;
    m_strokeWidth = width;
    update();
}

void FilledButton::setRadius(qreal radius)
{
    m_radius = radius;
    update();
}

void FilledButton::setPadding(const QMargins& padding)
{
    m_padding = padding;
    refresh();
}

void FilledButton::setLabelFont(const QFont& font)
{
    setFont(font);
    refresh();
}

void FilledButton::setStretched(bool stretched)
{
    m_stretched = stretched;
    setSizePolicy(stretched ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    updateGeometry();
}

void FilledButton::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    refresh();
}

QList<QColor> FilledButton::displayedFill() const
{
    // The condition covers the whole "busy or disabled" test: a busy button takes the disabled
    // colours even while it is enabled.
    return m_busy || !isEnabled() ? m_disabledFill : m_fill;
}

void FilledButton::refresh()
{
    setAccessibleName(m_title);
    m_spinner->setVisible(m_busy);
    updateGeometry();
    update();
}

void FilledButton::changeEvent(QEvent* event)
{
    HoverTracking::changeEvent(event);
    // The displayed fill depends on isEnabled(), which changes without passing through a setter of
    // this class, so the repaint is asked for here.
    if (event->type() == QEvent::EnabledChange)
        update();
}

qreal FilledButton::leadSize() const
{
    if (m_busy)
        return spinnerSize;
    // pixelSize() is -1 for a font set in points, hence the fallback to 14. A size of 0 means
    // there is no lead, and callers then leave out the gap as well.
    return m_symbol.isEmpty() ? 0 : symbolBoxSize(font().pixelSize() > 0 ? font().pixelSize() : 14);
}

QSize FilledButton::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // With the default padding, a busy button whose title is 60.3 wide needs 20 + 20 + (14 + 8) +
    // 60.3 + 2 = 124.3, rounded up to 125.
    const qreal lead = leadSize();
    // A point of slack: drawn text may need a little more than its advance.
    const qreal width = m_padding.left() + m_padding.right() + (lead > 0 ? lead + gap : 0)
        + metrics.horizontalAdvance(m_title) + 2;
    const qreal height = m_padding.top() + m_padding.bottom() + std::max(metrics.height(), lead);
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

QSize FilledButton::minimumSizeHint() const
{
    // A button that is not stretched never offers to get narrower than its full title. A stretched
    // one can shrink to its side padding, and paintEvent() then shortens the title.
    if (!m_stretched)
        return sizeHint();
    return QSize(m_padding.left() + m_padding.right(), sizeHint().height());
}

void FilledButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so half the outline's width is taken off each side to keep it
    // inside the widget: a stroke of 2 insets the box by 1.
    const qreal inset = m_strokeWidth / 2;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const qreal radius = m_radius < 0 ? box.height() / 2 : m_radius;
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    const QList<QColor> fill = displayedFill();
    // One colour is filled flat, two or more become a gradient from left to right, and an empty
    // list leaves the shape unfilled.
    if (fill.size() == 1)
        painter.fillPath(shape, fill.first());
    else if (!fill.isEmpty())
        painter.fillPath(shape, makeGradient(fill, box.topLeft(), box.topRight()));
    // A press darkens and a hover lightens, with the press winning when both hold; a disabled or
    // busy button gets neither.
    if (isEnabled() && !m_busy && (isHovered() || isDown()))
        painter.fillPath(shape, isDown() ? QColor(0, 0, 0, 16) : QColor(255, 255, 255, 30));
    if (m_strokeWidth > 0)
        painter.strokePath(shape, QPen(m_stroke, m_strokeWidth));
    if (hasFocus())
        painter.strokePath(shape, QPen(Palette::withAlpha(Palette::indigo500, 0.6), 1.5));

    const QFontMetricsF metrics(font());
    const qreal lead = leadSize();
    // The title gets its natural width or what the box leaves after padding and lead, whichever is
    // smaller. In a very narrow button this can go below zero, so the text rectangle clamps it
    // later.
    const qreal textWidth = std::min(metrics.horizontalAdvance(m_title) + 2,
                                     box.width() - m_padding.left() - m_padding.right() - (lead > 0 ? lead + gap : 0));
    const qreal content = (lead > 0 ? lead + gap : 0) + textWidth;
    // Centres lead and title as one block: 82 of content in a width of 200 starts at 59. Content
    // too wide to centre starts at the left padding instead.
    const qreal left = std::max<qreal>(m_padding.left(), (width() - content) / 2);
    const QRectF leadRect(left, (height() - lead) / 2, lead, lead);
    if (m_busy)
        m_spinner->move(leadRect.topLeft().toPoint());
    else if (lead > 0)
        drawSymbol(painter, leadRect, m_symbol, m_text, font().pixelSize() > 0 ? font().pixelSize() : 14,
                   QFont::Bold);
    painter.setPen(m_text);
    painter.setFont(font());
    const QRectF textRect(left + (lead > 0 ? lead + gap : 0), 0, std::max<qreal>(textWidth, 0), height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(m_title, Qt::ElideRight, textRect.width()));
}
