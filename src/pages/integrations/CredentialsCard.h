#pragma once

#include "model/IntegrationRecords.h"

#include <QPointer>
#include <QWidget>

class CredentialField;
class RegenerateKeyButton;
class SurfaceShadow;

// The dark card at the top of the developer page: "API Credentials", the
// "Generate New Key" button, the user id and the API key (hidden behind
// bullets until shown), and the note to keep the key secret.
//
// Object names: "credentialsCard", "generateKeyButton", "userIdValue",
// "userIdCopyButton", "apiKeyValue", "apiKeyVisibilityButton", "apiKeyCopyButton".
class CredentialsCard : public QWidget
{
    Q_OBJECT
public:
    explicit CredentialsCard(QWidget* parent = nullptr);
    ~CredentialsCard() override;

    void setCredentials(const IntegrationCredentials& credentials);
    void setKeyShown(bool shown);
    void setRegenerating(bool regenerating);

    CredentialField* userIdField() const { return m_userId; }
    CredentialField* apiKeyField() const { return m_apiKey; }
    RegenerateKeyButton* regenerateButton() const { return m_regenerate; }

signals:
    void regenerateRequested();
    void keyVisibilityToggled();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildHeader();

    RegenerateKeyButton* m_regenerate;
    CredentialField* m_userId;
    CredentialField* m_apiKey;
    QPointer<SurfaceShadow> m_shadow;
};
