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
    // A reload after an unconfirmed save keeps saying so.
    auto fail = [this](const QString& text) {
        m_loadFailed = true;
        m_errorMessage = m_errorMessage ? *m_errorMessage + u' ' + text : text;
    };
    if (!catalogue || !*catalogue || !saved) {
        fail(loadFailedText);
    } else if (ownerSections.isEmpty()) {
        fail(ownerMenuFailedText);
    } else {
        m_loadFailed = false;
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
    // The rights may have changed on the server: they are read again.
    const SystemUsersModel::SaveOutcome outcome =
        co_await m_page->savePermissions(m_user.id, m_editor.requestBody(), QPointer<QObject>(this), [this] {
            m_loading = true;
            QCoro::connect(load(), this, [] {});
        });
    // Closed meanwhile: the page has reported the outcome.
    if (!self)
        co_return outcome.reply.has_value();
    m_saving = false;
    if (outcome.reply) {
        emit changed();
        emit saved();
        co_return true;
    }
    if (outcome.unconfirmed)
        m_errorMessage = outcome.unconfirmed;
    else if (!outcome.reply.error().isCancelled())
        m_errorMessage = saveFailedText;
    emit changed();
    co_return false;
}
