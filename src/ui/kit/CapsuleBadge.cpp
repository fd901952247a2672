#include "ui/kit/CapsuleBadge.h"

#include "ui/kit/Symbols.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr qreal symbolGap = 4;
}

CapsuleBadge::CapsuleBadge(const QString& text, const QFont& font, const QColor& foreground,
                           const QColor& background, const QMargins& padding,
                           const std::optional<QString>& symbol, QWidget* parent)
    : QWidget(parent), m_text(text), m_foreground(foreground), m_background(background),
      m_padding(padding), m_symbol(symbol)
{
    setFont(font);
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CapsuleBadge::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void CapsuleBadge::setColors(const QColor& foreground, const QColor& background)
{
    m_foreground = foreground;
    m_background = background;
    update();
}

void CapsuleBadge::setSymbol(const std::optional<QString>& symbol)
{
    if (symbol == m_symbol)
        return;
    m_symbol = symbol;
    updateGeometry();
    update();
}

QSize CapsuleBadge::sizeHint() const
{
    return sizeFor(m_text, font(), m_padding, m_symbol);
}

void CapsuleBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, rect(), m_text, font(), m_foreground, m_background, m_padding, m_symbol);
}

QSize CapsuleBadge::sizeFor(const QString& text, const QFont& font, const QMargins& padding,
                            const std::optional<QString>& symbol)
{
    const QFontMetricsF metrics(font);
    qreal width = metrics.horizontalAdvance(text);
    qreal height = metrics.height();
    if (symbol) {
        const qreal box = symbolBoxSize(font.pixelSize());
        width += box + symbolGap;
        height = qMax(height, box);
    }
    return QSize(int(std::ceil(width)) + padding.left() + padding.right(),
                 int(std::ceil(height)) + padding.top() + padding.bottom());
}

void CapsuleBadge::paint(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
                         const QColor& foreground, const QColor& background, const QMargins& padding,
                         const std::optional<QString>& symbol)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath capsule;
    capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(capsule, background);

    QRectF content = box.marginsRemoved(QMarginsF(padding));
    if (symbol) {
        const qreal side = symbolBoxSize(font.pixelSize());
        const QRectF symbolRect(content.left(), content.center().y() - side / 2, side, side);
        drawSymbol(painter, symbolRect, *symbol, foreground, font.pixelSize(), QFont::Weight(font.weight()));
        content.setLeft(symbolRect.right() + symbolGap);
    }
    painter.setFont(font);
    painter.setPen(foreground);
    painter.drawText(content, Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.restore();
}
