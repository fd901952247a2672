#pragma once

#include "model/SubUserRecords.h"
#include "pages/admin/PermissionEditor.h"

#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <optional>

class APIClient;
class ShellStore;
class SystemUsersModel;

// The permission editor of one sub-user while its sheet is open: the load of
// the catalogue ("menu-sections") and of the saved permissions at once, the
// editor state, and the save (sent by the page's model, so that it completes
// when the sheet closes first).
//
// The load fails, and saving stays disabled, when the catalogue fails or is
// null, when the saved permissions fail (a null reply means nothing saved),
// or when the owner's own menu is still empty after asking for it again: a
// save then could only overwrite the sub-user's rights with guesses.
class UserPermissionsModel : public QObject
{
    Q_OBJECT
public:
    static inline const QString loadFailedText = QStringLiteral("Failed to load permissions");
    static inline const QString ownerMenuFailedText =
        QStringLiteral("Failed to load your menu, so the sections you can grant are unknown");
    static inline const QString saveFailedText = QStringLiteral("Failed to save permissions");

    UserPermissionsModel(APIClient& api, ShellStore* shell, SystemUsersModel* page, const SystemUser& user,
                         QObject* parent = nullptr);

    const SystemUser& user() const { return m_user; }
    const PermissionEditor& editor() const { return m_editor; }
    bool isLoading() const { return m_loading; }
    bool isSaving() const { return m_saving; }
    bool loadFailed() const { return m_loadFailed; }
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    bool canSave() const { return !m_loading && !m_saving && !m_loadFailed; }

    // Every change of the editor goes through here and is announced once.
    template<class Change>
    void change(Change&& apply)
    {
        apply(m_editor);
        emit changed();
    }
    void setSearch(const QString& search);

    QCoro::Task<> load();
    // True when the save went through (the sheet then closes).
    QCoro::Task<bool> save();

signals:
    // The editor, the loading or saving state or the error line changed.
    void changed();
    // The search text changed (the cards shown change).
    void searchChanged();
    // The load ended: the sections to show are known.
    void loaded();
    void saved();

private:
    APIClient& m_api;
    QPointer<ShellStore> m_shell;
    QPointer<SystemUsersModel> m_page;
    SystemUser m_user;
    PermissionEditor m_editor;
    bool m_loading = true;
    bool m_saving = false;
    bool m_loadFailed = false;
    std::optional<QString> m_errorMessage;
};
