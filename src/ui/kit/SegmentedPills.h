#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <utility>

class QAbstractButton;

// A compact segmented control of text pills for choosing one value of a small
// set. The selection belongs to the caller: a click reports the pill's value
// (also when it is already selected) and selects it; a selection that no pill
// has shows none as selected. Keeps its natural size.
class SegmentedPills : public QWidget
{
    Q_OBJECT
public:
    using Option = std::pair<QString, QVariant>;

    explicit SegmentedPills(const QList<Option>& options, const QVariant& selection = {},
                            QWidget* parent = nullptr);

    QList<Option> options() const { return m_options; }
    QVariant selection() const { return m_selection; }
    void setSelection(const QVariant& value);
    // Index of the selected pill, or -1.
    int selectedIndex() const;
    QAbstractButton* pill(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // A pill was clicked; the selection is already its value.
    void activated(const QVariant& value);
    void selectionChanged(const QVariant& value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class Pill;
    void refresh(bool animated);

    QList<Option> m_options;
    QVariant m_selection;
    QList<Pill*> m_pills;
};
