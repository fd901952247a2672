#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

class ElidedLabel;
class ShrinkingLabel;

// One statistic of the groups page: the symbol on a tinted square, the
// caption, the figure and an optional footnote (one line, elided), on white
// with a strip of the accent across the top. One accessible element.
class GroupStatTile : public QWidget
{
    Q_OBJECT
public:
    GroupStatTile(const QString& label, const QString& systemImage, const QColor& accent, QWidget* parent = nullptr);

    void setValue(const QString& value, const std::optional<QString>& footnote = std::nullopt);
    QString value() const;
    std::optional<QString> footnote() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    QColor m_accent;
    ShrinkingLabel* m_value;
    ElidedLabel* m_footnote;
};
