#pragma once

#include <QColor>
#include <QWidget>

// Five small capsules showing how many SMS pages a message takes.
class PageBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int segments = 5;

    explicit PageBar(QWidget* parent = nullptr);

    int litCount() const { return m_lit; }
    QColor litColor() const { return m_litColor; }
    void setState(int lit, const QColor& litColor);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_lit = 0;
    QColor m_litColor;
};
