/*
 * Stacks a spinner and a message between two equal stretches, which keep the pair in the middle of
 * whatever height the loader gets.
 */
#include "ui/blocks/PageLoader.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/BusySpinner.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"

#include <QVBoxLayout>

namespace {
// The platform's large indeterminate indicator.
constexpr qreal spinnerSize = 32;
}

PageLoader::PageLoader(const QString& message, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pageLoader"));
    // The argument is the class constant of 360, which hides QWidget's function of the same name
    // here.
    setMinimumHeight(minimumHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addStretch(1);
    auto* spinner = new BusySpinner(Palette::indigo600, spinnerSize, this);
    spinner->setObjectName(QStringLiteral("pageLoaderSpinner"));
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    auto* label = new PlainLabel(message, uiFont(14, QFont::DemiBold), Palette::gray500, this);
    label->setObjectName(QStringLiteral("pageLoaderMessage"));
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label, 0, Qt::AlignHCenter);
    column->addStretch(1);
    // Puts the message on the loader itself too, so assistive tools can name it without looking
    // into its children.
    setAccessibleName(message);
}
