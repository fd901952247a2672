#pragma once

#include <QPointer>
#include <QWidget>

class QVBoxLayout;
class SurfaceShadow;

// The white card of the dashboard's cards: the content inset by `padding` on
// every edge, on a rounded rectangle with two soft shadows (drawn in the
// card's parent, around the card). The content fills the card's width; a
// stretch inside it keeps its parts at their natural width, leading.
class DashboardCard : public QWidget
{
    Q_OBJECT
public:
    explicit DashboardCard(int padding, QWidget* parent = nullptr);
    ~DashboardCard() override;

    int padding() const { return m_padding; }
    // Replaces (and deletes) the previous content.
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_padding;
    QVBoxLayout* m_column;
    QWidget* m_content = nullptr;
    QPointer<SurfaceShadow> m_shadow;
};
