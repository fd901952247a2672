#pragma once

#include "ui/blocks/ContentCard.h"

#include <QColor>

class ElidedLabel;
class PlainLabel;

// The white titled card that holds each chart, table and list of the
// analytics page: a tinted icon tile, the title over a one-line subtitle,
// then the content. Radius 18, a slate outline and a faint shadow.
//
// Object names: "analyticsCardTitle", "analyticsCardSubtitle".
class AnalyticsCard : public ContentCard
{
    Q_OBJECT
public:
    AnalyticsCard(const QString& title, const QString& subtitle, const QString& systemImage, const QColor& tint,
                  QWidget* content, QWidget* parent = nullptr);

    QString title() const;
    QString subtitle() const;
    void setSubtitle(const QString& subtitle);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PlainLabel* m_title;
    ElidedLabel* m_subtitle;
};
