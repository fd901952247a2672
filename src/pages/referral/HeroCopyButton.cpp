/*
 * A button that puts a stored text on the clipboard and briefly confirms it. setText() supplies
 * the text and decides whether the button is enabled; a click runs copy(), which triggers the
 * CopiedMoment, and that object's changed signal repaints the button. Painting and
 * displayedTitle() both read the moment's state, so the button keeps no flag of its own. Titles
 * are measured with the same font they are painted in.
 */
#include "pages/referral/HeroCopyButton.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/CopyButton.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Symbols.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {
constexpr qreal fontPoints = 11.5;
constexpr int padX = 12;
constexpr int padY = 6;
constexpr int symbolGap = 5;

QFont faceFont()
{
    return uiFont(fontPoints, QFont::DemiBold);
}
} // namespace

HeroCopyButton::HeroCopyButton(const QString& label, const QString& accessibleName, QWidget* parent)
    : HoverTracking<QAbstractButton>(parent), m_label(label)
{
    setAccessibleName(accessibleName);
    setToolTip(accessibleName);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setEnabled(false);
    m_copied = new CopiedMoment(confirmationTime, this);
    connect(m_copied, &CopiedMoment::changed, this, [this] {
        updateGeometry();
        update();
    });
    connect(this, &QAbstractButton::clicked, this, &HeroCopyButton::copy);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // sizeHint() measures m_label, which the initializer list has already set.
    setMinimumSize(sizeHint());
}

// Hides the non-virtual QAbstractButton::setText(): through a base pointer that one would run
// instead and leave the text to copy unchanged.
void HeroCopyButton::setText(const QString& text)
{
    m_text = text;
    setEnabled(!text.isEmpty());
}

QString HeroCopyButton::displayedTitle() const
{
    return m_copied->isOn() ? QStringLiteral("Copied") : m_label;
}

void HeroCopyButton::copy()
{
    // copy() is public and can run without a click, so the disabled state alone would not stop an
    // empty copy.
    if (m_text.isEmpty())
        return;
    copyTextToClipboard(m_text);
    m_copied->trigger();
}

QSize HeroCopyButton::sizeHint() const
{
    const QFontMetrics metrics(faceFont());
    // Wide enough for either title, so the row does not jump.
    const int title = std::max(metrics.horizontalAdvance(m_label), metrics.horizontalAdvance(QStringLiteral("Copied")));
    const int symbol = int(std::ceil(symbolBoxSize(fontPoints)));
    return QSize(padX * 2 + symbol + symbolGap + title, padY * 2 + std::max(metrics.height(), symbol));
}

void HeroCopyButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Opacity multiplies with the fill's alpha: a disabled button is filled at 0.5 * 0.15 = 0.075.
    painter.setOpacity(isEnabled() ? 1.0 : 0.5);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(shape, Palette::withAlpha(Qt::white, isHovered() && isEnabled() ? 0.22 : 0.15));

    const QFontMetrics metrics(faceFont());
    const QString title = displayedTitle();
    const qreal symbol = symbolBoxSize(fontPoints);
    const qreal width = symbol + symbolGap + metrics.horizontalAdvance(title);
    qreal x = (this->width() - width) / 2;
    drawSymbol(painter, QRectF(x, (height() - symbol) / 2, symbol, symbol),
               m_copied->isOn() ? QStringView(u"checkmark") : QStringView(u"doc.on.doc"), Qt::white, fontPoints, QFont::DemiBold);
    x += symbol + symbolGap;
    painter.setFont(faceFont());
    painter.setPen(Qt::white);
    painter.drawText(QRectF(x, 0, this->width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, title);
}
