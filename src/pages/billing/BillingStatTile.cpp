/*
 * Draws one statistic card and its hover effect. The constructor lays out the symbol tile beside
 * three stacked labels and attaches the resting shadow; value and footnote stay blank until
 * setFigures() fills them. Enter and leave events both go through setHovering(), which swaps the
 * shadow and asks for a repaint, and paintEvent() then picks the outline colour from the same
 * flag.
 */
#include "pages/billing/BillingStatTile.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/ShrinkingLabel.h"
#include "ui/kit/SurfaceShadow.h"
#include "ui/kit/SymbolLabel.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr qreal cornerRadius = 18;

// The symbol on its tile of the accent at 12 %.
class AccentTile : public QWidget
{
public:
    AccentTile(const QString& symbol, const QColor& accent, QWidget* parent) : QWidget(parent), m_accent(accent)
    {
        setFixedSize(44, 44);
        // The glyph's frame equals the fixed size of the tile, so the symbol has the whole square
        // to sit in.
        auto* glyph = new SymbolLabel(symbol, accent, 16, QFont::DemiBold, this);
        glyph->setFrameSize(QSizeF(44, 44));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath tile;
        tile.addRoundedRect(QRectF(rect()), 13, 13);
        painter.fillPath(tile, Palette::withAlpha(m_accent, 0.12));
    }

private:
    QColor m_accent;
};

// Hovering gives a stronger, larger and lower shadow; at rest it is barely visible.
QList<SurfaceShadow::Layer> shadowLayers(bool hovering)
{
    if (hovering)
        return {{Palette::withAlpha(Palette::slate900, 0.08), 12, QPointF(0, 8)}};
    return {{Palette::withAlpha(Palette::slate900, 0.03), 4, QPointF(0, 2)}};
}

} // namespace

BillingStatTile::BillingStatTile(const QString& label, const QString& systemImage, const QColor& accent,
                                 QWidget* parent)
    : QWidget(parent), m_accent(accent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAttribute(Qt::WA_Hover);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(14);
    // No stretch here, while the text column below has 1, so extra width goes to the texts.
    row->addWidget(new AccentTile(systemImage, accent, this), 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_label = new PlainLabel(label, uiFont(13, QFont::Medium), Palette::slate500, this);
    // May shrink to 60 % of its size, from 20 down to 12, so a long amount still fits on a narrow
    // tile.
    m_value = new ShrinkingLabel(QString(), uiFont(20, QFont::Bold), Palette::slate900, 0.6, QSizePolicy::Expanding, this);
    // One line, as small as 80 % before it is cut.
    m_footnote = new ShrinkingLabel(QString(), uiFont(11, QFont::Medium), Palette::slate400, 0.8, QSizePolicy::Expanding,
                                    this);
    m_label->setObjectName(QStringLiteral("tileLabel"));
    m_value->setObjectName(QStringLiteral("tileValue"));
    m_footnote->setObjectName(QStringLiteral("tileFootnote"));
    texts->addWidget(m_label);
    texts->addWidget(m_value);
    texts->addWidget(m_footnote);
    row->addLayout(texts, 1);
    // Uses the same radius as paintEvent(), so that the shadow follows the card's corners.
    m_shadow = new SurfaceShadow(this, cornerRadius, shadowLayers(false));
}

void BillingStatTile::setFigures(const QString& label, const QString& value, const QString& footnote)
{
    m_label->setText(label);
    m_value->setText(value);
    m_footnote->setText(footnote);
    // Joins the three texts into one name for screen readers, such as "Rate per SMS: 0.3500, Set
    // by your plan". It is rebuilt here because it would otherwise keep the old figures.
    setAccessibleName(label + QStringLiteral(": ") + value + QStringLiteral(", ") + footnote);
}

QString BillingStatTile::label() const
{
    return m_label->text();
}

QString BillingStatTile::value() const
{
    return m_value->text();
}

QString BillingStatTile::footnote() const
{
    return m_footnote->text();
}

void BillingStatTile::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    setHovering(true);
}

void BillingStatTile::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setHovering(false);
}

void BillingStatTile::setHovering(bool hovering)
{
    // Repeated events in the same state stop here, so the shadow is rebuilt only on a real change.
    if (hovering == m_hovering)
        return;
    m_hovering = hovering;
    // A shadow's layers are fixed: the hovered one replaces the resting one.
    delete m_shadow;
    // The guarded pointer becomes null if the shadow is destroyed elsewhere, which makes the
    // deletion above harmless in that case.
    m_shadow = new SurfaceShadow(this, cornerRadius, shadowLayers(hovering));
    update();
}

void BillingStatTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen 1 wide is centred on the path, so half of it lies outside. With the inset, a card 200
    // wide has its path from 0.5 to 199.5 and the stroke covers exactly 0 to 200.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, cornerRadius, cornerRadius);
    // The fill goes first, otherwise it would cover the inner half of the outline.
    painter.fillPath(shape, Qt::white);
    painter.strokePath(shape, QPen(m_hovering ? Palette::withAlpha(m_accent, 0.35) : Palette::slate200, 1));
}
