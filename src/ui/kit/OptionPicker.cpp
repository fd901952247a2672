/*
 * Shows the chosen title or the placeholder beside a chevron, and opens a popup menu to change the
 * choice. The setters store a value and call refresh(), which works out text, colour, enabled
 * state and the accessibility notice from the options and the selected id. Mouse, keyboard and
 * assistive actions all lead to openMenu(), and a choice in the menu comes back through
 * setSelection(). Since the selection is just an id, options and selection can be set in either
 * order.
 */
#include "ui/kit/OptionPicker.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/MnemonicText.h"
#include "ui/kit/Palette.h"
#include "ui/kit/SymbolLabel.h"
#include "ui/kit/Symbols.h"

#include <QAccessibleActionInterface>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>

OptionPicker::OptionPicker(const QString& placeholder, QWidget* parent)
    : FieldChrome(new QWidget, parent), m_placeholder(placeholder)
{
    installAccessibleControls();
    setObjectName(QStringLiteral("optionPicker"));
    setAccessibleName(placeholder);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);

    // The base class was given an empty widget as its content; the text and the chevron are laid
    // out inside it.
    auto* row = new QHBoxLayout(content());
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_text = new ElidedLabel(placeholder, uiFont(14), Palette::slate400, Qt::ElideRight, content());
    m_text->setObjectName(QStringLiteral("optionPickerText"));
    row->addWidget(m_text, 1);
    auto* chevron = new SymbolLabel(QStringLiteral("chevron.up.chevron.down"), Palette::slate400, 11,
                                    QFont::DemiBold, content());
    row->addWidget(chevron, 0, Qt::AlignVCenter);
    // Also disables the field for now, as there are no options yet.
    refresh();
}

void OptionPicker::setPlaceholder(const QString& placeholder)
{
    m_placeholder = placeholder;
    refresh();
}

void OptionPicker::setOptions(const QList<Option>& options)
{
    // The selection is kept even when no new option has its id: the field falls back to the
    // placeholder, and a later list with that id shows its title. selectionChanged() is not sent,
    // because the id is the same.
    m_options = options;
    refresh();
}

void OptionPicker::setSelection(std::optional<int> id)
{
    if (id == m_selection)
        return;
    m_selection = id;
    refresh();
    emit selectionChanged();
}

std::optional<OptionPicker::Option> OptionPicker::chosenOption() const
{
    if (!m_selection)
        return std::nullopt;
    for (const Option& option : m_options)
        if (option.id == *m_selection)
            return option;
    return std::nullopt;
}

QString OptionPicker::displayedText() const
{
    return m_text->text();
}

void OptionPicker::refresh()
{
    const std::optional<Option> chosen = chosenOption();
    m_text->setText(chosen ? chosen->title : m_placeholder);
    m_text->setColor(chosen ? Palette::slate900 : Palette::slate400);
    setEnabled(!m_options.isEmpty());
    // Compares with the title last announced, not with the id. Renaming the chosen option from "A"
    // to "B" is announced although the id stays, while a new placeholder is not, since the value
    // is empty without a choice.
    if (accessibleValue() != m_announcedValue) {
        m_announcedValue = accessibleValue();
        QAccessibleValueChangeEvent changed(this, m_announcedValue);
        raiseAccessibleEvent(&changed);
    }
}

QString OptionPicker::accessibleValue() const
{
    const std::optional<Option> chosen = chosenOption();
    return chosen ? chosen->title : QString();
}

QStringList OptionPicker::accessibleActionNames() const
{
    return {QAccessibleActionInterface::showMenuAction(), QAccessibleActionInterface::pressAction()};
}

void OptionPicker::doAccessibleAction(const QString&)
{
    // Both offered actions open the menu, so the name is not looked at.
    openMenu();
}

QMenu* OptionPicker::menu() const
{
    return m_menu;
}

void OptionPicker::openMenu()
{
    // A disabled field gets no clicks or keys, but this method is public and also serves assistive
    // actions, so an empty list is checked here too.
    if (m_options.isEmpty())
        return;
    // A closed menu deletes itself and the QPointer then reads null. One that still exists is
    // deleted later, from the event loop, so that any handler of it still running can finish.
    if (m_menu)
        m_menu->deleteLater();
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("optionPickerMenu"));
    m_menu->setAttribute(Qt::WA_DeleteOnClose);
    m_menu->setFont(uiFont(13));
    m_menu->setMinimumWidth(width());
    const std::optional<Option> chosen = chosenOption();
    const QIcon check = symbolIcon(u"checkmark", Palette::slate900, 12, QFont::DemiBold);
    for (const Option& option : m_options) {
        // The titles are records of the server.
        QAction* action = m_menu->addAction(escapedMnemonics(option.title));
        if (chosen && chosen->id == option.id)
            action->setIcon(check);
        // Captured by value: the option itself lives in m_options, which setOptions() may replace
        // while the menu is open.
        const int id = option.id;
        connect(action, &QAction::triggered, this, [this, id] {
            // setSelection() stays silent for the id already chosen, so activated() is sent
            // separately, once the selection is stored.
            setSelection(id);
            emit activated(id);
        });
    }
    // popup() returns at once, unlike exec(); the choice arrives later through triggered. The menu
    // opens 4 pixels below the field's lower edge.
    m_menu->popup(mapToGlobal(QPoint(0, height() + 4)));
}

void OptionPicker::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        openMenu();
        event->accept();
        return;
    }
    FieldChrome::mousePressEvent(event);
}

void OptionPicker::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        openMenu();
        event->accept();
        return;
    default:
        FieldChrome::keyPressEvent(event);
    }
}
