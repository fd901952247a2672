#pragma once

#include <QColor>
#include <QDialog>
#include <QList>

class QBoxLayout;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;
class SheetFooterBar;
class SheetHeader;

// A sheet: a window-modal dialog with the sheet header on top, a scrolling
// body and an optional footer row for its buttons. Escape and the header's
// close button reject it. Pages open it with present(); it deletes itself
// when closed, which aborts the requests it owns. It keeps inside the window
// it covers (SheetFit): its header and footer stay in view and the body
// scrolls when the window is too small for it.
class SheetDialog : public QDialog
{
    Q_OBJECT
public:
    SheetDialog(const QString& title, const QString& subtitle, const QString& systemImage,
                const QList<QColor>& colors, QWidget* parent);
    // A sheet with a header of its own making (the sheet takes it over).
    SheetDialog(SheetHeader* header, QWidget* parent);

    SheetHeader* header() const { return m_header; }
    // The column of the sheet's content (inside the scroll area), padded 24.
    QVBoxLayout* body() const { return m_body; }
    // The row under the body, shown once something is added to it.
    QHBoxLayout* footer();

    enum class Growth {
        fixed,       // the designed height; a longer body scrolls (a list)
        withContent, // at least the designed height, taller as the content
                     // asks (a form's error lines), as far as the window allows
    };
    // The sheet's designed size (a height of 0 with Growth::withContent:
    // just what the content needs). Never larger than its window.
    void setDesignedSize(QSize size, Growth growth);
    // Scrolls the body to show the widget (an error line) once laid out.
    void scrollIntoView(QWidget* widget);

    // Shows it window-modal over its parent's window, without blocking.
    void present();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build(SheetHeader* header);
    QSize wantedSize() const;

    SheetHeader* m_header;
    QScrollArea* m_scroll;
    QVBoxLayout* m_body;
    SheetFooterBar* m_footerBar = nullptr;
    QHBoxLayout* m_footer = nullptr;
    QVBoxLayout* m_column;
    QSize m_designed{560, 0};
    Growth m_growth = Growth::withContent;
};
