/*
 * Builds a tile with an icon square on the left and a label above a value, and paints its own
 * white background, accent strip and border beneath them. The label and accent are fixed at
 * construction; only the value can change, and it is held by the value label. The accent colours
 * both the strip and the icon square, which uses it at low opacity behind the symbol.
 */
#include "pages/analytics/KPITile.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/Palette.h"
#include "ui/kit/ShrinkingLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr qreal radius = 18;

class AccentTile : public QWidget
{
public:
    AccentTile(const QString& symbol, const QColor& accent, QWidget* parent) : QWidget(parent), m_accent(accent)
    {
        setFixedSize(44, 44);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new SymbolLabel(symbol, accent, 16, QFont::DemiBold, this), 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::withAlpha(m_accent, 0.12));
        painter.drawRoundedRect(QRectF(rect()), 13, 13);
    }

private:
    QColor m_accent;
};

} // namespace

KPITile::KPITile(const QString& label, const QString& value, const QString& systemImage, const QColor& accent,
                 QWidget* parent)
    : QWidget(parent), m_label(label), m_accent(accent)
{
    // setValue() builds the same "label: value" string, so a change to its form is needed in both
    // places.
    setAccessibleName(label + QStringLiteral(": ") + value);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(14);
    row->addWidget(new AccentTile(systemImage, accent, this));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Narrow windows cut the label rather than widen the row.
    texts->addWidget(new ElidedLabel(label, uiFont(12, QFont::Medium), Palette::slate500, Qt::ElideRight, this));
    m_value = new ShrinkingLabel(value, uiFont(20, QFont::Bold), Palette::slate900, 0.6, QSizePolicy::Expanding, this);
    m_value->setObjectName(QStringLiteral("kpiValue"));
    texts->addWidget(m_value);
    row->addLayout(texts, 1);
}

QString KPITile::value() const
{
    return m_value->text();
}

void KPITile::setValue(const QString& value)
{
    m_value->setText(value);
    setAccessibleName(m_label + QStringLiteral(": ") + value);
}

QString KPITile::displayedValue() const
{
    // What is drawn depends on the tile's width, so this can differ from value(), which stays the
    // full text.
    return m_value->displayedText();
}

qreal KPITile::displayedValueSize() const
{
    return m_value->shownFont().pixelSize();
}

void KPITile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), radius, radius);
    // The clip rounds the two plain rectangles filled below. Near the corners it narrows the
    // strip, which starts 18 points in at the very top and about 8 points in at its lower edge.
    painter.setClipPath(shape);
    painter.fillRect(rect(), Qt::white);
    // The strip follows the corners: clipped, never drawn over them.
    painter.fillRect(QRectF(0, 0, width(), 3), m_accent);
    // The border is drawn without the clip, so that the clip's edge can't cut into the line.
    painter.setClipping(false);
    QPainterPath outline;
    // A 1-point pen straddles its path, so an inset of half a point keeps the whole line inside
    // the widget. The radius drops from 18 to 17.5 with it, which keeps the border parallel to the
    // filled corner.
    outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    painter.setPen(QPen(Palette::slate200, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
}
