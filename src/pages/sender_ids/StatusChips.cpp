/*
 * Builds a wrapping row of self-painted pill buttons and ties them to one ChoiceGroup whose button
 * ids are the chips' positions in m_chips. Position 0 is "All" and position i + 1 is the i-th
 * status of allCases(), which is the order setCounts relies on. A choice goes from the group as an
 * index, is turned into the chip's value and is emitted as chosen. That path leaves m_selection
 * alone, so selection() changes only when the owner calls setSelection.
 */
#include "pages/sender_ids/StatusChips.h"

#include "pages/sender_ids/SenderStatus.h"
#include "ui/blocks/FlowLayout.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/ChoiceGroup.h"
#include "ui/kit/Palette.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

class StatusChips::Chip : public QAbstractButton
{
public:
    // The closing refresh() publishes the starting count "0" to screen readers before the first
    // setCount.
    Chip(const QString& label, const std::optional<QString>& value, const QColor& color, QWidget* parent)
        : QAbstractButton(parent), m_label(label), m_value(value), m_color(color)
    {
        setObjectName(QStringLiteral("statusChip:") + value.value_or(QStringLiteral("all")));
        setFont(uiFont(12, QFont::DemiBold));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        refresh();
    }

    const std::optional<QString>& value() const { return m_value; }

    void setCount(qint64 count)
    {
        m_count = QString::number(count);
        refresh();
    }

    // The 24 is the 12 pixel inset on both sides and the 6 is the gap before the count. paintEvent
    // uses the same numbers, so change them together. A label 40 wide and a count 14 wide give 24
    // + 40 + 6 + 14 = 84.
    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(font());
        const qreal width = 24 + metrics.horizontalAdvance(m_label) + 6 + metrics.horizontalAdvance(m_count);
        return QSize(int(std::ceil(width)), int(std::ceil(metrics.height() + 12)));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset keeps the whole 1 pixel outline inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(box, box.height() / 2, box.height() / 2);
        const bool selected = isChecked();
        painter.fillPath(shape, selected ? m_color : QColor(Qt::white));
        if (!selected)
            painter.strokePath(shape, QPen(Palette::slate200, 1));
        if (hasFocus())
            painter.strokePath(shape, QPen(Palette::withAlpha(Palette::blue400, 0.8), 1.5));
        const QFontMetricsF metrics(font());
        painter.setFont(font());
        painter.setPen(selected ? QColor(Qt::white) : Palette::slate800);
        const qreal labelWidth = metrics.horizontalAdvance(m_label);
        // The spare pixel of width keeps rounding from clipping the last letter.
        painter.drawText(QRectF(12, 0, labelWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, m_label);
        painter.setPen(selected ? Palette::withAlpha(Qt::white, 0.85) : Palette::slate400);
        painter.drawText(QRectF(12 + labelWidth + 6, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, m_count);
    }

private:
    // The size hint depends on the count's width, so the layout must be told as well as the
    // painter: going from 9 to 10 can move later chips to another line.
    void refresh()
    {
        setAccessibleName(m_label);
        setAccessibleDescription(m_count);
        updateGeometry();
        update();
    }

    QString m_label;
    std::optional<QString> m_value;
    QColor m_color;
    QString m_count = QStringLiteral("0");
};

StatusChips::StatusChips(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("statusChips"));
    auto* flow = new FlowLayout(6, this);
    flow->setContentsMargins(0, 0, 0, 0);
    m_chips.append(new Chip(QStringLiteral("All"), std::nullopt, Palette::indigo600, this));
    for (const SenderStatus status : SenderStatus::allCases())
        m_chips.append(new Chip(status.label(), status.rawValue(), status.color(), this));
    m_choice = new ChoiceGroup(this);
    for (qsizetype i = 0; i < m_chips.size(); ++i) {
        flow->addWidget(m_chips[i]);
        m_choice->addButton(m_chips[i], int(i));
    }
    connect(m_choice, &ChoiceGroup::chosen, this,
            [this](const QVariant& index) { emit chosen(m_chips.at(index.toInt())->value()); });
    setSelection(std::nullopt);
}

// Matches counts to chips by position. With five chips only the first four entries of perStatus
// are used; a shorter list leaves the remaining chips at their previous counts.
void StatusChips::setCounts(qint64 all, const QList<qint64>& perStatus)
{
    m_chips.first()->setCount(all);
    for (qsizetype i = 0; i < perStatus.size() && i + 1 < m_chips.size(); ++i)
        m_chips.at(i + 1)->setCount(perStatus.at(i));
}

// An empty optional equals only another empty one, so it picks "All". A value that no chip has is
// still stored, but the group's choice is left as it was.
void StatusChips::setSelection(const std::optional<QString>& status)
{
    m_selection = status;
    for (qsizetype i = 0; i < m_chips.size(); ++i)
        if (m_chips[i]->value() == status)
            m_choice->setChoice(int(i));
}

// Returns null for a value without a chip, so callers must check.
QAbstractButton* StatusChips::chip(const std::optional<QString>& status) const
{
    for (Chip* chip : m_chips)
        if (chip->value() == status)
            return chip;
    return nullptr;
}
