#pragma once

#include "pages/contacts/ContactStatistics.h"

#include <QWidget>

// The contacts' split by network as one bar, 10 points high: a slate track
// with a segment per network that has contacts, in network order, 2 points
// apart, in a capsule that cuts off whatever overflows. Decorative: the
// legend beside it carries the figures.
class NetworkBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int barHeight = 10;
    static constexpr qreal gap = 2;

    explicit NetworkBar(QWidget* parent = nullptr);

    void setStatistics(const ContactStatistics& statistics);

    // Each network's segment for a bar of `width` points; empty for a
    // network without contacts.
    static QList<QRectF> segments(const ContactStatistics& statistics, qreal width);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ContactStatistics m_statistics;
};
