/*
 * Lays out a statistic card from child widgets and paints the card's background beneath them. The
 * constructor fixes the symbol, caption and accent, and setValue() then supplies the figure, the
 * footnote and the matching accessible name together. Whether the footnote label is hidden doubles
 * as the record of whether there is a footnote, which footnote() reads back.
 */
#include "pages/groups/GroupStatTile.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/ShrinkingLabel.h"
#include "ui/kit/Symbols.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr qreal radius = 18;
constexpr int iconBox = 44;

class TileIcon : public QWidget
{
public:
    TileIcon(const QString& symbol, const QColor& accent, QWidget* parent)
        : QWidget(parent), m_symbol(symbol), m_accent(accent)
    {
        setFixedSize(iconBox, iconBox);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = m_accent;
        // Only the copy is made translucent, so the symbol below is still drawn in the full
        // accent.
        fill.setAlphaF(0.12f);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), 13, 13);
        drawSymbol(p, QRectF(rect()), m_symbol, m_accent, 16, QFont::DemiBold);
    }

private:
    QString m_symbol;
    QColor m_accent;
};
} // namespace

GroupStatTile::GroupStatTile(const QString& label, const QString& systemImage, const QColor& accent, QWidget* parent)
    : QWidget(parent), m_label(label), m_accent(accent)
{
    auto* row = new QHBoxLayout(this);
    // The extra 3 pixels at the top make room for the accent strip that paintEvent() draws, so the
    // content stays centred in the white part.
    row->setContentsMargins(16, 16 + 3, 16, 16);
    row->setSpacing(14);
    row->addWidget(new TileIcon(systemImage, accent, this), 0, Qt::AlignVCenter);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    // Wrapped rather than widening the row of tiles past a narrow page.
    auto* caption = new PlainLabel(label, uiFont(12, QFont::Medium), Palette::slate500, this);
    caption->setObjectName(QStringLiteral("caption"));
    caption->setWordWrap(true);
    caption->setMinimumWidth(1);
    column->addWidget(caption);
    m_value = new ShrinkingLabel(QString(), uiFont(22, QFont::Bold), Palette::slate900, 0.5, QSizePolicy::Expanding, this);
    m_value->setObjectName(QStringLiteral("value"));
    // Shares the tile's spare height with the caption: both keep their places.
    m_value->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    column->addWidget(m_value);
    m_footnote = new ElidedLabel(QString(), uiFont(11, QFont::Medium), Palette::slate400, Qt::ElideRight, this);
    m_footnote->setObjectName(QStringLiteral("footnote"));
    column->addWidget(m_footnote);
    row->addLayout(column, 1);
    setAccessibleName(label);
}

void GroupStatTile::setValue(const QString& value, const std::optional<QString>& footnote)
{
    m_value->setText(value);
    m_footnote->setText(footnote.value_or(QString()));
    // Hiding the label, rather than just emptying it, takes its line out of the layout and lets
    // footnote() report none.
    m_footnote->setVisible(footnote.has_value());
    // With the label "Total", the value "12" and the footnote "3 new" this reads "Total: 12, 3
    // new".
    setAccessibleName(m_label + QStringLiteral(": ") + value + (footnote ? QStringLiteral(", ") + *footnote : QString()));
}

QString GroupStatTile::value() const
{
    return m_value->text();
}

std::optional<QString> GroupStatTile::footnote() const
{
    // isHidden() tells of this label's own state. isVisible() would also be false while the tile
    // itself is not on screen, and the footnote would seem to be missing.
    if (m_footnote->isHidden())
        return std::nullopt;
    return m_footnote->text();
}

void GroupStatTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A 1 pixel pen is centred on its path, so the half pixel inset makes the border cover whole
    // pixels inside the widget: a width of 200 runs from 0.5 to 199.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    p.fillPath(shape, Qt::white);
    p.save();
    // The clip makes the straight strip follow the rounded corners. It must be undone before the
    // border is drawn, or the outer half of that line would be cut away.
    p.setClipPath(shape);
    p.fillRect(QRectF(box.left(), box.top(), box.width(), 3), m_accent);
    p.restore();
    // Drawn last so that the border also runs over the ends of the strip.
    p.setPen(QPen(Palette::slate200, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}
