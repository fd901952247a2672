#pragma once

#include "pages/referral/ReferralCard.h"

#include <QColor>
#include <QList>

class PlainLabel;

// One figure of the statistics row: a gradient icon tile and the label, the
// value in large heavy digits (shrunk down to 60 % before it is cut), and a
// hint line (a blank line without one, so every tile has the same height).
class ReferralStatCard : public ReferralCard
{
    Q_OBJECT
public:
    ReferralStatCard(const QString& icon, const QString& label, const QList<QColor>& colors,
                     QWidget* parent = nullptr);

    void setFigure(const QString& value, const std::optional<QString>& hint);
    QString value() const { return m_value; }
    QString hint() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitValue();

    QString m_value;
    PlainLabel* m_valueLabel;
    PlainLabel* m_hint;
};
