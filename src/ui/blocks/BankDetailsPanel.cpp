/*
 * Builds a line for each row, with caption, value and an optional copy button, and files the value
 * labels and buttons in two hashes under the row's key. setValue() and valueText() reach them
 * through these hashes, so values change in place, while the rows and their buttons stay as the
 * constructor made them.
 */
#include "ui/blocks/BankDetailsPanel.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/CopyButton.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

BankDetailsPanel::BankDetailsPanel(const QList<Row>& rows, QWidget* parent)
    : RoundedPanel(14, {QColor(0xF8, 0xFA, 0xFC)}, Palette::slate100, parent)
{
    setObjectName(QStringLiteral("bankDetailsCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    // Keys should be unique: with a repeated one both lines show, but m_values keeps only the
    // later label.
    for (const Row& row : rows) {
        auto* line = new QWidget(this);
        line->setObjectName(QStringLiteral("bankDetail:") + row.key);
        auto* layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        auto* caption = new PlainLabel(row.label, uiFont(13), Palette::slate500, line);
        layout->addWidget(caption);
        layout->addStretch(1);
        auto* value = new PlainLabel(row.value.value_or(QStringLiteral("\u2014")),
                                     uiFont(13, row.bold ? QFont::Bold : QFont::DemiBold), Palette::slate900, line);
        value->setObjectName(QStringLiteral("bankValue:") + row.key);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Read as its value, labelled by the caption (not the caption twice).
        caption->setBuddy(value);
        layout->addWidget(value);
        m_values.insert(row.key, value);
        // An empty text still makes a button, which a row needs if setValue() is to supply the
        // text later.
        if (row.copied) {
            auto* copy = new CopyButton(*row.copied, row.label.toLower(), line);
            copy->setObjectName(QStringLiteral("copyButton:") + row.key);
            layout->addWidget(copy);
            m_copies.insert(row.key, copy);
        }
        column->addWidget(line);
    }
}

// An unknown key changes nothing. Leaving out `copied` hands the button an empty text, so pass it
// with each new value.
void BankDetailsPanel::setValue(const QString& key, const std::optional<QString>& value, const QString& copied)
{
    if (PlainLabel* label = m_values.value(key))
        label->setText(value.value_or(QStringLiteral("\u2014")));
    if (CopyButton* copy = m_copies.value(key))
        copy->setValue(copied);
}

// Gives the text as shown, so a missing value reads as the dash; an unknown key gives a null
// string.
QString BankDetailsPanel::valueText(const QString& key) const
{
    const PlainLabel* label = m_values.value(key);
    return label ? label->text() : QString();
}
