#pragma once

#include "api/WriteOutcome.h"
#include "model/ContactRecords.h"
#include "model/MobileNumbers.h"
#include "model/PickedFile.h"
#include "pages/contacts/ContactIndex.h"
#include "pages/contacts/ContactStatistics.h"
#include "ui/kit/FollowUpReport.h"
#include "ui/kit/ToastMessage.h"

#include <QDateTime>
#include <QObject>
#include <QSet>

#include <QCoroTask>

#include <functional>
#include <optional>

class APIClient;
class ContactListModel;

// The state of the contacts page and its requests: the account's contacts
// (in the server's order), the search and network filter that narrow the
// grid, the statistics of the whole list, the removal awaiting confirmation,
// and the requests of the page and its sheets.
//
// Loads: the first one ends the loading state, successful or not; a failed
// load keeps the last good list and says so in an error toast. Loads may
// overlap (refresh, the reload after a sheet): the last one started wins and
// earlier replies are dropped. A reply is read and indexed on the thread
// pool (ContactIndex), so a million contacts cost the window a frame.
//
// Changes: a 2xx reply counts as done unless it says "success": false, which
// is a failure carrying the server's message. A removal takes the contact out
// of the list without a reload; an add or an upload shows the server's
// message and reloads. A change whose reply was lost is reported as
// unconfirmed and reloads. A reload after a change that fails keeps the
// change's report and adds that the list is not current. The requests belong to this model, not to a sheet: a
// sheet closed mid-request leaves its request running, and its success still
// shows and reloads. Destroying the model aborts them.
class ContactsModel : public QObject
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    // What a sheet's request came to: the text for the page's success toast,
    // or the failure's text for the sheet's error line.
    struct Outcome
    {
        bool saved = false;
        QString text;
    };

    static inline const QString loadFailedText = QStringLiteral("Failed to load contacts");
    static inline const QString staleListText =
        QStringLiteral("The list couldn't be refreshed: use Refresh to see it.");
    // A request sent whose reply never came: it may have been carried out,
    // so the list is reloaded and the text says so.
    static inline const UnconfirmedWrite unconfirmedAdd{QStringLiteral("the contact was saved"),
                                                        QStringLiteral("Check your contacts before adding it again.")};
    static inline const UnconfirmedWrite unconfirmedUpload{
        QStringLiteral("the contacts were uploaded"), QStringLiteral("Check your contacts before uploading again.")};
    static inline const UnconfirmedWrite unconfirmedRemove{
        QStringLiteral("the contact was removed"), QStringLiteral("Check your contacts before removing it again.")};
    static inline const QString unconfirmedAddMessage = unconfirmedAdd.text();
    static inline const QString unconfirmedUploadMessage = unconfirmedUpload.text();
    static inline const QString unconfirmedRemoveMessage = unconfirmedRemove.text();

    explicit ContactsModel(APIClient& api, QObject* parent = nullptr);
    ~ContactsModel() override;

    // Where "now" comes from for "added this month" (tests stand it still).
    void setClock(Clock clock);

    const QList<Contact>& contacts() const { return m_contacts; }
    bool isLoading() const { return m_loading; }
    const ContactStatistics& statistics() const { return m_statistics; }

    const QString& search() const { return m_search; }
    void setSearch(const QString& search);
    std::optional<MobileNetwork> networkFilter() const { return m_network; }
    void setNetworkFilter(std::optional<MobileNetwork> network);

    // What the grid shows: the contacts that pass the search and the filter.
    ContactListModel* shownContacts() const { return m_shown; }
    qsizetype shownCount() const;

    // GET "contacts".
    QCoro::Task<> load();
    // load() without waiting for it (refresh, and after a sheet's success).
    void startLoad();

    // The tile's delete action: the contact waits for confirmation. Ignored
    // while another waits, or while that contact's removal is in flight.
    void confirmDelete(const Contact& contact);
    const std::optional<Contact>& pendingDelete() const { return m_pendingDelete; }
    // The confirmation's answer: removes the pending contact, or forgets it.
    void answerDelete(bool confirmed);
    bool isRemoving(qint64 id) const;
    // DELETE "contacts/<id>"; on success the contact leaves the list.
    QCoro::Task<> remove(Contact contact);
    // Removes every contact with that id, keeping the order of the others.
    void removeLocally(qint64 id);

    // POST "contacts" with the number as typed (trimmed, not rewritten).
    QCoro::Task<Outcome> addContact(QString number);
    // POST "contacts/bulk" with the file as its only part, "contact_file".
    QCoro::Task<Outcome> uploadContacts(PickedFile file);
    // A sheet's success: the message as a success toast, then a reload.
    void handleSaved(const QString& message);
    // A change's report, then a reload whose failure keeps it.
    void reportAndReload(const ToastMessage& report);

signals:
    void contactsChanged();
    void loadingChanged();
    void filterChanged();
    // The grid's rows were recomputed (contacts, search or filter changed).
    void shownChanged();
    void pendingDeleteChanged();
    void toastRequested(const ToastMessage& toast);

private:
    // What a successful load does: the list and its index replace the old.
    void adopt(LoadedContacts loaded);
    void setLoading(bool loading);
    void refreshShown();

    APIClient& m_api;
    Clock m_clock;
    QList<Contact> m_contacts;
    ContactIndex m_index;
    ContactStatistics m_statistics;
    bool m_loading = true;
    quint64 m_loadGeneration = 0;
    FollowUpReport m_followUp;
    QString m_search;
    std::optional<MobileNetwork> m_network;
    std::optional<Contact> m_pendingDelete;
    ContactListModel* m_shown;
};
