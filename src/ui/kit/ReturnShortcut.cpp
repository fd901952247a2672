/*
 * Gives a button two window-wide shortcuts, one for Return and one for the keypad's Enter, which
 * the button owns and takes with it.
 */
#include "ui/kit/ReturnShortcut.h"

#include <QAbstractButton>
#include <QShortcut>

void clickOnReturn(QAbstractButton* button)
{
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(QKeySequence(key), button);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, button, [button] {
            if (button->isEnabled() && button->isVisible())
                button->click();
        });
    }
}
