/*
 * Holds the page's state and runs its requests as coroutines, reporting through signals. Loads
 * replace the list through setUsers(), and a generation number decides which of several
 * overlapping loads counts. Saves send their request, announce the result and hand it back to the
 * waiting sheet, while reportUnseen() covers a sheet that has gone. After each wait the code
 * checks that the model still exists before using its members.
 */
#include "pages/admin/SystemUsersModel.h"

#include "api/APIClient.h"
#include "pages/admin/SystemUserFigures.h"

#include <QPointer>

using namespace Qt::StringLiterals;

SystemUsersModel::SystemUsersModel(APIClient& api, QObject* parent) : QObject(parent), m_api(api) {}

void SystemUsersModel::setSearch(const QString& search)
{
    if (search == m_search)
        return;
    m_search = search;
    emit searchChanged();
}

QList<qsizetype> SystemUsersModel::shownRows() const
{
    return m_loaded.shownRows(m_search);
}

void SystemUsersModel::setUsers(LoadedUsers loaded)
{
    // The same text as before gives the same list: nothing to say.
    if (loaded.digest == m_loaded.digest)
        return;
    m_loaded = std::move(loaded);
    emit usersChanged();
}

void SystemUsersModel::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged(loading);
}

QCoro::Task<bool> SystemUsersModel::load()
{
    QPointer self(this);
    // Each load takes the next number, and only the holder of the latest may act on its reply. If
    // load 1 is still waiting when load 2 starts, the late reply to load 1 is dropped, its failure
    // is not announced and it returns false.
    const quint64 generation = ++m_loadGeneration;
    APIResult<LoadedUsers> reply =
        co_await m_api.request<LoadedUsers>(u"system-users"_s, "GET", {}, std::nullopt, this);
    // The model may be destroyed during the wait, so this test must precede any use of a member or
    // signal.
    if (!self)
        co_return false;
    const bool current = generation == m_loadGeneration;
    if (reply && current)
        setUsers(std::move(*reply));
    else if (!reply && current && !reply.error().isCancelled())
        // A 401 has already ended the session through the client's hook.
        emit toastRequested(ToastMessage::error(loadFailedText));
    // A reload never brings the loader back.
    setLoading(false);
    co_return reply && current;
}

void SystemUsersModel::reload()
{
    // QCoro::connect ties the continuation to this object, and the empty one discards the result
    // because load() has already reported a failure.
    QCoro::connect(load(), this, [](bool) {});
}

void SystemUsersModel::refresh()
{
    QCoro::connect(load(), this, [this](bool loaded) {
        // A failed reload has said so already; saying "refreshed" would hide it.
        if (loaded)
            emit toastRequested(ToastMessage::success(refreshedText));
    });
}

void SystemUsersModel::addUser()
{
    // Judged on the list as last loaded; no request is made to find out.
    if (m_loaded.users.size() < seatLimit) {
        emit editorRequested(std::nullopt);
        return;
    }
    emit toastRequested(ToastMessage::error(seatLimitMessage()));
}

void SystemUsersModel::editUser(const SystemUser& user)
{
    if (isActionable(user))
        emit editorRequested(user);
}

void SystemUsersModel::openPermissions(const SystemUser& user)
{
    if (isActionable(user))
        emit permissionsRequested(user);
}

// The form and sheet pointer are taken by value because the coroutine outlives the call:
// references could dangle once it suspends. The QPointer turns null if the sheet is destroyed
// meanwhile.
QCoro::Task<SystemUsersModel::SaveOutcome> SystemUsersModel::saveUser(UserForm form, QPointer<QObject> sheet)
{
    // An edit without an id has no record to address, so it fails before anything is sent.
    if (form.editing && form.userId == 0)
        co_return SaveOutcome{std::unexpected(APIError::invalidURL()), std::nullopt};
    QPointer self(this);
    const QString path = form.path();
    // (Not a conditional expression: g++ 12 mishandles co_await inside one.)
    std::optional<APIResult<MessageResponse>> sent;
    if (form.editing)
        sent = co_await m_api.put<MessageResponse>(path, form.body(), this);
    else
        sent = co_await m_api.post<MessageResponse>(path, form.body(), this);
    SaveOutcome outcome{std::move(*sent), std::nullopt};
    // The outcome is still returned, but the toast and reload need a living model.
    if (!self)
        co_return outcome;
    // Success is announced whether or not the sheet is still open, and the reload fetches the list
    // as the server now has it.
    if (outcome.reply) {
        emit toastRequested(ToastMessage::success(form.successMessage(outcome.reply->message)));
        reload();
        co_return outcome;
    }
    // The user may exist (or be changed) now: the list and its seats reload.
    outcome.unconfirmed = lostReply(outcome.reply.error(), form.editing ? unconfirmedEdit : unconfirmedAdd,
                                    [this] { reload(); });
    reportUnseen(outcome, sheet);
    co_return outcome;
}

QCoro::Task<SystemUsersModel::SaveOutcome> SystemUsersModel::savePermissions(qint64 userId, QJsonObject body,
                                                                           QPointer<QObject> sheet,
                                                                           std::function<void()> reloadShown)
{
    if (userId == 0)
        co_return SaveOutcome{std::unexpected(APIError::invalidURL()), std::nullopt};
    QPointer self(this);
    const QString path = u"system-users/"_s + QString::number(userId) + u"/permissions"_s;
    // (Not inside a braced list: g++ 12 destroys the awaited value twice.)
    APIResult<MessageResponse> reply = co_await m_api.send<MessageResponse>(path, "POST", std::move(body), this);
    SaveOutcome outcome{std::move(reply), std::nullopt};
    if (!self)
        co_return outcome;
    if (outcome.reply) {
        emit toastRequested(ToastMessage::success(permissionsSavedText));
        co_return outcome;
    }
    // The rights are read again only while the sheet exists and has supplied a callback; the user
    // list is not reloaded. The lambda borrows this coroutine's locals by reference, so it must
    // not be kept for later.
    outcome.unconfirmed = lostReply(outcome.reply.error(), unconfirmedPermissions, [&] {
        if (sheet && reloadShown)
            reloadShown();
    });
    reportUnseen(outcome, sheet);
    co_return outcome;
}

void SystemUsersModel::reportUnseen(const SaveOutcome& outcome, const QPointer<QObject>& sheet)
{
    // Silent while the sheet is there to receive the outcome, after a success, which has had its
    // toast, and for a cancelled request. The reply is tested before error() is read, because an
    // error exists only when the reply failed.
    if (sheet || outcome.reply || outcome.reply.error().isCancelled())
        return;
    // The wording for a lost reply takes precedence, since it says that the write may have gone
    // through; otherwise the error's own text is shown.
    emit toastRequested(ToastMessage::error(outcome.unconfirmed.value_or(outcome.reply.error().text())));
}
