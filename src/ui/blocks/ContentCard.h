#pragma once

#include "ui/kit/SurfaceShadow.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

// A white rounded card whose column ends with one replaceable content
// widget, inset by `padding` on every edge, with its drop shadows drawn in
// its parent around it. The content fills the card's width; subclasses put
// what goes above it into column() first.
class ContentCard : public QWidget
{
    Q_OBJECT
public:
    ~ContentCard() override;

    // Replaces (and deletes) the previous content.
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }

protected:
    ContentCard(int padding, qreal cornerRadius, const QList<SurfaceShadow::Layer>& shadows, QWidget* parent);

    QVBoxLayout* column() const { return m_column; }

    // The white card.
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_radius;
    QVBoxLayout* m_column;
    QWidget* m_content = nullptr;
    QPointer<SurfaceShadow> m_shadow;
};
