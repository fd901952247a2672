#pragma once

#include "model/SubUserRecords.h"

#include <QWidget>

class StyledButton;
class CapsuleBadge;
class ElidedLabel;
class PlainLabel;
class UserAvatar;

// One sub-user on the system users page: the avatar with initials and a
// status dot, the name (with "You" for the signed-in user), "@username", the
// status badge, e-mail, phone and creation date, the reset notice, and the
// "Edit" and "Permissions" actions. It only shows and reports presses. A
// record without an id has both actions disabled: there is no user to
// address.
//
// Object names: "userCard:<id>", "editUserButton", "permissionsButton",
// "statusBadge", "youBadge", "resetNotice", "emailLine", "phoneLine",
// "createdLine".
class UserCard : public QWidget
{
    Q_OBJECT
public:
    UserCard(const SystemUser& item, bool isCurrentUser, QWidget* parent = nullptr);

    // Shows another user as a new card would (a card reused for the user
    // that came into view); false, changing nothing, for a user whose card
    // has other parts (the "You" badge or the reset notice more or less).
    bool showUser(const SystemUser& item, bool isCurrentUser);

    const SystemUser& item() const { return m_item; }
    bool isCurrentUser() const { return m_currentUser; }
    bool isHovering() const { return m_hovering; }
    void setHovering(bool hovering);

    StyledButton* editButton() const { return m_edit; }
    StyledButton* permissionsButton() const { return m_permissions; }

    // "—" for an empty text.
    static QString lineText(const QString& text);
    // "Added <date>" in the abbreviated date style, or "—".
    static QString createdText(const std::optional<QDateTime>& createdAt);

signals:
    void editRequested(const SystemUser& item);
    void permissionsRequested(const SystemUser& item);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QWidget* contactLine(const QString& objectName, const QString& symbol, PlainLabel*& label);
    void fill(const SystemUser& item);

    SystemUser m_item;
    bool m_currentUser;
    bool m_hovering = false;
    UserAvatar* m_avatar;
    ElidedLabel* m_name;
    ElidedLabel* m_handle;
    CapsuleBadge* m_status;
    PlainLabel* m_email = nullptr;
    PlainLabel* m_phone = nullptr;
    PlainLabel* m_created = nullptr;
    StyledButton* m_edit;
    StyledButton* m_permissions;
};
