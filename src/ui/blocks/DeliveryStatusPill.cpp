/*
 * Turns an optional status text into wording, symbol and colours, then measures and paints them as
 * a capsule. look() makes these choices; sizeFor() and paint() both pass its text through
 * oneLine() and pillSize(), so the room a delegate reserves is the room the pill fills. The widget
 * adds only the stored status, its accessible name and the layout and repaint requests, and its
 * paintEvent() calls the same static paint().
 */
#include "ui/blocks/DeliveryStatusPill.h"

#include "ui/kit/AppFont.h"
#include "ui/blocks/DeliveryStatus.h"
#include "ui/kit/Symbols.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr qreal padX = 9;
constexpr qreal padY = 3;
constexpr qreal symbolGap = 4;
constexpr qreal points = 11;

// Darker than Sent's own colour, so the text stays readable on its tint.
const QColor neutral(0x47, 0x55, 0x69);

QFont pillFont()
{
    return uiFont(points, QFont::DemiBold);
}

// One line: a server text with line breaks stays on the pill's single line.
QString oneLine(const QString& text)
{
    QString line = text;
    for (QChar& c : line)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return line;
}

// The pill around one line of text.
QSize pillSize(const QString& line)
{
    const QFontMetricsF metrics(pillFont());
    const qreal box = symbolBoxSize(points);
    const qreal width = box + symbolGap + metrics.horizontalAdvance(line);
    const qreal height = qMax(box, metrics.height());
    // Rounded up, so a fraction of a point never cuts the content: 60.2 points of symbol, gap and
    // text plus 18 of padding make 78.2, hence a width of 79.
    return QSize(int(std::ceil(width + 2 * padX)), int(std::ceil(height + 2 * padY)));
}

} // namespace

DeliveryStatusPill::Look DeliveryStatusPill::look(const std::optional<QString>& status)
{
    const DeliveryStatus sent = DeliveryStatus::Sent;
    const std::optional<DeliveryStatus> known = status ? DeliveryStatus::fromRawValue(*status) : std::nullopt;
    // Reached by an absent status and by an unknown text alike; value_or() tells them apart. As
    // the match is exact, "sent" in lower case lands here and is shown unchanged.
    if (!known)
        return {status.value_or(QStringLiteral("—")), sent.symbolName(), neutral, sent.softColor()};
    if (*known == DeliveryStatus::Sent)
        return {QStringLiteral("Sent (awaiting)"), sent.symbolName(), neutral, sent.softColor()};
    return {known->rawValue(), known->symbolName(), known->color(), known->softColor()};
}

QSize DeliveryStatusPill::sizeFor(const std::optional<QString>& status)
{
    return pillSize(oneLine(look(status).text));
}

void DeliveryStatusPill::paint(QPainter& painter, const QPointF& topLeft, const std::optional<QString>& status)
{
    const Look l = look(status);
    const QString line = oneLine(l.text);
    const QRectF pill(topLeft, QSizeF(pillSize(line)));
    // The painter may belong to a table delegate that goes on drawing with it, so font, pen and
    // render hint are put back at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath capsule;
    capsule.addRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter.fillPath(capsule, l.tint);

    const qreal box = symbolBoxSize(points);
    const QRectF symbolRect(pill.left() + padX, pill.center().y() - box / 2, box, box);
    drawSymbol(painter, symbolRect, l.symbol, l.color, points, QFont::DemiBold);
    painter.setFont(pillFont());
    painter.setPen(l.color);
    const qreal textLeft = symbolRect.right() + symbolGap;
    // One point wider than the space up to the right padding, so that a text drawn a fraction
    // wider than measured is not clipped.
    const QRectF textRect(textLeft, pill.top(), pill.right() - padX - textLeft + 1, pill.height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
    painter.restore();
}

DeliveryStatusPill::DeliveryStatusPill(const std::optional<QString>& status, QWidget* parent)
    : QWidget(parent), m_status(status)
{
    setObjectName(QStringLiteral("deliveryStatusPill"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(look(status).text);
}

void DeliveryStatusPill::setStatus(const std::optional<QString>& status)
{
    if (status == m_status)
        return;
    m_status = status;
    setAccessibleName(look(status).text);
    // The new text may need another width, which the layout must learn; update() is still needed
    // for a status whose pill has the same size.
    updateGeometry();
    update();
}

void DeliveryStatusPill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, QPointF(0, 0), m_status);
}
