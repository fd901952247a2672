#pragma once

#include <QWidget>

class ShellStore;

// What the sidebar's menu list shows when the menu could not be loaded and
// there is no earlier menu to keep: the failure in words and "Retry", which
// loads the menu again (disabled, with a spinner, while a load runs). In the
// collapsed sidebar only the retry button is left, its tooltip saying why.
//
// Object names: "sidebarMenuError", "sidebarMenuErrorText", "sidebarMenuRetry".
class SidebarMenuError : public QWidget
{
    Q_OBJECT

public:
    SidebarMenuError(ShellStore& shell, bool collapsed, QWidget* parent = nullptr);

    static QString headline() { return QStringLiteral("The menu could not be loaded."); }
};
