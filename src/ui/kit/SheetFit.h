#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <functional>

class QDialog;
class QScrollArea;
class QWidget;

// Keeps a sheet over the window it covers: never larger than the window less
// a margin on each side (its body scrolls beyond that, its header and footer
// stay), centred on it, and placed again whenever the window is resized or
// moved or the sheet's content asks for another size.
//
//   SheetFit::attach(this, [this] { return QSize(780, contentHeight()); });
//
// Every sheet of the application is placed this way.
class SheetFit : public QObject
{
    Q_OBJECT

public:
    // The size the sheet's content asks for; a height of 0 takes all there is.
    using Wanted = std::function<QSize()>;

    // Room kept between a sheet and each edge of its window.
    static constexpr int margin = 20;
    // Below this a sheet stops shrinking with its window.
    static constexpr QSize smallest{320, 240};

    // Fits `sheet` now and from then on; owned by the sheet.
    static SheetFit* attach(QDialog* sheet, Wanted wanted);
    // The fitting of a sheet, if it has one.
    static SheetFit* of(const QWidget* sheet);

    // Asks for a new fit once the pending layout has run (cheap to call often).
    void requestFit();
    // Fits the sheet to its wanted size and its window's geometry at once.
    void fit();
    // Refits also when this widget's layout changes (a line appears, a page
    // of the sheet is swapped).
    void watch(QWidget* content);

    // Scrolls a sheet's body to show the widget (an error line) once the
    // pending layout has run, as when the widget has just been shown.
    static void reveal(QScrollArea* scroll, QWidget* widget);

    // Where a sheet asking for `wanted` goes over a window with this
    // geometry (global coordinates): at most the window less the margins,
    // at least `smallest`, centred on the window.
    static QRect placement(const QRect& window, QSize wanted);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SheetFit(QDialog* sheet, Wanted wanted);
    QWidget* window() const;

    QDialog* m_sheet;
    Wanted m_wanted;
    QPointer<QWidget> m_window;
    bool m_pending = false;
};
