#pragma once

#include <QWidget>

class PulseDot;

// The hero's "Live" capsule: a pulsing green dot and the word, in white on a
// frosted capsule.
class LiveBadge : public QWidget
{
    Q_OBJECT
public:
    explicit LiveBadge(QWidget* parent = nullptr);

    PulseDot* dot() const { return m_dot; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PulseDot* m_dot;
};
