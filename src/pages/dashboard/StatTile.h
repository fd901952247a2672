#pragma once

#include "ui/blocks/LiftingCard.h"

#include <QColor>

class PlainLabel;
class ShrinkingLabel;

// One figure of the overview's tile column on a white card with a strip of
// its accent along the top: the symbol on an accent square and a footnote,
// the label, the big value (shrinking before it is cut) and a detail view at
// the bottom. While the pointer is over it the tile rises 3 points, takes an
// accent border and a deeper shadow. For screen readers one element reading
// its texts.
class StatTile : public LiftingCard
{
    Q_OBJECT
public:
    static constexpr int lift = 3;

    StatTile(const QString& label, const QString& systemImage, const QColor& accent, QWidget* detail,
             QWidget* parent = nullptr);

    void setTexts(const QString& value, const QString& footnote, const QString& detailText);

    QString label() const { return m_label; }
    QString value() const;
    QString footnote() const;
    QColor accent() const { return m_accent; }
    QWidget* detail() const { return m_detail; }

protected:
    void paintCard(QPainter& painter, const QRectF& card) override;

private:
    QString m_label;
    QString m_systemImage;
    QColor m_accent;
    QWidget* m_detail;
    PlainLabel* m_footnote;
    ShrinkingLabel* m_value;
};
