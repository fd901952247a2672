/*
 * Lays out one sent message as a row and paints a rounded fill behind it while the pointer is
 * inside. The constructor makes the texts from the item and the time it is given, so the age stays
 * as it was when the row was made. Enter and leave events set m_hovering and queue a repaint, and
 * paintEvent() reads the flag.
 */
#include "pages/dashboard/ActivityRow.h"

#include "pages/dashboard/DashboardFigures.h"
#include "ui/kit/AccessibilityHidden.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/Symbols.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// The pulse symbol on a green-to-teal square.
class PulseIcon : public QWidget
{
public:
    explicit PulseIcon(QWidget* parent) : QWidget(parent) { setFixedSize(40, 40); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect());
        QLinearGradient fill(r.topLeft(), r.bottomRight());
        fill.setColorAt(0, QColor(0x10B981));
        fill.setColorAt(1, QColor(0x14B8A6));
        QPainterPath square;
        square.addRoundedRect(r, 12, 12);
        painter.fillPath(square, fill);
        drawSymbol(painter, r, u"waveform.path.ecg", Qt::white, 15);
    }
};

} // namespace

ActivityRow::ActivityRow(const ActivityItem& item, const QDateTime& now, QWidget* parent)
    : QWidget(parent), m_item(item)
{
    setObjectName(QStringLiteral("activityRow"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    auto* icon = new PulseIcon(this);
    hideFromAccessibility(icon);
    row->addWidget(icon, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new PlainLabel(QStringLiteral("Message Sent"), uiFont(14, QFont::DemiBold), Palette::gray800, this));
    m_detail = new PlainLabel(DashboardFigures::activityDetail(item), uiFont(12), Palette::gray500, this);
    m_detail->setObjectName(QStringLiteral("activityDetail"));
    texts->addWidget(m_detail);
    row->addLayout(texts);
    // The stretch takes the spare width, which keeps the texts beside the icon and pushes the age
    // to the right edge.
    row->addStretch(1);
    // Without an age no label is made at all: m_age stays null, and ageText() checks for that.
    if (const std::optional<QString> age = DashboardFigures::activityAge(item, now)) {
        m_age = new PlainLabel(*age, uiFont(12), Palette::gray400, this);
        m_age->setObjectName(QStringLiteral("activityAge"));
        row->addWidget(m_age, 0, Qt::AlignVCenter);
    }
}

QString ActivityRow::detailText() const
{
    return m_detail->text();
}

QString ActivityRow::ageText() const
{
    return m_age ? m_age->text() : QString();
}

void ActivityRow::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    m_hovering = true;
    update();
}

void ActivityRow::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_hovering = false;
    update();
}

void ActivityRow::paintEvent(QPaintEvent*)
{
    // Without the pointer nothing is painted and the background behind the row shows. The labels
    // and the icon are child widgets, so they paint on top of the fill.
    if (!m_hovering)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 12, 12);
    painter.fillPath(shape, QColor(0xF9FAFB));
}
