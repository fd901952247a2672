// The developer page's model against the demo portal: the credentials load,
// key regeneration and its refusals, the kept language, the samples while
// the key is hidden, and the plugin export.
#include "api/APIClient.h"
#include "pages/integrations/IntegrationsModel.h"
#include "support/FakePortal.h"
#include "support/PendingTask.h"
#include "support/SignedInPortal.h"
#include "support/TempSettings.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Lets a QVariant carry a ToastMessage, which Toasts::last() needs to take the message out of the
// recorded signal.
Q_DECLARE_METATYPE(ToastMessage)

using namespace Qt::StringLiterals;
using Kind = ToastMessage::Kind;
using Reply = FakePortal::Reply;

namespace {

const QString failurePrefix = u"Couldn't save the plugin: "_s;

// Records the toasts a model asks for from the moment it is created. Create it before the action
// under test, and after any earlier load whose toasts should not count.
struct Toasts
{
    explicit Toasts(IntegrationsModel& model) : spy(&model, &IntegrationsModel::toastRequested) {}

    int count() const { return int(spy.count()); }
    // Needs at least one recorded toast, so the tests check count() first.
    ToastMessage last() const { return spy.last().first().value<ToastMessage>(); }

    QSignalSpy spy;
};

// Sets an environment variable for the life of the object.
class ScopedEnv
{
public:
    // The old value is read in the initialiser list, before the body overwrites it. The name is
    // kept as a pointer, so it must outlive the object, as a string literal does.
    ScopedEnv(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_previous(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        // A variable that was not set is removed again, not left behind as an empty one.
        if (m_had)
            qputenv(m_name, m_previous);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    // Kept apart from the value because qgetenv() returns an empty array both for an unset
    // variable and for an empty one.
    bool m_had;
    QByteArray m_previous;
};

} // namespace

// Before each test and each data row, init() builds fresh settings, a signed-in demo portal and a
// model that talks to it. Tests that need delayed, queued or withheld replies build their own
// FakePortal, client and model instead. Model calls return tasks that finish only while the event
// loop runs, so the tests hold them in a PendingTask and wait with the QTRY_ macros.
class tst_integrationsmodel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<ToastMessage>(); }
    void init();
    void cleanup();

    void loadsTheCredentials();
    void credentialReplies_data();
    void credentialReplies();
    void failedReloadKeepsWhatWasShown();
    void regeneration_data();
    void regeneration();
    void regenerationRunsOnceAtATime();
    void aStaleLoadNeverBringsTheOldKeyBack();
    void lastStartedLoadWins();
    void closingWhileLoading();
    void storedLanguage_data();
    void storedLanguage();
    void samplesCarryTheKeyOnlyWhileShown();
    void pluginExport_data();
    void pluginExport();
    void exportWithoutAnArchive_data();
    void exportWithoutAnArchive();
    void suggestedFolderExistsOrIsHome();

private:
    void loadFirst();

    std::unique_ptr<TempSettings> m_settings;
    std::unique_ptr<SignedInPortal> m_portal;
    std::unique_ptr<IntegrationsModel> m_model;
};

void tst_integrationsmodel::init()
{
    // The settings come first, so they are in place before the portal and the model are built.
    m_settings = std::make_unique<TempSettings>();
    m_portal = std::make_unique<SignedInPortal>();
    // A failure here makes Qt Test skip the test function, so the model that was not created is
    // not used.
    QVERIFY(m_portal->isListening());
    m_model = std::make_unique<IntegrationsModel>(m_portal->api());
}

void tst_integrationsmodel::cleanup()
{
    // Torn down in reverse order: the model uses the portal's API client and has to go before it.
    m_model.reset();
    m_portal.reset();
    m_settings.reset();
}

// Runs one load to its end, whether it succeeds or fails. A failed check returns only from this
// helper: the calling test is marked as failed but goes on.
void tst_integrationsmodel::loadFirst()
{
    PendingTask load(m_model->load());
    QTRY_VERIFY(load.isDone());
    QVERIFY(!m_model->isLoading());
}

void tst_integrationsmodel::loadsTheCredentials()
{
    // A new model counts as loading before load() is called, so the page starts with its loader
    // and not with empty credentials.
    QVERIFY(m_model->isLoading());
    QVERIFY(m_model->credentials().userId.isEmpty());
    Toasts toasts(*m_model);
    loadFirst();
    const PortalState& state = m_portal->demo().state();
    // The portal sends the user id as a number.
    QCOMPARE(m_model->credentials().userId, QString::number(state.apiUserId));
    QCOMPARE(m_model->credentials().apiKey, state.apiKey);
    QVERIFY(!m_model->showsKey());
    QCOMPARE(toasts.count(), 0);
    // One load must send exactly one request.
    QCOMPARE(m_portal->requestCount(u"GET", u"integration"), 1);
}

void tst_integrationsmodel::credentialReplies_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("apiKey");
    QTest::addColumn<QString>("toast"); // empty: none

    // A number becomes text and a null key becomes an empty one, and neither counts as an error.
    QTest::newRow("number and null") << 200 << QByteArray(R"({"user_id":42,"api_key":null})") << "42" << ""
                                     << "";
    // Missing fields leave the credentials empty without a toast, but a reply that is not an
    // object is refused.
    QTest::newRow("empty object") << 200 << QByteArray("{}") << "" << "" << "";
    QTest::newRow("an array") << 200 << QByteArray("[]") << "" << "" << "Unexpected response from the server.";
    QTest::newRow("null") << 200 << QByteArray("null") << "" << "" << "Unexpected response from the server.";
    QTest::newRow("server error") << 500 << QByteArray(R"({"message":"Down for maintenance"})") << "" << ""
                                  << "Down for maintenance";
}

void tst_integrationsmodel::credentialReplies()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, userId);
    QFETCH(QString, apiKey);
    QFETCH(QString, toast);

    // Must be set before the load, which would otherwise get the demo portal's normal answer.
    m_portal->demo().overrideRawReply(u"GET"_s, u"integration"_s, status, body);
    Toasts toasts(*m_model);
    loadFirst();
    QCOMPARE(m_model->credentials().userId, userId);
    QCOMPARE(m_model->credentials().apiKey, apiKey);
    if (toast.isEmpty()) {
        QCOMPARE(toasts.count(), 0);
    } else {
        QCOMPARE(toasts.count(), 1);
        QCOMPARE(toasts.last().kind, Kind::Error);
        QCOMPARE(toasts.last().text, toast);
    }
}

void tst_integrationsmodel::failedReloadKeepsWhatWasShown()
{
    loadFirst();
    // A copy, so that the later comparison is with the old values and not with whatever the model
    // holds by then.
    const IntegrationCredentials before = m_model->credentials();
    // Created after the first load, so only changes caused by the reload are counted.
    QSignalSpy loading(m_model.get(), &IntegrationsModel::loadingChanged);
    Toasts toasts(*m_model);

    m_portal->demo().overrideReply(u"GET"_s, u"integration"_s, 503, QJsonObject{{u"message"_s, u"Try later"_s}});
    PendingTask reload(m_model->load());
    QTRY_VERIFY(reload.isDone());
    QCOMPARE(m_model->credentials().apiKey, before.apiKey);
    QCOMPARE(m_model->credentials().userId, before.userId);
    QCOMPARE(toasts.count(), 1);
    QCOMPARE(toasts.last().text, u"Try later"_s);
    // A reload never shows the loader again.
    QCOMPARE(loading.count(), 0);

    // The same failure again is a new toast.
    PendingTask again(m_model->load());
    QTRY_VERIFY(again.isDone());
    QCOMPARE(toasts.count(), 2);
    // The text is the same, but a new id marks the second toast as a message of its own.
    QVERIFY(toasts.spy.at(0).first().value<ToastMessage>().id != toasts.last().id);
}

void tst_integrationsmodel::regeneration_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body"); // empty: the demo portal's own answer
    QTest::addColumn<QString>("newKey");  // empty: the key stays
    QTest::addColumn<int>("toastKind");
    QTest::addColumn<QString>("toastText");

    // "(portal)" is a marker, not a key: the test replaces it with the key the demo portal holds
    // after the call.
    QTest::newRow("portal's own answer") << 200 << QByteArray() << "(portal)" << int(Kind::Success)
                                         << "A new API key was generated. Update it in your integrations.";
    // A reply without a success field counts as a success, and a standard text fills in for the
    // missing message.
    QTest::newRow("key without a message") << 200 << QByteArray(R"({"api_key":"NEWKEY-1"})") << "NEWKEY-1"
                                           << int(Kind::Success) << "API key regenerated.";
    // Reported as a success with the server's text, yet the old key stays and remains hidden.
    QTest::newRow("message without a key") << 200 << QByteArray(R"({"success":true,"message":"Queued."})") << ""
                                           << int(Kind::Success) << "Queued.";
    QTest::newRow("refused with a message")
        << 200 << QByteArray(R"({"success":false,"message":"Key rotation is locked for this account."})") << ""
        << int(Kind::Error) << "Key rotation is locked for this account.";
    // An explicit refusal outweighs the key in the same reply, which must not be taken over.
    QTest::newRow("refused, yet carrying a key") << 200 << QByteArray(R"({"success":false,"api_key":"SNEAKY"})")
                                                 << "" << int(Kind::Error) << "Couldn't generate a new API key.";
    // The success field must be a real boolean. Text in its place makes the whole reply invalid,
    // and the key is ignored.
    QTest::newRow("success as text") << 200 << QByteArray(R"({"success":"yes","api_key":"X"})") << ""
                                     << int(Kind::Error) << "Unexpected response from the server.";
    QTest::newRow("null") << 200 << QByteArray("null") << "" << int(Kind::Error)
                          << "Unexpected response from the server.";
    QTest::newRow("server error") << 500 << QByteArray("{}") << "" << int(Kind::Error)
                                  << "The server returned an error (500).";
}

void tst_integrationsmodel::regeneration()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, newKey);
    QFETCH(int, toastKind);
    QFETCH(QString, toastText);

    loadFirst();
    const QString oldKey = m_model->credentials().apiKey;
    const QString userId = m_model->credentials().userId;
    // With an empty body no override is set, so the row's status has no effect and the demo portal
    // answers by itself.
    if (!body.isEmpty())
        m_portal->demo().overrideRawReply(u"POST"_s, u"integration/regenerate-key"_s, status, body);
    Toasts toasts(*m_model);

    PendingTask regenerate(m_model->regenerateKey());
    // Busy from the press until the reply.
    QVERIFY(m_model->isRegenerating());
    QTRY_VERIFY(regenerate.isDone());
    QVERIFY(!m_model->isRegenerating());

    const PortalRequest& sent = m_portal->demo().requests().last();
    QCOMPARE(sent.path, u"api/pulse/integration/regenerate-key"_s);
    // The request sends an empty JSON object, not an empty body.
    QCOMPARE(QJsonDocument::fromJson(sent.body), QJsonDocument(QJsonObject{}));

    QCOMPARE(toasts.count(), 1);
    QCOMPARE(int(toasts.last().kind), toastKind);
    QCOMPARE(toasts.last().text, toastText);
    if (newKey.isEmpty()) {
        QCOMPARE(m_model->credentials().apiKey, oldKey);
        QVERIFY(!m_model->showsKey());
    } else {
        // Read after the reply, because the demo portal changes its key while answering.
        const QString expected = newKey == u"(portal)"_s ? m_portal->demo().state().apiKey : newKey;
        // Without this, a portal that handed back the old key would let the comparison below pass.
        QVERIFY(expected != oldKey);
        QCOMPARE(m_model->credentials().apiKey, expected);
        // The new key shows at once; the user id stays.
        QVERIFY(m_model->showsKey());
        QCOMPARE(m_model->credentials().userId, userId);
    }
}

void tst_integrationsmodel::regenerationRunsOnceAtATime()
{
    loadFirst();
    PendingTask first(m_model->regenerateKey());
    PendingTask second(m_model->regenerateKey());
    // The second call is finished at once, before the event loop has run: while one regeneration
    // is pending, another is dropped and not queued.
    QVERIFY(second.isDone());
    QTRY_VERIFY(first.isDone());
    QCOMPARE(m_portal->requestCount(u"POST", u"integration/regenerate-key"), 1);
}

void tst_integrationsmodel::aStaleLoadNeverBringsTheOldKeyBack()
{
    FakePortal portal;
    APIClient api(portal.baseURL());
    api.setSessionToken(u"tok"_s);
    IntegrationsModel model(api);
    portal.route("GET", "integration", Reply::json(200, R"({"user_id":"7","api_key":"OLD"})"));
    PendingTask first(model.load());
    QTRY_VERIFY(first.isDone());

    // A refresh answers late, after a regeneration has replaced the key.
    portal.route("GET", "integration", Reply::json(200, R"({"user_id":"7","api_key":"OLD"})").after(std::chrono::milliseconds(400)));
    portal.route("POST", "integration/regenerate-key", Reply::json(200, R"({"api_key":"NEW"})"));
    // The refresh starts first but answers about 400 ms later, still with OLD, while the
    // regeneration answers at once with NEW.
    PendingTask refresh(model.load());
    PendingTask regenerate(model.regenerateKey());
    QTRY_VERIFY(regenerate.isDone());
    QCOMPARE(model.credentials().apiKey, u"NEW"_s);
    QTRY_VERIFY(refresh.isDone());
    // The late reply has arrived by now and must have been discarded, or the page would show a key
    // that has been replaced.
    QCOMPARE(model.credentials().apiKey, u"NEW"_s);
}

void tst_integrationsmodel::lastStartedLoadWins()
{
    FakePortal portal;
    APIClient api(portal.baseURL());
    api.setSessionToken(u"tok"_s);
    IntegrationsModel model(api);
    Toasts toasts(model);
    // The first request is to get the slow reply and the second the fast one, so the replies come
    // back in reverse order.
    portal.enqueue(Reply::json(200, R"({"user_id":"1","api_key":"SLOW"})").after(std::chrono::milliseconds(400)));
    portal.enqueue(Reply::json(200, R"({"user_id":"1","api_key":"FAST"})"));
    PendingTask slow(model.load());
    // Waits until the first request has reached the portal. Otherwise the two could arrive in
    // either order and swap their replies.
    QTRY_COMPARE(portal.requests().size(), 1);
    PendingTask fast(model.load());
    QTRY_VERIFY(fast.isDone());
    QCOMPARE(model.credentials().apiKey, u"FAST"_s);
    QTRY_VERIFY(slow.isDone());
    QCOMPARE(model.credentials().apiKey, u"FAST"_s);
    // The overtaken load ends quietly, without an error toast.
    QCOMPARE(toasts.count(), 0);
}

void tst_integrationsmodel::closingWhileLoading()
{
    FakePortal portal;
    APIClient api(portal.baseURL());
    api.setSessionToken(u"tok"_s);
    portal.route("GET", "integration", Reply::noReply());
    portal.route("POST", "integration/regenerate-key", Reply::noReply());
    auto model = std::make_unique<IntegrationsModel>(api);
    // The test holds no task here, so nothing but the model can end the two requests.
    model->startLoad();
    model->startRegenerate();
    // Both requests must be open at the portal first, or the check for closed connections could
    // pass without testing anything.
    QTRY_COMPARE(portal.requests().size(), 2);
    model.reset();
    // Destroying the model has to drop its open requests. The portal sends no reply, so the
    // connections would not end by being answered.
    QTRY_COMPARE(portal.openConnections(), 0);
}

void tst_integrationsmodel::storedLanguage_data()
{
    QTest::addColumn<QVariant>("stored"); // invalid: nothing stored
    QTest::addColumn<int>("language");

    QTest::newRow("nothing stored") << QVariant() << int(CodeLanguage::curl);
    QTest::newRow("kotlin") << QVariant(u"kotlin"_s) << int(CodeLanguage::kotlin);
    QTest::newRow("a title") << QVariant(u"Kotlin"_s) << int(CodeLanguage::curl);
    QTest::newRow("empty") << QVariant(u""_s) << int(CodeLanguage::curl);
    // A value of another type falls back to curl like an unknown name, and is not taken as a
    // position in the list.
    QTest::newRow("a number") << QVariant(3) << int(CodeLanguage::curl);
}

void tst_integrationsmodel::storedLanguage()
{
    QFETCH(QVariant, stored);
    QFETCH(int, language);
    const QString key = QString::fromLatin1(IntegrationsModel::languageKey);
    // The literal pins the settings key. Renaming it would lose the language that users have
    // already stored.
    QCOMPARE(key, u"pellixsms_integration_lang"_s);
    if (stored.isValid())
        QSettings().setValue(key, stored);

    // A new model is needed because the one from init() was built before the value was stored.
    IntegrationsModel model(m_portal->api());
    QCOMPARE(int(model.language().value()), language);
    // Reading writes nothing back.
    QCOMPARE(QSettings().value(key), stored);

    QSignalSpy changed(&model, &IntegrationsModel::languageChanged);
    // No row resolves to Rust, so this is a real change in each of them and must signal once.
    model.setLanguage(CodeLanguage::rust);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(QSettings().value(key).toString(), u"rust"_s);
    // A second model reads the choice back, which shows that it went through the settings and not
    // just through memory.
    QCOMPARE(IntegrationsModel(m_portal->api()).language(), CodeLanguage(CodeLanguage::rust));
}

void tst_integrationsmodel::samplesCarryTheKeyOnlyWhileShown()
{
    // Before the load: placeholders, and nothing hidden.
    QVERIFY(m_model->sample().contains(GatewayEndpoint::apiKeyPlaceholder));
    // The placeholder is there because no key exists yet, so the page must not claim that one is
    // being hidden.
    QVERIFY(!m_model->sampleHidesKey());

    loadFirst();
    const QString key = m_model->credentials().apiKey;
    m_model->setLanguage(CodeLanguage::python);
    QVERIFY(!m_model->sample().contains(key));
    QVERIFY(m_model->sample().contains(GatewayEndpoint::apiKeyPlaceholder));
    // Only the key is held back. The user id appears in the sample even while the key is hidden.
    QVERIFY(m_model->sample().contains(m_model->credentials().userId));
    QVERIFY(m_model->sampleHidesKey());

    QSignalSpy shown(m_model.get(), &IntegrationsModel::showKeyChanged);
    m_model->toggleKeyVisibility();
    QCOMPARE(shown.count(), 1);
    QVERIFY(m_model->sample().contains(key));
    QVERIFY(!m_model->sample().contains(GatewayEndpoint::apiKeyPlaceholder));
    QVERIFY(!m_model->sampleHidesKey());

    m_model->setEndpoint(GatewayEndpoint::balance);
    QVERIFY(m_model->sample().contains(u"/api/sms/balance"));
    m_model->toggleKeyVisibility();
    // Hiding the key again must take it out of the sample at once, also after the endpoint has
    // changed.
    QVERIFY(!m_model->sample().contains(key));
}

void tst_integrationsmodel::pluginExport_data()
{
    QTest::addColumn<QString>("choice"); // relative to a fresh folder; empty: cancelled
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("toast"); // empty: none; else its start

    QTest::newRow("saved") << "plugin.zip" << true << "Plugin saved. Upload it in WordPress \u2192 Plugins \u2192 Add New Plugin.";
    QTest::newRow("replaces a file") << "existing.zip" << true << "Plugin saved.";
    QTest::newRow("cancelled") << "" << false << "";
    // The export does not create missing folders but reports the failure.
    QTest::newRow("folder missing") << "no/such/folder/plugin.zip" << false << "Couldn't save the plugin: ";
}

void tst_integrationsmodel::pluginExport()
{
    QFETCH(QString, choice);
    QFETCH(bool, saved);
    QFETCH(QString, toast);

    QTemporaryDir folder;
    // An empty path is what the chooser returns when the user cancels.
    const QString path = choice.isEmpty() ? QString() : folder.filePath(choice);
    if (choice == u"existing.zip"_s) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Fills the old file with plenty of other data. If it were overwritten without being cut
        // to length, bytes left over past the archive's end would fail the comparison below.
        old.write(QByteArray(100000, 'x'));
    }
    Toasts toasts(*m_model);
    QStringList suggested;
    // Stands in for the save dialog: it notes the proposed path and answers with the row's choice.
    m_model->exportPlugin([&](const QString& proposal) {
        suggested.append(proposal);
        return path;
    });
    QCOMPARE(suggested.size(), 1);
    QVERIFY(suggested.first().endsWith(u"/pellixorvanemessage-send-sms.zip"));

    QFile resource(IntegrationsModel::pluginResource);
    QVERIFY(resource.open(QIODevice::ReadOnly));
    const QByteArray archive = resource.readAll();
    // Zip files begin with these two letters, so this catches a wrong or empty resource before the
    // copies are compared.
    QVERIFY(archive.startsWith("PK"));
    if (saved) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), archive);
    } else if (!path.isEmpty()) {
        QVERIFY(!QFile::exists(path));
    }
    if (toast.isEmpty()) {
        QCOMPARE(toasts.count(), 0);
    } else {
        QCOMPARE(toasts.count(), 1);
        QCOMPARE(toasts.last().kind, saved ? Kind::Success : Kind::Error);
        QVERIFY2(toasts.last().text.startsWith(toast), qPrintable(toasts.last().text));
        // There must be a reason after the prefix, not just the prefix alone.
        if (!saved)
            QVERIFY(toasts.last().text.size() > failurePrefix.size());
    }
    // Counts the files in the folder, so a temporary or half-written file left by the export would
    // show. The replaced file still counts as one.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), saved ? 1 : 0);
}

void tst_integrationsmodel::exportWithoutAnArchive_data()
{
    QTest::addColumn<bool>("empty"); // else missing
    QTest::newRow("missing") << false;
    QTest::newRow("empty") << true;
}

void tst_integrationsmodel::exportWithoutAnArchive()
{
    QFETCH(bool, empty);
    QTemporaryDir folder;
    QString archive = u":/integrations/no-such-plugin.zip"_s;
    if (empty) {
        archive = folder.filePath(u"empty.zip"_s);
        QFile file(archive);
        // Opening for writing creates the file, and it is closed with no bytes in it at the end of
        // the block.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The third argument replaces the built-in archive, which lets the test supply a missing or an
    // empty one.
    IntegrationsModel model(m_portal->api(), nullptr, archive);
    Toasts toasts(model);
    bool asked = false;
    const QString target = folder.filePath(u"saved.zip"_s);
    // The archive has to be checked before the chooser is called, so the user is not asked for a
    // place to save something that cannot be saved.
    model.exportPlugin([&](const QString&) {
        asked = true;
        return target;
    });
    // Nothing is asked and nothing is saved.
    QVERIFY(!asked);
    QVERIFY(!QFile::exists(target));
    QCOMPARE(toasts.count(), 1);
    QCOMPARE(toasts.last().kind, Kind::Error);
    QVERIFY(toasts.last().text.startsWith(failurePrefix));
}

void tst_integrationsmodel::suggestedFolderExistsOrIsHome()
{
    // A home without a download folder (and no user-dirs file naming one).
    QTemporaryDir home;
    QTemporaryDir config;
    // Declared after the two folders, so the variables are restored before the folders are
    // deleted.
    const ScopedEnv homeVariable("HOME", QFile::encodeName(home.path()));
    // On Linux, Qt looks up the download folder in a user-dirs file below this path. Pointing it
    // at an empty folder keeps the developer's own setup out of the test.
    const ScopedEnv configVariable("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    const QString name = u"pellixorvanemessage-send-sms.zip"_s;
    QCOMPARE(IntegrationsModel::suggestedPluginPath(), QDir(home.path()).filePath(name));

    QVERIFY(QDir(home.path()).mkdir(u"Downloads"_s));
    // The same call now gives another path, so the folder must be looked up each time and not
    // remembered.
    QCOMPARE(IntegrationsModel::suggestedPluginPath(), QDir(home.path()).filePath(u"Downloads/"_s + name));
}

// The application object created here provides the event loop that the QTRY_ macros run while they
// wait for replies.
QTEST_MAIN(tst_integrationsmodel)
#include "tst_integrationsmodel.moc"
