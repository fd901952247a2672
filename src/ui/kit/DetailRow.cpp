/*
 * Two labels in a row without margins, with a stretch between them that takes the spare width and
 * so keeps the value at the right edge.
 */
#include "ui/kit/DetailRow.h"

#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"

#include <QHBoxLayout>

DetailRow::DetailRow(const QString& label, const QString& value, const QFont& font, QWidget* parent)
    : QWidget(parent)
{
    QFont valueFont = font;
    valueFont.setWeight(QFont::DemiBold);
    m_label = new PlainLabel(label, font, Palette::slate500, this);
    m_value = new PlainLabel(value, valueFont, Palette::slate800, this);
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_label, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(m_value, 0, Qt::AlignVCenter);
    // Both texts are joined into one name, as in "Total: 12", and it is set once, here, from the
    // constructor's arguments.
    setAccessibleName(label + QStringLiteral(": ") + value);
}

QString DetailRow::label() const
{
    return m_label->text();
}

QString DetailRow::value() const
{
    return m_value->text();
}
