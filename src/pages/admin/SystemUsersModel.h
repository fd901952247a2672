#pragma once

#include "api/APIError.h"
#include "model/ActionReplies.h"
#include "model/SubUserRecords.h"
#include "pages/admin/UserForm.h"
#include "ui/kit/ToastMessage.h"

#include <QJsonObject>
#include <QObject>

#include <QCoroTask>

#include <optional>

class APIClient;

// The state of the system users page: the sub-users as last loaded, the
// search, and what the page's actions ask for (the form, the permission
// editor, a toast).
//
// Loads: GET "system-users" when the page is first shown, on refresh and
// after a saved form. A failed load keeps the list ("Failed to load users");
// refresh says "Data refreshed" only when its load succeeded. Overlapping
// loads: the last one started wins. The loader shows only until the first
// load ends.
//
// The saves of the form and of the permission editor are sent here, not by
// their sheets, so a save still running when its sheet closes completes and
// is reported. A record without an id (0) gets neither sheet.
class SystemUsersModel : public QObject
{
    Q_OBJECT
public:
    static inline const QString loadFailedText = QStringLiteral("Failed to load users");
    static inline const QString refreshedText = QStringLiteral("Data refreshed");
    static inline const QString permissionsSavedText = QStringLiteral("Permissions saved successfully");

    explicit SystemUsersModel(APIClient& api, QObject* parent = nullptr);

    APIClient& api() const { return m_api; }

    const QList<SystemUser>& users() const { return m_users; }
    bool isLoading() const { return m_loading; }
    const QString& search() const { return m_search; }
    void setSearch(const QString& search);
    QList<SystemUser> shownUsers() const;

    // True when the reply was taken; false for a failure or a stale reply.
    QCoro::Task<bool> load();
    // A load tied to the model's life.
    void reload();
    // The top bar's refresh: a load, then "Data refreshed" when it succeeded.
    void refresh();

    // "Add User": the form in add mode below the seat limit, else the limit toast.
    void addUser();
    void editUser(const SystemUser& user);
    void openPermissions(const SystemUser& user);

    // Sends the form's body; on success the success toast and a reload. The
    // body (with any password) lives only as long as the request.
    QCoro::Task<APIResult<MessageResponse>> saveUser(UserForm form);
    // POST "system-users/<id>/permissions"; on success its toast.
    QCoro::Task<APIResult<MessageResponse>> savePermissions(qint64 userId, QJsonObject body);

signals:
    void usersChanged();
    void loadingChanged(bool loading);
    void searchChanged();
    void toastRequested(const ToastMessage& toast);
    // Present the form: no user to add one, else the user to edit.
    void editorRequested(const std::optional<SystemUser>& user);
    void permissionsRequested(const SystemUser& user);

private:
    void setUsers(const QList<SystemUser>& users);
    void setLoading(bool loading);

    APIClient& m_api;
    QList<SystemUser> m_users;
    bool m_loading = true;
    QString m_search;
    quint64 m_loadGeneration = 0;
};
