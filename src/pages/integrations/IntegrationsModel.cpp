/*
 * Holds the page's state and runs its two network calls, a credentials load and a key
 * regeneration, as coroutines on one object. They share a generation counter, which decides
 * whether a load's reply may still be applied, and a follow-up report, which carries the message
 * of a lost regeneration into the reload after it. The state setters store a changed value first
 * and signal it afterwards, so a listener that reads the model back sees the new state. The plugin
 * export runs synchronously and touches none of this state.
 */
#include "pages/integrations/IntegrationsModel.h"

#include "api/APIClient.h"
#include "pages/integrations/PluginArchive.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>

IntegrationsModel::IntegrationsModel(APIClient& api, QObject* parent, const QString& pluginArchive)
    : QObject(parent), m_api(api), m_pluginArchive(pluginArchive)
{
    // A default-constructed QSettings takes the organisation and application names from
    // QCoreApplication, so these must be set before the model is built or the stored language is
    // not found.
    const QString stored = QSettings().value(QLatin1String(languageKey)).toString();
    m_language = CodeLanguage::fromRawValue(stored).value_or(CodeLanguage::curl);
}

void IntegrationsModel::setShowKey(bool show)
{
    if (show == m_showKey)
        return;
    m_showKey = show;
    emit showKeyChanged(show);
}

void IntegrationsModel::setEndpoint(GatewayEndpoint endpoint)
{
    if (endpoint == m_endpoint)
        return;
    m_endpoint = endpoint;
    emit endpointChanged();
}

void IntegrationsModel::setLanguage(CodeLanguage language)
{
    // Stored before the equality check: when the stored text was not recognised the model already
    // holds curl, and picking curl must still replace that text although nothing changes on
    // screen.
    QSettings().setValue(QLatin1String(languageKey), language.rawValue());
    if (language == m_language)
        return;
    m_language = language;
    emit languageChanged();
}

RequestSpec IntegrationsModel::requestSpec() const
{
    // A hidden key is passed as an empty string, just like a key the account does not have;
    // sampleHidesKey() is what tells the two cases apart.
    return m_endpoint.requestSpec(m_credentials.userId, m_showKey ? m_credentials.apiKey : QString());
}

QString IntegrationsModel::sample() const
{
    const RequestSpec spec = requestSpec();
    return m_language.sample(spec.isBalance, spec.url, spec.params);
}

void IntegrationsModel::setCredentials(const IntegrationCredentials& credentials)
{
    // A reload that brings the same pair stays silent. A field added to the record must join this
    // comparison, or a reply that changes just that field is dropped.
    if (credentials.userId == m_credentials.userId && credentials.apiKey == m_credentials.apiKey)
        return;
    m_credentials = credentials;
    emit credentialsChanged();
}

void IntegrationsModel::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged(loading);
}

void IntegrationsModel::setRegenerating(bool regenerating)
{
    if (regenerating == m_regenerating)
        return;
    m_regenerating = regenerating;
    emit regeneratingChanged(regenerating);
}

void IntegrationsModel::startLoad()
{
    // The continuation is empty because load() applies its own result. A QCoro task runs at once
    // up to its first wait, so the generation has already advanced when this returns.
    QCoro::connect(load(), this, [] {});
}

void IntegrationsModel::startRegenerate()
{
    QCoro::connect(regenerateKey(), this, [] {});
}

QCoro::Task<> IntegrationsModel::load()
{
    QPointer self(this);
    // Taken before the wait. If load A takes 1 and load B then takes 2, A's reply finds the
    // counter at 2 and stops, whichever reply comes first.
    const quint64 generation = ++m_loadGeneration;
    const APIResult<IntegrationCredentials> reply =
        co_await m_api.request<IntegrationCredentials>(QStringLiteral("integration"), "GET", {}, std::nullopt, this);
    // The pointer is tested first, since the counter is a member and cannot be read once the model
    // is gone.
    if (!self || generation != m_loadGeneration)
        co_return;
    if (reply) {
        m_followUp.release();
        setCredentials(*reply);
    } else if (!reply.error().isCancelled()) {
        emit toastRequested(m_followUp.failed(ToastMessage::error(reply.error().text()), staleKeyText));
    }
    // A reload never brings the loader back.
    setLoading(false);
}

QCoro::Task<> IntegrationsModel::regenerateKey()
{
    if (m_regenerating)
        co_return;
    QPointer self(this);
    // Set before the first wait, so a second call made while the request runs stops at the guard
    // above.
    setRegenerating(true);
    const APIResult<RegenerateKeyResponse> reply =
        co_await m_api.post<RegenerateKeyResponse>(QStringLiteral("integration/regenerate-key"), {}, this);
    if (!self)
        co_return;
    setRegenerating(false);

    if (!reply) {
        // A 401 has already ended the session through the client's hook.
        const std::optional<QString> unconfirmed = lostReply(reply.error(), unconfirmedRegenerate, [this] {
            // The key shown may no longer work: it leaves the screen (and the
            // samples) until the server says which key holds.
            setCredentials({m_credentials.userId, QString()});
            // Samples therefore keep the placeholder when the reload brings a key, until the user
            // shows it.
            setShowKey(false);
            // Held before the reload starts, so that even a reload that fails at once finds the
            // report.
            m_followUp.hold(ToastMessage::error(unconfirmedRegenerate.text()));
            startLoad();
        });
        if (unconfirmed)
            emit toastRequested(ToastMessage::error(*unconfirmed));
        else if (!reply.error().isCancelled())
            emit toastRequested(ToastMessage::error(reply.error().text()));
        co_return;
    }
    // A refusal is a failure even in a 2xx reply: the old key stays.
    if (reply->success == false) {
        emit toastRequested(
            ToastMessage::error(reply->message.value_or(QStringLiteral("Couldn't generate a new API key."))));
        co_return;
    }
    if (reply->apiKey) {
        // A load still in flight carries the old key.
        ++m_loadGeneration;
        // The load made stale by the new generation returns without clearing the flag, so the
        // loader would stay up if it were not cleared here.
        setLoading(false);
        setCredentials({m_credentials.userId, *reply->apiKey});
        // Shown after the new key is stored; the other way round, listeners would first put the
        // old key on screen.
        setShowKey(true);
    }
    emit toastRequested(ToastMessage::success(reply->message.value_or(QStringLiteral("API key regenerated."))));
}

QString IntegrationsModel::suggestedPluginPath()
{
    // The download folder is named even where it was never made; a file
    // dialog asked to start in a missing folder starts in the working one.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QDir(folder).filePath(pluginFileName);
}

void IntegrationsModel::exportPlugin(const SavePathChooser& choosePath)
{
    const QString failure = QStringLiteral("Couldn't save the plugin: ");
    const std::optional<QByteArray> archive = PluginArchive::read(m_pluginArchive);
    if (!archive) {
        emit toastRequested(ToastMessage::error(failure + QStringLiteral("the plugin archive is missing from this installation.")));
        return;
    }
    const QString path = choosePath(suggestedPluginPath());
    if (path.isEmpty())
        return;
    // save() returns a text on failure and nothing on success, so this branch is the failure.
    if (const std::optional<QString> error = PluginArchive::save(*archive, path)) {
        emit toastRequested(ToastMessage::error(failure + *error));
        return;
    }
    emit toastRequested(
        ToastMessage::success(QStringLiteral("Plugin saved. Upload it in WordPress \u2192 Plugins \u2192 Add New Plugin.")));
}
