/*
 * Paints a capsule button by hand and swaps its symbol and title for a spinner and a progress
 * title while busy. setBusy() is the one switch: it sets m_busy, which displayedTitle() and
 * paintEvent() read, and shows or hides the child spinner. Measuring, placing and painting share
 * the same padding and symbol size, so these must change together.
 */
#include "pages/integrations/RegenerateKeyButton.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/BusySpinner.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Symbols.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int horizontalPadding = 14;
constexpr int verticalPadding = 8;
constexpr int gap = 6;
constexpr qreal points = 12;
const QString title = QStringLiteral("Generate New Key");
const QString busyTitle = QStringLiteral("Generating\u2026");
} // namespace

RegenerateKeyButton::RegenerateKeyButton(QWidget* parent) : HoverTracking(parent)
{
    setObjectName(QStringLiteral("generateKeyButton"));
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFont(uiFont(points, QFont::Bold));
    m_spinner = new BusySpinner(Qt::white, symbolBoxSize(points), this);
    m_spinner->hide();
}

void RegenerateKeyButton::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    // Disabling blocks the mouse and the keyboard alike until the busy state ends.
    setEnabled(!busy);
    m_spinner->setVisible(busy);
    // Must follow the change of m_busy, which displayedTitle() reads.
    setAccessibleName(displayedTitle());
    update();
}

QString RegenerateKeyButton::displayedTitle() const
{
    return m_busy ? busyTitle : title;
}

QSize RegenerateKeyButton::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // As wide as the wider title, so the header does not jump.
    const qreal text = std::max(metrics.horizontalAdvance(title), metrics.horizontalAdvance(busyTitle));
    const qreal width = horizontalPadding * 2 + symbolBoxSize(points) + gap + text;
    const qreal height = verticalPadding * 2 + std::max(metrics.height(), symbolBoxSize(points));
    // Rounded up, so that a fraction of a pixel never cuts the text.
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

void RegenerateKeyButton::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    const int box = int(symbolBoxSize(points));
    // Puts the spinner where paintEvent() draws the symbol: in a height of 30 a box of 14 starts
    // at 8.
    m_spinner->move(horizontalPadding, (height() - box) / 2);
}

void RegenerateKeyButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath capsule;
    capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
    // Hovering or pressing raises the opacity from 0.16 to 0.26, but not while busy, when a press
    // would do nothing.
    painter.fillPath(capsule, Palette::withAlpha(Qt::white, (isHovered() || isDown()) && !m_busy ? 0.26 : 0.16));
    painter.strokePath(capsule, QPen(hasFocus() ? Palette::blue400 : Palette::withAlpha(Qt::white, 0.3), 1));

    const qreal symbol = symbolBoxSize(points);
    const QRectF symbolRect(horizontalPadding, (height() - symbol) / 2, symbol, symbol);
    if (!m_busy)
        drawSymbol(painter, symbolRect, u"arrow.triangle.2.circlepath", Qt::white, points, QFont::Bold);
    painter.setPen(Qt::white);
    painter.setFont(font());
    // The rectangle reaches past the right edge, but the left alignment keeps the text's place
    // independent of its width.
    painter.drawText(QRectF(symbolRect.right() + gap, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter,
                     displayedTitle());
}
