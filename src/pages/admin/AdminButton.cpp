/*
 * Sizes and paints a push button from a Style value plus a title, a symbol and a busy flag. Title
 * and busy changes end in refresh(), which renews the accessible name, the spinner's visibility,
 * the layout's idea of the size and the picture. sizeHint() and paintEvent() each add up the same
 * parts (spinner or symbol, gap, displayed title), so a change to one sum must be made in the
 * other or the content no longer fits its box. The spinner is a child widget, which paintEvent()
 * only places.
 */
#include "pages/admin/AdminButton.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/BusySpinner.h"
#include "ui/kit/GradientIconBadge.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Symbols.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
// Sides of the spinner and the space after the spinner or symbol, shared by measuring and
// painting.
constexpr qreal spinnerSize = 13;
constexpr qreal gap = 8;
} // namespace

AdminButton::Style AdminButton::saveStyle()
{
    Style style;
    style.fill = {QColor(0x63, 0x66, 0xF1), QColor(0x3B, 0x82, 0xF6)};
    style.font = uiFont(13, QFont::Bold);
    return style;
}

AdminButton::Style AdminButton::borderedStyle()
{
    Style style;
    style.textColor = Palette::slate800;
    style.border = Palette::slate200;
    style.font = uiFont(13, QFont::Medium);
    style.padding = QMargins(16, 8, 16, 8);
    style.radius = 8;
    return style;
}

AdminButton::AdminButton(const QString& title, const QString& symbol, const Style& style, QWidget* parent)
    : HoverTracking(parent), m_title(title), m_symbol(symbol), m_style(style),
      m_spinner(new BusySpinner(Qt::white, spinnerSize, this))
{
    // Measuring and painting read font(), not m_style.font, so the style's font has to be set on
    // the widget before refresh().
    setFont(style.font);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_spinner->hide();
    refresh();
}

void AdminButton::setTitle(const QString& title)
{
    m_title = title;
    refresh();
}

void AdminButton::setFill(const QList<QColor>& fill)
{
    // Fill colours play no part in sizeHint(), so a repaint is enough and the layout is left
    // alone.
    m_style.fill = fill;
    update();
}

void AdminButton::setBusy(bool busy, const QString& busyTitle)
{
    m_busy = busy;
    m_busyTitle = busyTitle;
    refresh();
}

QString AdminButton::displayedTitle() const
{
    // The condition covers both tests: a busy button without a busy title keeps showing its normal
    // one.
    return m_busy && !m_busyTitle.isEmpty() ? m_busyTitle : m_title;
}

void AdminButton::setStretched(bool stretched)
{
    // Only the horizontal policy changes; the height stays fixed at the hint in both cases.
    setSizePolicy(stretched ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    updateGeometry();
}

void AdminButton::refresh()
{
    setAccessibleName(displayedTitle());
    m_spinner->setVisible(m_busy);
    // The title and the spinner both alter sizeHint(), so the layout must ask for it again.
    updateGeometry();
    update();
}

QSize AdminButton::sizeHint() const
{
    const QFontMetricsF metrics(font());
    qreal content = metrics.horizontalAdvance(displayedTitle());
    // The spinner takes the symbol's place rather than standing beside it. A title 40 wide gives
    // 40 + 13 + 8 = 61 while busy, and 101 with a side padding of 20 each.
    if (m_busy)
        content += spinnerSize + gap;
    else if (!m_symbol.isEmpty())
        content += symbolBoxSize(m_style.symbolPoints) + gap;
    const QMargins& p = m_style.padding;
    // Rounded up so that a fraction of a pixel never cuts the text. The height counts the symbol's
    // box even when there is no symbol, so buttons of one style are equally high and going busy
    // does not change the height.
    return QSize(int(std::ceil(content)) + p.left() + p.right(),
                 int(std::ceil(std::max(metrics.height(), symbolBoxSize(m_style.symbolPoints)))) + p.top() + p.bottom());
}

void AdminButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so that the border, a pen of width 1 centred on the path, covers whole
    // pixels and stays inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, m_style.radius, m_style.radius);
    const bool flat = m_busy || !isEnabled();
    // An empty fill is tested first, so a bordered button stays white while busy; the slate below
    // is for filled ones.
    if (m_style.fill.isEmpty()) {
        painter.fillPath(shape, isHovered() && isEnabled() ? Palette::slate100 : QColor(Qt::white));
        if (m_style.border.isValid())
            painter.strokePath(shape, QPen(m_style.border, 1));
    } else if (m_busy) {
        painter.fillPath(shape, Palette::slate400);
    } else if (m_style.fill.size() == 1) {
        painter.fillPath(shape, m_style.fill.first());
    } else {
        painter.fillPath(shape, makeGradient(m_style.fill, box.topLeft(), box.topRight()));
    }
    // A thin white veil (28 of 255) lightens whatever fill was painted, so hovering needs no
    // second set of colours.
    if (isHovered() && isEnabled() && !m_style.fill.isEmpty() && !m_busy)
        painter.fillPath(shape, QColor(255, 255, 255, 28));
    if (hasFocus())
        painter.strokePath(shape, QPen(Palette::withAlpha(Palette::indigo600, 0.6), 2));
    // Busy is excluded here, so this fades only disabled filled buttons. It comes before the
    // symbol and title, which therefore keep their full colour.
    if (flat && !m_style.fill.isEmpty() && !m_busy)
        painter.fillPath(shape, QColor(255, 255, 255, 90));

    const QFontMetricsF metrics(font());
    const QString title = displayedTitle();
    // A lead of 0 means neither spinner nor symbol, and then no gap is counted either.
    const qreal lead = m_busy ? spinnerSize : (m_symbol.isEmpty() ? 0 : symbolBoxSize(m_style.symbolPoints));
    const qreal content = metrics.horizontalAdvance(title) + (lead > 0 ? lead + gap : 0);
    // Centres the whole run. At width 120 with a content of 61, x is 29.5; the spinner goes to 29
    // and the title starts at 29.5 + 21 = 50.5.
    qreal x = (width() - content) / 2;
    QColor text = m_style.textColor;
    if (!isEnabled() && m_style.fill.isEmpty())
        text = Palette::slate400;
    if (m_busy) {
        // Placed during painting because its position depends on the current width and title; the
        // spinner draws itself.
        m_spinner->setGeometry(int(x), int((height() - spinnerSize) / 2), int(spinnerSize), int(spinnerSize));
        x += spinnerSize + gap;
    } else if (lead > 0) {
        drawSymbol(painter, QRectF(x, (height() - lead) / 2, lead, lead), m_symbol, text, m_style.symbolPoints,
                   QFont::DemiBold);
        x += lead + gap;
    }
    painter.setPen(text);
    painter.setFont(font());
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, title);
}
