#pragma once

#include "model/IntegrationRecords.h"
#include "pages/integrations/IntegrationCard.h"

#include <QStringList>

class CredentialChip;
class DownloadPluginButton;

// The plugin card: what the WooCommerce / WordPress plugin does, the
// "Download Plugin" button, the five setup steps (with chips that copy the
// user id and API key, and the message placeholders the plugin knows), and
// the note about numbers, charges and regenerated keys.
//
// Object names: "wooCommerceCard", "downloadPluginButton", "setupStep:<n>",
// "userIdChip", "apiKeyChip", "placeholderChip:<placeholder>", "pluginNote".
class WooCommerceCard : public IntegrationCard
{
    Q_OBJECT
public:
    explicit WooCommerceCard(QWidget* parent = nullptr);

    // The placeholders of the plugin's message templates, in card order.
    static QStringList placeholders();

    void setCredentials(const IntegrationCredentials& credentials);

    DownloadPluginButton* downloadButton() const { return m_download; }
    CredentialChip* userIdChip() const { return m_userIdChip; }
    CredentialChip* apiKeyChip() const { return m_apiKeyChip; }

signals:
    void downloadRequested();

private:
    QWidget* buildHeader();
    QWidget* buildStep(int number, const QString& title, const QString& text, QWidget* extra = nullptr);
    QWidget* buildCredentialChips();
    QWidget* buildPlaceholderChips();

    DownloadPluginButton* m_download = nullptr;
    CredentialChip* m_userIdChip = nullptr;
    CredentialChip* m_apiKeyChip = nullptr;
};
