#pragma once

#include <QAbstractButton>
#include <QColor>

#include <optional>

// One status filter chip of the message history: a dot in the status's
// colour (none on "All"), the title and the count, on a capsule filled with
// the colour while chosen. The card puts its chips in one ChoiceGroup.
class HistoryStatusChip : public QAbstractButton
{
    Q_OBJECT
public:
    // `status`: the status text it filters by; none for "All".
    HistoryStatusChip(const std::optional<QString>& status, const QString& title, const QColor& color,
                      QWidget* parent = nullptr);

    const std::optional<QString>& status() const { return m_status; }
    QString title() const { return m_title; }
    qsizetype count() const { return m_count; }
    void setCount(qsizetype count);
    bool isSelected() const { return isChecked(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString countText() const;
    void refreshAccessibleName();

    std::optional<QString> m_status;
    QString m_title;
    QColor m_color;
    qsizetype m_count = 0;
};
