#pragma once

#include <QAbstractButton>
#include <QColor>

#include <optional>

// A capsule chip of the schedule page: a quick-pick slot, or a status filter
// with its count. Chosen: white on violet; else the chip's own colours. A
// click asks; the page chooses, so clicking the chosen chip keeps it chosen.
class ScheduleChip : public QAbstractButton
{
    Q_OBJECT
public:
    struct Look
    {
        QColor title;
        QColor count;
        QColor fill;
    };
    static const Look& slotLook();
    static const Look& filterLook();

    ScheduleChip(const QString& title, const Look& look, QWidget* parent = nullptr);

    QString title() const { return m_title; }
    std::optional<qsizetype> count() const { return m_count; }
    void setCount(std::optional<qsizetype> count);
    bool isSelected() const { return isChecked(); }
    void setSelected(bool selected);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    void refreshAccessibleName();

    QString m_title;
    Look m_look;
    std::optional<qsizetype> m_count;
};
