#include "pages/admin/UserPermissionsModel.h"

#include "api/APIClient.h"
#include "pages/admin/SystemUsersModel.h"
#include "shell/ShellStore.h"

using namespace Qt::StringLiterals;

namespace {
QCoro::Task<> nothing()
{
    co_return;
}
} // namespace

UserPermissionsModel::UserPermissionsModel(APIClient& api, ShellStore* shell, SystemUsersModel* page,
                                           const SystemUser& user, QObject* parent)
    : QObject(parent), m_api(api), m_shell(shell), m_page(page), m_user(user)
{
}

void UserPermissionsModel::setSearch(const QString& search)
{
    if (search == m_editor.search())
        return;
    m_editor.setSearch(search);
    emit searchChanged();
}

QCoro::Task<> UserPermissionsModel::load()
{
    QPointer self(this);
    const QString savedPath = u"system-users/"_s + QString::number(m_user.id) + u"/permissions"_s;
    // All requests are in flight before any is awaited.
    auto catalogueTask =
        m_api.request<std::optional<QList<PermissionSection>>>(u"menu-sections"_s, "GET", {}, std::nullopt, this);
    auto savedTask = m_api.request<std::optional<SavedPermissions>>(savedPath, "GET", {}, std::nullopt, this);
    // An owner's menu that is still empty failed to load (or is loading): ask
    // once more. The shell store owns that request; the sidebar gains too.
    auto menuTask = m_shell && m_shell->menuSections().isEmpty() ? m_shell->loadMenus() : nothing();

    const auto catalogue = co_await catalogueTask;
    if (!self)
        co_return;
    const auto saved = co_await savedTask;
    if (!self)
        co_return;
    co_await menuTask;
    if (!self)
        co_return;

    QSet<qint64> ownerSections;
    if (m_shell) {
        for (const MenuSection& section : m_shell->menuSections())
            ownerSections.insert(section.id);
    }
    m_loading = false;
    if (!catalogue || !*catalogue || !saved) {
        m_loadFailed = true;
        m_errorMessage = loadFailedText;
    } else if (ownerSections.isEmpty()) {
        m_loadFailed = true;
        m_errorMessage = ownerMenuFailedText;
    } else {
        m_editor.merge(**catalogue, ownerSections, *saved);
    }
    emit loaded();
    emit changed();
}

QCoro::Task<bool> UserPermissionsModel::save()
{
    if (!canSave() || !m_page)
        co_return false;
    QPointer self(this);
    m_errorMessage.reset();
    m_saving = true;
    emit changed();
    const APIResult<MessageResponse> reply = co_await m_page->savePermissions(m_user.id, m_editor.requestBody());
    // Closed meanwhile: the page has reported the outcome.
    if (!self)
        co_return reply.has_value();
    m_saving = false;
    if (reply) {
        emit changed();
        emit saved();
        co_return true;
    }
    if (!reply.error().isCancelled())
        m_errorMessage = saveFailedText;
    emit changed();
    co_return false;
}
