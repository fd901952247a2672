/*
 * Lays out a titled card on top of ContentCard: a header row with icon tile, title and subtitle
 * goes into the base's column, then the caller's widget is handed over with setContent(). The
 * title and subtitle live in their labels, with no second copy here, so the getters read the
 * labels back. Painting adds an outline to what the base class draws.
 */
#include "pages/analytics/AnalyticsCard.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// Shared by the base card and the outline in paintEvent(), which must follow the same corners.
constexpr qreal radius = 18;

// The symbol on a 12 % tint of its colour, radius 9.
class IconTile : public QWidget
{
public:
    IconTile(const QString& symbol, const QColor& tint, QWidget* parent) : QWidget(parent), m_tint(tint)
    {
        setFixedSize(30, 30);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new SymbolLabel(symbol, tint, 13, QFont::DemiBold, this), 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::withAlpha(m_tint, 0.12));
        painter.drawRoundedRect(QRectF(rect()), 9, 9);
    }

private:
    QColor m_tint;
};

} // namespace

AnalyticsCard::AnalyticsCard(const QString& title, const QString& subtitle, const QString& systemImage,
                             const QColor& tint, QWidget* content, QWidget* parent)
    : ContentCard(22, radius, {{Palette::withAlpha(Palette::slate900, 0.04), 6, QPointF(0, 3)}}, parent)
{
    setAccessibleName(title);
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new IconTile(systemImage, tint, header));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    m_title = new PlainLabel(title, uiFont(15, QFont::Bold), Palette::slate900, header);
    m_title->setObjectName(QStringLiteral("analyticsCardTitle"));
    m_subtitle = new ElidedLabel(subtitle, uiFont(11), Palette::slate500, Qt::ElideRight, header);
    m_subtitle->setObjectName(QStringLiteral("analyticsCardSubtitle"));
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    // The stretch gives the texts all the width the icon leaves, so the subtitle is cut short as
    // late as possible.
    row->addLayout(texts, 1);

    column()->setSpacing(16);
    column()->addWidget(header);
    setContent(content);
}

QString AnalyticsCard::title() const
{
    return m_title->text();
}

QString AnalyticsCard::subtitle() const
{
    return m_subtitle->text();
}

void AnalyticsCard::setSubtitle(const QString& subtitle)
{
    m_subtitle->setText(subtitle);
}

void AnalyticsCard::paintEvent(QPaintEvent* event)
{
    // The base paints first; drawn in the other order, its card could cover the outline.
    ContentCard::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    // The path lies half a unit inside the widget so that the 1-wide pen is not clipped. Its
    // radius shrinks by the same half, from 18 to 17.5, which keeps the stroke's outer edge on the
    // card's own corner.
    outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    painter.setPen(QPen(Palette::slate200, 1));
    painter.drawPath(outline);
}
