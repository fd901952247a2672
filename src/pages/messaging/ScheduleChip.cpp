/*
 * Draws a checkable capsule button that sizes itself to its text: a title and, when a count is
 * set, the number after it. The resting colours come from the Look passed at construction, while
 * the checked state swaps in the violet fill. The size hint and the paint code measure with the
 * same font, paddings and gap, so a layout change in one must be matched in the other or the text
 * no longer fits.
 */
#include "pages/messaging/ScheduleChip.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
constexpr qreal padX = 12;
constexpr qreal padY = 6;
constexpr qreal gap = 6;
const QColor chosenFill(0x8B, 0x5C, 0xF6);

QFont chipFont()
{
    return uiFont(12, QFont::DemiBold);
}
} // namespace

const ScheduleChip::Look& ScheduleChip::slotLook()
{
    static const Look look{QColor(0x7C, 0x3A, 0xED), QColor(0x7C, 0x3A, 0xED), QColor(0xF5, 0xF3, 0xFF)};
    return look;
}

const ScheduleChip::Look& ScheduleChip::filterLook()
{
    static const Look look{Palette::slate800, Palette::slate400, Palette::slate100};
    return look;
}

ScheduleChip::ScheduleChip(const QString& title, const Look& look, QWidget* parent)
    : QAbstractButton(parent), m_title(title), m_look(look)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFont(chipFont());
    refreshAccessibleName();
}

// Zero is a count and is drawn; only none hides the number. An unchanged count returns early, so
// an owner may call this on each refresh without a new layout or repaint.
void ScheduleChip::setCount(std::optional<qsizetype> count)
{
    if (count == m_count)
        return;
    m_count = count;
    refreshAccessibleName();
    // The fixed size policy follows sizeHint(), so going from 9 to 10 needs a new layout as well
    // as a repaint.
    updateGeometry();
    update();
}

void ScheduleChip::refreshAccessibleName()
{
    QString name = m_title;
    if (m_count)
        name += QStringLiteral(" ") + QString::number(*m_count);
    setAccessibleName(name);
}

QSize ScheduleChip::sizeHint() const
{
    const QFontMetricsF metrics(chipFont());
    // A title 40 wide with a count 14 wide gives 40 + 6 + 14 + 24 = 84; rounding up keeps the last
    // fraction of a pixel.
    qreal width = metrics.horizontalAdvance(m_title);
    if (m_count)
        width += gap + metrics.horizontalAdvance(QString::number(*m_count));
    return QSize(int(std::ceil(width + 2 * padX)), int(std::ceil(metrics.height() + 2 * padY)));
}

void ScheduleChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    QPainterPath capsule;
    capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
    const bool chosen = isChecked();
    painter.fillPath(capsule, chosen ? chosenFill : m_look.fill);
    if (hasFocus())
        painter.strokePath(capsule, QPen(Palette::withAlpha(chosenFill, 0.6), 1.5));

    const QFontMetricsF metrics(chipFont());
    painter.setFont(chipFont());
    QRectF text = box.adjusted(padX, 0, -padX, 0);
    painter.setPen(chosen ? QColor(Qt::white) : m_look.title);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, m_title);
    if (m_count) {
        text.setLeft(text.left() + metrics.horizontalAdvance(m_title) + gap);
        painter.setPen(chosen ? QColor::fromRgbF(1, 1, 1, 0.85f) : m_look.count);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, QString::number(*m_count));
    }
}
