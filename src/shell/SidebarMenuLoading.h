#pragma once

#include <QWidget>

// What the sidebar's menu list shows while the menu loads and there is
// neither a menu nor a failure to show yet: a spinner with "Loading the
// menu…", or the spinner alone in the collapsed sidebar.
//
// Object name: "sidebarMenuLoading".
class SidebarMenuLoading : public QWidget
{
    Q_OBJECT

public:
    explicit SidebarMenuLoading(bool collapsed, QWidget* parent = nullptr);

    static QString text() { return QStringLiteral("Loading the menu\u2026"); }
};
