/*
 * Lays out a tinted symbol and a bold title in one row, centred on each other vertically.
 */
#include "ui/CardTitle.h"

#include "ui/AppFont.h"
#include "ui/Palette.h"
#include "ui/PlainLabel.h"
#include "ui/SymbolLabel.h"

#include <QHBoxLayout>

CardTitle::CardTitle(const QString& title, const QString& systemImage, const QColor& tint, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cardTitle"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new SymbolLabel(systemImage, tint, 17, QFont::Normal, this), 0, Qt::AlignVCenter);
    auto* label = new PlainLabel(title, uiFont(18, QFont::Bold), Palette::gray800, this);
    label->setObjectName(QStringLiteral("cardTitleText"));
    row->addWidget(label, 0, Qt::AlignVCenter);
    // Takes the spare width, so that symbol and title stay together at the leading edge.
    row->addStretch(1);
}
