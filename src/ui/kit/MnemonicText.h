#pragma once

#include <QString>

// Qt reads "&x" in the text of a button, an action or a menu as a keyboard
// shortcut (Alt+X) and hides the "&". Text from outside (a server's menu
// name, a user's name, a sender ID) goes through this before it reaches one,
// so "Billing &Payments" is shown as written and binds no key.
inline QString escapedMnemonics(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
    return escaped;
}
