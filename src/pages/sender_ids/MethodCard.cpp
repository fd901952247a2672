/*
 * Builds a button from child labels and paints its own rounded background beneath them. The
 * children let the mouse through and are hidden from accessibility, so clicks, hover, focus and
 * the spoken name all belong to the card. The subtitle can change later through setSubtitle(),
 * which updates the label and the spoken description together.
 */
#include "pages/sender_ids/MethodCard.h"

#include "ui/kit/AccessibilityHidden.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/CapsuleBadge.h"
#include "ui/kit/GradientIconBadge.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

MethodCard::MethodCard(const QString& symbol, const QList<QColor>& colors, const QString& title,
                       const QString& subtitle, const QString& badge, QWidget* parent)
    : HoverTracking(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    const QMargins shadow = GradientIconBadge::shadowMargins();
    auto* row = new QHBoxLayout(this);
    // The icon badge includes room for its shadow, which is taken off here so that the visible
    // tile sits 16 from the edge. A left shadow of 6, for instance, leaves a margin of 10.
    row->setContentsMargins(16 - shadow.left(), 16 - shadow.top(), 16, 16 - shadow.bottom());
    row->setSpacing(0);
    auto* icon = new GradientIconBadge(symbol, colors, 46, this);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    row->addSpacing(14 - shadow.right());

    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto* titleLabel = new PlainLabel(title, uiFont(15, QFont::Bold), Palette::slate900, this);
    m_subtitle = new PlainLabel(subtitle, uiFont(12), Palette::slate500, this);
    m_subtitle->setObjectName(QStringLiteral("methodSubtitle"));
    // Equal stretches above and below keep the two lines centred in the card's height.
    texts->addStretch(1);
    texts->addWidget(titleLabel);
    texts->addWidget(m_subtitle);
    texts->addStretch(1);
    row->addLayout(texts, 1);
    row->addSpacing(14);

    // The badge takes the first gradient colour; value() falls back to indigo for an empty list.
    const QColor first = colors.value(0, Palette::indigo600);
    auto* tag = new CapsuleBadge(badge, uiFont(10, QFont::Bold), first, Palette::withAlpha(first, 0.10),
                                 QMargins(8, 3, 8, 3), std::nullopt, this);
    row->addWidget(tag, 0, Qt::AlignVCenter);
    row->addSpacing(14);
    auto* chevron = new SymbolLabel(QStringLiteral("chevron.right"), Palette::slate400, 12, QFont::Bold, this);
    row->addWidget(chevron, 0, Qt::AlignVCenter);

    for (QWidget* part : {static_cast<QWidget*>(icon), static_cast<QWidget*>(titleLabel),
                          static_cast<QWidget*>(m_subtitle), static_cast<QWidget*>(tag), static_cast<QWidget*>(chevron)}) {
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
        hideFromAccessibility(part);
    }
    // The label already has this text; the call is for the accessible description.
    setSubtitle(subtitle);
}

void MethodCard::setSubtitle(const QString& subtitle)
{
    m_subtitle->setText(subtitle);
    setAccessibleDescription(subtitle);
}

QString MethodCard::subtitle() const
{
    return m_subtitle->text();
}

void MethodCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The opacity reaches only the fill and border drawn here, as the child labels paint
    // themselves.
    if (!isEnabled())
        painter.setOpacity(0.55);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    painter.fillPath(shape, isEnabled() && isHovered() ? QColor(0xF8, 0xFA, 0xFC) : QColor(Qt::white));
    painter.strokePath(shape, QPen(hasFocus() ? Palette::withAlpha(Palette::blue400, 0.8) : Palette::slate200,
                                   hasFocus() ? 1.5 : 1));
}
