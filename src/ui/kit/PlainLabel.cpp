#include "ui/kit/PlainLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTextLine>
#include <QtMath>

namespace {

// The flags whose effect draw() repeats; anything else (mnemonics, tabs,
// justification, wrapping anywhere) is left to QPainter.
constexpr int keptFlags = Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask | Qt::TextWordWrap | Qt::TextDontClip |
                          Qt::TextForceLeftToRight | Qt::TextForceRightToLeft;

} // namespace

bool KeptTextLayout::handles(int flags, const QString& text, const QFont& font)
{
    // Decorations are drawn after all the lines, and a string of length
    // variants picks one by the rectangle: QPainter does both itself.
    return (flags & ~keptFlags) == 0 && !(flags & Qt::AlignJustify) && !(flags & Qt::TextForceRightToLeft) &&
           !font.underline() && !font.overline() && !font.strikeOut() && !text.contains(QChar(0x9c)) &&
           !text.isRightToLeft();
}

void KeptTextLayout::draw(QPainter& painter, const QRectF& rect, int flags, const QString& text)
{
    if (text.isEmpty())
        return;
    const Qt::LayoutDirection direction =
        (flags & Qt::TextForceLeftToRight) ? Qt::LeftToRight : painter.layoutDirection();
    flags = int(QStyle::visualAlignment(direction, Qt::Alignment(flags)));
    const bool wrap = flags & Qt::TextWordWrap;
    const bool clip = !(flags & Qt::TextDontClip);
    // The painter's font is sized for its device: its resolution is part of
    // the key, and so is its pixel ratio, though Qt lays text out alike at
    // every ratio today.
    const QFont& font = painter.font();
    const QPaintDevice* device = painter.device();
    const Key key{text, font, device ? device->logicalDpiX() : 0, device ? device->logicalDpiY() : 0,
                  device ? device->devicePixelRatio() : 1.0, rect, flags, direction};
    if (!m_layout || key != m_key) {
        // As QPainter lays out the text of drawText(rect, flags, text).
        QString laid = text;
        for (QChar& c : laid) {
            if (c == u'\r' || c == u'\t')
                c = u' ';
            else if (c == u'\n')
                c = QChar::LineSeparator;
        }
        m_layout = std::make_unique<QTextLayout>(laid, font);
        QTextOption option;
        option.setTextDirection(direction);
        option.setAlignment(Qt::AlignLeft);
        m_layout->setTextOption(option);
        m_layout->setCacheEnabled(true);
        const qreal lineWidth = wrap ? qMax<qreal>(0, rect.width()) : 0x01000000;
        const qreal leading = QFontMetricsF(font).leading();
        m_height = -leading;
        m_width = 0;
        m_layout->beginLayout();
        for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
            line.setLineWidth(lineWidth);
            m_height = qCeil(m_height + leading);
            line.setPosition(QPointF(0, m_height));
            m_height += line.ascent() + line.descent();
            m_width = qMax(m_width, line.naturalTextWidth());
            if (clip && m_height >= rect.height())
                break;
        }
        m_layout->endLayout();
        m_key = key;
        ++m_layouts;
    }

    qreal top = rect.y();
    if (flags & Qt::AlignBottom)
        top += rect.height() - m_height;
    else if (flags & Qt::AlignVCenter)
        top += (rect.height() - m_height) / 2;
    qreal left = rect.x();
    if (flags & Qt::AlignRight)
        left += rect.width() - m_width;
    else if (flags & Qt::AlignHCenter)
        left += (rect.width() - m_width) / 2;
    const bool clipped = clip && !rect.contains(QRectF(left, top, m_width, m_height));
    if (clipped) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    for (int i = 0; i < m_layout->lineCount(); ++i) {
        const QTextLine line = m_layout->lineAt(i);
        qreal x = rect.x();
        if (flags & Qt::AlignRight)
            x += rect.width() - line.horizontalAdvance();
        else if (flags & Qt::AlignHCenter)
            x += (rect.width() - line.horizontalAdvance()) / 2;
        line.draw(&painter, QPointF(x, top));
    }
    if (clipped)
        painter.restore();
}

PlainLabel::PlainLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // Inside a button the inherited roles would be the button's.
    setForegroundRole(QPalette::WindowText);
    setFont(font);
    setColor(color);
    setText(text);
}

void PlainLabel::setColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

QColor PlainLabel::color() const
{
    return palette().color(QPalette::WindowText);
}

void PlainLabel::setKeepsLayout(bool keeps)
{
    m_keepsLayout = keeps;
    m_layout.clear();
    update();
}

void PlainLabel::setKeepsPicture(bool keeps)
{
    m_keepsPicture = keeps;
    m_picture.clear();
    update();
}

bool PlainLabel::drawsKeptLayout() const
{
    // What QLabel draws with QStyle::drawItemText: plain text, no frame or
    // indent, no style sheet, enabled (a disabled text may be etched).
    return m_keepsLayout && textFormat() == Qt::PlainText && frameShape() == QFrame::NoFrame && indent() <= 0 &&
           isEnabled() && styleSheet().isEmpty() && !style()->inherits("QStyleSheetStyle") &&
           !buddy() && (textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)) == 0;
}

void PlainLabel::paintEvent(QPaintEvent* event)
{
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    if (drawsKeptLayout()) {
        const Qt::LayoutDirection direction = text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
        const int flags = int(QStyle::visualAlignment(direction, alignment())) |
                          (wordWrap() ? Qt::TextWordWrap : 0) |
                          (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
        if (KeptTextLayout::handles(flags, text(), font())) {
            QPainter painter(this);
            painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
            m_layout.draw(painter, area, flags, text());
            return;
        }
    }
    if (!m_keepsPicture || wordWrap() || frameShape() != QFrame::NoFrame) {
        QLabel::paintEvent(event);
        return;
    }
    // What QLabel draws for plain text on one line, kept as a picture.
    QPainter painter(this);
    const int flags = int(QStyle::visualAlignment(layoutDirection(), alignment()));
    const PictureKey key{text(), font(), color().rgba(), flags, isEnabled(), area};
    m_picture.draw(painter, size(), devicePixelRatioF(), key, [&](QPainter& picture) {
        picture.setFont(font());
        style()->drawItemText(&picture, area, flags, palette(), isEnabled(), text(), foregroundRole());
    });
}
