// The contacts page model on a scripted portal, for what needs replies out
// of order or never: overlapping loads and requests outliving the model.
#include "api/APIClient.h"
#include "pages/contacts/ContactListModel.h"
#include "pages/contacts/ContactsModel.h"
#include "support/FakePortal.h"
#include "support/PendingTask.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using Reply = FakePortal::Reply;

class tst_contactsmodel : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_portal = std::make_unique<FakePortal>();
        m_api = std::make_unique<APIClient>(m_portal->baseURL());
        m_api->setSessionToken(u"tok"_s);
    }
    void cleanup()
    {
        QTRY_COMPARE(m_portal->openConnections(), 0);
        m_api.reset();
        m_portal.reset();
    }

    void lastStartedLoadWins()
    {
        ContactsModel model(*m_api);
        QSignalSpy loading(&model, &ContactsModel::loadingChanged);
        QSignalSpy toasts(&model, &ContactsModel::toastRequested);
        model.setSearch(u"077"_s);
        m_portal->enqueue(Reply::json(200, R"([{"id":1,"phone_number":"0771111111"}])").after(std::chrono::milliseconds(400)));
        m_portal->enqueue(Reply::json(200, R"([{"id":2,"phone_number":"0772222222"},{"id":3,"phone_number":"0712222222"}])"));
        m_portal->enqueue(Reply::json(500, "{}").after(std::chrono::milliseconds(400)));
        m_portal->enqueue(Reply::json(200, R"([{"id":4,"phone_number":"0774444444"}])"));

        PendingTask slow(model.load());
        QTRY_COMPARE(m_portal->requests().size(), 1);
        PendingTask fast(model.load());
        QTRY_VERIFY(fast.isDone());
        QCOMPARE(model.contacts().size(), 2);
        QCOMPARE(model.shownCount(), 1);
        QVERIFY(!model.isLoading());
        QCOMPARE(loading.size(), 1);

        // The overtaken reply changes nothing, and a failure it would have
        // been is not reported either.
        QTRY_VERIFY(slow.isDone());
        QCOMPARE(model.contacts().size(), 2);
        QCOMPARE(model.contacts().first().id, 2);
        PendingTask stale(model.load());
        QTRY_COMPARE(m_portal->requests().size(), 3);
        PendingTask current(model.load());
        QTRY_VERIFY(stale.isDone() && current.isDone());
        QCOMPARE(toasts.size(), 0);
        QCOMPARE(model.contacts().size(), 1);
        QCOMPARE(model.contacts().first().id, 4);
    }

    void requestsEndWithTheModel()
    {
        m_portal->route("GET", "contacts", Reply::noReply());
        m_portal->route("POST", "contacts", Reply::noReply());
        m_portal->route("DELETE", "contacts/5", Reply::noReply());
        auto model = std::make_unique<ContactsModel>(*m_api);
        std::optional<ContactsModel::Outcome> added;
        QCoro::connect(model->addContact(u"0771234567"_s), model.get(),
                       [&added](const ContactsModel::Outcome& outcome) { added = outcome; });
        model->startLoad();
        QCoro::connect(model->remove(Contact{5, u"0771234567"_s, std::nullopt}), model.get(), [] {});
        // All three sent, not just connected: Qt connects ahead of pairing a
        // request with a connection, and a request cancelled before that
        // leaves its connection idle in Qt's cache for two minutes.
        QTRY_COMPARE(m_portal->requests().size(), 3);
        model.reset();
        QTRY_COMPARE(m_portal->openConnections(), 0);
        // Nobody was told anything after the model went.
        QVERIFY(!added);
    }

private:
    std::unique_ptr<FakePortal> m_portal;
    std::unique_ptr<APIClient> m_api;
};

QTEST_GUILESS_MAIN(tst_contactsmodel)
#include "tst_contactsmodel.moc"
