#pragma once

#include "ui/kit/ElidedLabel.h"

#include <QDateTime>
#include <QTimer>

#include <functional>

// The top bar's second line when the page gives none: today's long date in
// the user's locale ("Tuesday, December 15, 2026"). The date is taken each
// time the line is drawn, and while it is on screen it is drawn again just
// after every midnight, so a window left open overnight shows the new day.
class DateLine : public ElidedLabel
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    DateLine(const QFont& font, const QColor& color, QWidget* parent = nullptr);

    static QString textFor(const QDate& date);

    // Where the time comes from: the local time unless set (tests move it).
    void setClock(Clock clock);
    // The time left until the line is next drawn for a new day.
    int msecsToNextDay() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void takeDate();
    void armForNextDay();

    Clock m_clock;
    QTimer m_nextDay;
};
