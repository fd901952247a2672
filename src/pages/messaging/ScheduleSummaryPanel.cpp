/*
 * Builds three stacked cards once, in the constructor, and afterwards only changes label texts and
 * visibility. The setters store their input and call refresh(), which derives everything shown
 * from the stored history, the stored window text and the current clock reading. The first card
 * has two faces, a coming send or an empty notice, and refresh() switches between them. The count
 * labels are kept in a map keyed by status text, so the same text that names a row also selects
 * the records counted for it.
 */
#include "pages/messaging/ScheduleSummaryPanel.h"

#include "pages/messaging/ScheduleStatus.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// A rounded surface: a gradient, or a fill with a border.
class Surface : public QWidget
{
public:
    Surface(QList<QColor> fill, QColor border, qreal radius, QWidget* parent)
        : QWidget(parent), m_fill(std::move(fill)), m_border(border), m_radius(radius)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A one-pixel pen is centred on the path, half of it on each side. The half-pixel inset
        // keeps the whole border inside the widget and on whole pixels.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(box, m_radius, m_radius);
        // At least two colours are needed here, since the stops divide by size minus one. Three
        // colours land at 0, 0.5 and 1, running from the top left corner to the bottom right.
        if (m_fill.size() > 1) {
            QLinearGradient gradient(box.topLeft(), box.bottomRight());
            for (qsizetype i = 0; i < m_fill.size(); ++i)
                gradient.setColorAt(qreal(i) / (m_fill.size() - 1), m_fill[i]);
            painter.fillPath(shape, gradient);
        } else {
            // value(0) avoids reading past the end when the list is empty.
            painter.fillPath(shape, m_fill.value(0));
        }
        // A default-constructed QColor is invalid, which is how the gradient card and the status
        // tiles ask for no border.
        if (m_border.isValid())
            painter.strokePath(shape, QPen(m_border, 1));
    }

private:
    QList<QColor> m_fill;
    QColor m_border;
    qreal m_radius;
};

QColor white(qreal alpha)
{
    return QColor::fromRgbF(1, 1, 1, float(alpha));
}

PlainLabel* label(const QString& name, const QFont& font, const QColor& color, QWidget* parent)
{
    auto* l = new PlainLabel(QString(), font, color, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

// The clock must be callable from the start, because the constructor ends with a refresh() that
// reads it; an empty std::function would throw there.
ScheduleSummaryPanel::ScheduleSummaryPanel(Clock clock, QWidget* parent) : QWidget(parent), m_clock(std::move(clock))
{
    setObjectName(QStringLiteral("scheduleSummary"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    // Next send.
    auto* next = new Surface({QColor(0x6D, 0x28, 0xD9), QColor(0x8B, 0x5C, 0xF6), QColor(0xD9, 0x46, 0xEF)}, QColor(),
                             20, this);
    auto* nextColumn = new QVBoxLayout(next);
    nextColumn->setContentsMargins(20, 20, 20, 20);
    nextColumn->setSpacing(10);
    auto* header = new QHBoxLayout;
    header->addWidget(new SymbolLabel(QStringLiteral("bell.badge.fill"), white(0.9), 13, QFont::DemiBold, next));
    header->addWidget(new PlainLabel(QStringLiteral("Next scheduled send"), uiFont(13, QFont::DemiBold), white(0.9), next));
    header->addStretch(1);
    nextColumn->addLayout(header);
    m_when = label(QStringLiteral("nextSendWhen"), uiFont(13, QFont::Medium), white(0.75), next);
    m_title = label(QStringLiteral("nextSendTitle"), uiFont(22, QFont::Bold), Qt::white, next);
    m_time = label(QStringLiteral("nextSendTime"), uiFont(34, QFont::Bold), Qt::white, next);
    m_target = label(QStringLiteral("nextSendTarget"), uiFont(12, QFont::Medium), white(0.8), next);
    m_relative = label(QStringLiteral("nextSendRelative"), uiFont(11, QFont::DemiBold), Qt::white, next);
    m_relative->setStyleSheet(QStringLiteral("background: rgba(255,255,255,41); border-radius: 10px; padding: 4px 10px;"));
    m_hint = label(QStringLiteral("nextSendHint"), uiFont(12), white(0.75), next);
    m_hint->setText(QStringLiteral("Your next scheduled message will show here."));
    // Both faces of the card share this column. refresh() hides the labels of the face not in use,
    // and hidden widgets take no room in the layout, so the order matters only within each face.
    for (QWidget* w : std::initializer_list<QWidget*>{m_when, m_time, m_target, m_title, m_hint})
        nextColumn->addWidget(w);
    // Added apart from the others for its alignment: left-aligned, the rounded pill is as wide as
    // its text instead of filling the card.
    nextColumn->addWidget(m_relative, 0, Qt::AlignLeft);
    column->addWidget(next);

    // Counts by status.
    auto* status = new Surface({Qt::white}, Palette::slate200, 18, this);
    auto* statusColumn = new QVBoxLayout(status);
    statusColumn->setContentsMargins(18, 18, 18, 18);
    statusColumn->setSpacing(10);
    auto* caption = new PlainLabel(QStringLiteral("STATUS"), uiFont(11, QFont::Bold), Palette::slate500, status);
    QFont captionFont = caption->font();
    captionFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.1);
    caption->setFont(captionFont);
    statusColumn->addWidget(caption);
    // The rows are fixed at construction. A status text outside this list gets no row, so the
    // counts can add up to less than the size of the history.
    for (const QString& name : ScheduleStatus::all()) {
        const ScheduleStatus::Style style = ScheduleStatus::style(name);
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        auto* tile = new Surface({style.background}, QColor(), 8, status);
        tile->setFixedSize(26, 26);
        auto* tileLayout = new QHBoxLayout(tile);
        tileLayout->setContentsMargins(0, 0, 0, 0);
        tileLayout->addWidget(new SymbolLabel(style.symbol, style.foreground, 12, QFont::DemiBold, tile), 0, Qt::AlignCenter);
        row->addWidget(tile);
        row->addWidget(new PlainLabel(name, uiFont(13), Palette::slate800, status));
        row->addStretch(1);
        auto* count = label(QStringLiteral("statusCount:") + name, uiFont(14, QFont::Bold), Palette::slate900, status);
        row->addWidget(count);
        m_counts.insert(name, count);
        statusColumn->addLayout(row);
    }
    column->addWidget(status);

    // The window rule.
    auto* rule = new Surface({Palette::blue50}, Palette::blue200, 14, this);
    auto* ruleRow = new QHBoxLayout(rule);
    ruleRow->setContentsMargins(14, 14, 14, 14);
    ruleRow->setSpacing(10);
    ruleRow->addWidget(new SymbolLabel(QStringLiteral("info.circle.fill"), Palette::blue600, 12, QFont::Normal, rule), 0,
                       Qt::AlignTop);
    m_rule = new QLabel(rule);
    m_rule->setObjectName(QStringLiteral("windowRule"));
    m_rule->setTextFormat(Qt::RichText);
    m_rule->setWordWrap(true);
    m_rule->setFont(uiFont(12));
    m_rule->setStyleSheet(QStringLiteral("color: #1E40AF;"));
    ruleRow->addWidget(m_rule, 1);
    column->addWidget(rule);
    column->addStretch(1);
    // Must come last: refresh() writes to the labels of all three cards, including m_rule and the
    // entries of m_counts.
    refresh();
}

void ScheduleSummaryPanel::setHistory(const QList<ScheduledSMS>& history)
{
    m_history = history;
    refresh();
}

void ScheduleSummaryPanel::setWindowText(const QString& windowText)
{
    m_windowText = windowText;
    refresh();
}

// Each step rounds down. 59 minutes 59 seconds gives 59 and "in 59 min"; 90 minutes gives "in 1
// h"; 47 hours is 2820 minutes, and 2820 / 1440 gives "in 1 day". A moment already past yields a
// number below 1 and so reads "now".
QString ScheduleSummaryPanel::untilText(const QDateTime& at, const QDateTime& now)
{
    const qint64 minutes = now.secsTo(at) / 60;
    if (minutes < 1)
        return QStringLiteral("now");
    if (minutes < 60)
        return QStringLiteral("in %1 min").arg(minutes);
    if (minutes < 24 * 60)
        return QStringLiteral("in %1 h").arg(minutes / 60);
    const qint64 days = minutes / (24 * 60);
    return days == 1 ? QStringLiteral("in 1 day") : QStringLiteral("in %1 days").arg(days);
}

// Returns the headline of the face in use: the time of the next send, or the empty notice.
// isHidden() reports the label's own setting from refresh(), while isVisible() would also be false
// whenever the panel itself is not on screen.
QString ScheduleSummaryPanel::nextSendTitle() const
{
    return m_title->isHidden() ? m_time->text() : m_title->text();
}

QString ScheduleSummaryPanel::ruleText() const
{
    return m_rule->text();
}

void ScheduleSummaryPanel::refresh()
{
    // Read once per refresh, so the choice of the next send and the "in ..." text are measured
    // from the same moment.
    const QDateTime now = m_clock();
    const std::optional<ScheduledSMS> next = ScheduleStatus::nextScheduled(m_history, now);
    const QLocale locale;
    if (next) {
        // nextScheduled() returns only records that have a date, so the optional can be
        // dereferenced. Converting to local time changes the displayed day and hour but not the
        // instant, which leaves untilText() unaffected.
        const QDateTime at = next->scheduledDate()->toLocalTime();
        m_when->setText(locale.toString(at.date(), QStringLiteral("dddd, d MMM")));
        m_time->setText(locale.toString(at.time(), QLocale::ShortFormat));
        m_target->setText(next->groupName.value_or(QStringLiteral("Group")) + QStringLiteral(" · ") +
                          next->senderId.value_or(QStringLiteral("Sender")));
        m_relative->setText(untilText(at, now));
    } else {
        m_title->setText(QStringLiteral("Nothing scheduled"));
    }
    // The two groups get opposite visibility on every refresh. Labels of the hidden face may keep
    // old text, which is rewritten before they are shown again.
    m_title->setVisible(!next);
    m_hint->setVisible(!next);
    m_when->setVisible(next.has_value());
    m_time->setVisible(next.has_value());
    m_target->setVisible(next.has_value());
    m_relative->setVisible(next.has_value());

    // Each label triggers its own pass over the history, with the map key as the status to count.
    for (auto it = m_counts.begin(); it != m_counts.end(); ++it)
        it.value()->setText(formatInteger(ScheduleStatus::count(m_history, it.key())));
    // The label renders rich text, so the window text is escaped: a "<" in it shows as a character
    // instead of starting a tag. The surrounding bold markup is ours.
    m_rule->setText(QStringLiteral("Promotional messages can only be scheduled between <b>") +
                    m_windowText.toHtmlEscaped() + QStringLiteral("</b>, in 30-minute slots."));
}
