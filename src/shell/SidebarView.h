#pragma once

#include "model/ShellRecords.h"

#include <QKeySequence>
#include <QPointer>
#include <QWidget>

class CommNetworkScene;
class IconButton;
class QBoxLayout;
class QScrollArea;
class QVariantAnimation;
class ShellStore;
class SidebarButton;

// The dark navigation column of the signed-in window: the product header and
// the menu the server grants (ShellStore::menuSections), one header per
// section and, under an open section, its items. An item shows its page; a
// section opens and closes, except the one named "Dashboard" (any case),
// which goes to "/dashboard". The column collapses to an icon strip with its
// toggle button or the keyboard shortcut. Everything it remembers lives in
// the shell store.
//
// Object names: "sidebarToggle", "sidebarSection:<name>", "sidebarItem:<path>".
class SidebarView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int expandedWidth = 288;
    static constexpr int collapsedWidth = 80;
    // The backdrop is laid out for a column at least this tall (the default
    // window's), and taller while the menu reaches further down: its
    // landmarks (tower, satellite, the two badges), which keep to its lower
    // part, then start below the menu's last entry, or below the column
    // when the menu fills it. They never lie under the menu.
    static constexpr int backdropMinimumHeight = 900;
    // Room between the menu's last entry and the landmarks' highest point.
    static constexpr int landmarkGap = 16;

    // The bottom of the menu's entries in the column (the column's own bottom
    // when they fill it).
    int menuBottom() const;
    // The backdrop's network.
    CommNetworkScene* backdrop() const { return m_backdrop; }

    // `topInset` points above the header keep it clear of the window's top edge.
    SidebarView(ShellStore& shell, int topInset, QWidget* parent = nullptr);

    static QKeySequence toggleShortcut();
    static bool isDashboardSection(const MenuSection& section);

    void sectionTapped(const MenuSection& section);
    void itemTapped(const MenuItem& item);
    void toggleCollapsed();

    // The buttons of the menu as shown now (tests find them by object name too).
    QList<SidebarButton*> menuButtons() const;
    IconButton* toggleButton() const { return m_toggle; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildHeader(int topInset);
    void scheduleRebuild();
    void rebuildMenu();
    void updateToggle();
    void applyWidth(bool animate);
    void placeLandmarks();

    QPointer<ShellStore> m_shell;
    CommNetworkScene* m_backdrop;
    QWidget* m_header;
    QBoxLayout* m_headerRow;
    QWidget* m_titleBlock;
    IconButton* m_toggle;
    QScrollArea* m_scroll;
    QVariantAnimation* m_widthAnimation;
    bool m_rebuildPending = false;
};
