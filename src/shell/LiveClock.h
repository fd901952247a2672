#pragma once

#include <QTime>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

// The ticking time readout of the top bar: "HH:mm" with the seconds in a
// smaller, lighter run, always 24-hour, digits of equal width so the readout
// never changes its width. It ticks once a second while it is on screen.
class LiveClock : public QWidget
{
    Q_OBJECT
public:
    using TimeSource = std::function<QTime()>;

    explicit LiveClock(QWidget* parent = nullptr);

    // The hour-and-minute run ("09:05") and the seconds run (":03").
    static std::pair<QString, QString> timeTexts(const QTime& time);

    // Where the time comes from: the local time unless set (tests fix it).
    void setTimeSource(TimeSource source);
    // The two runs as drawn now.
    std::pair<QString, QString> displayedTexts() const { return m_texts; }
    bool isTicking() const { return m_timer.isActive(); }
    // Where the seconds run is drawn: all a new second changes while the
    // minute stays.
    QRect secondsRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void tick();

    TimeSource m_source;
    QTimer m_timer;
    std::pair<QString, QString> m_texts;
};
