#pragma once

#include <QAbstractButton>
#include <QColor>

#include <optional>

// A capsule chip of the schedule page: a quick-pick slot, or a status filter
// with its count. Chosen (checked): white on violet; else the chip's own
// colours. Its owner puts its chips in one ChoiceGroup.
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

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshAccessibleName();

    QString m_title;
    Look m_look;
    std::optional<qsizetype> m_count;
};
