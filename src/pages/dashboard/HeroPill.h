#pragma once

#include "ui/kit/PaintCache.h"

#include <QWidget>

class PlainLabel;

// A small title over a bold value on a frosted rounded chip, on the balance
// hero ("Spent today", "Sent today"). Both texts are shown as given.
class HeroPill : public QWidget
{
    Q_OBJECT
public:
    HeroPill(const QString& title, const QString& value, QWidget* parent = nullptr);

    QString value() const;
    void setValue(const QString& value);

    // Paints the chip straight onto `painter`, as the kept picture shows it.
    void paintChip(QPainter& painter) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    PlainLabel* m_value;
    // The chip, kept: each step of the glow under it repaints the pill.
    PaintCache<bool> m_chip;
};
