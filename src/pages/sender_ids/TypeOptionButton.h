#pragma once

#include "ui/kit/HoverTracking.h"

#include <QAbstractButton>
#include <QColor>

// One choice of a sender ID's type: its symbol on an accent tile, the title
// and what it is for. Selected: filled tile, tinted box, accent border.
// Checkable, so screen readers hear which one is chosen; the row decides.
class TypeOptionButton : public HoverTracking<QAbstractButton>
{
    Q_OBJECT
public:
    TypeOptionButton(const QString& symbol, const QColor& accent, const QString& title, const QString& subtitle,
                     QWidget* parent = nullptr);

    QString title() const { return m_title; }
    QColor accent() const { return m_accent; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    QColor m_accent;
    QString m_title;
    QString m_subtitle;
};
