/*
 * Keeps a label on today's date. Painting takes the date from m_clock afresh, and a single-shot
 * timer asks for a repaint shortly after midnight. Showing the label arms the timer and hiding it
 * stops it, so a hidden label causes no wake-ups.
 */
#include "shell/DateLine.h"

#include <QLocale>

#include <algorithm>

DateLine::DateLine(const QFont& font, const QColor& color, QWidget* parent)
    : ElidedLabel(QString(), font, color, Qt::ElideRight, parent)
    , m_clock([] { return QDateTime::currentDateTime(); })
{
    m_nextDay.setSingleShot(true);
    // Once a day: a coarse timer could be off by half an hour.
    m_nextDay.setTimerType(Qt::PreciseTimer);
    connect(&m_nextDay, &QTimer::timeout, this, [this] {
        update();
        armForNextDay();
    });
    takeDate();
}

QString DateLine::textFor(const QDate& date)
{
    return QLocale().toString(date, QLocale::LongFormat);
}

void DateLine::setClock(Clock clock)
{
    m_clock = std::move(clock);
    takeDate();
    // A running timer was reckoned from the old clock. A stopped one is left alone, as showEvent()
    // will arm it.
    if (m_nextDay.isActive())
        armForNextDay();
}

int DateLine::msecsToNextDay() const
{
    const QDateTime now = m_clock();
    const QDateTime midnight(now.date().addDays(1), QTime(0, 0));
    // A little after it; a timer that fires early is simply armed again.
    return int(std::clamp<qint64>(now.msecsTo(midnight) + 500, 1000, qint64(24) * 3600 * 1000 + 500));
}

void DateLine::takeDate()
{
    setText(textFor(m_clock().date()));
}

void DateLine::armForNextDay()
{
    m_nextDay.start(msecsToNextDay());
}

void DateLine::paintEvent(QPaintEvent* event)
{
    takeDate();
    ElidedLabel::paintEvent(event);
}

void DateLine::showEvent(QShowEvent* event)
{
    ElidedLabel::showEvent(event);
    armForNextDay();
}

void DateLine::hideEvent(QHideEvent* event)
{
    ElidedLabel::hideEvent(event);
    m_nextDay.stop();
}
