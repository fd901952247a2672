/*
 * Builds the panel that stands in for the menu after a failed load. The constructor reads the
 * error and the loading flag from the store once and lays out either a lone retry button or the
 * full message; nothing here listens to the store, so a change of state shows only when the owner
 * builds a new panel. Both forms share one retry handler, which starts the store's menu load.
 */
#include "shell/SidebarMenuError.h"

#include "shell/GradientButton.h"
#include "shell/ShellStore.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/BusySpinner.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"
#include "ui/kit/ToolTips.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

SidebarMenuError::SidebarMenuError(ShellStore& shell, bool collapsed, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("sidebarMenuError"));
    // Empty when the store holds no error; the full form then hides the reason line.
    const QString reason = shell.menuLoadError().value_or(QString());
    const bool loading = shell.isLoadingMenus();
    // The handler may be called after the store is gone; the guarded pointer then reads null and
    // the click does nothing.
    QPointer<ShellStore> store(&shell);
    // The load belongs to the store: a rebuild of the sidebar does not cancel it.
    auto retry = [store] {
        // The button's enabled state dates from construction, so a second click can arrive while a
        // load already runs; asking the store again keeps it from starting another.
        if (store && !store->isLoadingMenus())
            store->loadMenus();
    };

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    if (collapsed) {
        auto* button = new IconButton(QStringLiteral("arrow.counterclockwise"), QStringLiteral("Retry"), this);
        button->setObjectName(QStringLiteral("sidebarMenuRetry"));
        button->setSymbol(QStringLiteral("arrow.counterclockwise"), Palette::indigo200, 15, QFont::Medium);
        button->setTile(QSizeF(34, 34), 10, Palette::withAlpha(Qt::white, 0.08), Palette::withAlpha(Qt::white, 0.17));
        // No text fits beside the button in the narrow column, so the tooltip carries the headline
        // and the reason.
        setPlainToolTip(button, QStringLiteral("Retry. ") + headline() + u' ' + reason);
        button->setEnabled(!loading);
        connect(button, &IconButton::clicked, this, retry);
        column->addWidget(button, 0, Qt::AlignHCenter);
        return;
    }

    // In line with the sections' symbols.
    column->setContentsMargins(16, 4, 8, 4);
    auto* heading = new QHBoxLayout();
    heading->setSpacing(10);
    heading->addWidget(new SymbolLabel(QStringLiteral("exclamationmark.triangle"), QColor(0xFBBF24), 15,
                                       QFont::Medium, this),
                       0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(4);
    auto* title = new PlainLabel(headline(), uiFont(13, QFont::DemiBold), Qt::white, this);
    title->setWordWrap(true);
    texts->addWidget(title);
    auto* words = new PlainLabel(reason, uiFont(12), Palette::indigo200, this);
    words->setObjectName(QStringLiteral("sidebarMenuErrorText"));
    words->setWordWrap(true);
    words->setVisible(!reason.isEmpty());
    texts->addWidget(words);
    heading->addLayout(texts, 1);
    column->addLayout(heading);

    auto* actions = new QHBoxLayout();
    actions->setContentsMargins(25, 4, 0, 0);
    actions->setSpacing(10);
    auto* button = new GradientButton(QStringLiteral("Retry"), QStringLiteral("arrow.counterclockwise"),
                                      {Palette::indigo500, Palette::indigo700}, this);
    button->setObjectName(QStringLiteral("sidebarMenuRetry"));
    button->setEnabled(!loading);
    connect(button, &GradientButton::clicked, this, retry);
    actions->addWidget(button);
    if (loading) {
        auto* spinner = new BusySpinner(Palette::indigo200, 16, this);
        spinner->setAccessibleName(QStringLiteral("Loading the menu"));
        actions->addWidget(spinner, 0, Qt::AlignVCenter);
    }
    actions->addStretch(1);
    column->addLayout(actions);
}
