/*
 * Stacks an upper-case heading over a row of tiles, which become children of the group.
 */
#include "pages/dashboard/TileGroup.h"

#include "pages/dashboard/StatTile.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TileGroup::TileGroup(const QString& title, const QList<StatTile*>& tiles, QWidget* parent)
    : QWidget(parent), m_title(title), m_tiles(tiles)
{
    setObjectName(QStringLiteral("tileGroup:") + title);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    QFont font = uiFont(11, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.1);
    auto* heading = new PlainLabel(title.toUpper(), font, Palette::slate500, this);
    // Keeps the title's own case for screen readers, as capitals may be spelled out letter by
    // letter.
    heading->setAccessibleName(title);
    column->addWidget(heading);
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    // Equal stretch factors share out the width. Tiles must not be null, and Qt deletes them with
    // the group.
    for (StatTile* tile : tiles) {
        tile->setParent(this);
        row->addWidget(tile, 1);
    }
    column->addLayout(row);
}
