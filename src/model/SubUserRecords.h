#pragma once

#include "model/JsonDecoding.h"

#include <QDateTime>

class SharedTexts;

// Sub-users of the account and their menu permissions.

// Lenient.
struct SystemUser
{
    qint64 id = 0;
    QString name;
    QString username;
    QString email;
    QString phone;
    QString status = QStringLiteral("Active");  // exactly "Active" is active
    bool passwordResetRequired = false;
    std::optional<QDateTime> createdAt;

    static Decoded<SystemUser> decode(const QJsonValue& json);
    // The texts that repeat across a long list, one copy of each.
    void shareTexts(SharedTexts& texts);

    // The avatar's letters: the first letter of the first two words of the
    // name that hold one, else of the username, upper-cased. Digits, symbols
    // and invisible characters make no initial.
    QString initials() const;

    friend bool operator==(const SystemUser&, const SystemUser&) = default;
};
// No member points into the record: a long QList of them grows in place.
Q_DECLARE_TYPEINFO(SystemUser, Q_RELOCATABLE_TYPE);

// Strict.
struct PermissionMenu
{
    qint64 id = 0;
    QString name;
    std::optional<QString> path;

    static Decoded<PermissionMenu> decode(const QJsonValue& json);
    friend bool operator==(const PermissionMenu&, const PermissionMenu&) = default;
};

// A section of the permission catalogue: id strict, the rest lenient (a bad
// menu empties the section's menus, the section survives).
struct PermissionSection
{
    qint64 id = 0;
    QString name;
    QList<PermissionMenu> menus;

    static Decoded<PermissionSection> decode(const QJsonValue& json);
    friend bool operator==(const PermissionSection&, const PermissionSection&) = default;
};

// What one sub-user has been granted: the lists lenient, each row strict on
// its id (a row without a whole section_id or menu_id empties its list),
// flags by the flexible rule.
struct SavedPermissions
{
    struct SectionRow
    {
        qint64 sectionId = 0;
        bool enabled = false;

        static Decoded<SectionRow> decode(const QJsonValue& json);
    };

    struct MenuRow
    {
        qint64 menuId = 0;
        bool canView = false;
        bool canAdd = false;
        bool canEdit = false;

        static Decoded<MenuRow> decode(const QJsonValue& json);
    };

    QList<SectionRow> sections;
    QList<MenuRow> menus;

    static Decoded<SavedPermissions> decode(const QJsonValue& json);
};
