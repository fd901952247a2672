#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

class ChatBubble;
class PlainLabel;

// A card that shows the message as an incoming chat bubble from the chosen
// sender ID.
class MessagePreview : public QWidget
{
    Q_OBJECT
public:
    MessagePreview(const std::optional<QString>& sender, const QString& message, const QColor& accent,
                   QWidget* parent = nullptr);

    void setSender(const std::optional<QString>& sender);
    void setMessage(const QString& message);
    void setAccent(const QColor& accent);

    // "S" without a sender, else the sender's first character as it is.
    static QString avatarLetter(const std::optional<QString>& sender);
    static QString senderName(const std::optional<QString>& sender);
    static QString bubbleText(const QString& message);

    QString displayedAvatarLetter() const;
    QString displayedSender() const;
    ChatBubble* bubble() const { return m_bubble; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    class Avatar;
    std::optional<QString> m_sender;
    QString m_message;
    QColor m_accent;
    Avatar* m_avatar;
    PlainLabel* m_name;
    ChatBubble* m_bubble;
};
