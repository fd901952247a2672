/*
 * Holds the page's contacts with the index that narrows them, and turns server replies into
 * changes of that state, signals and toasts. m_contacts and m_index match row for row, so what
 * replaces or removes a contact does the same to the index, then recomputes the statistics and
 * calls refreshShown. The requests are coroutines: each takes a QPointer to the model before it
 * waits and checks it before touching a member again. A saved change ends in reportAndReload,
 * which leaves its report in m_followUp for the load that follows.
 */
#include "pages/contacts/ContactsModel.h"

#include "api/APIClient.h"
#include "model/ActionReplies.h"
#include "pages/contacts/ContactListModel.h"

#include <QPointer>

namespace {

using Outcome = ContactsModel::Outcome;

// A change the server accepted: any 2xx reply that decodes, unless it says
// "success": false. A request that went out but whose reply never came may
// have been carried out: the text says so instead of calling it failed, and
// `reload` runs.
Outcome outcomeOf(const APIResult<SMSActionResult>& reply, const QString& savedText, const QString& refusedText,
                  const UnconfirmedWrite& unconfirmed, const std::function<void()>& reload)
{
    // lostReply gives a text only for a reply that counts as lost; any other error speaks with its
    // own text.
    if (!reply)
        return {false, lostReply(reply.error(), unconfirmed, reload).value_or(reply.error().text())};
    if (reply->success == false)
        return {false, reply->message.value_or(refusedText)};
    return {true, reply->message.value_or(savedText)};
}

} // namespace

// The API client is kept by reference and has to outlive the model.
ContactsModel::ContactsModel(APIClient& api, QObject* parent)
    : QObject(parent), m_api(api), m_clock([] { return QDateTime::currentDateTime(); }),
      m_shown(new ContactListModel(this))
{
    // Statistics of the empty index, so that statistics() is usable before the first load.
    m_statistics = m_index.statistics(m_clock());
}

ContactsModel::~ContactsModel() = default;

void ContactsModel::setClock(Clock clock)
{
    // The clock is called at once, so it must not be an empty function.
    m_clock = std::move(clock);
    m_statistics = m_index.statistics(m_clock());
    emit contactsChanged();
}

void ContactsModel::setSearch(const QString& search)
{
    // An unchanged search returns here, which saves filtering the whole list again.
    if (search == m_search)
        return;
    m_search = search;
    refreshShown();
    emit filterChanged();
}

void ContactsModel::setNetworkFilter(std::optional<MobileNetwork> network)
{
    if (network == m_network)
        return;
    m_network = network;
    refreshShown();
    emit filterChanged();
}

qsizetype ContactsModel::shownCount() const
{
    return m_shown->rowCount();
}

void ContactsModel::adopt(LoadedContacts loaded)
{
    // List, index and statistics are all replaced before the first signal, so a slot never sees
    // the new list with old statistics.
    m_contacts = std::move(loaded.contacts);
    m_index = std::move(loaded.index);
    m_statistics = m_index.statistics(m_clock());
    refreshShown();
    emit contactsChanged();
}

void ContactsModel::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

void ContactsModel::refreshShown()
{
    m_shown->setRows(m_contacts, m_index.filter(m_search, m_network));
    emit shownChanged();
}

void ContactsModel::startLoad()
{
    QCoro::connect(load(), this, [] {});
}

QCoro::Task<> ContactsModel::load()
{
    QPointer self(this);
    // Each load takes the next number. If load 2 starts while load 1 waits, the reply to 1 finds 2
    // here and is dropped without ending the loading state; the reply to 2 does that.
    const quint64 generation = ++m_loadGeneration;
    APIResult<LoadedContacts> reply =
        co_await m_api.request<LoadedContacts>(QStringLiteral("contacts"), "GET", {}, std::nullopt, this);
    if (!self || generation != m_loadGeneration)
        co_return;
    if (reply) {
        m_followUp.release();
        adopt(std::move(*reply));
    } else if (!reply.error().isCancelled()) {
        // A cancelled load shows no toast, but still goes on to end the loading state.
        emit toastRequested(m_followUp.failed(ToastMessage::error(loadFailedText), staleListText));
    }
    // Later loads keep the list on screen until their reply.
    setLoading(false);
}

void ContactsModel::confirmDelete(const Contact& contact)
{
    // One confirmation at a time, and none for a removal already sent.
    if (m_pendingDelete || isRemoving(contact.id))
        return;
    m_pendingDelete = contact;
    emit pendingDeleteChanged();
}

void ContactsModel::answerDelete(bool confirmed)
{
    // Emptied before the signal, so slots see that nothing is pending and a second answer finds
    // nothing to remove.
    const std::optional<Contact> pending = std::exchange(m_pendingDelete, std::nullopt);
    emit pendingDeleteChanged();
    if (confirmed && pending)
        QCoro::connect(remove(*pending), this, [] {});
}

bool ContactsModel::isRemoving(qint64 id) const
{
    return m_shown->isRemoving(id);
}

// The contact is taken by value because the coroutine outlives the caller's variable.
QCoro::Task<> ContactsModel::remove(Contact contact)
{
    QPointer self(this);
    // One request per contact: a second press waits for the first reply.
    if (isRemoving(contact.id))
        co_return;
    // Marked before the wait, which is what makes the check above stop a second request.
    m_shown->setRemoving(contact.id, true);
    const APIResult<SMSActionResult> reply = co_await m_api.request<SMSActionResult>(
        QStringLiteral("contacts/") + QString::number(contact.id), "DELETE", {}, std::nullopt, this);
    if (!self)
        co_return;
    // Cleared ahead of the branches below, so the tile gets its button back on failure too.
    m_shown->setRemoving(contact.id, false);
    if (!reply) {
        // It may be gone on the server: the reload shows what it now holds.
        if (!lostReply(reply.error(), unconfirmedRemove,
                       [this] { reportAndReload(ToastMessage::error(unconfirmedRemoveMessage)); }))
            emit toastRequested(ToastMessage::error(QStringLiteral("Failed to remove contact.")));
        co_return;
    }
    // A refusal in a 2xx body is a failure: the contact stays.
    if (reply->success == false) {
        emit toastRequested(ToastMessage::error(reply->message.value_or(QStringLiteral("Failed to remove contact."))));
        co_return;
    }
    removeLocally(contact.id);
    emit toastRequested(ToastMessage::success(QStringLiteral("Contact removed.")));
}

void ContactsModel::removeLocally(qint64 id)
{
    // In place: a million contacts are not indexed again for one.
    bool removed = false;
    // Backwards, so a removal shifts only rows already visited. Removing id 7 from 7, 9, 7 takes
    // row 2, keeps row 1, takes row 0 and leaves 9.
    for (qsizetype i = m_contacts.size() - 1; i >= 0; --i) {
        if (m_contacts.at(i).id == id) {
            m_contacts.removeAt(i);
            // The same row leaves the index, or every later contact would be matched by its
            // neighbour's entry.
            m_index.removeAt(i);
            removed = true;
        }
    }
    if (!removed)
        return;
    m_statistics = m_index.statistics(m_clock());
    refreshShown();
    emit contactsChanged();
}

QCoro::Task<Outcome> ContactsModel::addContact(QString number)
{
    QPointer self(this);
    StringMap body;
    body.insert(QStringLiteral("phone_number"), number);
    const APIResult<SMSActionResult> reply =
        co_await m_api.post<SMSActionResult>(QStringLiteral("contacts"), body, this);
    // The check comes before outcomeOf, whose reload callback uses this model.
    if (!self)
        co_return Outcome{false, QString()};
    const Outcome outcome = outcomeOf(reply, QStringLiteral("Contact added."), QStringLiteral("Failed to add contact."),
                                      unconfirmedAdd, [this] { startLoad(); });
    // Only a success is announced here; a failure's text goes back to the caller in the outcome.
    if (outcome.saved)
        handleSaved(outcome.text);
    co_return outcome;
}

QCoro::Task<Outcome> ContactsModel::uploadContacts(PickedFile file)
{
    QPointer self(this);
    QList<MultipartFile> parts;
    parts.append(MultipartFile::fromPicked(QStringLiteral("contact_file"), file));
    const APIResult<SMSActionResult> reply =
        co_await m_api.upload<SMSActionResult>(QStringLiteral("contacts/bulk"), FormFields(), std::move(parts), this);
    if (!self)
        co_return Outcome{false, QString()};
    const Outcome outcome =
        outcomeOf(reply, QStringLiteral("Contacts uploaded."), QStringLiteral("Failed to upload contacts."),
                  unconfirmedUpload, [this] { startLoad(); });
    if (outcome.saved)
        handleSaved(outcome.text);
    co_return outcome;
}

void ContactsModel::handleSaved(const QString& message)
{
    reportAndReload(ToastMessage::success(message));
}

void ContactsModel::reportAndReload(const ToastMessage& report)
{
    emit toastRequested(report);
    // Held before the load starts, so that a failing load finds the report to keep.
    m_followUp.hold(report);
    startLoad();
}
