/*
 * Wraps a message into a limited number of lines and paints them on a bubble that hugs the widest
 * one. displayedLines() is the single source of the line breaks: heightForWidth() counts its
 * result and paintEvent() draws it, so the height asked for and the text drawn agree at a given
 * width. Nothing is kept between calls; the text is laid out anew each time.
 */
#include "ui/kit/ChatBubble.h"

#include "ui/kit/AppFont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace {
constexpr qreal padX = 12;
constexpr qreal padY = 9;
constexpr qreal smallCorner = 4;
constexpr qreal bigCorner = 16;

// A rounded rectangle with its own radius for the top-left corner.
QPainterPath bubbleShape(const QRectF& r)
{
    QPainterPath path;
    path.moveTo(r.left() + smallCorner, r.top());
    path.lineTo(r.right() - bigCorner, r.top());
    // Arc angles run counter-clockwise from three o'clock, so starting at 90 with a sweep of -90
    // goes clockwise from the top edge to the right one; the other corners continue in that
    // direction.
    path.arcTo(QRectF(r.right() - 2 * bigCorner, r.top(), 2 * bigCorner, 2 * bigCorner), 90, -90);
    path.lineTo(r.right(), r.bottom() - bigCorner);
    path.arcTo(QRectF(r.right() - 2 * bigCorner, r.bottom() - 2 * bigCorner, 2 * bigCorner, 2 * bigCorner), 0, -90);
    path.lineTo(r.left() + bigCorner, r.bottom());
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * bigCorner, 2 * bigCorner, 2 * bigCorner), 270, -90);
    path.lineTo(r.left(), r.top() + smallCorner);
    path.arcTo(QRectF(r.left(), r.top(), 2 * smallCorner, 2 * smallCorner), 180, -90);
    path.closeSubpath();
    return path;
}
} // namespace

ChatBubble::ChatBubble(QWidget* parent) : QWidget(parent)
{
    setFont(uiFont(13));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Makes layouts ask heightForWidth(), since a narrower bubble wraps into more lines.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ChatBubble::setText(const QString& text, const QColor& color)
{
    m_text = text;
    m_color = color;
    setAccessibleName(text);
    updateGeometry();
    update();
}

QStringList ChatBubble::displayedLines(int width) const
{
    // The floor of 10 keeps the line width positive in a very narrow widget; at 320 the text gets
    // 296.
    const qreal textWidth = qMax<qreal>(10, width - 2 * padX);
    QString text = m_text;
    // QTextLayout breaks lines at the line separator, not at a newline. One character replaces
    // one, so the line positions below index this same string.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(textWidth);
        // With seven lines stored, the eighth takes all the remaining text instead of its own
        // share, which lets the code below see whether anything is left over.
        if (lines.size() == maxLines - 1) {
            lines.append(text.mid(line.textStart()));
            break;
        }
        lines.append(text.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();

    const QFontMetricsF metrics(font());
    for (QString& line : lines) {
        // Trimming comes before the overflow test, so line breaks or spaces that merely end the
        // message do not bring up an ellipsis.
        while (line.endsWith(QChar::LineSeparator) || line.endsWith(QLatin1Char(' ')))
            line.chop(1);
    }
    if (lines.size() == maxLines) {
        // The last line holds the rest of the text: keep its first line and
        // mark that more follows.
        const QString rest = lines.last();
        const qsizetype separator = rest.indexOf(QChar::LineSeparator);
        const QString first = separator < 0 ? rest : rest.left(separator);
        if (separator >= 0 || metrics.horizontalAdvance(first) > textWidth) {
            const QString ellipsis(QChar(0x2026));
            // Room for an ellipsis is held back because a first line that fits comes back
            // unchanged and gets one appended. With 296 available and an ellipsis of 10, a line of
            // 200 followed by more text ends up 210 wide.
            QString cut = metrics.elidedText(first, Qt::ElideRight,
                                             textWidth - metrics.horizontalAdvance(ellipsis));
            if (!cut.endsWith(ellipsis))
                cut += ellipsis;
            lines.last() = cut;
        }
    }
    return lines;
}

qreal ChatBubble::lineWidth(const QStringList& lines) const
{
    const QFontMetricsF metrics(font());
    qreal widest = 0;
    for (const QString& line : lines)
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return std::ceil(widest);
}

int ChatBubble::heightForWidth(int width) const
{
    const QFontMetricsF metrics(font());
    const qsizetype lines = qMax<qsizetype>(1, displayedLines(width).size());
    // paintEvent() computes the bubble's height by the same sum; the two must change together or
    // the bubble no longer fits its widget.
    return int(std::ceil(lines * metrics.lineSpacing() + 2 * padY));
}

QSize ChatBubble::sizeHint() const
{
    const int width = 320;
    return QSize(width, heightForWidth(width));
}

QSize ChatBubble::minimumSizeHint() const
{
    return QSize(60, heightForWidth(60));
}

void ChatBubble::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QStringList lines = displayedLines(width());
    const QFontMetricsF metrics(font());
    // A short message gets a narrow bubble, a long one stops at the widget's edge.
    const qreal bubbleWidth = qMin<qreal>(width(), lineWidth(lines) + 2 * padX);
    const qreal bubbleHeight = qMax<qsizetype>(1, lines.size()) * metrics.lineSpacing() + 2 * padY;
    painter.fillPath(bubbleShape(QRectF(0, 0, bubbleWidth, bubbleHeight)), QColor(0xE9, 0xEC, 0xF2));
    painter.setPen(m_color);
    painter.setFont(font());
    // drawText() at a point places the baseline, so the first line starts one ascent below the
    // padding.
    qreal y = padY + metrics.ascent();
    for (const QString& line : lines) {
        painter.drawText(QPointF(padX, y), line);
        y += metrics.lineSpacing();
    }
}
