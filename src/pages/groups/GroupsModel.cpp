#include "pages/groups/GroupsModel.h"

#include "api/APIClient.h"
#include "model/ActionReplies.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

// A creation the server accepted: any 2xx reply that decodes, unless it says
// "success": false; it is reported and the list reloads. A request that went
// out but whose reply never came may have been carried out: the text says so
// instead of calling it failed, and the list reloads.
GroupsModel::Outcome GroupsModel::outcomeOf(const APIResult<SMSActionResult>& reply)
{
    if (!reply)
        return {false, lostReply(reply.error(), unconfirmedCreate, [this] { startLoad(); })
                           .value_or(reply.error().text())};
    if (reply->success == false)
        return {false, reply->message.value_or(createFailedText)};
    const Outcome outcome{true, reply->message.value_or(createdText)};
    reportAndReload(ToastMessage::success(outcome.text));
    return outcome;
}

void GroupsModel::reportAndReload(const ToastMessage& report)
{
    emit toastRequested(report);
    m_followUp.hold(report);
    startLoad();
}

GroupsModel::GroupsModel(APIClient& api, QObject* parent) : QObject(parent), m_api(api) {}

GroupsModel::~GroupsModel() = default;

void GroupsModel::setSearch(const QString& search)
{
    if (search == m_search)
        return;
    m_search = search;
    emit searchChanged();
}

QList<qsizetype> GroupsModel::shownRows() const
{
    return m_loaded.shownRows(m_search);
}

void GroupsModel::setGroups(LoadedGroups loaded)
{
    m_loaded = std::move(loaded);
    emit groupsChanged();
}

void GroupsModel::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

void GroupsModel::startLoad()
{
    QCoro::connect(load(), this, [] {});
}

QCoro::Task<> GroupsModel::load()
{
    QPointer self(this);
    const quint64 generation = ++m_loadGeneration;
    APIResult<LoadedGroups> reply = co_await m_api.request<LoadedGroups>(QStringLiteral("contact-groups"), "GET", {},
                                                                          std::nullopt, this);
    if (!self || generation != m_loadGeneration)
        co_return;
    if (reply) {
        m_followUp.release();
        setGroups(std::move(*reply));
    } else if (!reply.error().isCancelled()) {
        emit toastRequested(m_followUp.failed(ToastMessage::error(loadFailedText), staleListText));
    }
    // Later loads keep the list on screen until their reply.
    setLoading(false);
}

void GroupsModel::confirmDelete(const ContactGroup& group)
{
    if (m_pendingDelete || isDeleting(group.id))
        return;
    m_pendingDelete = group;
    emit pendingDeleteChanged();
}

void GroupsModel::answerDelete(bool confirmed)
{
    const std::optional<ContactGroup> pending = std::exchange(m_pendingDelete, std::nullopt);
    emit pendingDeleteChanged();
    if (confirmed && pending)
        QCoro::connect(remove(*pending), this, [] {});
}

QCoro::Task<> GroupsModel::remove(ContactGroup group)
{
    QPointer self(this);
    // One request per group: a second press waits for the first reply.
    if (isDeleting(group.id))
        co_return;
    m_deleting.insert(group.id);
    emit deletingChanged();
    const APIResult<SMSActionResult> reply = co_await m_api.request<SMSActionResult>(
        QStringLiteral("contact-groups/") + QString::number(group.id), "DELETE", {}, std::nullopt, this);
    if (!self)
        co_return;
    m_deleting.remove(group.id);
    emit deletingChanged();
    if (!reply) {
        // It may be gone on the server: the reload shows what it now holds.
        if (!lostReply(reply.error(), unconfirmedDelete,
                       [this] { reportAndReload(ToastMessage::error(unconfirmedDeleteText)); }))
            emit toastRequested(ToastMessage::error(deleteFailedText));
        co_return;
    }
    // A refusal in a 2xx body is a failure: the group stays.
    if (reply->success == false) {
        emit toastRequested(ToastMessage::error(reply->message.value_or(deleteFailedText)));
        co_return;
    }
    removeLocally(group.id);
    emit toastRequested(ToastMessage::success(deletedText));
}

void GroupsModel::removeLocally(qint64 id)
{
    // In place: the other groups' names are not lowered again.
    bool removed = false;
    for (qsizetype i = m_loaded.groups.size() - 1; i >= 0; --i) {
        if (m_loaded.groups.at(i).id == id) {
            m_loaded.removeAt(i);
            removed = true;
        }
    }
    if (removed)
        emit groupsChanged();
}

QCoro::Task<GroupsModel::Outcome> GroupsModel::createFromContacts(QString name, QList<qint64> contactIds)
{
    QPointer self(this);
    QJsonArray ids;
    for (qint64 id : contactIds)
        ids.append(id);
    const QJsonObject body{{QStringLiteral("name"), name}, {QStringLiteral("contact_ids"), ids}};
    const APIResult<SMSActionResult> reply =
        co_await m_api.send<SMSActionResult>(QStringLiteral("contact-groups"), "POST", body, this);
    if (!self)
        co_return Outcome{false, QString()};
    co_return outcomeOf(reply);
}

QCoro::Task<GroupsModel::Outcome> GroupsModel::createFromFile(QString name, PickedFile file)
{
    QPointer self(this);
    FormFields fields;
    fields.append({QStringLiteral("name"), name});
    QList<MultipartFile> parts;
    parts.append(MultipartFile::fromPicked(QStringLiteral("contact_file"), file));
    const APIResult<SMSActionResult> reply = co_await m_api.upload<SMSActionResult>(
        QStringLiteral("contact-groups/bulk"), std::move(fields), std::move(parts), this);
    if (!self)
        co_return Outcome{false, QString()};
    co_return outcomeOf(reply);
}
