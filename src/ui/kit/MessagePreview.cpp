/*
 * Paints a white rounded card with a header row (avatar, sender name, a fixed tag) above a chat
 * bubble. Each setter stores one input and calls refresh(), the single place that turns the three
 * stored values into what the children show. The static functions hold the rules for missing and
 * empty values and need no widget, so they can be used on their own.
 */
#include "ui/kit/MessagePreview.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/ChatBubble.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

// The sender's letter on a tinted circle.
class MessagePreview::Avatar : public QWidget
{
public:
    explicit Avatar(QWidget* parent) : QWidget(parent)
    {
        setFixedSize(26, 26);
        setFont(uiFont(11, QFont::Bold));
    }
    // MessagePreview::refresh() writes these two fields directly and must call update()
    // afterwards, since a plain field does not repaint the widget.
    QString letter;
    QColor accent;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Without a pen the tinted circle has no outline; the pen set after it colours only the
        // letter.
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::withAlpha(accent, 0.15));
        painter.drawEllipse(QRectF(rect()));
        painter.setPen(accent);
        painter.drawText(rect(), Qt::AlignCenter, letter);
    }
};

MessagePreview::MessagePreview(const std::optional<QString>& sender, const QString& message,
                               const QColor& accent, QWidget* parent)
    : QWidget(parent), m_sender(sender), m_message(message), m_accent(accent)
{
    setObjectName(QStringLiteral("messagePreview"));

    m_avatar = new Avatar(this);
    m_name = new PlainLabel(QString(), uiFont(12, QFont::DemiBold), Palette::slate800, this);
    m_name->setObjectName(QStringLiteral("messagePreviewSender"));
    auto* tag = new PlainLabel(QStringLiteral("Preview"), uiFont(10, QFont::DemiBold), Palette::slate400, this);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(8);
    header->addWidget(m_avatar, 0, Qt::AlignVCenter);
    header->addWidget(m_name, 0, Qt::AlignVCenter);
    header->addStretch(1);
    header->addWidget(tag, 0, Qt::AlignVCenter);

    m_bubble = new ChatBubble(this);
    m_bubble->setObjectName(QStringLiteral("messagePreviewBubble"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(6);
    column->addLayout(header);
    column->addWidget(m_bubble);
    // Runs last because it writes to the avatar, the name and the bubble, which must all exist by
    // now. The name label was made empty and gets its first text here.
    refresh();
}

void MessagePreview::setSender(const std::optional<QString>& sender)
{
    m_sender = sender;
    refresh();
}

void MessagePreview::setMessage(const QString& message)
{
    m_message = message;
    refresh();
}

void MessagePreview::setAccent(const QColor& accent)
{
    m_accent = accent;
    refresh();
}

QString MessagePreview::avatarLetter(const std::optional<QString>& sender)
{
    // A missing sender and an empty one are different cases: the first gives the initial of the
    // "Sender ID" that senderName() shows, the second leaves the circle blank.
    if (!sender)
        return QStringLiteral("S");
    if (sender->isEmpty())
        return QString();
    // One user-perceived character, however many UTF-16 units it takes.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, *sender);
    // The index just after the first grapheme: 1 for "Bank", 2 for a letter followed by one
    // combining accent. With no boundary found it is -1, and one UTF-16 unit is taken instead.
    const qsizetype end = finder.toNextBoundary();
    return sender->left(end > 0 ? end : 1);
}

QString MessagePreview::senderName(const std::optional<QString>& sender)
{
    // Replaces only a missing sender; an empty string stays empty.
    return sender.value_or(QStringLiteral("Sender ID"));
}

QString MessagePreview::bubbleText(const QString& message)
{
    return message.isEmpty() ? QStringLiteral("Your message will appear here.") : message;
}

QString MessagePreview::displayedAvatarLetter() const
{
    return m_avatar->letter;
}

QString MessagePreview::displayedSender() const
{
    return m_name->text();
}

void MessagePreview::refresh()
{
    m_avatar->letter = avatarLetter(m_sender);
    m_avatar->accent = m_accent;
    m_avatar->update();
    m_name->setText(senderName(m_sender));
    // The colour uses the same emptiness test as bubbleText(), so the hint is pale and a real
    // message dark. A message of spaces only counts as real.
    m_bubble->setText(bubbleText(m_message), m_message.isEmpty() ? Palette::slate400 : Palette::slate900);
}

void MessagePreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // A stroke 1 wide is centred on its path, so the path is inset by half of that. On a card 300
    // wide it runs from 0.5 to 299.5 and the stroke covers 0 to 300, with nothing cut off at the
    // edges.
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    painter.fillPath(card, Qt::white);
    painter.strokePath(card, QPen(Palette::slate100, 1));
}
