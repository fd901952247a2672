#pragma once

#include "api/WriteOutcome.h"
#include "model/IntegrationRecords.h"
#include "pages/integrations/CodeLanguage.h"
#include "pages/integrations/GatewayEndpoint.h"
#include "ui/kit/FollowUpReport.h"
#include "ui/kit/ToastMessage.h"

#include <QObject>

#include <QCoroTask>

#include <functional>

class APIClient;

// The state of the developer page: the credentials of the public sending
// API, whether the key is shown, the running regeneration, the endpoint and
// language of the guide's sample, and the plugin export. The page widget only
// shows it. Outcomes go out as toasts.
//
// Credentials: GET "integration" when the page is first shown and on refresh
// (the loader shows only until the first load ends; a failed reload keeps
// what was shown). Overlapping loads: the last one started wins, and a key
// regenerated meanwhile is never replaced by an older load's reply.
//
// The language is the user setting "pellixsms_integration_lang" (the raw
// value); anything else stored there reads as cURL and is left alone until
// the user picks a language.
//
// While the key is hidden, samples carry the placeholder, not the key.
//
// A regeneration whose reply was lost may have replaced the key: the key
// shown leaves the screen, the credentials reload, and a failure of that
// reload keeps the report of the regeneration.
class IntegrationsModel : public QObject
{
    Q_OBJECT
public:
    static constexpr char languageKey[] = "pellixsms_integration_lang";
    static inline const QString pluginResource = QStringLiteral(":/integrations/pellixorvanemessage-send-sms.zip");
    static inline const QString pluginFileName = QStringLiteral("pellixorvanemessage-send-sms.zip");
    static inline const UnconfirmedWrite unconfirmedRegenerate{
        QStringLiteral("a new API key was generated"),
        QStringLiteral("Your old key may no longer work: use the key shown here once it has reloaded.")};
    static inline const QString staleKeyText = QStringLiteral("The key couldn't be loaded: use Refresh to see it.");

    // Asks where to save; an empty text means the user cancelled.
    using SavePathChooser = std::function<QString(const QString& suggestedPath)>;

    explicit IntegrationsModel(APIClient& api, QObject* parent = nullptr,
                               const QString& pluginArchive = pluginResource);

    const IntegrationCredentials& credentials() const { return m_credentials; }
    bool isLoading() const { return m_loading; }
    bool showsKey() const { return m_showKey; }
    void setShowKey(bool show);
    void toggleKeyVisibility() { setShowKey(!m_showKey); }
    bool isRegenerating() const { return m_regenerating; }

    GatewayEndpoint endpoint() const { return m_endpoint; }
    void setEndpoint(GatewayEndpoint endpoint);
    CodeLanguage language() const { return m_language; }
    // Also stores it in the settings.
    void setLanguage(CodeLanguage language);

    // The sample of the chosen endpoint and language for the credentials
    // as shown: the key only while it is visible.
    RequestSpec requestSpec() const;
    QString sample() const;
    // True while the sample leaves out a key the account has.
    bool sampleHidesKey() const { return !m_showKey && !m_credentials.apiKey.isEmpty(); }

    QCoro::Task<> load();
    // Does nothing while one runs.
    QCoro::Task<> regenerateKey();
    // Start them tied to the model's life.
    void startLoad();
    void startRegenerate();

    // Saves the plugin archive where the user chooses. A missing or empty
    // archive is an error before anything is asked or saved.
    void exportPlugin(const SavePathChooser& choosePath);
    // Where the save dialog starts.
    static QString suggestedPluginPath();

signals:
    void credentialsChanged();
    void loadingChanged(bool loading);
    void showKeyChanged(bool shown);
    void regeneratingChanged(bool regenerating);
    void endpointChanged();
    void languageChanged();
    void toastRequested(const ToastMessage& toast);

private:
    void setCredentials(const IntegrationCredentials& credentials);
    void setLoading(bool loading);
    void setRegenerating(bool regenerating);

    APIClient& m_api;
    QString m_pluginArchive;
    IntegrationCredentials m_credentials;
    bool m_loading = true;
    bool m_showKey = false;
    bool m_regenerating = false;
    GatewayEndpoint m_endpoint = GatewayEndpoint::transactional;
    CodeLanguage m_language = CodeLanguage::curl;
    quint64 m_loadGeneration = 0;
    FollowUpReport m_followUp;
};
