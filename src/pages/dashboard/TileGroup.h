#pragma once

#include <QList>
#include <QWidget>

class StatTile;

// A small upper-case group title over a row of tiles that share its width.
class TileGroup : public QWidget
{
    Q_OBJECT
public:
    TileGroup(const QString& title, const QList<StatTile*>& tiles, QWidget* parent = nullptr);

    QString title() const { return m_title; }
    const QList<StatTile*>& tiles() const { return m_tiles; }

private:
    QString m_title;
    QList<StatTile*> m_tiles;
};
