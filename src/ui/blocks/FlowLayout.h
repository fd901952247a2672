#pragma once

#include <QLayout>
#include <QWidget>
#include <QList>
#include <QSize>

// Places its items left to right at their size hints and starts a new row
// when the next item would not fit, like words in a paragraph. Items are
// never shrunk, stretched, truncated or reordered; each is centred vertically
// in its row; `spacing` separates neighbours in a row and neighbouring rows.
// Hidden widgets take no place.
class FlowLayout : public QLayout
{
public:
    struct Row
    {
        QList<int> indices;  // positions in the measured list, ascending
        int width = 0;       // item widths plus spacing between neighbours
        int height = 0;      // tallest item

        friend bool operator==(const Row&, const Row&) = default;
    };

    // No limit on the row width: everything stands in one row.
    static constexpr int unlimitedWidth = QWIDGETSIZE_MAX;

    explicit FlowLayout(int spacing, QWidget* parent = nullptr);
    ~FlowLayout() override;

    // The rows for items of these sizes. A row is closed when the next item
    // would make it strictly wider than maxWidth; an item wider than maxWidth
    // alone still gets a row of its own.
    static QList<Row> rows(const QList<QSize>& sizes, int maxWidth, int spacing);
    // Width of the widest row and height of the rows with spacing between
    // them; 0 × 0 for no rows.
    static QSize size(const QList<Row>& rows, int spacing);

    int spacing() const override { return m_spacing; }
    void setSpacing(int spacing) override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // All items in one row.
    QSize sizeHint() const override;
    // The widest item: narrower than that, an item would stand out of the layout.
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    QList<QLayoutItem*> visibleItems() const;
    static QList<QSize> sizesOf(const QList<QLayoutItem*>& items);

    QList<QLayoutItem*> m_items;
    int m_spacing;
};
