#pragma once

#include "ui/kit/HoverTracking.h"

#include <QAbstractButton>
#include <QColor>
#include <QList>

class PlainLabel;

// One way to pay in the payment sheet: a gradient icon tile, the title and
// what it covers, a small badge ("Instant") and a chevron. The whole card is
// the button.
class MethodCard : public HoverTracking<QAbstractButton>
{
    Q_OBJECT
public:
    MethodCard(const QString& symbol, const QList<QColor>& colors, const QString& title, const QString& subtitle,
               const QString& badge, QWidget* parent = nullptr);

    void setSubtitle(const QString& subtitle);
    QString subtitle() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PlainLabel* m_subtitle;
};
