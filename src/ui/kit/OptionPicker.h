#pragma once

#include "ui/kit/AccessibleControl.h"
#include "ui/kit/FieldChrome.h"

#include <QList>
#include <QMenu>
#include <QPointer>

#include <optional>

class ElidedLabel;

// A drop-down field for choosing one record of a list by its integer id. It
// looks like the other inputs; the menu marks the chosen record with a
// checkmark. Disabled while the list is empty. An id that no option has
// shows the placeholder. Assistive technology reads a combo box named by its
// accessible name, valued by the chosen title, whose ShowMenu or Press
// action opens the list.
class OptionPicker : public FieldChrome, public AccessibleControl
{
    Q_OBJECT
    Q_INTERFACES(AccessibleControl)
public:
    struct Option
    {
        int id;
        QString title;
        friend bool operator==(const Option&, const Option&) = default;
    };

    // Options from records that have an integer `id`, titled by `title(record)`.
    template <class Records, class Title>
    static QList<Option> optionsFrom(const Records& records, Title title)
    {
        QList<Option> options;
        for (const auto& record : records)
            options.append({int(record.id), title(record)});
        return options;
    }

    explicit OptionPicker(const QString& placeholder, QWidget* parent = nullptr);

    QString placeholder() const { return m_placeholder; }
    // Shown while nothing is chosen (it may say that there is nothing to choose).
    void setPlaceholder(const QString& placeholder);

    QList<Option> options() const { return m_options; }
    void setOptions(const QList<Option>& options);

    std::optional<int> selection() const { return m_selection; }
    void setSelection(std::optional<int> id);

    // The chosen option: the first whose id equals the selection.
    std::optional<Option> chosenOption() const;
    QString displayedText() const;

    void setInvalid(bool invalid) { FieldChrome::setInvalid(invalid); }

    // Opens the menu under the field (also by click, Space, Return or Down).
    void openMenu();
    // The open menu, or nullptr.
    QMenu* menu() const;

    QAccessible::Role accessibleRole() const override { return QAccessible::ComboBox; }
    QString accessibleValue() const override;
    QStringList accessibleActionNames() const override;
    void doAccessibleAction(const QString& action) override;

signals:
    // The user chose an option, also the one already chosen.
    void activated(int id);
    void selectionChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();

    QString m_placeholder;
    QList<Option> m_options;
    std::optional<int> m_selection;
    ElidedLabel* m_text;
    QString m_announcedValue;
    QPointer<QMenu> m_menu;
};
