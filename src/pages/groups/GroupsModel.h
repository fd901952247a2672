#pragma once

#include "api/WriteOutcome.h"
#include "model/ActionReplies.h"
#include "model/ContactRecords.h"
#include "model/PickedFile.h"
#include "pages/groups/GroupFigures.h"
#include "pages/groups/LoadedGroups.h"
#include "ui/kit/FollowUpReport.h"
#include "ui/kit/ToastMessage.h"

#include <QObject>
#include <QSet>

#include <QCoroTask>

#include <optional>

class APIClient;

// The state of the contact groups page and its requests: the account's
// groups (in the server's order), the name search that narrows the cards,
// the statistics of the whole list, the group awaiting confirmation of its
// deletion, and the creating requests of the two sheets.
//
// Loads: the first one ends the loading state, successful or not; a failed
// load keeps the last good list and says so in an error toast. Loads may
// overlap (refresh, the reload after a sheet): the last one started wins and
// earlier replies are dropped. A reply is read and indexed on the thread
// pool (LoadedGroups).
//
// Changes: a 2xx reply counts as done unless it says "success": false, which
// is a failure carrying the server's message. A deletion takes the group out
// of the list without a reload; a creation shows the server's message and
// reloads. A request whose reply never came may have been carried out: it is
// reported as unconfirmed and the list is reloaded. A reload after a change
// that fails keeps the change's report and adds that the list is not
// current. The requests belong to
// this model, not to a sheet: a sheet closed mid-request leaves its request
// running, and its success still shows and reloads. Destroying the model
// aborts them.
class GroupsModel : public QObject
{
    Q_OBJECT
public:
    // What a sheet's request came to: the text for the page's success toast,
    // or the failure's text for the sheet's error line.
    struct Outcome
    {
        bool saved = false;
        QString text;
    };

    static inline const QString createdText = QStringLiteral("Group created.");
    static inline const QString createFailedText = QStringLiteral("Failed to create group.");
    static inline const QString deletedText = QStringLiteral("Group deleted.");
    static inline const QString deleteFailedText = QStringLiteral("Failed to delete group.");
    static inline const QString loadFailedText = QStringLiteral("Failed to load contact groups");
    static inline const QString staleListText =
        QStringLiteral("The list couldn't be refreshed: use Refresh to see it.");
    static inline const UnconfirmedWrite unconfirmedCreate{
        QStringLiteral("the group was created"), QStringLiteral("Check your groups before creating it again.")};
    static inline const UnconfirmedWrite unconfirmedDelete{
        QStringLiteral("the group was deleted"), QStringLiteral("Check your groups before deleting it again.")};
    static inline const QString unconfirmedCreateText = unconfirmedCreate.text();
    static inline const QString unconfirmedDeleteText = unconfirmedDelete.text();

    explicit GroupsModel(APIClient& api, QObject* parent = nullptr);
    ~GroupsModel() override;

    APIClient& api() const { return m_api; }

    const QList<ContactGroup>& groups() const { return m_loaded.groups; }
    bool isLoading() const { return m_loading; }
    const GroupFigures::Statistics& statistics() const { return m_loaded.statistics; }
    // The card share's denominator, from all groups.
    qint64 shareDenominator() const { return m_loaded.shareDenominator; }

    const QString& search() const { return m_search; }
    void setSearch(const QString& search);
    // The positions in groups() of those the grid shows: all, or those whose
    // name holds the search.
    QList<qsizetype> shownRows() const;

    // GET "contact-groups".
    QCoro::Task<> load();
    // load() without waiting for it (refresh, and after a sheet's success).
    void startLoad();

    // A card's delete action: the group waits for confirmation. Ignored while
    // another waits, or while that group's deletion is in flight.
    void confirmDelete(const ContactGroup& group);
    const std::optional<ContactGroup>& pendingDelete() const { return m_pendingDelete; }
    // The confirmation's answer: deletes the pending group, or forgets it.
    void answerDelete(bool confirmed);
    bool isDeleting(qint64 id) const { return m_deleting.contains(id); }
    // DELETE "contact-groups/<id>"; on success the group leaves the list.
    QCoro::Task<> remove(ContactGroup group);
    void removeLocally(qint64 id);

    // POST "contact-groups" with {"name", "contact_ids": [integers]}.
    QCoro::Task<Outcome> createFromContacts(QString name, QList<qint64> contactIds);
    // POST "contact-groups/bulk": the text part "name", then the file part
    // "contact_file" unchanged.
    QCoro::Task<Outcome> createFromFile(QString name, PickedFile file);

signals:
    void groupsChanged();
    void loadingChanged();
    void searchChanged();
    void pendingDeleteChanged();
    void deletingChanged();
    void toastRequested(const ToastMessage& toast);

private:
    void setGroups(LoadedGroups loaded);
    void setLoading(bool loading);
    // A change's report, then a reload whose failure keeps it.
    void reportAndReload(const ToastMessage& report);
    Outcome outcomeOf(const APIResult<SMSActionResult>& reply);

    APIClient& m_api;
    LoadedGroups m_loaded;
    bool m_loading = true;
    quint64 m_loadGeneration = 0;
    FollowUpReport m_followUp;
    QString m_search;
    std::optional<ContactGroup> m_pendingDelete;
    QSet<qint64> m_deleting;
};
