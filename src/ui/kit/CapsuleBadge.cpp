/*
 * Measures and paints a text chip, either as a widget or through the static sizeFor() and paint(),
 * which need no instance. Both routes share fillCapsule() and paintContent(), so a delegate's
 * badge matches the widget's. They differ in reuse: paintEvent() goes through m_capsule and, where
 * it can handle the text, m_textLayout, while paint() draws everything directly.
 */
#include "ui/kit/CapsuleBadge.h"

#include "ui/kit/Symbols.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr qreal symbolGap = 4;
constexpr int textFlags = Qt::AlignLeft | Qt::AlignVCenter;
}

CapsuleBadge::CapsuleBadge(const QString& text, const QFont& font, const QColor& foreground,
                           const QColor& background, const QMargins& padding,
                           const std::optional<QString>& symbol, QWidget* parent)
    : QWidget(parent), m_text(text), m_foreground(foreground), m_background(background),
      m_padding(padding), m_symbol(symbol)
{
    setFont(font);
    setAccessibleName(text);
    // Layouts may neither stretch nor squeeze the badge, so its size stays what sizeHint()
    // computes.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CapsuleBadge::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    // The width depends on the text, so the layout has to ask for sizeHint() again; a repaint
    // alone would leave the new text in the old box.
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
    // Over an animated backdrop the badge is painted on every frame of it:
    // the capsule is kept as a picture (laid on as its fill would be, so the
    // pixels are the same) and the text keeps its layout.
    QPainter painter(this);
    // Pictured at the ratio it is drawn at, also when rendered into an image.
    const QTransform& toDevice = painter.deviceTransform();
    // m11() is the horizontal scale only while the transform merely moves or scales; under
    // rotation or shear it no longer gives the ratio, so the widget's own is used.
    const qreal dpr = toDevice.type() <= QTransform::TxScale ? toDevice.m11() : devicePixelRatioF();
    m_capsule.draw(painter, size(), dpr, m_background.rgba(),
                   [&](QPainter& picture) { fillCapsule(picture, rect(), m_background); });
    paintContent(painter, rect(), font(), m_foreground, m_padding, m_symbol,
                 [&](const QRectF& area) {
                     if (KeptTextLayout::handles(textFlags, m_text, font()))
                         m_textLayout.draw(painter, area, textFlags, m_text);
                     else
                         painter.drawText(area, textFlags, m_text);
                 });
}

QSize CapsuleBadge::sizeFor(const QString& text, const QFont& font, const QMargins& padding,
                            const std::optional<QString>& symbol)
{
    const QFontMetricsF metrics(font);
    qreal width = metrics.horizontalAdvance(text);
    qreal height = metrics.height();
    if (symbol) {
        // The symbol is sized from pixelSize(), which is -1 for a font set in typographic points,
        // so the font must be sized in pixels, as uiFont() does.
        const qreal box = symbolBoxSize(font.pixelSize());
        width += box + symbolGap;
        height = qMax(height, box);
    }
    // Fractions round up so the text is not cut. Text 30.2 wide with a symbol box of 12 needs 30.2
    // + 12 + 4 = 46.2, so 47, and 63 with 8 of padding on each side.
    return QSize(int(std::ceil(width)) + padding.left() + padding.right(),
                 int(std::ceil(height)) + padding.top() + padding.bottom());
}

void CapsuleBadge::paint(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
                         const QColor& foreground, const QColor& background, const QMargins& padding,
                         const std::optional<QString>& symbol)
{
    fillCapsule(painter, box, background);
    paintContent(painter, box, font, foreground, padding, symbol,
                 [&](const QRectF& area) { painter.drawText(area, textFlags, text); });
}

void CapsuleBadge::fillCapsule(QPainter& painter, const QRectF& box, const QColor& background)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath capsule;
    // A radius of half the height turns both ends into semicircles.
    capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(capsule, background);
    painter.restore();
}

void CapsuleBadge::paintContent(QPainter& painter, const QRectF& box, const QFont& font, const QColor& foreground,
                                const QMargins& padding, const std::optional<QString>& symbol,
                                const std::function<void(const QRectF&)>& drawText)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF content = box.marginsRemoved(QMarginsF(padding));
    if (symbol) {
        const qreal side = symbolBoxSize(font.pixelSize());
        // Centres the symbol on the content's height: with content from 5 to 21 and a side of 12,
        // its top is 13 - 6 = 7.
        const QRectF symbolRect(content.left(), content.center().y() - side / 2, side, side);
        drawSymbol(painter, symbolRect, *symbol, foreground, font.pixelSize(), QFont::Weight(font.weight()));
        content.setLeft(symbolRect.right() + symbolGap);
    }
    // Font and pen are set after the symbol is drawn with the same painter and just before
    // drawText(), which relies on both.
    painter.setFont(font);
    painter.setPen(foreground);
    drawText(content);
    painter.restore();
}
