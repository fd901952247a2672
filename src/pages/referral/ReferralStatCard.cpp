/*
 * A tile that keeps its full value in m_value and shows a version fitted to the space it has.
 * setFigure() stores the value and calls fitValue(), which picks the font size and cuts the text
 * if it must. The event filter on the value label calls fitValue() again on each resize, always
 * starting from m_value, so a widened tile gets its full text back.
 */
#include "pages/referral/ReferralStatCard.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/GradientIconBadge.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr qreal valuePoints = 22;
} // namespace

ReferralStatCard::ReferralStatCard(const QString& icon, const QString& label, const QList<QColor>& colors,
                                   QWidget* parent)
    : ReferralCard(parent, 20)
{
    QVBoxLayout* column = contentColumn(10);
    auto* head = new QHBoxLayout;
    // The badge's right shadow margin counts towards the gap of 10, so it is taken off the
    // spacing.
    head->setSpacing(10 - GradientIconBadge::shadowMargins().right());
    auto* badge = new GradientIconBadge(icon, colors, 38, this);
    head->addWidget(badge);
    auto* caption = new PlainLabel(label, uiFont(13, QFont::Medium), Palette::slate500, this);
    caption->setObjectName(QStringLiteral("statLabel"));
    // Four tiles share a narrow row: the caption wraps rather than widen it.
    caption->setMinimumWidth(1);
    caption->setWordWrap(true);
    head->addWidget(caption, 1);
    column->addLayout(head);

    m_valueLabel = new PlainLabel(QString(), uiFont(valuePoints, QFont::Black), Palette::slate800, this);
    m_valueLabel->setObjectName(QStringLiteral("statValue"));
    // Lets the layout make the label narrower than its text; fitValue() then adapts the text to
    // that width.
    m_valueLabel->setMinimumWidth(1);
    m_valueLabel->installEventFilter(this);
    column->addWidget(m_valueLabel);
    m_hint = new PlainLabel(QStringLiteral(" "), uiFont(11), Palette::slate400, this);
    m_hint->setObjectName(QStringLiteral("statHint"));
    m_hint->setMinimumWidth(1);
    m_hint->setWordWrap(true);
    column->addWidget(m_hint);
    setAccessibleName(label);
}

void ReferralStatCard::setFigure(const QString& value, const std::optional<QString>& hint)
{
    m_value = value;
    m_hint->setText(hint.value_or(QStringLiteral(" ")));
    // Uses the uncut value, so assistive tools read the whole figure even when the label shows it
    // shortened.
    setAccessibleDescription(hint ? value + QStringLiteral(", ") + *hint : value);
    fitValue();
}

// Turns the placeholder blank back into an empty string for callers.
QString ReferralStatCard::hint() const
{
    return m_hint->text() == QLatin1String(" ") ? QString() : m_hint->text();
}

bool ReferralStatCard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_valueLabel && event->type() == QEvent::Resize)
        fitValue();
    return ReferralCard::eventFilter(watched, event);
}

void ReferralStatCard::fitValue()
{
    // One line: shrink to fit, down to 60 % of the size, then cut.
    const int width = m_valueLabel->width();
    // The sizes tried are 22, 21 and so on to 14, then 13.2, which is 60 % of 22; max() keeps the
    // last step from going to 13.
    qreal points = valuePoints;
    QFont font = uiFont(points, QFont::Black);
    while (points > valuePoints * 0.6 && QFontMetrics(font).horizontalAdvance(m_value) > width) {
        points = std::max(valuePoints * 0.6, points - 1);
        font = uiFont(points, QFont::Black);
    }
    m_valueLabel->setFont(font);
    // The height is that of the full-size font whatever size was chosen, so tiles with shrunk
    // values stay level with the others, and refitting on a resize doesn't change the height
    // again.
    m_valueLabel->setFixedHeight(QFontMetrics(uiFont(valuePoints, QFont::Black)).height());
    m_valueLabel->setText(QFontMetrics(font).elidedText(m_value, Qt::ElideRight, std::max(width, 1)));
}
