#pragma once

#include <QColor>
#include <QWidget>

class ShrinkingLabel;

// A compact figure tile: a tinted icon tile, the label over the value, on
// white with a 3-point strip of the accent along the top, clipped to radius
// 18 and outlined in slate. A long value shrinks to 60 % of its size, then
// is cut with an ellipsis. Screen readers read label and value as one.
class KPITile : public QWidget
{
    Q_OBJECT
public:
    KPITile(const QString& label, const QString& value, const QString& systemImage, const QColor& accent,
            QWidget* parent = nullptr);

    QString label() const { return m_label; }
    QString value() const;
    void setValue(const QString& value);
    // The value as drawn now (shrunk, possibly elided) and its font size.
    QString displayedValue() const;
    qreal displayedValueSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    QColor m_accent;
    ShrinkingLabel* m_value;
};
