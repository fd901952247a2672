#include "shell/NotificationPanel.h"

#include "model/ServerDates.h"
#include "shell/RelativeTime.h"
#include "shell/ShellStore.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/CapsuleBadge.h"
#include "ui/kit/DiscardWidget.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/ThinScrollBar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <utility>

namespace {

// A hairline along the bottom edge, over an optional fill.
class Hairlined : public QWidget
{
public:
    Hairlined(QColor line, QColor fill, QWidget* parent) : QWidget(parent), m_line(line), m_fill(fill) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (m_fill.alpha())
            p.fillRect(rect(), m_fill);
        p.fillRect(QRectF(0, height() - 1, width(), 1), m_line);
    }

private:
    QColor m_line;
    QColor m_fill;
};

class Dot : public QWidget
{
public:
    Dot(QColor color, QWidget* parent) : QWidget(parent), m_color(color) { setFixedSize(8, 13); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        p.drawEllipse(QRectF(0, 5, 8, 8));
    }

private:
    QColor m_color;
};

QColor ageColor(bool unread)
{
    return unread ? Palette::slate600 : Palette::slate500;
}

// A label wraps only between words; a word longer than the panel (a link, or
// a title sent without spaces) would run past its edge and push the row's
// other lines out of it. Such words get a zero-width break every few letters;
// assistive technologies still read the text as sent.
QString breakableText(const QString& text)
{
    constexpr qsizetype longestUnbroken = 16;
    QString out;
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > longestUnbroken && !c.isLowSurrogate() && !c.isMark()) {
            out.append(QChar(0x200B));
            run = 1;
        }
        out.append(c);
    }
    return out;
}

PlainLabel* wrapped(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
{
    const QString shown = breakableText(text);
    auto* label = new PlainLabel(shown, font, color, parent);
    label->setWordWrap(true);
    if (shown.size() != text.size())
        label->setAccessibleName(text);
    return label;
}

} // namespace

NotificationPanel::NotificationPanel(ShellStore& shell, QWidget* parent)
    : QWidget(parent), m_shell(&shell), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("notificationPanel"));
    setAccessibleName(QStringLiteral("Notifications"));
    setFixedWidth(panelWidth);
    setAutoFillBackground(true);
    QPalette light = palette();
    light.setColor(QPalette::Window, Qt::white);
    setPalette(light);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(&shell, &ShellStore::notificationsChanged, this, &NotificationPanel::scheduleRebuild);
    connect(&shell, &ShellStore::unreadCountChanged, this, &NotificationPanel::scheduleRebuild);
    rebuild();
}

void NotificationPanel::markAllReadTapped()
{
    // Runs on with the store, also after the panel has closed.
    if (m_shell)
        m_shell->markAllRead();
}

void NotificationPanel::scheduleRebuild()
{
    // Once for a load that changes both the list and the count; later, not
    // now: the button that asked may be the one being replaced.
    if (std::exchange(m_rebuildPending, true))
        return;
    QMetaObject::invokeMethod(this, &NotificationPanel::rebuild, Qt::QueuedConnection);
}

void NotificationPanel::rebuild()
{
    m_rebuildPending = false;
    if (!m_shell)
        return;
    for (QWidget* old : {m_header, m_body})
        discardWidget(old);
    m_header = buildHeader();
    m_layout->addWidget(m_header);
    if (m_shell->notifications().isEmpty()) {
        auto* empty = new PlainLabel(QStringLiteral("No notifications"), uiFont(12), Palette::slate400, this);
        empty->setObjectName(QStringLiteral("noNotificationsLabel"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setContentsMargins(0, 32, 0, 32);
        empty->setFixedWidth(panelWidth);
        m_body = empty;
    } else {
        m_body = buildList();
    }
    m_layout->addWidget(m_body);
}

QWidget* NotificationPanel::buildHeader()
{
    auto* header = new Hairlined(Palette::blue100, Qt::transparent, this);
    header->setFixedWidth(panelWidth);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(16, 14, 16, 10);
    row->addWidget(new PlainLabel(QStringLiteral("Notifications"), uiFont(13, QFont::ExtraBold), Palette::slate800,
                                  header));
    const qint64 unread = m_shell->unreadCount();
    if (unread > 0) {
        auto* badge = new CapsuleBadge(formatInteger(unread), uiFont(10, QFont::Bold), Qt::white, QColor(0xE11D48),
                                       QMargins(7, 1, 7, 1), std::nullopt, header);
        badge->setObjectName(QStringLiteral("notificationUnreadBadge"));
        row->addWidget(badge);
    }
    row->addStretch(1);
    if (unread > 0) {
        auto* mark = new QPushButton(symbolIcon(u"checkmark.circle", Palette::blue600, 11, QFont::DemiBold),
                                     QStringLiteral("Mark all read"), header);
        mark->setObjectName(QStringLiteral("markAllReadButton"));
        mark->setAccessibleName(mark->text());
        mark->setFlat(true);
        mark->setCursor(Qt::PointingHandCursor);
        mark->setFont(uiFont(11, QFont::DemiBold));
        mark->setStyleSheet(QStringLiteral("QPushButton { color: #2563EB; border: none; padding: 0; }"));
        connect(mark, &QPushButton::clicked, this, &NotificationPanel::markAllReadTapped);
        row->addWidget(mark);
    }
    return header;
}

QWidget* NotificationPanel::buildList()
{
    auto* rows = new QWidget();
    rows->setObjectName(QStringLiteral("notificationRows"));
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const AppNotification& n : m_shell->notifications()) {
        const bool unread = !n.readAt.has_value();
        auto* row = new Hairlined(Palette::slate100, unread ? QColor(0xF0F7FF) : QColor(Qt::transparent), rows);
        row->setObjectName(QStringLiteral("notificationRow:%1").arg(n.id));
        row->setProperty("unread", unread);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(16, 11, 16, 11);
        line->setSpacing(10);
        line->addWidget(new Dot(unread ? Palette::blue600 : QColor(0xCBD5E1), row), 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout();
        texts->setSpacing(2);
        auto* title = wrapped(n.title.value_or(QString()), uiFont(12, unread ? QFont::Bold : QFont::Medium),
                              Palette::slate800, row);
        title->setObjectName(QStringLiteral("notificationTitle"));
        texts->addWidget(title);
        if (n.body)
            texts->addWidget(wrapped(*n.body, uiFont(11), Palette::slate500, row));
        if (n.createdAt) {
            if (const auto created = parseServerDate(*n.createdAt)) {
                // Dark enough to read on the pale blue of an unread row.
                auto* age = new PlainLabel(relativeTimeText(*created), uiFont(10), ageColor(unread), row);
                age->setObjectName(QStringLiteral("notificationAge"));
                age->setContentsMargins(0, 2, 0, 0);
                texts->addWidget(age);
            }
        }
        line->addLayout(texts, 1);
        column->addWidget(row);
    }

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("notificationList"));
    scroll->setFrameShape(QFrame::NoFrame);
    // A scroller, not a control (see makePageScroll()).
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    makeThinScrollBar(scroll->verticalScrollBar());
    // The rows are laid out at the width they really get, so wrapped texts
    // keep all their lines: the whole panel's width while they fit, less the
    // scroll bar once they scroll.
    int width = panelWidth;
    int height = column->totalHeightForWidth(width);
    const bool scrolls = height > maxListHeight;
    if (scrolls) {
        width -= thinScrollBarExtent;
        height = column->totalHeightForWidth(width);
    }
    scroll->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(false);
    rows->setFixedSize(width, height);
    column->activate();
    scroll->setWidget(rows);
    // White under read rows too, whatever the platform's window colour.
    QPalette white = rows->palette();
    white.setColor(QPalette::Window, Qt::white);
    rows->setPalette(white);
    rows->setAutoFillBackground(true);
    scroll->setFixedSize(panelWidth, scrolls ? listHeight(rows) : height);
    return scroll;
}

int NotificationPanel::listHeight(const QWidget* rows)
{
    // The list ends under the last row that fits whole, not across a line
    // of text; the scroll bar tells that more follows.
    int height = 0;
    for (const QWidget* row : rows->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const int bottom = row->geometry().bottom() + 1;
        if (bottom > maxListHeight)
            break;
        height = qMax(height, bottom);
    }
    return height > 0 ? height : maxListHeight;
}
