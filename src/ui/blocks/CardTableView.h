#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QStyledItemDelegate>
#include <QTableView>

class QAbstractItemModel;
class QScrollBar;

// The table of a card: a header row of grey capitals on #F8FAFC, rows in
// white and every second one striped, the row under the pointer tinted, a
// thin line above each row, all inside a rounded outline. It shows every row
// its model holds (one page of a list), so the page scrolls rather than the
// table.
//
// Its columns fit its width: each gets its designed width or what its header
// and cells need, whichever is more, and the column without a width takes the
// rest. When that is too wide, the columns that may be shortened (free text)
// give way first, then every column gives up the room beyond what its content
// needs. Only when even that does not fit does the table scroll sideways,
// header and rows together, with the kit's slim scroll bar kept at the bottom
// of the part of the table in view ("tableScrollBar"). Rows too many for one
// widget (PageFit) scroll inside the table, which then takes the height of
// the page's view.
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
        // Free text that may be cut (with its elide mode) to let the others
        // keep their content whole; it gives way first, down to a few words.
        bool shortens = false;
    };

    // The least a shortening column keeps (or its whole content, if less).
    static constexpr int shortenedWidth = 96;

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
    // What each column's header and cells need, text only (padding off).
    const QList<int>& contentWidths() const { return m_needs; }
    // The narrowest the columns can be with no content cut but the
    // shortening columns', padding included: below it the table scrolls.
    int minimumContentWidth() const;
    QScrollBar* stickyScrollBar() const { return m_stickyBar; }
    bool scrollsRows() const;
    // The text rectangle of a cell inside its row (padding and spacing taken off).
    QRect cellTextRect(const QRect& cellRect, int column) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A row was clicked, Return pressed on the current row, or a cell's
    // action (Toggle) done by assistive technology.
    void rowActivated(int row);

protected:
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Clicks and keys select nothing; only a cell's accessibility action does.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void setHoveredRow(int row);
    int columnExtra(int column) const;
    void measure();
    void applyColumnWidths();
    void refreshHeight();
    int headerHeight() const;
    int floorWidth(int column) const;
    void followScrollingAncestors();
    void placeStickyBar();

    QList<Column> m_columns;
    QList<int> m_needs;
    QScrollBar* m_stickyBar;
    QList<QMetaObject::Connection> m_ancestorConnections;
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

    // The width a cell's content needs to show whole (padding off): its
    // text in its font, unless a subclass draws it otherwise.
    virtual int contentWidth(const QModelIndex& index) const;

protected:
    // The advance of `text` in `font`. A long table is measured by hundreds
    // of cells whose texts repeat (dates, types, statuses): each is shaped
    // once, and the widths of the last few thousand texts are kept.
    int textWidth(const QFont& font, const QString& text) const;

    // Draws one cell's content into `textRect` (padding already taken off).
    virtual void paintCell(QPainter* painter, const QRect& textRect, const QModelIndex& index) const;
    CardTableView* view() const { return m_view; }

private:
    CardTableView* m_view;
    mutable QHash<QFont, QHash<QString, int>> m_widths;
    mutable int m_widthCount = 0;
};
