/*
 * Builds a one-row placeholder for the menu: a spinner with its label, or in the collapsed sidebar
 * the spinner alone, centred.
 */
#include "shell/SidebarMenuLoading.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/BusySpinner.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"

#include <QHBoxLayout>

SidebarMenuLoading::SidebarMenuLoading(bool collapsed, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("sidebarMenuLoading"));
    setAccessibleName(text());
    auto* row = new QHBoxLayout(this);
    row->setSpacing(10);
    auto* spinner = new BusySpinner(Palette::indigo200, 16, this);
    spinner->setAccessibleName(text());
    if (collapsed) {
        row->setContentsMargins(0, 8, 0, 8);
        row->addWidget(spinner, 0, Qt::AlignCenter);
        // With no label in this form, the tooltip is where the words can be seen.
        setToolTip(text());
        return;
    }
    // In line with the sections' symbols.
    row->setContentsMargins(16, 8, 8, 8);
    row->addWidget(spinner, 0, Qt::AlignVCenter);
    row->addWidget(new PlainLabel(text(), uiFont(13, QFont::Medium), Palette::indigo200, this), 1, Qt::AlignVCenter);
}
