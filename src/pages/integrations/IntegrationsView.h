#pragma once

#include "pages/integrations/IntegrationsModel.h"
#include "shell/PageContext.h"

#include <QWidget>

class CredentialsCard;
class EndpointSection;
class PageHeading;
class PageLoader;
class PrerequisiteCard;
class QScrollArea;
class ToastOverlay;
class TopBarView;
class WooCommerceCard;

// The page of "/settings/sms-integrations", the account's developer page:
// the credentials of the public sending API (with key regeneration), the
// WooCommerce plugin and its export, and the API guide with code samples
// filled in from the credentials. Everything it shows comes from its
// IntegrationsModel; the loader shows until the first load ends.
//
// Object names: "integrationsView", "integrationsScroll", "pageLoader",
// "integrationsHeading", "integrationsSections", "credentialsCard",
// "wooCommerceCard", "guideHeader", "prerequisiteCard:<n>", "manageSenderIDsButton",
// "endpointSection", "integrationGuideCards", "toastOverlay".
class IntegrationsView : public QWidget
{
    Q_OBJECT
public:
    IntegrationsView(const PageContext& context, QWidget* parent = nullptr,
                     const QString& pluginArchive = IntegrationsModel::pluginResource);

    IntegrationsModel* model() const { return m_model; }
    ToastOverlay* toastOverlay() const { return m_toast; }
    CredentialsCard* credentialsCard() const { return m_credentials; }
    WooCommerceCard* wooCommerceCard() const { return m_wooCommerce; }
    EndpointSection* endpointSection() const { return m_endpoints; }

    // "Generate New Key": asks first (ConfirmDialogs).
    void askRegenerate();
    // "Download Plugin".
    void startPluginExport();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildContent();
    QWidget* buildPrerequisites();
    void setLoading(bool loading);
    void refreshSample();
    void sampleCopied();

    PageContext m_context;
    IntegrationsModel* m_model;
    bool m_started = false;

    TopBarView* m_topBar;
    QScrollArea* m_scroll;
    PageLoader* m_loader = nullptr;
    QWidget* m_sections = nullptr;
    CredentialsCard* m_credentials = nullptr;
    WooCommerceCard* m_wooCommerce = nullptr;
    EndpointSection* m_endpoints = nullptr;
    ToastOverlay* m_toast;
};
