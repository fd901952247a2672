#pragma once

#include <QListView>

class NumberTileModel;

// The numbers of a sheet as tiles in adaptive columns (at least
// `minimumTileWidth`, 8 apart), scrolling inside the sheet; it paints only
// the tiles in view, so a group of thousands costs a screenful.
//
// Members: the position, the number (selectable with Ctrl+C on the current
// tile) and the network's dot. Contacts to pick from: a tick circle, the
// number and the dot; a click or Space toggles the tile (toggled()).
class NumberGridView : public QListView
{
    Q_OBJECT
public:
    static constexpr int spacing = 8;

    NumberGridView(int minimumTileWidth, int tileHeight, QWidget* parent = nullptr);

    NumberTileModel* tiles() const;
    QRect tileRect(int row) const { return visualRect(model()->index(row, 0)); }

signals:
    void toggled(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refreshGeometry();

    int m_minimumTileWidth;
    int m_tileHeight;
};
