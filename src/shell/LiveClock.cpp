/*
 * Draws the time as two text runs and repaints as little as it can. tick() reads the time source,
 * stores the texts and asks for a repaint of the whole widget or of the seconds; paintEvent()
 * draws the stored texts without reading the time. The timer is started by showEvent() and stopped
 * by hideEvent(). secondsRect() and sizeHint() repeat the horizontal layout of paintEvent(), so
 * the three must change together.
 */
#include "shell/LiveClock.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/PaintCache.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/TabularText.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPaintEvent>
#include <QPainterPath>

namespace {

constexpr qreal symbolPoints = 12;
constexpr qreal spacing = 7;
constexpr qreal paddingX = 14;
constexpr qreal paddingY = 6;

QFont mainFont() { return uiFont(13, QFont::ExtraBold); }
QFont secondsFont() { return uiFont(11, QFont::ExtraBold); }

} // namespace

LiveClock::LiveClock(QWidget* parent)
    : QWidget(parent), m_source([] { return QTime::currentTime(); })
{
    setObjectName(QStringLiteral("liveClock"));
    setAccessibleName(QStringLiteral("Current time"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &LiveClock::tick);
    tick();
}

std::pair<QString, QString> LiveClock::timeTexts(const QTime& time)
{
    // A missing time counts as 00:00:00.
    const QTime t = time.isValid() ? time : QTime(0, 0);
    return {QString::asprintf("%02d:%02d", t.hour(), t.minute()), QString::asprintf(":%02d", t.second())};
}

// The source must be callable, since tick() calls it at once; an empty function would throw.
void LiveClock::setTimeSource(TimeSource source)
{
    m_source = std::move(source);
    tick();
}

void LiveClock::tick()
{
    auto texts = timeTexts(m_source());
    if (texts == m_texts)
        return;
    // Compared before m_texts is overwritten. From 09:05:03 to 09:05:04 the first run stays and
    // only the seconds are repainted; from 09:05:59 to 09:06:00 both runs change. The very first
    // tick finds an empty run and so repaints everything.
    const bool sameMinute = texts.first == m_texts.first;
    m_texts = std::move(texts);
    // Each second repaints only the seconds, and so only the top bar under them.
    if (sameMinute)
        update(secondsRect());
    else
        update();
}

QRect LiveClock::secondsRect() const
{
    const qreal x = paddingX + symbolBoxSize(symbolPoints) + spacing
                    + tabularTextWidth(m_texts.first, QFontMetricsF(mainFont()));
    const qreal width = tabularTextWidth(m_texts.second, QFontMetricsF(secondsFont()));
    // A couple of pixels either side for glyphs reaching past their advance;
    // inside the frame's border above and below.
    return QRectF(x - 2, 2, width + 4, height() - 4).toAlignedRect() & rect();
}

QSize LiveClock::sizeHint() const
{
    // Sized for the widest digits, so the width never follows the time.
    const qreal width = paddingX * 2 + symbolBoxSize(symbolPoints) + spacing
                        + tabularTextWidth(QStringLiteral("00:00"), QFontMetricsF(mainFont()))
                        + tabularTextWidth(QStringLiteral(":00"), QFontMetricsF(secondsFont()));
    const qreal height = paddingY * 2 + qMax(QFontMetricsF(mainFont()).height(), symbolBoxSize(symbolPoints));
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

void LiveClock::showEvent(QShowEvent* event)
{
    // Catches up first: the texts may be stale from the time spent hidden, and the timer first
    // fires a second after its start.
    tick();
    m_timer.start();
    QWidget::showEvent(event);
}

void LiveClock::hideEvent(QHideEvent* event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

void LiveClock::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half the 1.5 pen, so the border's outer edge meets the widget's edge and is not
    // clipped.
    const QRectF frame = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    QPainterPath shape;
    shape.addRoundedRect(frame, 12, 12);
    QLinearGradient fill(frame.topLeft(), frame.bottomRight());
    fill.setColorAt(0, Palette::blue50);
    fill.setColorAt(1, Palette::blue100);
    // Repainted every second: kept on this thread (see paintInBands()).
    paintInBands(painter, event->rect(), [&] {
        painter.fillPath(shape, fill);
        painter.strokePath(shape, QPen(Palette::blue200, 1.5));
    }, bandLinesForShapes);

    const qreal box = symbolBoxSize(symbolPoints);
    const qreal centreY = height() / 2.0;
    drawSymbol(painter, QRectF(paddingX, centreY - box / 2, box, box), u"clock", Palette::blue600, symbolPoints);

    const QFontMetricsF main(mainFont());
    // The main font's line is centred and both runs share its baseline: with a widget height of
    // 30, a line of 16 and an ascent of 12, it lies at 15 - 8 + 12 = 19.
    const qreal baseline = centreY - main.height() / 2 + main.ascent();
    qreal x = paddingX + box + spacing;
    painter.setFont(mainFont());
    painter.setPen(Palette::blue700);
    x = drawTabularText(painter, m_texts.first, main, x, baseline);
    painter.setFont(secondsFont());
    painter.setPen(Palette::blue400);
    drawTabularText(painter, m_texts.second, QFontMetricsF(secondsFont()), x, baseline);
}
