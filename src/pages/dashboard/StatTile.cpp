/*
 * Lays out one figure with its icon, label, footnote and detail widget, and paints the card behind
 * them. The constructor builds the parts with empty texts, so setTexts has to be called before the
 * tile says anything. That call also composes the one accessible name that stands in for the child
 * widgets, which are hidden from assistive technology. Painting reads the lift state from the base
 * class to pick the border.
 */
#include "pages/dashboard/StatTile.h"

#include "ui/kit/AccessibilityHidden.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/ShrinkingLabel.h"
#include "ui/kit/Symbols.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int padding = 18;
constexpr qreal cornerRadius = 18;

// The tile's symbol on a square of its accent.
class AccentIcon : public QWidget
{
public:
    AccentIcon(const QString& symbol, const QColor& accent, QWidget* parent)
        : QWidget(parent), m_symbol(symbol), m_accent(accent)
    {
        setFixedSize(38, 38);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath square;
        square.addRoundedRect(QRectF(rect()), 12, 12);
        // The square takes the accent at 12% opacity so that the symbol, drawn in the full accent,
        // stands out on it.
        painter.fillPath(square, Palette::withAlpha(m_accent, 0.12));
        drawSymbol(painter, QRectF(rect()), m_symbol, m_accent, 15, QFont::DemiBold);
    }

private:
    QString m_symbol;
    QColor m_accent;
};

} // namespace

// The detail widget must not be null: the tile reparents it to itself, so Qt deletes it along with
// the tile.
StatTile::StatTile(const QString& label, const QString& systemImage, const QColor& accent, QWidget* detail,
                   QWidget* parent)
    : LiftingCard({lift,
                   cornerRadius,
                   QMargins(padding, padding, padding, padding),
                   {{Palette::withAlpha(Palette::slate900, 0.04), 6, QPointF(0, 3)}},
                   {{Palette::withAlpha(Palette::slate900, 0.10), 16, QPointF(0, 10)}}},
                  parent),
      m_label(label), m_systemImage(systemImage), m_accent(accent), m_detail(detail)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    auto* icon = new AccentIcon(systemImage, accent, this);
    header->addWidget(icon, 0, Qt::AlignTop);
    header->addStretch(1);
    m_footnote = new PlainLabel(QString(), uiFont(11, QFont::Medium), Palette::slate400, this);
    m_footnote->setObjectName(QStringLiteral("tileFootnote"));
    header->addWidget(m_footnote, 0, Qt::AlignTop);
    column->addLayout(header);
    column->addSpacing(14);

    auto* labelText = new PlainLabel(label, uiFont(13, QFont::Medium), Palette::slate500, this);
    column->addWidget(labelText);
    column->addSpacing(2);
    m_value = new ShrinkingLabel(QString(), uiFont(26, QFont::Bold), Palette::slate900, 0.55, QSizePolicy::Preferred,
                                 this);
    m_value->setObjectName(QStringLiteral("tileValue"));
    column->addWidget(m_value);
    column->addSpacing(12);
    // Takes up spare height above the detail, which keeps details at the bottom when tiles in a
    // row are stretched to one height.
    column->addStretch(1);
    m_detail->setParent(this);
    m_detail->setMinimumHeight(28);
    column->addWidget(m_detail, 0, Qt::AlignBottom);

    // Without this the parts would be read out one by one as well as through the tile's own name.
    for (QWidget* part : {static_cast<QWidget*>(icon), static_cast<QWidget*>(m_footnote),
                          static_cast<QWidget*>(labelText), static_cast<QWidget*>(m_value), m_detail})
        hideFromAccessibility(part);

    applyLift();
}

void StatTile::setTexts(const QString& value, const QString& footnote, const QString& detailText)
{
    m_value->setText(value);
    m_footnote->setText(footnote);
    // The detail text adds its comma only when present: label "Sent", value "120" and footnote "7
    // days" with no detail give "Sent, 120, 7 days".
    setAccessibleName(m_label + QStringLiteral(", ") + value + QStringLiteral(", ") + footnote
                      + (detailText.isEmpty() ? QString() : QStringLiteral(", ") + detailText));
}

QString StatTile::value() const
{
    // The labels themselves hold the current texts; the tile keeps no second copy that could drift
    // from them.
    return m_value->text();
}

QString StatTile::footnote() const
{
    return m_footnote->text();
}

void StatTile::paintCard(QPainter& painter, const QRectF& card)
{
    QPainterPath shape;
    shape.addRoundedRect(card, cornerRadius, cornerRadius);
    painter.fillPath(shape, Qt::white);
    // The clip trims the 3-pixel strip to the rounded top corners. It is undone before the border
    // is drawn, so that the border's edge is not cut by it.
    painter.save();
    painter.setClipPath(shape);
    QLinearGradient strip(card.topLeft(), card.topRight());
    strip.setColorAt(0, m_accent);
    strip.setColorAt(1, Palette::withAlpha(m_accent, 0.35));
    painter.fillRect(QRectF(card.left(), card.top(), card.width(), 3), strip);
    painter.restore();
    QPainterPath border;
    // A 1-pixel pen is centred on its path, so insetting by half a pixel keeps the whole stroke
    // inside the card.
    border.addRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    // The colour switches in one step once lifted() passes 0.5; it is not blended.
    const QColor edge = lifted() > 0.5 ? Palette::withAlpha(m_accent, 0.35) : Palette::slate200;
    painter.strokePath(border, QPen(edge, 1));
}
