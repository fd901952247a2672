/*
 * Builds a counter tile whose child widgets show symbol, value and label, while the tile itself
 * paints the white card behind them. The constructor fills the tile for a value of 0, so it is
 * complete before setValue() is first called. From then on setValue() changes the stored number,
 * the visible text and the accessible name together; a change to one must be made to the others
 * too.
 */
#include "pages/admin/UserStatTile.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/ShrinkingLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// The symbol on its tinted rounded tile.
class SymbolTile : public QWidget
{
public:
    SymbolTile(const QString& symbol, const QColor& accent, QWidget* parent) : QWidget(parent), m_accent(accent)
    {
        setFixedSize(38, 38);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new SymbolLabel(symbol, accent, 15, QFont::DemiBold, this), 0, Qt::AlignCenter);
    }

protected:
    // Qt paints a parent before its children, so the tint lands behind the symbol label.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath tile;
        tile.addRoundedRect(QRectF(rect()), 12, 12);
        painter.fillPath(tile, Palette::withAlpha(m_accent, 0.12));
    }

private:
    QColor m_accent;
};
} // namespace

UserStatTile::UserStatTile(const QString& label, const QString& systemImage, const QColor& accent, QWidget* parent)
    : QWidget(parent), m_label(label)
{
    setFixedWidth(170);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    column->addWidget(new SymbolTile(systemImage, accent, this), 0, Qt::AlignLeft);
    // Starts at 0 like m_value, so the text and value() agree before the first setValue().
    m_valueLabel = new ShrinkingLabel(formatInteger(0), uiFont(24, QFont::Bold), Palette::slate900, 0.5,
                                      QSizePolicy::Expanding, this);
    m_valueLabel->setObjectName(u"statValue"_s);
    column->addWidget(m_valueLabel);
    column->addWidget(new PlainLabel(label, uiFont(12, QFont::Medium), Palette::slate500, this));
    column->addStretch(1);
    setAccessibleName(label + u": "_s + formatInteger(0));
}

void UserStatTile::setValue(qint64 value)
{
    m_value = value;
    m_valueLabel->setText(formatInteger(value));
    setAccessibleName(m_label + u": "_s + formatInteger(value));
}

void UserStatTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // A pen 1 wide is centred on its path. On the 170-wide tile the path runs from 0.5 to 169.5
    // and the stroke covers 0 to 170; without the inset its outer half would be clipped.
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
    painter.fillPath(card, Qt::white);
    painter.strokePath(card, QPen(Palette::slate200, 1));
}
