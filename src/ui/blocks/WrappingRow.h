#pragma once

#include <QWidget>

class QBoxLayout;
class QHBoxLayout;

// A row of two groups that puts the trailing group under the leading one
// when the row is narrower than both side by side, so a page keeps to a
// narrow window instead of growing past it. Fill lead() and trail().
class WrappingRow : public QWidget
{
    Q_OBJECT
public:
    // Side by side, the groups share the width in the ratio of their stretches.
    WrappingRow(int spacing, int leadStretch, int trailStretch, QWidget* parent = nullptr);

    QHBoxLayout* lead() const { return m_lead; }
    QHBoxLayout* trail() const { return m_trail; }
    bool isWrapped() const;

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void follow(int width);

    QBoxLayout* m_row;
    QHBoxLayout* m_lead;
    QHBoxLayout* m_trail;
};
