#pragma once

#include "api/APIError.h"
#include "api/WriteOutcome.h"
#include "model/ActionReplies.h"
#include "model/SubUserRecords.h"
#include "pages/admin/UserForm.h"
#include "ui/kit/ToastMessage.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "pages/admin/LoadedUsers.h"

class APIClient;

// The state of the system users page: the sub-users as last loaded, the
// search, and what the page's actions ask for (the form, the permission
// editor, a toast).
//
// Loads: GET "system-users" when the page is first shown, on refresh and
// after a saved form. A failed load keeps the list ("Failed to load users");
// refresh says "Data refreshed" only when its load succeeded. Overlapping
// loads: the last one started wins. The loader shows only until the first
// load ends. The list is read and indexed on the thread pool (LoadedUsers).
//
// The saves of the form and of the permission editor are sent here, not by
// their sheets, so a save still running when its sheet closes completes and
// is reported (a failure then in a toast). A save whose reply was lost may
// have been carried out: it comes back with the sheet's words for that, and
// what it may have changed reloads (the list after the form, the sheet's own
// rights after the permissions). A record without an id (0) gets neither
// sheet.
//
// Only the load started last reports its failure: an older one that fails
// after a newer one succeeded says nothing.
class SystemUsersModel : public QObject
{
    Q_OBJECT
public:
    static inline const QString loadFailedText = QStringLiteral("Failed to load users");
    static inline const QString refreshedText = QStringLiteral("Data refreshed");
    static inline const QString permissionsSavedText = QStringLiteral("Permissions saved successfully");
    static inline const UnconfirmedWrite unconfirmedAdd{QStringLiteral("the user was added"),
                                                        QStringLiteral("Check the list of users before adding them again.")};
    static inline const UnconfirmedWrite unconfirmedEdit{
        QStringLiteral("the changes were saved"), QStringLiteral("Check the user's details before saving again.")};
    static inline const UnconfirmedWrite unconfirmedPermissions{
        QStringLiteral("the permissions were saved"),
        QStringLiteral("They have been read again from the server: check them before saving again.")};

    // How a sheet's save ended: the reply, and for a lost one the sheet's words.
    struct SaveOutcome
    {
        APIResult<MessageResponse> reply;
        std::optional<QString> unconfirmed;
    };

    explicit SystemUsersModel(APIClient& api, QObject* parent = nullptr);

    APIClient& api() const { return m_api; }

    const QList<SystemUser>& users() const { return m_loaded.users; }
    const UserCounts& counts() const { return m_loaded.counts; }
    bool isLoading() const { return m_loading; }
    const QString& search() const { return m_search; }
    void setSearch(const QString& search);
    // The positions in users() of the users the search finds.
    QList<qsizetype> shownRows() const;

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
    // body (with any password) lives only as long as the request. `sheet`
    // waits for the outcome; once it has gone, a failure is a toast.
    QCoro::Task<SaveOutcome> saveUser(UserForm form, QPointer<QObject> sheet);
    // POST "system-users/<id>/permissions"; on success its toast. A lost
    // reply runs `reloadShown` (the sheet's rights, while it waits).
    QCoro::Task<SaveOutcome> savePermissions(qint64 userId, QJsonObject body, QPointer<QObject> sheet,
                                            std::function<void()> reloadShown);

signals:
    void usersChanged();
    void loadingChanged(bool loading);
    void searchChanged();
    void toastRequested(const ToastMessage& toast);
    // Present the form: no user to add one, else the user to edit.
    void editorRequested(const std::optional<SystemUser>& user);
    void permissionsRequested(const SystemUser& user);

private:
    // A failed save whose sheet has gone: the page says how it ended.
    void reportUnseen(const SaveOutcome& outcome, const QPointer<QObject>& sheet);
    void setUsers(LoadedUsers loaded);
    void setLoading(bool loading);

    APIClient& m_api;
    LoadedUsers m_loaded;
    bool m_loading = true;
    QString m_search;
    quint64 m_loadGeneration = 0;
};
