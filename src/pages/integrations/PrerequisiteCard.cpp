/*
 * Lays out a card with a badge on the left and a column of title, text and an optional button on
 * the right. Clicking the button leads to actionTriggered; without an action no button is created.
 * The content is one widget placed in the body of the base card.
 */
#include "pages/integrations/PrerequisiteCard.h"

#include "ui/kit/AccessibilityHidden.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/GradientIconBadge.h"
#include "ui/kit/HoverTracking.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// A text-only button in the accent colour, underlined while hovered.
class TextButton : public HoverTracking<QAbstractButton>
{
public:
    TextButton(const QString& title, QWidget* parent) : HoverTracking(parent)
    {
        setText(title);
        setAccessibleName(title);
        setFont(uiFont(11.5, QFont::DemiBold));
        setCursor(Qt::PointingHandCursor);
        // Focus comes by Tab only, so a mouse click does not leave the underline on after the
        // pointer has gone.
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        // The fixed size policy makes this the button's exact size, so only the words and a small
        // margin react to the pointer.
        const QFontMetrics metrics(font());
        return QSize(metrics.horizontalAdvance(text()) + 2, metrics.height() + 2);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QFont face = font();
        // QAbstractButton draws nothing itself, so the underline also has to show keyboard focus.
        face.setUnderline(isHovered() || hasFocus());
        painter.setFont(face);
        painter.setPen(isDown() ? Palette::indigo700 : Palette::indigo600);
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
};
} // namespace

PrerequisiteCard::PrerequisiteCard(const QString& title, const QString& text, const QString& systemImage,
                                   const QList<QColor>& colors, const std::optional<QString>& action,
                                   QWidget* parent)
    : IntegrationCard(small(), 0, parent)
{
    auto* content = new QWidget(this);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    const QMargins shadow = GradientIconBadge::shadowMargins();
    // Takes the badge's right shadow margin off the gap: a margin of 4 would leave a spacing of 8,
    // 12 in all.
    row->setSpacing(12 - shadow.right());
    auto* badge = new GradientIconBadge(systemImage, colors, 36, content);
    hideFromAccessibility(badge);
    row->addWidget(badge, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(3);
    auto* titleLabel = new PlainLabel(title, uiFont(13, QFont::Bold), Palette::gray800, content);
    titleLabel->setWordWrap(true);
    column->addWidget(titleLabel);
    auto* textLabel = new PlainLabel(text, uiFont(11.5), Palette::slate500, content);
    textLabel->setWordWrap(true);
    column->addWidget(textLabel);
    if (action) {
        m_action = new TextButton(*action, content);
        connect(m_action, &QAbstractButton::clicked, this, &PrerequisiteCard::actionTriggered);
        column->addWidget(m_action, 0, Qt::AlignLeft);
    }
    // Takes up spare height, so the texts stay at the top when the card is taller than they need.
    column->addStretch(1);
    row->addLayout(column, 1);
    body()->addWidget(content);
}
