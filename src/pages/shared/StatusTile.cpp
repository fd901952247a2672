/*
 * Lays out a card for one delivery status and keeps its count, share and bar in step. setFigures()
 * is the single entry for numbers: it stores them, passes count and share to the count row, the
 * fraction to the bar, and rebuilds the accessible name. The row draws a rolling count, while the
 * public text methods answer with the final one. Figures set before the card is first shown appear
 * without a roll.
 */
#include "pages/shared/StatusTile.h"

#include "model/SaturatingCast.h"
#include "pages/shared/RollingNumber.h"
#include "ui/blocks/PercentText.h"
#include "ui/blocks/ProgressTrack.h"
#include "ui/kit/AccessibilityHidden.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/ShrinkingLabel.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/TabularText.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int padX = 18;
constexpr int padY = 16;
constexpr qreal cornerRadius = 16;

// The status's symbol on its tint.
class IconBadge : public QWidget
{
public:
    IconBadge(DeliveryStatus status, QWidget* parent) : QWidget(parent), m_status(status) { setFixedSize(34, 34); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath tint;
        tint.addRoundedRect(QRectF(rect()), 10, 10);
        painter.fillPath(tint, m_status.softColor());
        drawSymbol(painter, QRectF(rect()), m_status.symbolName(), m_status.color(), 15);
    }

private:
    DeliveryStatus m_status;
};

} // namespace

// The count (24 points, rolling) and the share (12 points) on one baseline,
// the share at the trailing edge; digits all one width so nothing shifts.
class StatusTile::CountRow : public QWidget
{
public:
    explicit CountRow(QWidget* parent)
        : QWidget(parent), m_countFont(uiFont(24, QFont::Bold)), m_percentFont(uiFont(12, QFont::Bold)),
          m_roll(new RollingNumber(this))
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The row has no label for the count; each step of the roll repaints it with the current
        // value.
        connect(m_roll, &RollingNumber::changed, this, qOverload<>(&QWidget::update));
    }

    // The share changes at once while the count rolls, so the room beside it is settled from the
    // first step. The explicit update() covers a new share with an unchanged count.
    void setFigures(qint64 count, const QString& percent, bool animated)
    {
        m_percent = percent;
        m_roll->setTarget(double(count), animated);
        update();
    }

    bool isRolling() const { return m_roll->isRolling(); }

    // What the share and a gap of 8 leave: a row of 160 with a share 40 wide has 112 for the
    // count. It can be negative in a very narrow row.
    qreal room() const { return width() - tabularTextWidth(m_percent, QFontMetricsF(m_percentFont)) - shareGap; }

    // The count's font: stepped down to fit beside the share.
    QFont countFont(const QString& count) const { return fittingFont(m_countFont, count, room(), 0.5, tabularTextWidth); }

    // The height comes from the full-size font, so a count stepped down to fit does not change the
    // tile's height.
    QSize sizeHint() const override
    {
        return QSize(160, int(std::ceil(QFontMetricsF(m_countFont).height())));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // The roll works in double, and the largest qint64 becomes 2^63 there, which no longer
        // fits the type; hence the saturating conversion and not a plain cast.
        const QString countText = formatInteger(saturatingRound<qint64>(m_roll->value()));
        const QFont countFont = this->countFont(countText);
        const QFontMetricsF count(countFont);
        const QFontMetricsF percent(m_percentFont);
        // Taken from the full-size font even if the count is drawn smaller, so count and share
        // stay on one line and do not jump during a roll.
        const qreal baseline = QFontMetricsF(m_countFont).ascent();
        painter.setFont(countFont);
        painter.setPen(Palette::slate900);
        drawTabularText(painter, countText, count, 0, baseline);
        painter.setFont(m_percentFont);
        painter.setPen(Palette::slate500);
        drawTabularText(painter, m_percent, percent, width() - tabularTextWidth(m_percent, percent), baseline);
    }

private:
    static constexpr qreal shareGap = 8;
    QFont m_countFont;
    QFont m_percentFont;
    QString m_percent;
    RollingNumber* m_roll;
};

StatusTile::StatusTile(DeliveryStatus status, QWidget* parent)
    : LiftingCard(LiftingCard::Look{.lift = lift,
                                    .cornerRadius = cornerRadius,
                                    .padding = QMargins(padX, padY, padX, padY),
                                    .restShadow = {},
                                    .hoverShadow = {{Palette::withAlpha(Palette::slate900, 0.08), 12, QPointF(0, 10)}}},
                  parent),
      m_status(status)
{
    setObjectName(QStringLiteral("statusTile:") + status.rawValue());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);

    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    auto* badge = new IconBadge(status, this);
    head->addWidget(badge);
    auto* names = new QVBoxLayout;
    names->setSpacing(1);
    auto* name = new PlainLabel(status.rawValue(), uiFont(12, QFont::Bold), Palette::slate900, this);
    auto* meaning = new ElidedLabel(status.meaning(), uiFont(10), Palette::slate500, Qt::ElideRight, this);
    names->addWidget(name);
    names->addWidget(meaning);
    head->addLayout(names, 1);
    column->addLayout(head);
    column->addSpacing(10);

    m_countRow = new CountRow(this);
    column->addWidget(m_countRow);
    column->addSpacing(10);
    m_track = new ProgressTrack(0, status.color(), this);
    column->addWidget(m_track);

    // The casts give the braced list a single element type, which the loop needs. The card carries
    // the accessible name, so these parts are taken out.
    for (QWidget* part : {static_cast<QWidget*>(badge), static_cast<QWidget*>(name), static_cast<QWidget*>(meaning),
                          static_cast<QWidget*>(m_countRow)})
        hideFromAccessibility(part);

    applyLift();
    // Comes last because it writes to the count row and the track. m_shown is still false, so the
    // zero is set without a roll.
    setFigures(0, 0);
}

QString StatusTile::countText() const
{
    return formatInteger(m_count);
}

// The leading :: is needed, since this method hides the free function of the same name and would
// otherwise be looked up in its place.
QString StatusTile::percentText() const
{
    return ::percentText(m_count, m_total);
}

// The font for the final count; during a roll the row picks the font for the number drawn at that
// moment.
QFont StatusTile::countFont() const
{
    return m_countRow->countFont(countText());
}

qreal StatusTile::countRoom() const
{
    return m_countRow->room();
}

bool StatusTile::isRolling() const
{
    return m_countRow->isRolling();
}

// 25 of 200 gives 0.125. A total below 1 gives 0, which avoids dividing by zero in an empty
// period.
double StatusTile::fraction() const
{
    return m_total >= 1 ? double(m_count) / double(m_total) : 0.0;
}

// The members must be set first: percentText(), fraction() and countText() all read them.
void StatusTile::setFigures(qint64 count, qint64 total)
{
    m_count = count;
    m_total = total;
    m_countRow->setFigures(count, percentText(), m_shown);
    m_track->setFraction(fraction());
    setAccessibleName(m_status.rawValue() + QStringLiteral(", ") + m_status.meaning() + QStringLiteral(", ")
                      + countText() + QStringLiteral(", ") + percentText());
}

void StatusTile::showEvent(QShowEvent* event)
{
    LiftingCard::showEvent(event);
    // Set after the first show and kept when the tile is hidden, so later counts are passed on as
    // animated.
    m_shown = true;
}
