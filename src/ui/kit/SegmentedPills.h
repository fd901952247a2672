#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <utility>

class ChoiceGroup;
class QAbstractButton;

// A compact segmented control of text pills for choosing one value of a small
// set (radio buttons to assistive technology). Choosing a pill - by click,
// keyboard or the Toggle action - selects it and reports its value; a click
// on the selected pill reports it again. A selection that no pill has shows
// none as selected. Keeps its natural size.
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
    // The user chose a pill; the selection is already its value.
    void activated(const QVariant& value);
    void selectionChanged(const QVariant& value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class Pill;

    QList<Option> m_options;
    QVariant m_selection;
    QList<Pill*> m_pills;
    ChoiceGroup* m_group;
};
