/*
 * Builds a card from a title row, an optional subtitle and a content widget, then paints a tinted
 * circle and a border over what the base class paints. The constructor adds the title row and the
 * subtitle to the base class's column in the order they appear. Only the glow colour is kept, for
 * paintEvent().
 */
#include "ui/blocks/UsagePanel.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/ColorDot.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int padding = 22;
constexpr qreal cornerRadius = 18;
constexpr qreal glowDiameter = 200;
constexpr qreal glowShift = 40;

QPainterPath panelShape(const QRectF& rect)
{
    QPainterPath path;
    path.addRoundedRect(rect, cornerRadius, cornerRadius);
    return path;
}

} // namespace

UsagePanel::UsagePanel(const QString& title, const std::optional<QString>& subtitle,
                       const std::optional<QColor>& glow, const std::optional<QString>& headIcon,
                       const QColor& headIconColor, QWidget* content, QWidget* parent)
    : ContentCard(padding, cornerRadius, {{Palette::withAlpha(Palette::slate900, 0.05), 1.5, QPointF(0, 1)}},
                  parent),
      m_glow(glow)
{
    setObjectName(QStringLiteral("usagePanel"));

    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    head->setContentsMargins(0, 0, 0, 0);
    if (headIcon) {
        head->addWidget(new SymbolLabel(*headIcon, headIconColor, 13, QFont::Normal, this));
    } else {
        auto* dot = new ColorDot(headIconColor, 6, this);
        dot->setAttribute(Qt::WA_TransparentForMouseEvents);
        head->addWidget(dot);
    }
    auto* titleLabel = new PlainLabel(title, uiFont(15, QFont::Bold), Palette::slate900, this);
    titleLabel->setObjectName(QStringLiteral("usagePanelTitle"));
    head->addWidget(titleLabel);
    head->addStretch(1);
    column()->addLayout(head);
    column()->addSpacing(6);

    // A subtitle that is set but empty still gets its label and the 12 below it; only an unset one
    // leaves both out.
    if (subtitle) {
        auto* subtitleLabel = new PlainLabel(*subtitle, uiFont(11), Palette::slate500, this);
        subtitleLabel->setObjectName(QStringLiteral("usagePanelSubtitle"));
        subtitleLabel->setWordWrap(true);
        column()->addWidget(subtitleLabel);
        column()->addSpacing(12);
    }

    setContent(content);
}

QRectF UsagePanel::glowRect() const
{
    // Against the top-right corner, then 40 right and 40 up: the centre lies
    // 60 from the right edge and 60 below the top.
    return QRectF(width() - glowDiameter + glowShift, -glowShift, glowDiameter, glowDiameter);
}

void UsagePanel::paintEvent(QPaintEvent* event)
{
    ContentCard::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = panelShape(QRectF(rect()));
    if (m_glow) {
        // The clip keeps the circle inside the rounded corners; restore() lifts it before the
        // border is drawn.
        painter.save();
        painter.setClipPath(shape);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::withAlpha(*m_glow, 0.05));
        painter.drawEllipse(glowRect());
        painter.restore();
    }
    // A pen 1 wide is centred on its path, so the path is drawn in by half: at 300 wide it runs
    // from 0.5 to 299.5, and the line covers the outermost pixel on each side.
    painter.strokePath(panelShape(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5)), QPen(Palette::slate200, 1));
}
