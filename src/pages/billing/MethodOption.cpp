/*
 * Builds a checkable tile from child widgets in a layout and paints the background behind them
 * itself. The button's own checked state is the one record of the selection: toggled leads to
 * showChecked(), which updates the mark, and paintEvent() reads isChecked() for the fill and
 * outline.
 */
#include "pages/billing/MethodOption.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/GradientIconBadge.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

MethodOption::MethodOption(const QString& systemImage, const QList<QColor>& colors, const QString& title,
                           const QString& subtitle, QWidget* parent)
    : HoverTracking(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);

    // The badge widget includes room for its shadow, so that room is taken off the layout margins
    // to put the visible badge 14 from the edges. A left shadow of 4 gives a margin of 10, and 10
    // + 4 = 14. The right margin stays at 14, as the badge does not touch it.
    const QMargins shadow = GradientIconBadge::shadowMargins();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14 - shadow.left(), 14 - shadow.top(), 14, 14 - shadow.bottom());
    row->setSpacing(0);
    auto* badge = new GradientIconBadge(systemImage, colors, 40, this);
    row->addWidget(badge, 0, Qt::AlignVCenter);
    row->addSpacing(12 - shadow.right());

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Adds back what the row's margins gave up to the shadow, so the texts too stay at least 14
    // from the top and bottom.
    texts->setContentsMargins(0, shadow.top(), 0, shadow.bottom());
    auto* titleLabel = new PlainLabel(title, uiFont(14, QFont::Bold), Palette::slate800, this);
    auto* subtitleLabel = new PlainLabel(subtitle, uiFont(11.5), Palette::slate500, this);
    subtitleLabel->setWordWrap(true);
    texts->addStretch(1);
    texts->addWidget(titleLabel);
    texts->addWidget(subtitleLabel);
    texts->addStretch(1);
    row->addLayout(texts, 1);
    row->addSpacing(12);
    m_mark = new SymbolLabel(QStringLiteral("circle"), Palette::slate200, 18, QFont::Normal, this);
    row->addWidget(m_mark, 0, Qt::AlignVCenter);
    // Mouse events over the labels and the badge must reach the button itself. The search includes
    // nested children, and it has to run after the last child is created.
    for (QWidget* child : findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    // toggled is emitted only on a change, so the mark is created above in its unchecked form to
    // match the initial state.
    connect(this, &QAbstractButton::toggled, this, &MethodOption::showChecked);
}

void MethodOption::showChecked(bool selected)
{
    m_mark->setSymbol(selected ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"));
    m_mark->setColor(selected ? Palette::indigo600 : Palette::slate200);
    update();
}

QSize MethodOption::sizeHint() const
{
    // The width is just a starting point, as the tile expands across its row; the height comes
    // from the contents.
    return QSize(300, layout()->sizeHint().height());
}

void MethodOption::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool selected = isChecked();
    // The inset follows the pen, 1 when selected and 0.5 otherwise, so the outline stays within
    // the widget.
    const qreal stroke = selected ? 2 : 1;
    const QRectF box = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    QPainterPath shape;
    shape.addRoundedRect(box, 16, 16);
    painter.fillPath(shape, selected ? QColor(0xEE, 0xF2, 0xFF) : QColor(Qt::white));
    painter.strokePath(shape, QPen(selected ? Palette::indigo500 : Palette::slate200, stroke));
    // A selected tile already has a heavier indigo outline, so the focus ring is drawn only on an
    // unselected one.
    if (hasFocus() && !selected)
        painter.strokePath(shape, QPen(Palette::withAlpha(Palette::indigo500, 0.5), 1.5));
}
