/*
 * Builds a centred symbol with a line of text below it, for charts to show in place of an empty
 * plot. The same text serves as the accessible name.
 */
#include "pages/analytics/EmptyChartText.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QVBoxLayout>

EmptyChartText::EmptyChartText(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("emptyChartText"));
    setAccessibleName(text);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    // Equal stretches here and at the end keep the pair vertically centred at any height.
    column->addStretch(1);
    column->addWidget(new SymbolLabel(QStringLiteral("chart.bar.xaxis"), Palette::slate200, 22, QFont::Normal, this), 0,
                      Qt::AlignHCenter);
    auto* label = new PlainLabel(text, uiFont(12), Palette::slate400, this);
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label, 0, Qt::AlignHCenter);
    column->addStretch(1);
}
