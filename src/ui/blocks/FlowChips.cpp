/*
 * Builds one checkable chip per status and keeps the chips in step with the totals and the set of
 * hidden raw values. A click toggles a chip, whose signal leads to setHiddenStatuses(); that
 * stores the new set, brings the chips up to date through refresh() and then emits
 * hiddenStatusesChanged(). New totals take the same way through refresh(), but without a signal.
 */
#include "ui/blocks/FlowChips.h"

#include "ui/kit/AppFont.h"
#include "ui/blocks/FlowLayout.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/Palette.h"
#include "ui/kit/QuietCheck.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int chipSpacing = 6;
constexpr qreal padX = 10;
constexpr qreal padY = 4;
constexpr qreal gap = 6;
constexpr qreal swatchWidth = 14;
constexpr qreal swatchHeight = 3;
constexpr qreal hiddenOpacity = 0.4;
} // namespace

// One status: swatch, name and count on a white capsule; faded while hidden.
class FlowChips::Chip : public QAbstractButton
{
public:
    Chip(DeliveryStatus status, QWidget* parent) : QAbstractButton(parent), m_status(status)
    {
        setObjectName(QStringLiteral("flowChip") + status.rawValue());
        setFont(uiFont(11, QFont::DemiBold));
        // Checked means shown, so a shown chip reads as selected.
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        // Reached with the Tab key but not focused by a click, so the blue focus outline follows
        // the keyboard only.
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    DeliveryStatus status() const { return m_status; }

    void setCount(const QString& count)
    {
        if (count == m_count)
            return;
        m_count = count;
        setAccessibleName(m_status.rawValue() + QLatin1Char(' ') + count);
        // A longer count widens the chip, and the row may then have to wrap differently.
        updateGeometry();
        update();
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(font());
        // With a name 50 wide and a count 20 wide: 14 + 6 + 50 + 6 + 20 = 96, plus 20 of padding
        // gives 116. paintEvent() steps through the same widths, so a change here needs one there.
        const qreal width = swatchWidth + gap + metrics.horizontalAdvance(m_status.rawValue()) + gap
                          + metrics.horizontalAdvance(m_count);
        return QSize(int(std::ceil(width + 2 * padX)), int(std::ceil(metrics.height() + 2 * padY)));
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Applies to all that is painted below, so capsule, outline, swatch and texts fade
        // together.
        painter.setOpacity(isChecked() ? 1.0 : hiddenOpacity);

        // Inset by half a point, because a stroke is centred on its path: a one-point outline then
        // lies wholly inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.fillPath(shape, Qt::white);
        painter.strokePath(shape, QPen(hasFocus() ? Palette::blue400 : Palette::slate200, hasFocus() ? 1.5 : 1));

        const QColor color = m_status.color();
        const qreal midY = height() / 2.0;
        const QRectF swatch(padX, midY - swatchHeight / 2, swatchWidth, swatchHeight);
        if (m_status == DeliveryStatus::Sent) {
            // Dashed like the Sent line of the daily chart.
            QPen dash(color, swatchHeight, Qt::CustomDashLine, Qt::FlatCap);
            // Dash lengths count in pen widths: 4/3 and 2/3 of a pen 3 wide draw dashes of 4
            // points and gaps of 2. The flat cap matters, as square caps would lengthen each dash
            // and nearly close the gaps.
            dash.setDashPattern({4.0 / swatchHeight, 2.0 / swatchHeight});
            painter.setPen(dash);
            painter.drawLine(QPointF(swatch.left(), midY), QPointF(swatch.right(), midY));
        } else {
            QPainterPath bar;
            bar.addRoundedRect(swatch, 2, 2);
            painter.fillPath(bar, color);
        }

        const QFontMetricsF metrics(font());
        painter.setFont(font());
        QRectF text(swatch.right() + gap, 0, metrics.horizontalAdvance(m_status.rawValue()), height());
        painter.setPen(Palette::slate900);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, m_status.rawValue());
        // With a name 50 wide, the name runs from 30 to 80 and the count starts at 86.
        text.moveLeft(text.right() + gap);
        text.setWidth(metrics.horizontalAdvance(m_count) + 1);
        painter.setPen(Palette::slate500);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, m_count);
    }

private:
    DeliveryStatus m_status;
    QString m_count;
};

FlowChips::FlowChips(const QList<DeliveryStatus>& statuses, const QMap<QString, qint64>& totals,
                     const QSet<QString>& hiddenStatuses, QWidget* parent)
    : QWidget(parent), m_totals(totals), m_hidden(hiddenStatuses)
{
    setObjectName(QStringLiteral("flowChips"));
    auto* flow = new FlowLayout(chipSpacing, this);
    for (DeliveryStatus status : statuses) {
        auto* chip = new Chip(status, this);
        flow->addWidget(chip);
        m_chips.append(chip);
        // Checked means shown, whatever changed the mark.
        connect(chip, &QAbstractButton::toggled, this, [this, status](bool shown) {
            // Works on a copy: were m_hidden changed in place, setHiddenStatuses() would find no
            // difference and return without refreshing or emitting.
            QSet<QString> hidden = m_hidden;
            if (shown)
                hidden.remove(status.rawValue());
            else
                hidden.insert(status.rawValue());
            setHiddenStatuses(hidden);
        });
    }
    // Sets the first marks and counts directly, so the initial hidden set is not announced by a
    // signal.
    refresh();
}

void FlowChips::setTotals(const QMap<QString, qint64>& totals)
{
    if (totals == m_totals)
        return;
    m_totals = totals;
    refresh();
}

void FlowChips::setHiddenStatuses(const QSet<QString>& hidden)
{
    if (hidden == m_hidden)
        return;
    // Stored before the refresh: a toggled signal arising from it would then work out this same
    // set and stop at the comparison above.
    m_hidden = hidden;
    refresh();
    emit hiddenStatusesChanged(m_hidden);
}

QAbstractButton* FlowChips::chip(DeliveryStatus status) const
{
    for (Chip* chip : m_chips)
        if (chip->status() == status)
            return chip;
    return nullptr;
}

void FlowChips::refresh()
{
    for (Chip* chip : m_chips) {
        setCheckedQuietly(chip, !m_hidden.contains(chip->status().rawValue()));
        chip->setCount(formatInteger(chip->status().count(m_totals)));
    }
}
