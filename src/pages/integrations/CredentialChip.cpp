/*
 * Draws a small button that puts a stored value on the clipboard and briefly swaps its words and
 * symbol as confirmation. A click runs copy(), which starts the CopiedMoment; its change signal
 * triggers a repaint, and both displayedText() and paintEvent() read the state from it. The value
 * itself is never drawn.
 */
#include "pages/integrations/CredentialChip.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/CopyButton.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Symbols.h"

#include <QPainter>
#include <QPainterPath>

namespace {
const QColor chipPurple(0x7E, 0x22, 0xCE);
const QColor chipOutline(0xE9, 0xD5, 0xFF);
constexpr int horizontalPadding = 10;
constexpr int verticalPadding = 5;
constexpr int symbolGap = 6;
constexpr qreal fontPoints = 11;

QFont chipFont()
{
    return uiFont(fontPoints, QFont::DemiBold);
}
} // namespace

CredentialChip::CredentialChip(const QString& label, const QString& value, bool secret, QWidget* parent,
                               std::chrono::milliseconds confirmationTime)
    : HoverTracking(parent), m_label(label), m_secret(secret)
{
    setAccessibleName(QStringLiteral("Copy ") + label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFont(chipFont());
    // Created before the first paint, because displayedText() and paintEvent() read it without a
    // null check.
    m_copied = new CopiedMoment(confirmationTime, this);
    connect(m_copied, &CopiedMoment::changed, this, [this] {
        updateGeometry();
        update();
    });
    connect(this, &QAbstractButton::clicked, this, &CredentialChip::copy);
    setValue(value);
}

// The face shows the label, not the value, so no new layout is needed here. A confirmation already
// running is left alone.
void CredentialChip::setValue(const QString& value)
{
    m_value = value;
    setEnabled(!value.isEmpty());
}

QString CredentialChip::displayedText() const
{
    return m_copied->isOn() ? QStringLiteral("Copied") : QStringLiteral("Copy ") + m_label;
}

void CredentialChip::copy()
{
    copyTextToClipboard(m_value, m_secret);
    m_copied->trigger();
}

// Sums the parts from left to right and rounds up, so nothing is cut. With a symbol box of 14 and
// text of 80, the width is 2 * 10 + 14 + 6 + 80 = 120.
QSize CredentialChip::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // Wide enough for either face, so the row does not jump.
    const qreal text = std::max(metrics.horizontalAdvance(QStringLiteral("Copy ") + m_label),
                                metrics.horizontalAdvance(QStringLiteral("Copied")));
    const qreal width = horizontalPadding * 2 + symbolBoxSize(fontPoints) + symbolGap + text;
    const qreal height = verticalPadding * 2 + std::max(metrics.height(), symbolBoxSize(fontPoints));
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

void CredentialChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.45);
    // Half a pixel inwards on each side, so the 1-pixel outline, which is centred on the path,
    // falls on whole pixels and inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, 8, 8);
    painter.fillPath(shape, isHovered() || isDown() ? QColor(0xFA, 0xF5, 0xFF) : QColor(Qt::white));
    // Keyboard focus is shown only by this thicker blue outline, as the custom painting replaces
    // the style's focus frame.
    painter.strokePath(shape, QPen(hasFocus() ? Palette::blue400 : chipOutline, hasFocus() ? 1.5 : 1));

    const qreal symbolSize = symbolBoxSize(fontPoints);
    const QRectF symbolRect(horizontalPadding, (height() - symbolSize) / 2, symbolSize, symbolSize);
    drawSymbol(painter, symbolRect, m_copied->isOn() ? u"checkmark" : u"doc.on.doc", chipPurple, fontPoints, QFont::DemiBold);
    painter.setPen(chipPurple);
    painter.setFont(font());
    // Starts after the symbol and gap and runs to the right edge. The text is left-aligned, so the
    // shorter wording leaves its spare room on the right.
    const QRectF textRect(symbolRect.right() + symbolGap, 0, width() - symbolRect.right() - symbolGap, height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, displayedText());
}
