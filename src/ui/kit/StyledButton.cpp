/*
 * Draws a button with an optional leading symbol, either filled with a gradient or white with a
 * border when the fill is empty. Changes of title, symbol and busy state end in refresh(), which
 * brings the accessible name, spinner, shadow, size and picture into line. While busy, a spinner
 * takes the symbol's place and the busy title, if there is one, replaces the title. sizeHint() and
 * paintEvent() measure the same lead, gap and label, so a change to one has to be made in the
 * other.
 */
#include "ui/kit/StyledButton.h"

#include "ui/kit/BusySpinner.h"
#include "ui/kit/GradientIconBadge.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Symbols.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
constexpr qreal spinnerSize = 14;
}

// The spinner's colour is settled here from the initial fill: white on a filled button, the text
// colour on a bordered one. A later setFill() does not change it.
StyledButton::StyledButton(const QString& title, const QString& symbol, const Style& style, QWidget* parent)
    : HoverTracking(parent), m_title(title), m_symbol(symbol), m_style(style),
      m_spinner(new BusySpinner(style.fill.isEmpty() ? style.textColor : QColor(Qt::white), spinnerSize, this))
{
    setFont(style.font);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_spinner->hide();
    refresh();
}

StyledButton::~StyledButton()
{
    // The shadow lives in the parent; it goes with the button.
    delete m_shadow;
}

void StyledButton::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    refresh();
}

void StyledButton::setFill(const QList<QColor>& fill)
{
    m_style.fill = fill;
    // The fill has no part in the size, so a repaint is enough.
    update();
}

void StyledButton::setSymbol(const QString& symbol)
{
    if (symbol == m_symbol)
        return;
    m_symbol = symbol;
    refresh();
}

void StyledButton::setBusy(bool busy, const QString& busyTitle)
{
    m_busyTitle = busyTitle;
    // The busy title may have changed although the state has not, so this case refreshes too.
    if (busy == m_busy) {
        refresh();
        return;
    }
    m_busy = busy;
    refresh();
}

QString StyledButton::displayedTitle() const
{
    return m_busy && !m_busyTitle.isEmpty() ? m_busyTitle : m_title;
}

void StyledButton::setStretched(bool stretched)
{
    m_stretched = stretched;
    // Only the width stretches; the height stays at the hint.
    setSizePolicy(stretched ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    updateGeometry();
}

void StyledButton::refresh()
{
    setAccessibleName(displayedTitle());
    m_spinner->setVisible(m_busy);
    updateShadow();
    updateGeometry();
    update();
}

void StyledButton::changeEvent(QEvent* event)
{
    // A disabled button has no shadow, so it is removed or made again as the enabled state
    // changes.
    if (event->type() == QEvent::EnabledChange)
        updateShadow();
    HoverTracking::changeEvent(event);
}

void StyledButton::updateShadow()
{
    const bool wanted = m_style.shadow && isEnabled() && !m_busy;
    // A negative radius means fully rounded ends, that is half the height, as in paintEvent().
    if (wanted && !m_shadow)
        m_shadow = new SurfaceShadow(this, m_style.radius < 0 ? height() / 2.0 : m_style.radius, {*m_style.shadow});
    else if (!wanted && m_shadow)
        delete m_shadow;
}

QList<QColor> StyledButton::displayedFill() const
{
    if (m_style.fill.isEmpty())
        return {};
    // Busy and disabled buttons share a flat grey in place of their own colours. The empty fill is
    // returned earlier, so a bordered button stays bordered in both states.
    if (m_busy || !isEnabled())
        return {Palette::slate400, Palette::slate400};
    // A single colour is doubled to give the gradient two ends.
    return m_style.fill.size() == 1 ? QList<QColor>{m_style.fill.first(), m_style.fill.first()} : m_style.fill;
}

QSize StyledButton::sizeHint() const
{
    const QFontMetricsF metrics(font());
    const bool lead = m_busy || !m_symbol.isEmpty();
    const qreal leadSide = m_busy ? spinnerSize : symbolBoxSize(m_style.symbolPoints);
    // With side paddings of 16, a 14 point spinner, a gap of 8 and a label 60.2 wide, this is
    // 114.2, which is rounded up to 115. Without a lead the gap is left out too.
    const qreal width = m_style.padding.left() + m_style.padding.right() + (lead ? leadSide + m_style.gap : 0)
        + metrics.horizontalAdvance(displayedTitle());
    const qreal height = m_style.padding.top() + m_style.padding.bottom() + qMax(metrics.height(), lead ? leadSide : 0);
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

QSize StyledButton::minimumSizeHint() const
{
    // A stretched button may be squeezed below its content's width by the layout; others keep
    // their full hint.
    return m_stretched ? QSize(0, sizeHint().height()) : sizeHint();
}

void StyledButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the one-pixel border whole inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = m_style.radius < 0 ? box.height() / 2 : m_style.radius;
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);

    const QList<QColor> fill = displayedFill();
    const bool bordered = fill.isEmpty();
    if (!bordered) {
        painter.fillPath(shape, makeGradient(fill, box.topLeft(), box.topRight()));
        // A white veil marks hovering and pressing. Pressing is tested first, as the pointer is
        // usually over the button then as well, and gets the fainter veil.
        if (isEnabled() && !m_busy && (isHovered() || isDown()))
            painter.fillPath(shape, QColor(255, 255, 255, isDown() ? 20 : 36));
    } else {
        painter.fillPath(shape, isEnabled() && (isHovered() || isDown()) ? Palette::slate100 : QColor(Qt::white));
        if (m_style.border.isValid())
            painter.strokePath(shape, QPen(m_style.border, 1));
    }
    if (hasFocus())
        painter.strokePath(shape, QPen(bordered ? Palette::withAlpha(Palette::blue400, 0.8) : QColor(255, 255, 255, 170), 1.5));

    // Only a bordered button fades its text when disabled; a filled one already shows the state by
    // its grey fill.
    const QColor text = bordered && !isEnabled() ? Palette::withAlpha(m_style.textColor, 0.45) : m_style.textColor;
    const QFontMetricsF metrics(font());
    const bool lead = m_busy || !m_symbol.isEmpty();
    const qreal leadSide = m_busy ? spinnerSize : symbolBoxSize(m_style.symbolPoints);
    const QString label = displayedTitle();
    const qreal content = (lead ? leadSide + m_style.gap : 0) + metrics.horizontalAdvance(label);
    // Lead and label are centred as one block: in a width of 200, a lead of 14, a gap of 8 and a
    // label of 60 start at 59, with the label at 81. If the content is wider than the button, x is
    // negative and both ends are cut.
    qreal x = (width() - content) / 2;
    if (lead) {
        const QRectF leadRect(x, (height() - leadSide) / 2, leadSide, leadSide);
        // The spinner is a child widget that paints itself, so it is only moved into place here,
        // while the symbol is drawn directly.
        if (m_busy)
            m_spinner->move(leadRect.topLeft().toPoint());
        else
            drawSymbol(painter, leadRect, m_symbol, text, m_style.symbolPoints, font().weight() >= QFont::DemiBold ? QFont::Bold : QFont::Normal);
        x = leadRect.right() + m_style.gap;
    }
    painter.setPen(text);
    painter.setFont(font());
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, label);
}
