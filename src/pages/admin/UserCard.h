#pragma once

#include "model/SubUserRecords.h"

#include <QWidget>

class StyledButton;
class CapsuleBadge;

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
    QWidget* contactLine(const QString& objectName, const QString& symbol, const QString& text);

    SystemUser m_item;
    bool m_currentUser;
    bool m_hovering = false;
    StyledButton* m_edit;
    StyledButton* m_permissions;
};
