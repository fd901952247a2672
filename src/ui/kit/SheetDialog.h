#pragma once

#include <QColor>
#include <QDialog>
#include <QList>

class QBoxLayout;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;
class SheetHeader;

// A sheet: a window-modal dialog with the sheet header on top, a scrolling
// body and an optional footer row for its buttons. Escape and the header's
// close button reject it. Pages open it with present(); it deletes itself
// when closed, which aborts the requests it owns.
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

    // A fixed width and the height its content needs at that width, at most
    // the height of the parent's window (the body scrolls beyond that).
    void fitToContent(int width);

    // Shows it window-modal over its parent's window, without blocking.
    void present();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build(SheetHeader* header);

    SheetHeader* m_header;
    QScrollArea* m_scroll;
    QVBoxLayout* m_body;
    QWidget* m_footerBar = nullptr;
    QHBoxLayout* m_footer = nullptr;
    QVBoxLayout* m_column;
};
