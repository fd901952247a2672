#pragma once

#include <QColor>
#include <QWidget>

class ShrinkingLabel;

// A counter of the system users page: the symbol on a tinted tile, the
// value and the label, on a white card 170 points wide. One accessible
// element ("Active: 1").
class UserStatTile : public QWidget
{
    Q_OBJECT
public:
    UserStatTile(const QString& label, const QString& systemImage, const QColor& accent, QWidget* parent = nullptr);

    void setValue(qint64 value);
    qint64 value() const { return m_value; }
    QString label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    qint64 m_value = 0;
    ShrinkingLabel* m_valueLabel;
};
