/*
 * Draws a capsule with a pulsing dot and a word on it. The dot and the word are children laid out
 * in a row; the capsule behind them comes from paintEvent, which hands paintCapsule to a cache as
 * the painter of the kept picture.
 */
#include "pages/dashboard/LiveBadge.h"

#include "pages/dashboard/PulseDot.h"
#include "ui/kit/AccessibilityHidden.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

LiveBadge::LiveBadge(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("liveBadge"));
    setAccessibleName(QStringLiteral("Live"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    // The dot's frame holds its grown ring, so it takes less padding.
    row->setContentsMargins(6, 2, 10, 2);
    row->setSpacing(2);
    const QColor green(0x34D399);
    m_dot = new PulseDot({7, green, green, 2.2, 0.8, 1200}, this);
    row->addWidget(m_dot, 0, Qt::AlignVCenter);
    auto* word = new PlainLabel(QStringLiteral("Live"), uiFont(11, QFont::DemiBold), Qt::white, this);
    row->addWidget(word, 0, Qt::AlignVCenter);
    // The badge itself carries the accessible name, so the children are hidden to keep "Live" from
    // being announced twice.
    hideFromAccessibility(m_dot);
    hideFromAccessibility(word);
    // Over the balance panel's drifting glow, which repaints it.
    word->setKeepsPicture(true);
}

void LiveBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_capsule.draw(painter, size(), devicePixelRatioF(), true, [this](QPainter& picture) { paintCapsule(picture); });
}

void LiveBadge::paintCapsule(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath capsule;
    const QRectF r = QRectF(rect());
    // A radius of half the height makes the ends full semicircles: 10 for a badge 20 high.
    capsule.addRoundedRect(r, r.height() / 2, r.height() / 2);
    painter.fillPath(capsule, Palette::withAlpha(Qt::white, 0.14));
}
