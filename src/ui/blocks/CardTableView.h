#pragma once

#include <QList>
#include <QStyledItemDelegate>
#include <QTableView>

class QAbstractItemModel;

// The table of a card: a header row of grey capitals on #F8FAFC, rows in
// white and every second one striped, the row under the pointer tinted, a
// thin line above each row, all inside a rounded outline. It shows every row
// its model holds (one page of a list), so the page scrolls rather than the
// table; when narrower than its columns it scrolls sideways, header and rows
// together.
//
// Cells are drawn by CardTableDelegate from the model's display text, font,
// foreground and alignment roles; a page's own delegate can draw some
// columns itself (a status pill) and leave the rest to it. A cell the model
// flags editable holds text to select and copy: clicked (or with the edit
// key, F2, on it), it opens its whole text in a read-only field.
class CardTableView : public QTableView
{
    Q_OBJECT
public:
    struct Column
    {
        int width = 0; // points; 0: the column takes the remaining width
        Qt::Alignment alignment = Qt::AlignLeading;
    };

    // The elide mode of a cell's text (an int of Qt::TextElideMode), from the model.
    static constexpr int ElideModeRole = Qt::UserRole + 0x7E00;

    explicit CardTableView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;

    // The columns, left to right, 12 points apart, inside 14 points of
    // padding at each end.
    void setColumns(const QList<Column>& columns);
    const QList<Column>& columns() const { return m_columns; }
    // Padding above and below a row's text (10 or 11 in the designs).
    void setRowPadding(int vertical);
    // A tooltip for every row (rows that open something when clicked).
    void setRowToolTip(const QString& text);
    // The background behind the rounded corners (the card's colour).
    void setCornerColor(const QColor& color);

    int hoveredRow() const { return m_hoveredRow; }
    int rowHeight() const { return m_rowHeight; }
    // The text rectangle of a cell inside its row (padding and spacing taken off).
    QRect cellTextRect(const QRect& cellRect, int column) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A row was clicked, or Return pressed on the current row.
    void rowActivated(int row);

protected:
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void setHoveredRow(int row);
    int columnExtra(int column) const;
    void applyColumnWidths();
    void refreshHeight();
    int headerHeight() const;
    int minimumContentWidth() const;

    QList<Column> m_columns;
    int m_rowPadding = 10;
    int m_rowHeight = 36;
    int m_hoveredRow = -1;
    QString m_rowToolTip;
    QWidget* m_outline;
};

// Draws a row's background (hover, stripe, white), its top line and each
// cell's text. Subclass it and override paintCell() to draw a column yourself.
class CardTableDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CardTableDelegate(CardTableView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The read-only field of a cell to copy from ("cellTextField").
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    static QColor hoverColor() { return QColor(0xEE, 0xF2, 0xFF); }
    static QColor stripeColor() { return QColor(0xFA, 0xFB, 0xFD); }

protected:
    // Draws one cell's content into `textRect` (padding already taken off).
    virtual void paintCell(QPainter* painter, const QRect& textRect, const QModelIndex& index) const;
    CardTableView* view() const { return m_view; }

private:
    CardTableView* m_view;
};
