#pragma once

#include "model/AnalyticsRecords.h"

#include <QHash>
#include <QWidget>

class PlainLabel;
class ShrinkingLabel;

// The analytics page's hero: messages sent all time, then total spent, the
// current balance (captioned with the account type) and the estimated
// balance runway, white on an indigo-to-violet gradient.
//
// Object names: "heroTotalSent", and per stat "heroValue:<title>" and
// "heroCaption:<title>" ("Total spent", "Current balance", "Est. balance runway").
class HeroCard : public QWidget
{
    Q_OBJECT
public:
    explicit HeroCard(QWidget* parent = nullptr);

    void setData(const AnalyticsOverview& data);

    QString totalSentText() const;
    QString valueText(const QString& title) const;
    QString captionText(const QString& title) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* stat(const QString& title, const QString& symbol);

    ShrinkingLabel* m_totalSent;
    QHash<QString, ShrinkingLabel*> m_values;
    QHash<QString, PlainLabel*> m_captions;
};
