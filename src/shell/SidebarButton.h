#pragma once

#include "ui/kit/HoverTracking.h"
#include "ui/kit/PaintCache.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>

#include <tuple>

// The buttons of the sidebar's menu, painted in one piece: a white hover
// highlight behind everything, then the button's own fill.
//
// A section header: its symbol, and while the sidebar is expanded its name
// and (for a section that opens) a chevron turned down while open. An item
// row: its name, and while selected a fill and a bar along the leading edge.
// The name comes from the server: it is painted here, never handed to
// setText(), so an "&" in it is shown and binds no shortcut.
class SidebarButton : public HoverTracking<QAbstractButton>
{
    Q_OBJECT

public:
    enum class Kind { Section, Item };
    // Fill of a section header: none, the dashboard's, or "holds the page".
    enum class Highlight { None, Dashboard, CurrentItem };

    SidebarButton(Kind kind, const QString& name, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    const QString& name() const { return m_name; }

    // Section headers.
    void setSymbol(const QString& symbol);
    QString symbol() const { return m_symbol; }
    void setCollapsed(bool collapsed);
    void setChevron(bool shown, bool open);
    bool isOpen() const { return m_open; }
    void setHighlight(Highlight highlight);
    Highlight highlight() const { return m_highlight; }

    // Item rows.
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRectF textRect() const;
    void updateShownText();
    void paintSection(QPainter& painter);
    void paintItem(QPainter& painter);

    Kind m_kind;
    QString m_name;
    QString m_symbol;
    bool m_collapsed = false;
    bool m_chevron = false;
    bool m_open = false;
    Highlight m_highlight = Highlight::None;
    bool m_selected = false;
    // The name as drawn, in its font: the backdrop behind the menu repaints
    // every button each frame, so it is elided only when the layout changes.
    QFont m_font;
    QString m_shownText;
    // Everything the picture shows: hovered, pressed, highlight, selected,
    // collapsed, chevron, open, symbol, text.
    using PictureKey = std::tuple<bool, bool, Highlight, bool, bool, bool, bool, QString, QString>;
    PaintCache<PictureKey> m_picture;
};
