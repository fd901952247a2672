/*
 * Paints a button with the current period and opens a popup of the periods to choose from. A
 * choice only goes out as rangeChosen: m_range, and with it the label and the checkmark, stays as
 * it is until setRange() is called. The popup is built anew on each opening, so its checkmark
 * follows the range of that moment. sizeHint() and paintEvent() share the same font and spacing
 * constants and have to change together.
 */
#include "pages/messaging/RangeMenu.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Symbols.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
constexpr qreal padX = 14;
constexpr qreal padY = 8;
constexpr qreal symbolGap = 6;
constexpr qreal points = 13;

QFont labelFont()
{
    return uiFont(points, QFont::DemiBold);
}
} // namespace

RangeMenu::RangeMenu(HistoryDateRange range, QWidget* parent) : QAbstractButton(parent), m_range(range)
{
    setObjectName(QStringLiteral("rangeMenu"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setToolTip(QStringLiteral("Period"));
    setAccessibleName(QStringLiteral("Period: ") + range.rawValue());
    connect(this, &QAbstractButton::clicked, this, &RangeMenu::openMenu);
}

void RangeMenu::setRange(HistoryDateRange range)
{
    if (range == m_range)
        return;
    m_range = range;
    setAccessibleName(QStringLiteral("Period: ") + range.rawValue());
    // The size policy is fixed, so a longer or shorter period name gets its width only when the
    // layout asks sizeHint() again.
    updateGeometry();
    update();
}

QMenu* RangeMenu::menu() const
{
    return m_menu;
}

void RangeMenu::openMenu()
{
    if (m_menu)
        m_menu->deleteLater();
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("rangeMenuPopup"));
    // A closed menu deletes itself and the QPointer turns null, which is how menu() comes to
    // return nullptr.
    m_menu->setAttribute(Qt::WA_DeleteOnClose);
    m_menu->setFont(uiFont(13));
    const QIcon check = symbolIcon(u"checkmark", Palette::slate900, 12, QFont::DemiBold);
    for (const HistoryDateRange range : HistoryDateRange::allCases()) {
        QAction* action = m_menu->addAction(range.rawValue());
        action->setObjectName(QStringLiteral("rangeMenuItem:") + range.rawValue());
        if (range == m_range)
            action->setIcon(check);
        // The range is captured by value, since the loop variable is gone by the time an action
        // triggers.
        connect(action, &QAction::triggered, this, [this, range] { emit rangeChosen(range); });
    }
    // popup() returns at once, unlike exec(), so the choice arrives later through the signal.
    m_menu->popup(mapToGlobal(QPoint(0, height() + 4)));
}

QSize RangeMenu::sizeHint() const
{
    const QFontMetricsF metrics(labelFont());
    const qreal width = symbolBoxSize(points) + symbolGap + metrics.horizontalAdvance(m_range.rawValue());
    // Rounded up so that fractions are not cut off: a text height of 15.6 gives 15.6 + 16 = 31.6,
    // hence 32.
    return QSize(int(std::ceil(width + 2 * padX)), int(std::ceil(metrics.height() + 2 * padY)));
}

void RangeMenu::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen of width 1 is centred on its path; the half-point inset keeps the whole border inside
    // the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, 10, 10);
    painter.fillPath(shape, Qt::white);
    painter.setPen(QPen(hasFocus() ? Palette::indigo500 : Palette::slate200, 1));
    painter.drawPath(shape);

    const qreal symbol = symbolBoxSize(points);
    const QRectF symbolRect(padX, (height() - symbol) / 2, symbol, symbol);
    drawSymbol(painter, symbolRect, u"calendar", Palette::slate800, points, QFont::DemiBold);
    const QFontMetricsF metrics(labelFont());
    painter.setFont(labelFont());
    painter.setPen(Palette::slate800);
    // drawText() takes the baseline, not the top: with a height of 32, a text height of 16 and an
    // ascent of 12 it lies at 8 + 12 = 20.
    painter.drawText(QPointF(symbolRect.right() + symbolGap, (height() - metrics.height()) / 2 + metrics.ascent()),
                     m_range.rawValue());
}

void RangeMenu::keyPressEvent(QKeyEvent* event)
{
    // Down is caught here because QAbstractButton would use it to move the focus. Space goes to
    // the base class, whose click opens the menu through the clicked signal.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        openMenu();
        event->accept();
        return;
    default:
        QAbstractButton::keyPressEvent(event);
    }
}
