/*
 * Builds one entry of the schedule history and paints its hover look. The constructor reads the
 * record once and fills the labels, so a changed record needs a new row. Month, day and time each
 * take their moment from the same helper, which keeps them in one time zone and lets them fall
 * back alike when the record yields no date. The pointer changes nothing but a flag, which the
 * next repaint turns into fill and outline colours.
 */
#include "pages/messaging/ScheduleHistoryRow.h"

#include "model/DateStyles.h"
#include "model/ServerDates.h"
#include "pages/messaging/ScheduleStatus.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
const QColor violet(0x8B, 0x5C, 0xF6);

// The send moment on the user's clock.
std::optional<QDateTime> localMoment(const ScheduledSMS& row)
{
    // The conversion comes before any part is read, as it can move the day and the month: for a
    // user at UTC+5:30, 20:00 UTC on 31 March becomes 01:30 on 1 April.
    const auto at = row.scheduledDate();
    return at ? std::optional(at->toLocalTime()) : std::nullopt;
}

QMargins badgePadding()
{
    return QMargins(9, 3, 9, 3);
}

// A date tile on its violet-tinted rounded square.
class DateTile : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Qt paints a parent before its children, so the fill stays behind the three labels.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 12, 12);
        painter.fillPath(shape, QColor(0xF5, 0xF3, 0xFF));
    }
};
} // namespace

// A missing status gets a dash as its text, while style() still receives the empty optional and
// picks the look for it.
ScheduleStatusBadge::ScheduleStatusBadge(const std::optional<QString>& status, QWidget* parent)
    : CapsuleBadge(status.value_or(QStringLiteral("\u2014")), uiFont(11, QFont::DemiBold),
                   ScheduleStatus::style(status).foreground, ScheduleStatus::style(status).background, badgePadding(),
                   ScheduleStatus::style(status).symbol, parent)
{
    setObjectName(QStringLiteral("scheduleStatusBadge"));
    setAccessibleName(text());
}

ScheduleHistoryRow::ScheduleHistoryRow(const ScheduledSMS& row, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("scheduleRow:") + QString::number(row.id));
    setAttribute(Qt::WA_Hover);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(16);

    auto* tile = new DateTile(this);
    // The fixed width lets the details start at the same x in each row, however long the month or
    // time text is.
    tile->setFixedWidth(64);
    auto* tileColumn = new QVBoxLayout(tile);
    tileColumn->setContentsMargins(0, 8, 0, 8);
    tileColumn->setSpacing(0);
    auto* month = new PlainLabel(monthText(row), uiFont(10, QFont::Bold), violet, tile);
    auto* day = new PlainLabel(dayText(row), uiFont(22, QFont::Bold), Palette::slate900, tile);
    auto* time = new PlainLabel(timeText(row), uiFont(10, QFont::DemiBold), Palette::slate500, tile);
    for (PlainLabel* l : {month, day, time}) {
        l->setAlignment(Qt::AlignHCenter);
        tileColumn->addWidget(l);
    }
    // Aligned to the top, the tile keeps its own height when the details beside it are taller.
    layout->addWidget(tile, 0, Qt::AlignTop);

    auto* details = new QVBoxLayout;
    details->setSpacing(6);
    auto* title = new QHBoxLayout;
    title->setSpacing(8);
    title->addWidget(new SymbolLabel(QStringLiteral("person.3.fill"), Palette::slate900, 13, QFont::DemiBold, this));
    auto* group = new PlainLabel(row.groupName.value_or(QStringLiteral("\u2014")), uiFont(13, QFont::DemiBold),
                                 Palette::slate900, this);
    group->setObjectName(QStringLiteral("scheduleRowGroup"));
    title->addWidget(group);
    title->addWidget(new PlainLabel(QStringLiteral("·"), uiFont(13), Palette::slate400, this));
    title->addWidget(new SymbolLabel(QStringLiteral("person.text.rectangle"), Palette::slate500, 12, QFont::Medium, this));
    title->addWidget(new PlainLabel(row.senderId.value_or(QStringLiteral("\u2014")), uiFont(12, QFont::Medium),
                                    Palette::slate500, this));
    // The stretch takes the spare width, which pushes the badge to the right edge.
    title->addStretch(1);
    title->addWidget(new ScheduleStatusBadge(row.status, this));
    details->addLayout(title);

    auto* message = new PlainLabel(row.msg.value_or(QString()), uiFont(13), QColor(0x37, 0x41, 0x51), this);
    message->setObjectName(QStringLiteral("scheduleRowMessage"));
    // Wrapping goes with the height cap below: at a line spacing of 16 pixels the cap is 34, so a
    // third line is cut off rather than making the row taller.
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // At most two lines.
    message->setMaximumHeight(2 * message->fontMetrics().lineSpacing() + 2);
    details->addWidget(message);
    // A creation date that is absent or can't be parsed leaves the whole line out instead of
    // showing a dash.
    if (const auto created = row.createdAt ? parseServerDate(*row.createdAt) : std::nullopt) {
        details->addWidget(new PlainLabel(QStringLiteral("Created ") + abbreviatedDateTimeText(*created), uiFont(11),
                                          Palette::slate400, this));
    }
    layout->addLayout(details, 1);
}

QString ScheduleHistoryRow::monthText(const ScheduledSMS& row)
{
    const auto at = localMoment(row);
    // The dash here marks the whole tile as undated, as the day below it is then empty.
    return at ? QLocale().monthName(at->date().month(), QLocale::ShortFormat).toUpper() : QStringLiteral("\u2014");
}

QString ScheduleHistoryRow::dayText(const ScheduledSMS& row)
{
    const auto at = localMoment(row);
    return at ? QString::number(at->date().day()) : QString();
}

QString ScheduleHistoryRow::timeText(const ScheduledSMS& row)
{
    const auto at = localMoment(row);
    // Without a moment the server's own time text is shown as it came, with no conversion to the
    // user's zone.
    return at ? QLocale().toString(at->time(), QLocale::ShortFormat) : row.schTime.value_or(QString());
}

void ScheduleHistoryRow::enterEvent(QEnterEvent* event)
{
    m_hovering = true;
    // update() only queues a repaint; the colour is chosen when paintEvent reads the flag.
    update();
    QWidget::enterEvent(event);
}

void ScheduleHistoryRow::leaveEvent(QEvent* event)
{
    m_hovering = false;
    update();
    QWidget::leaveEvent(event);
}

void ScheduleHistoryRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 1-pixel pen is centred on its path, so the box is drawn in by half a pixel: in a row 600
    // wide it runs from 0.5 to 599.5 and the outline fills whole pixels. On the bare rect, half of
    // the line would be clipped.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, 14, 14);
    painter.fillPath(shape, m_hovering ? QColor(0xFA, 0xF5, 0xFF) : QColor(Qt::white));
    painter.strokePath(shape, QPen(m_hovering ? QColor(0xDD, 0xD6, 0xFE) : Palette::slate100, 1));
}
