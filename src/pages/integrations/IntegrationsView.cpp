/*
 * Builds the developer page once in the constructor and afterwards keeps it in step with the model
 * through signals. What the user does on a card goes to the model, directly or by way of a
 * confirmation or file dialog, and returns as a change signal that updates the cards and, where
 * the sample depends on it, rebuilds the code sample. The loader and the sections share one
 * scrolled column, and the loading flag decides which of them is visible. The first show event
 * starts the first load, and the callback given to the top bar can start further ones.
 */
#include "pages/integrations/IntegrationsView.h"

#include "pages/integrations/CredentialsCard.h"
#include "pages/integrations/EndpointSection.h"
#include "pages/integrations/GuideHeader.h"
#include "pages/integrations/IntegrationGuideCards.h"
#include "pages/integrations/PrerequisiteCard.h"
#include "pages/integrations/WooCommerceCard.h"
#include "shell/RouteTable.h"
#include "shell/ShellStore.h"
#include "shell/PageScaffold.h"
#include "shell/TopBarView.h"
#include "ui/blocks/PageLoader.h"
#include "ui/kit/ConfirmDialogs.h"
#include "ui/kit/FileDialogs.h"
#include "ui/kit/PageHeading.h"
#include "ui/kit/ToastOverlay.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr int columnInset = 24;
constexpr int columnSpacing = 24;
} // namespace

IntegrationsView::IntegrationsView(const PageContext& context, QWidget* parent, const QString& pluginArchive)
    : QWidget(parent), m_context(context)
{
    // Both are dereferenced during construction: the API client for the model, the shell for the
    // check on the sender IDs page. Q_ASSERT vanishes in release builds, so the caller has to
    // guarantee them.
    Q_ASSERT(context.api && context.shell);
    setObjectName(QStringLiteral("integrationsView"));
    // Created before buildContent() runs, because the endpoint section is built from the model's
    // endpoint and language.
    m_model = new IntegrationsModel(*context.api, this, pluginArchive);

    m_topBar = new TopBarView(context, QStringLiteral("SMS Integrations"), std::nullopt,
                              [this] { m_model->startLoad(); }, this);

    m_scroll = makePageScroll(this, QStringLiteral("integrationsScroll"), buildContent(), Qt::ScrollBarAlwaysOff);
    stackPage(this, m_topBar, m_scroll);

    // Last, so it stays above the content.
    m_toast = new ToastOverlay(this);

    // The connections come after the cards and the toast overlay exist, since these are senders
    // and receivers here and are still null before buildContent().
    connect(m_model, &IntegrationsModel::loadingChanged, this, &IntegrationsView::setLoading);
    connect(m_model, &IntegrationsModel::credentialsChanged, this, [this] {
        m_credentials->setCredentials(m_model->credentials());
        m_wooCommerce->setCredentials(m_model->credentials());
        refreshSample();
    });
    connect(m_model, &IntegrationsModel::showKeyChanged, this, [this](bool shown) {
        m_credentials->setKeyShown(shown);
        refreshSample();
    });
    connect(m_model, &IntegrationsModel::regeneratingChanged, m_credentials, &CredentialsCard::setRegenerating);
    connect(m_model, &IntegrationsModel::endpointChanged, this, [this] {
        m_endpoints->setEndpoint(m_model->endpoint());
        refreshSample();
    });
    connect(m_model, &IntegrationsModel::languageChanged, this, [this] {
        m_endpoints->setLanguage(m_model->language());
        refreshSample();
    });
    connect(m_model, &IntegrationsModel::toastRequested, m_toast, &ToastOverlay::showToast);

    connect(m_credentials, &CredentialsCard::regenerateRequested, this, &IntegrationsView::askRegenerate);
    connect(m_credentials, &CredentialsCard::keyVisibilityToggled, m_model, &IntegrationsModel::toggleKeyVisibility);
    connect(m_wooCommerce, &WooCommerceCard::downloadRequested, this, &IntegrationsView::startPluginExport);
    // The choice comes back to the same section through endpointChanged. The circle ends in the
    // model, which ignores a value equal to the one it holds; the language works the same way.
    connect(m_endpoints, &EndpointSection::endpointChosen, m_model, &IntegrationsModel::setEndpoint);
    connect(m_endpoints, &EndpointSection::languageChosen, m_model, &IntegrationsModel::setLanguage);
    connect(m_endpoints, &EndpointSection::sampleCopied, this, &IntegrationsView::sampleCopied);

    // The model signals changes only, and none has happened since the connections were made, so
    // the starting state is pushed into the cards by hand.
    m_credentials->setCredentials(m_model->credentials());
    m_wooCommerce->setCredentials(m_model->credentials());
    refreshSample();
    // The flag starts as true, before any load has begun, so the page opens with the loader up and
    // the sections hidden.
    setLoading(m_model->isLoading());
}

QWidget* IntegrationsView::buildContent()
{
    // Created without a parent; the constructor passes the result straight to makePageScroll().
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(columnInset, columnInset, columnInset, columnInset);
    column->setSpacing(columnSpacing);

    m_loader = new PageLoader(QStringLiteral("Loading Integrations"), content);
    column->addWidget(m_loader);

    // One container for everything below the loader, so that setLoading() can switch the whole
    // guide with a single call.
    m_sections = new QWidget(content);
    m_sections->setObjectName(QStringLiteral("integrationsSections"));
    auto* sections = new QVBoxLayout(m_sections);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(columnSpacing);
    auto* heading = new PageHeading(QStringLiteral("SMS Integrations"),
                                    QStringLiteral("Connect your website, app or store to PellixSMS"), m_sections);
    heading->setObjectName(QStringLiteral("integrationsHeading"));
    sections->addWidget(heading);
    m_credentials = new CredentialsCard(m_sections);
    sections->addWidget(m_credentials);
    m_wooCommerce = new WooCommerceCard(m_sections);
    sections->addWidget(m_wooCommerce);
    sections->addWidget(new GuideHeader(GatewayEndpoint::baseAddress(), m_sections));
    // Uses m_sections as the parent of its box, so the container has to be created before this
    // call.
    sections->addWidget(buildPrerequisites());
    // Given the current choices directly, because a language restored from the settings was set in
    // the model's constructor and is never signalled.
    m_endpoints = new EndpointSection(m_model->endpoint(), m_model->language(), m_sections);
    sections->addWidget(m_endpoints);
    sections->addWidget(new IntegrationGuideCards(m_sections));
    column->addWidget(m_sections);
    // Takes up spare height in a tall window, so the sections keep their own height at the top.
    column->addStretch(1);
    return content;
}

QWidget* IntegrationsView::buildPrerequisites()
{
    auto* box = new QWidget(m_sections);
    box->setObjectName(QStringLiteral("prerequisites"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    auto* credentials = new PrerequisiteCard(
        QStringLiteral("1. Your credentials"),
        QStringLiteral("Your User ID and API key are at the top of this page. Keep the key on your server only."),
        QStringLiteral("key.horizontal.fill"), {QColor(0x63, 0x66, 0xF1), QColor(0x3B, 0x82, 0xF6)}, std::nullopt, box);
    auto* sender = new PrerequisiteCard(
        QStringLiteral("2. An approved Sender ID"),
        QStringLiteral("Transactional for alerts and OTPs, Promotional for offers."), QStringLiteral("touchid"),
        {QColor(0x8B, 0x5C, 0xF6), QColor(0xA8, 0x55, 0xF7)},
        // Offered where the menu holds the sender IDs page.
        m_context.shell->allows(RouteTable::senderIDs) ? std::optional(QStringLiteral("Manage Sender IDs"))
                                                       : std::nullopt,
        box);
    // Without an action text there may be no button to name or connect. The shell is asked once,
    // while the page is built, so a later change in what it allows neither adds nor removes the
    // button.
    if (sender->actionButton()) {
        sender->actionButton()->setObjectName(QStringLiteral("manageSenderIDsButton"));
        connect(sender, &PrerequisiteCard::actionTriggered, this,
                [this] { m_context.shell->navigate(RouteTable::senderIDs); });
    }
    auto* balance = new PrerequisiteCard(
        QStringLiteral("3. SMS balance"),
        QStringLiteral("Each SMS is charged from your prepaid balance \u2014 use the Recharge button at the top to top up."),
        QStringLiteral("wallet.bifold.fill"), {QColor(0x10, 0xB9, 0x81), QColor(0x14, 0xB8, 0xA6)}, std::nullopt, box);
    // The names follow the list below: credentials becomes "prerequisiteCard:1", sender
    // "prerequisiteCard:2" and balance "prerequisiteCard:3". The card titles carry the same
    // numbers as fixed text, so a new order has to be made in both places.
    int number = 1;
    for (PrerequisiteCard* card : {credentials, sender, balance}) {
        card->setObjectName(QStringLiteral("prerequisiteCard:") + QString::number(number++));
        // Equal stretch factors share the row's width evenly, as far as the cards' minimum widths
        // allow.
        row->addWidget(card, 1);
    }
    return box;
}

void IntegrationsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events repeat, for instance when the user comes back to the page or restores the
    // window, so the flag keeps the automatic load to the first one.
    if (m_started)
        return;
    m_started = true;
    m_model->startLoad();
}

void IntegrationsView::setLoading(bool loading)
{
    // The two are always opposite. The model only ever moves the flag from true to false, so after
    // the first load the sections stay visible during a refresh.
    m_loader->setVisible(loading);
    m_sections->setVisible(!loading);
}

void IntegrationsView::refreshSample()
{
    const IntegrationCredentials& credentials = m_model->credentials();
    // While the key is hidden the sample holds the placeholder, no secret.
    const bool holdsKey = m_model->showsKey() && !credentials.apiKey.isEmpty();
    // The flag tells the section whether the text contains the real key. An account without a key
    // gives false even while the key is shown.
    m_endpoints->setSample(m_model->sample(), holdsKey);
}

void IntegrationsView::sampleCopied()
{
    // With the key shown the copy is complete, and with no key on the account there is nothing to
    // fill in, so neither case needs a notice.
    if (!m_model->sampleHidesKey())
        return;
    m_toast->showToast(ToastMessage::success(
        QStringLiteral("Code copied with %1 in place of your API key. Show the key to copy it filled in.")
            .arg(GatewayEndpoint::apiKeyPlaceholder)));
}

void IntegrationsView::askRegenerate()
{
    // Asking would be pointless here, as regenerateKey() ignores a call while one is running.
    if (m_model->isRegenerating())
        return;
    const ConfirmRequest request{
        QStringLiteral("Generate a new API key?"),
        QStringLiteral("This immediately invalidates your current key. Any integration still using it will stop "
                       "working until you update it with the new key."),
        QStringLiteral("Yes, Regenerate"),
        true,
    };
    // The callback captures the model instead of the page, so acting on the answer needs no page
    // member. The running check is made again in regenerateKey(), which covers a regeneration
    // begun while the question was open.
    ConfirmDialogs::ask(this, request, m_model, [model = m_model](bool confirmed) {
        if (confirmed)
            model->startRegenerate();
    });
}

void IntegrationsView::startPluginExport()
{
    // The chooser is called before exportPlugin() returns, and only once the archive has been
    // read. An empty path ends the export without a toast.
    m_model->exportPlugin([this](const QString& suggestedPath) {
        return FileDialogs::getSaveFileName(this, QStringLiteral("Save WordPress Plugin"), suggestedPath,
                                            QStringLiteral("Zip archives (*.zip)"));
    });
}
