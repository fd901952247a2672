/*
 * Draws a button whose look follows two flags, busy and action enabled. The setters store a flag
 * and call refresh(), which brings the enabled state, accessible name, spinner and size into line
 * and asks for a repaint. sizeHint() and paintEvent() measure the same title and leading symbol or
 * spinner, so their arithmetic must stay in step.
 */
#include "ui/kit/PrimaryActionButton.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/BusySpinner.h"
#include "ui/kit/GradientIconBadge.h"
#include "ui/kit/Palette.h"
#include "ui/kit/ReturnShortcut.h"
#include "ui/kit/Symbols.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr qreal padX = 20;
constexpr qreal padY = 10;
constexpr qreal gap = 8;
constexpr qreal symbolPoints = 13;
constexpr qreal spinnerSize = 14;

// The side of what leads the title: the symbol, or the spinner while busy.
qreal leadSize(bool busy)
{
    return busy ? spinnerSize : symbolBoxSize(symbolPoints);
}
} // namespace

// The spinner is a child widget, so Qt deletes it with the button.
PrimaryActionButton::PrimaryActionButton(const QString& title, const QString& busyTitle,
                                         const QString& systemImage, const QList<QColor>& colors,
                                         QWidget* parent)
    : HoverTracking(parent), m_title(title), m_busyTitle(busyTitle), m_systemImage(systemImage),
      m_colors(colors), m_spinner(new BusySpinner(Qt::white, spinnerSize, this))
{
    setObjectName(QStringLiteral("primaryActionButton"));
    setFont(uiFont(13, QFont::Bold));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_spinner->hide();

    clickOnReturn(this);
    // Runs last, since the size it sets depends on the font chosen above.
    refresh();
}

void PrimaryActionButton::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    refresh();
}

void PrimaryActionButton::setActionEnabled(bool enabled)
{
    if (enabled == m_actionEnabled)
        return;
    // Stored even while busy: the button stays disabled until setBusy(false) lets refresh() apply
    // the new value.
    m_actionEnabled = enabled;
    refresh();
}

QString PrimaryActionButton::displayedTitle() const
{
    return m_busy ? m_busyTitle : m_title;
}

QList<QColor> PrimaryActionButton::displayedColors() const
{
    // Two equal colours make the gradient in paintEvent() a flat fill.
    if (m_busy || !m_actionEnabled)
        return {Palette::slate400, Palette::slate400};
    return m_colors;
}

void PrimaryActionButton::refresh()
{
    setEnabled(!m_busy && m_actionEnabled);
    setAccessibleName(displayedTitle());
    m_spinner->setVisible(m_busy);
    updateGeometry();
    // The busy title and the spinner can differ in width from the usual pair, so the button takes
    // its new size at once.
    resize(sizeHint());
    update();
}

QSize PrimaryActionButton::sizeHint() const
{
    const QFontMetricsF metrics(font());
    const qreal lead = leadSize(m_busy);
    // A busy title 100 wide gives 40 + 14 + 8 + 100 = 162.
    const qreal width = 2 * padX + lead + gap + metrics.horizontalAdvance(displayedTitle());
    const qreal height = 2 * padY + qMax(metrics.height(), lead);
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

void PrimaryActionButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    QPainterPath shape;
    shape.addRoundedRect(box, 10, 10);
    painter.fillPath(shape, makeGradient(displayedColors(), box.topLeft(), box.topRight()));
    // Pressing takes precedence over hovering and lightens less: alpha 20 against 36.
    if (isEnabled() && (isHovered() || isDown()))
        painter.fillPath(shape, QColor(255, 255, 255, isDown() ? 20 : 36));
    if (hasFocus())
        painter.strokePath(shape, QPen(QColor(255, 255, 255, 160), 1.5));

    // The label row, centred: symbol (or spinner) then the title.
    const QFontMetricsF metrics(font());
    const qreal lead = leadSize(m_busy);
    const qreal content = lead + gap + metrics.horizontalAdvance(displayedTitle());
    // At the hinted width of 162 the content is 122, which leaves 20 on the left, the same as
    // padX.
    const qreal left = (box.width() - content) / 2;
    const QRectF leadRect(left, (box.height() - lead) / 2, lead, lead);
    // The spinner is a widget of its own, so it is only moved into place here, not painted.
    if (m_busy)
        m_spinner->move(leadRect.topLeft().toPoint());
    else
        drawSymbol(painter, leadRect, m_systemImage, Qt::white, symbolPoints, QFont::Bold);
    painter.setPen(Qt::white);
    painter.setFont(font());
    // The rectangle runs past the button's right edge; with left alignment this shifts nothing and
    // keeps rounding from cutting the title's end.
    painter.drawText(QRectF(leadRect.right() + gap, 0, box.width(), box.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, displayedTitle());
}
