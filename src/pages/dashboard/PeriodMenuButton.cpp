/*
 * Draws a button that shows a number of days and opens a menu to choose another. Clicks and
 * accessibility actions both lead to openMenu, and a chosen entry goes through setSelection and
 * then the activated signal. Calling setSelection alone does not emit activated, so an owner can
 * bring the button in line with its own state without hearing the change back.
 */
#include "pages/dashboard/PeriodMenuButton.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Symbols.h"

#include <QAccessibleActionInterface>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int chevronPoints = 10;
}

PeriodMenuButton::PeriodMenuButton(const QList<int>& periods, int selection, const QString& accessibleName,
                                   QWidget* parent)
    : HoverTracking<QAbstractButton>(parent), m_periods(periods), m_selection(selection)
{
    installAccessibleControls();
    setAccessibleName(accessibleName);
    setFont(uiFont(13, QFont::Medium));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setText(periodText(selection));
    connect(this, &QAbstractButton::clicked, this, &PeriodMenuButton::openMenu);
}

QString PeriodMenuButton::periodText(int days)
{
    return QString::number(days) + QStringLiteral(" Days");
}

void PeriodMenuButton::setSelection(int days)
{
    if (days == m_selection)
        return;
    m_selection = days;
    setText(periodText(days));
    updateGeometry();
    update();
    QAccessibleValueChangeEvent changed(this, accessibleValue());
    raiseAccessibleEvent(&changed);
}

QStringList PeriodMenuButton::accessibleActionNames() const
{
    return {QAccessibleActionInterface::showMenuAction(), QAccessibleActionInterface::pressAction()};
}

void PeriodMenuButton::doAccessibleAction(const QString&)
{
    // Both offered actions mean opening the menu, so the name is not looked at.
    openMenu();
}

void PeriodMenuButton::openMenu()
{
    if (m_menu)
        return;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("periodMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (int days : m_periods) {
        QAction* action = menu->addAction(periodText(days));
        action->setObjectName(QStringLiteral("period:%1").arg(days));
        action->setCheckable(true);
        action->setChecked(days == m_selection);
        connect(action, &QAction::triggered, this, [this, days] {
            // Set first, so that receivers of activated find the button already at the new period.
            // Choosing the current period again still emits, though setSelection then changes
            // nothing.
            setSelection(days);
            emit activated(days);
        });
    }
    m_menu = menu;
    // Unlike exec(), popup() returns without waiting for a choice, so the menu lives on the heap
    // and deletes itself when closed.
    menu->popup(mapToGlobal(QPoint(0, height() + 4)));
}

QSize PeriodMenuButton::sizeHint() const
{
    int widest = 0;
    const QFontMetrics metrics(font());
    // Measured over the whole list and not just the current text, so the button keeps its width
    // when the selection changes.
    for (int days : m_periods)
        widest = std::max(widest, metrics.horizontalAdvance(periodText(days)));
    // Left padding, text, gap, symbol and right padding: a text of 50 and a symbol box of 12 give
    // 12 + 50 + 8 + 12 + 10 = 92.
    return {12 + widest + 8 + int(symbolBoxSize(chevronPoints)) + 10, 30};
}

void PeriodMenuButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter.fillPath(shape, isDown() ? Palette::slate200 : isHovered() ? Palette::slate100 : QColor(Qt::white));
    painter.setPen(QPen(hasFocus() ? Palette::indigo500 : Palette::slate200, 1));
    painter.drawPath(shape);
    painter.setPen(Palette::slate800);
    painter.setFont(font());
    // The 12 here and the 10 beside the symbol below are the paddings counted in sizeHint(), so
    // they must change together.
    painter.drawText(rect().adjusted(12, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
    const qreal box = symbolBoxSize(chevronPoints);
    drawSymbol(painter, QRectF(width() - 10 - box, (height() - box) / 2, box, box), u"chevron.up.chevron.down",
               Palette::slate500, chevronPoints, QFont::DemiBold);
}
