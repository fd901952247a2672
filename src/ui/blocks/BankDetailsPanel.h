#pragma once

#include "ui/kit/RoundedPanel.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class CopyButton;
class PlainLabel;

// Where to transfer money: label and value rows on a light rounded card,
// "—" for a value that is missing, and a copy button on the rows that have
// something to copy. Values can change after the panel is built (an amount
// still being typed).
//
// Object names: "bankDetailsCard", a row "bankDetail:<key>", its value
// "bankValue:<key>" and its button "copyButton:<key>".
class BankDetailsPanel : public RoundedPanel
{
    Q_OBJECT
public:
    struct Row
    {
        QString key;
        QString label;
        std::optional<QString> value;   // none: "—"
        std::optional<QString> copied;  // what its copy button copies; none: no button
        bool bold = false;

        friend bool operator==(const Row&, const Row&) = default;
    };

    explicit BankDetailsPanel(const QList<Row>& rows, QWidget* parent = nullptr);

    // A row's shown value and what its copy button (when it has one) copies.
    void setValue(const QString& key, const std::optional<QString>& value, const QString& copied = QString());
    QString valueText(const QString& key) const;

private:
    QHash<QString, PlainLabel*> m_values;
    QHash<QString, CopyButton*> m_copies;
};
