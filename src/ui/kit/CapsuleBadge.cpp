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

QSize CapsuleBadge::sizeHint() const
{
    const QFontMetricsF metrics(font());
    qreal width = metrics.horizontalAdvance(m_text);
    qreal height = metrics.height();
    if (m_symbol) {
        const qreal box = symbolBoxSize(font().pixelSize());
        width += box + symbolGap;
        height = qMax(height, box);
    }
    return QSize(int(std::ceil(width)) + m_padding.left() + m_padding.right(),
                 int(std::ceil(height)) + m_padding.top() + m_padding.bottom());
}

void CapsuleBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    QPainterPath capsule;
    capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(capsule, m_background);

    QRectF content = box.marginsRemoved(QMarginsF(m_padding));
    if (m_symbol) {
        const qreal side = symbolBoxSize(font().pixelSize());
        const QRectF symbolRect(content.left(), content.center().y() - side / 2, side, side);
        drawSymbol(painter, symbolRect, *m_symbol, m_foreground, font().pixelSize(), QFont::Weight(font().weight()));
        content.setLeft(symbolRect.right() + symbolGap);
    }
    painter.setFont(font());
    painter.setPen(m_foreground);
    painter.drawText(content, Qt::AlignLeft | Qt::AlignVCenter, m_text);
}
