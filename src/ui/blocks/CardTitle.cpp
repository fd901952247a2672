/*
 * Lays out a card's heading as one row: symbol, title, then empty space, with the parts owned by
 * the widget through Qt's parent links.
 */
#include "ui/blocks/CardTitle.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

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
    // Takes the spare width, so symbol and title stay together at the leading edge.
    row->addStretch(1);
}
