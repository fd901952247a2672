// The developer page against the demo portal: the loader, showing and hiding
// the key, what the copy buttons put on the clipboard, regenerating the key
// (also refused), a failed reload, the language kept in the settings, the
// endpoint picker, "Manage Sender IDs", and the plugin export through the
// file dialog.
#include "ZipListing.h"

#include "pages/integrations/CodeBlock.h"
#include "pages/integrations/CodeView.h"
#include "pages/integrations/CredentialChip.h"
#include "pages/integrations/CredentialField.h"
#include "pages/integrations/CredentialsCard.h"
#include "pages/integrations/EndpointSection.h"
#include "pages/integrations/IntegrationsView.h"
#include "pages/integrations/LanguageTabs.h"
#include "pages/integrations/LightCopyButton.h"
#include "pages/integrations/ParametersTable.h"
#include "pages/integrations/RegenerateKeyButton.h"
#include "shell/ShellStore.h"
#include "support/AccessibleDriver.h"
#include "support/PendingTask.h"
#include "support/ShellReplies.h"
#include "support/SignedInPortal.h"
#include "support/TempSettings.h"
#include "support/shell/PageFit.h"
#include "ui/blocks/PageLoader.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/ConfirmDialogs.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/FileDialogs.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/SegmentedPills.h"
#include "ui/kit/ThinScrollBar.h"
#include "ui/kit/ToastOverlay.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QTest>

#include <memory>
#include <tuple>

using namespace Qt::StringLiterals;
using Kind = ToastMessage::Kind;

namespace {
// Clipboard format that KDE's clipboard managers look for; the value "secret" asks them to keep
// the text out of their history.
const QString hint = u"x-kde-passwordManagerHint"_s;

// A clipboard without data counts as not secret. So does one without the hint, because
// QMimeData::data() then returns an empty array, which differs from "secret".
bool clipboardIsSecret()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->data(hint) == "secret";
}
} // namespace

// Each test runs between init() and cleanup() with its own settings, portal and shell, but builds
// the page itself through open(), so that faults and replies can be set before the first load
// begins. The usual order is open(), waitForLoad(), then click(). The page talks to the demo
// portal over its API, and tests compare what the widgets show with the portal's state.
class tst_integrationsview : public QObject
{
    Q_OBJECT

private slots:
    // Fonts belong to the whole application, so they are installed once, before a page is built
    // and measured.
    void initTestCase() { installAppFonts(); }
    void init();
    void cleanup();

    void loaderUntilTheFirstLoad();
    void showAndHideTheKey();
    void copiesOfTheKeyAreSecret();
    void samplesWhileTheKeyIsHidden();
    void regenerateAfterConfirming();
    void cancelledAlertSendsNothing();
    void refusedRegenerationKeepsTheKey();
    void failedReloadKeepsTheSections();
    void languageKeptInTheSettings_data() { viaPointerOrAccessibility(); }
    void languageKeptInTheSettings();
    void fitsTheSmallestWindow();
    void endpointPicker_data() { viaPointerOrAccessibility(); }
    void endpointPicker();
    void manageSenderIDs();
    void exportThroughTheFileDialog();
    void exportCancelled();
    void exportWithoutTheArchive();
    void closingWhileLoading();
    void faultyFirstLoad_data();
    void faultyFirstLoad();
    void faultyRegeneration_data();
    void faultyRegeneration();
    void slowRegenerationStaysBusy();

private:
    // Shared by two _data slots. QTest runs the test once for each row, with init() and cleanup()
    // around it, so nothing the pointer row did is left for the second row.
    static void viaPointerOrAccessibility()
    {
        QTest::addColumn<bool>("viaAccessibility");
        QTest::newRow("pointer") << false;
        // The Toggle action, as a screen reader or voice control sends it.
        QTest::newRow("assistive technology") << true;
    }
    // Unlike click(), the pointer route does not scroll first, so it relies on the pill being in
    // view at the size open() gives the page.
    static void choose(QAbstractButton* pill, bool viaAccessibility)
    {
        QVERIFY(pill);
        if (viaAccessibility)
            QVERIFY(AccessibleDriver::toggle(pill));
        else
            QTest::mouseClick(pill, Qt::LeftButton);
    }
    // A test may pass the path of another archive; exportWithoutTheArchive() uses this to name a
    // resource that does not exist.
    IntegrationsView* open(const QString& archive = IntegrationsModel::pluginResource);
    template<class T = QWidget>
    T* find(const QString& name) const
    {
        // A widget with this name but another type than T also gives null, so the type asked for
        // is part of the check. The warning puts the name in the log, as callers use the pointer
        // straight away.
        T* widget = m_page->findChild<T*>(name);
        if (!widget)
            qWarning() << "no widget" << name;
        return widget;
    }
    // The value held by the field, whether shown or not. keyShown() is the text on screen, so the
    // two together tell a hidden key from a lost one.
    CredentialField* keyField() const { return m_page->credentialsCard()->apiKeyField(); }
    QString keyShown() const { return find<ElidedLabel>(u"apiKeyValue"_s)->text(); }
    QString sample() const { return m_page->endpointSection()->exampleCode()->code(); }
    std::optional<ToastMessage> toast() const { return m_page->toastOverlay()->toast(); }
    // Waits for the first load and for the sections to be laid out.
    void waitForLoad() const;
    // Scrolls the widget into view first: a click reaches only what shows.
    void click(QWidget* widget) const;
    // Needs a loaded page and a test that has not sent a regenerate request yet, since it expects
    // the count to go from 0 to 1.
    void confirmRegeneration();

    // The order matters: members are destroyed from the last to the first, so the page goes before
    // the shell and the portal it points to.
    std::unique_ptr<TempSettings> m_settings;
    std::unique_ptr<SignedInPortal> m_portal;
    std::unique_ptr<ShellStore> m_shell;
    std::unique_ptr<IntegrationsView> m_page;
};

void tst_integrationsview::init()
{
    // New for each data row as well: languageKeptInTheSettings() expects curl at the start of its
    // second row although the first row saved python.
    m_settings = std::make_unique<TempSettings>();
    m_portal = std::make_unique<SignedInPortal>();
    // When a check fails in init(), QTest does not run the test function, so no test starts
    // against a portal that is not listening.
    QVERIFY(m_portal->isListening());
    m_shell = std::make_unique<ShellStore>(m_portal->api());
    m_shell->setMenuSections(ShellReplies::ownerMenu());
}

void tst_integrationsview::cleanup()
{
    // The handlers are static and outlive the test, while the lambdas set by the tests capture
    // local variables by reference. Clearing them here keeps a later test from calling into a
    // finished one.
    FileDialogs::setSaveHandler({});
    ConfirmDialogs::setHandler({});
    // The page goes first because it holds plain pointers to the shell and the portal's API; the
    // shell goes next because it was built on that API.
    m_page.reset();
    m_shell.reset();
    m_portal.reset();
    m_settings.reset();
}

// Returns without waiting, so the first load is still running; loaderUntilTheFirstLoad() and
// closingWhileLoading() rely on that. On a second call the new page is built before the old one is
// destroyed, so a test that needs the old page gone first resets m_page itself.
IntegrationsView* tst_integrationsview::open(const QString& archive)
{
    AuthUser user;
    user.id = 7;
    user.name = u"Ann Lee"_s;
    m_page = std::make_unique<IntegrationsView>(PageContext{nullptr, m_shell.get(), &m_portal->api(), nullptr, user},
                                                nullptr, archive);
    m_page->resize(1200, 900);
    m_page->show();
    return m_page.get();
}

void tst_integrationsview::waitForLoad() const
{
    // Loading also ends when the request fails, so the tests of a faulty first load wait here too.
    QTRY_VERIFY(!m_page->model()->isLoading());
    // The end of the load is not enough: the sections were hidden until then, and a click aimed at
    // a widget without a size would miss it.
    QTRY_VERIFY(find(u"apiKeyChip"_s)->height() > 0);
}

void tst_integrationsview::click(QWidget* widget) const
{
    QVERIFY(widget);
    // Margins of 0 scroll no further than needed to bring the widget into view; the click then
    // lands on its centre.
    find<QScrollArea>(u"integrationsScroll"_s)->ensureWidgetVisible(widget, 0, 0);
    QTest::mouseClick(widget, Qt::LeftButton);
}

void tst_integrationsview::loaderUntilTheFirstLoad()
{
    open();
    // Nothing waits between open() and these checks, so they see the page before the reply is
    // handled.
    auto* loader = find<PageLoader>(u"pageLoader"_s);
    auto* sections = find(u"integrationsSections"_s);
    QVERIFY(loader->isVisible());
    QVERIFY(!sections->isVisible());
    QCOMPARE(loader->accessibleName(), u"Loading Integrations"_s);

    QTRY_VERIFY(sections->isVisible());
    QVERIFY(!loader->isVisible());
    const PortalState& state = m_portal->demo().state();
    QCOMPARE(find<ElidedLabel>(u"userIdValue"_s)->text(), QString::number(state.apiUserId));
    // Hidden: always 24 bullets, whatever the key's length.
    QCOMPARE(keyShown(), QString(24, QChar(0x2022)));
    QVERIFY(find<LightCopyButton>(u"apiKeyCopyButton"_s)->isEnabled());
    // The chip holds the real key even while the field beside it shows bullets.
    QCOMPARE(find<CredentialChip>(u"apiKeyChip"_s)->value(), state.apiKey);
    QVERIFY(!toast());
    // Goes through every button in the sections, so a new one without an object name or accessible
    // name fails here. The message reads "objectName / accessibleName", and the empty side shows
    // which is missing.
    for (QWidget* widget : sections->findChildren<QAbstractButton*>())
        QVERIFY2(!widget->objectName().isEmpty() && !widget->accessibleName().isEmpty(),
                 qPrintable(widget->objectName() + u" / "_s + widget->accessibleName()));
}

void tst_integrationsview::showAndHideTheKey()
{
    open();
    waitForLoad();
    const QString key = m_portal->demo().state().apiKey;
    auto* eye = find<IconButton>(u"apiKeyVisibilityButton"_s);
    QCOMPARE(eye->accessibleName(), u"Show API key"_s);

    click(eye);
    QCOMPARE(keyShown(), key);
    QCOMPARE(eye->accessibleName(), u"Hide API key"_s);
    QCOMPARE(eye->symbol(), u"eye.slash"_s);
    // One eye button governs both places: the example code carries the real key just while the
    // field shows it.
    QVERIFY(sample().contains(key));

    click(eye);
    QCOMPARE(keyShown(), CredentialField::maskedText());
    QVERIFY(!sample().contains(key));
}

void tst_integrationsview::copiesOfTheKeyAreSecret()
{
    open();
    waitForLoad();
    const PortalState& state = m_portal->demo().state();

    // The hidden key's copy button copies the key itself.
    click(find(u"apiKeyCopyButton"_s));
    QCOMPARE(QGuiApplication::clipboard()->text(), state.apiKey);
    QVERIFY(clipboardIsSecret());

    // The user ID is not secret. Copying it right after the key also shows that the hint does not
    // linger on the clipboard.
    click(find(u"userIdCopyButton"_s));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::number(state.apiUserId));
    QVERIFY(!clipboardIsSecret());

    auto* chip = find<CredentialChip>(u"apiKeyChip"_s);
    click(chip);
    QCOMPARE(QGuiApplication::clipboard()->text(), state.apiKey);
    QVERIFY(clipboardIsSecret());
    // The label changes within the click and goes back by itself a little later, hence one plain
    // comparison and one that waits.
    QCOMPARE(chip->displayedText(), u"Copied"_s);
    QTRY_COMPARE(chip->displayedText(), u"Copy API Key"_s);
}

void tst_integrationsview::samplesWhileTheKeyIsHidden()
{
    open();
    waitForLoad();
    const QString key = m_portal->demo().state().apiKey;
    CodeBlock* code = m_page->endpointSection()->exampleCode();
    QVERIFY(code->code().contains(GatewayEndpoint::apiKeyPlaceholder));
    QVERIFY(!code->code().contains(key));

    // Copying while hidden copies the placeholder, and says so.
    click(code->copyButton());
    QCOMPARE(QGuiApplication::clipboard()->text(), code->code());
    QVERIFY(!clipboardIsSecret());
    QVERIFY(toast());
    QCOMPARE(toast()->kind, Kind::Success);
    QVERIFY(toast()->text.contains(GatewayEndpoint::apiKeyPlaceholder));
    // Removes the toast of the first copy, so that the check for no toast further down speaks
    // about the second copy alone.
    m_page->toastOverlay()->clear();

    // Shown: the sample and its copy carry the key, as a secret.
    click(find(u"apiKeyVisibilityButton"_s));
    QVERIFY(code->code().contains(key));
    QVERIFY(code->codeView()->isSecret());
    click(code->copyButton());
    QVERIFY(QGuiApplication::clipboard()->text().contains(key));
    QVERIFY(clipboardIsSecret());
    // With the real key in the copy there is no placeholder left to warn about, so the copy stays
    // silent.
    QVERIFY(!toast());

    // A selection copied out of the code is secret too.
    code->codeView()->selectAll();
    code->codeView()->copy();
    QVERIFY(QGuiApplication::clipboard()->text().contains(key));
    QVERIFY(clipboardIsSecret());
}

// Presses the button, answers yes and returns once the model has stopped regenerating, whatever
// the reply was. The callers then check for success or failure.
void tst_integrationsview::confirmRegeneration()
{
    std::optional<ConfirmRequest> asked;
    // Takes the place of the dialog: returning true confirms. The request is kept so that its
    // texts can be checked afterwards.
    ConfirmDialogs::setHandler([&](const ConfirmRequest& request) {
        asked = request;
        return true;
    });
    click(find(u"generateKeyButton"_s));
    // Set during the click itself, so no waiting is needed here.
    QVERIFY(asked);
    QCOMPARE(asked->title, u"Generate a new API key?"_s);
    QCOMPARE(asked->message, u"This immediately invalidates your current key. Any integration still using it will "
                             u"stop working until you update it with the new key."_s);
    QCOMPARE(asked->confirmTitle, u"Yes, Regenerate"_s);
    QVERIFY(asked->destructive);
    // The answer comes later, like the dialog's.
    QCOMPARE(m_portal->requestCount(u"POST", u"integration/regenerate-key"), 0);
    QTRY_COMPARE(m_portal->requestCount(u"POST", u"integration/regenerate-key"), 1);
    // A count of 1 says that the request reached the portal; the reply may still be on its way, so
    // this waits for the model as well.
    QTRY_VERIFY(!m_page->model()->isRegenerating());
}

void tst_integrationsview::regenerateAfterConfirming()
{
    open();
    waitForLoad();
    // A copy, because the portal's state changes with the regeneration and the old key is needed
    // for comparison.
    const QString oldKey = m_portal->demo().state().apiKey;
    auto* button = find<RegenerateKeyButton>(u"generateKeyButton"_s);
    // The button's face when the request goes out.
    std::optional<std::tuple<bool, bool, QString>> whileRunning;
    // The busy state is over by the time confirmRegeneration() returns, so it has to be sampled
    // while the signal is sent. Qt calls slots in the order they were connected, so this late
    // connection sees what the page's own slots have already done.
    connect(m_page->model(), &IntegrationsModel::regeneratingChanged, this, [&](bool running) {
        if (running)
            whileRunning = std::tuple(button->isBusy(), button->isEnabled(), button->displayedTitle());
    });

    confirmRegeneration();
    // Busy from the confirmation until the reply.
    QVERIFY(whileRunning);
    // In order: busy, enabled, title.
    QCOMPARE(*whileRunning, std::tuple(true, false, u"Generating\u2026"_s));
    QVERIFY(!button->isBusy());
    QVERIFY(button->isEnabled());

    const QString newKey = m_portal->demo().state().apiKey;
    QVERIFY(newKey != oldKey);
    // Shown in clear at once, everywhere the key appears.
    QCOMPARE(keyShown(), newKey);
    QCOMPARE(find<CredentialChip>(u"apiKeyChip"_s)->value(), newKey);
    QVERIFY(sample().contains(newKey));
    QVERIFY(toast());
    QCOMPARE(toast()->kind, Kind::Success);
    QCOMPARE(toast()->text, u"A new API key was generated. Update it in your integrations."_s);
}

void tst_integrationsview::cancelledAlertSendsNothing()
{
    open();
    waitForLoad();
    int asked = 0;
    ConfirmDialogs::setHandler([&](const ConfirmRequest&) {
        ++asked;
        return false;
    });
    click(find(u"generateKeyButton"_s));
    QTRY_COMPARE(asked, 1);
    // Whatever comes later, nothing was sent and nothing changed.
    PendingTask load(m_page->model()->load());
    QTRY_VERIFY(load.isDone());
    QCOMPARE(m_portal->requestCount(u"POST", u"integration/regenerate-key"), 0);
    QVERIFY(!m_page->model()->isRegenerating());
    // The key was hidden before the alert and stays so; a successful regeneration would have shown
    // it.
    QCOMPARE(keyShown(), CredentialField::maskedText());
}

void tst_integrationsview::refusedRegenerationKeepsTheKey()
{
    open();
    waitForLoad();
    const QString key = m_portal->demo().state().apiKey;
    // The status is 200, so the refusal can be told just from "success" in the body. The api_key
    // in the same body must be ignored, which the checks at the end confirm.
    m_portal->demo().overrideReply(u"POST"_s, u"integration/regenerate-key"_s, 200,
                                   QJsonObject{{u"success"_s, false},
                                               {u"message"_s, u"Too many new keys today."_s},
                                               {u"api_key"_s, u"NOT-THIS-ONE"_s}});
    confirmRegeneration();
    QVERIFY(toast());
    QCOMPARE(toast()->kind, Kind::Error);
    QCOMPARE(toast()->text, u"Too many new keys today."_s);
    QCOMPARE(keyField()->value(), key);
    QCOMPARE(keyShown(), CredentialField::maskedText());
    QVERIFY(!sample().contains(u"NOT-THIS-ONE"));
}

void tst_integrationsview::failedReloadKeepsTheSections()
{
    open();
    waitForLoad();
    const QString key = m_portal->demo().state().apiKey;
    // Set after the first load, so it meets the refresh and not the opening of the page.
    m_portal->demo().overrideReply(u"GET"_s, u"integration"_s, 500, QJsonObject{{u"message"_s, u"Down"_s}});
    click(find(u"refreshButton"_s));
    QTRY_VERIFY(toast());
    QCOMPARE(toast()->kind, Kind::Error);
    QCOMPARE(toast()->text, u"Down"_s);
    // The full-page loader belongs to the first load; a reload leaves the sections on screen.
    QVERIFY(!find(u"pageLoader"_s)->isVisible());
    QVERIFY(find(u"integrationsSections"_s)->isVisible());
    QCOMPARE(keyField()->value(), key);
    // Two requests: the first load and the refresh. A failed reload is not repeated on its own.
    QCOMPARE(m_portal->requestCount(u"GET", u"integration"), 2);
}

void tst_integrationsview::languageKeptInTheSettings()
{
    QFETCH(bool, viaAccessibility);
    open();
    waitForLoad();
    LanguageTabs* tabs = m_page->endpointSection()->languageTabs();
    // With nothing saved yet, curl is the language chosen at the start.
    QVERIFY(tabs->pill(CodeLanguage::curl)->isChecked());
    choose(find<QAbstractButton>(u"languagePill:python"_s), viaAccessibility);
    // Read directly after the choice, so the language must be saved at once and not when the page
    // closes.
    QCOMPARE(QSettings().value(QString::fromLatin1(IntegrationsModel::languageKey)).toString(), u"python"_s);
    QVERIFY(tabs->pill(CodeLanguage::python)->isChecked());
    QVERIFY(!tabs->pill(CodeLanguage::curl)->isChecked());
    // title() returns an optional, and QCOMPARE needs the same type on both sides.
    QCOMPARE(m_page->endpointSection()->exampleCode()->title(), std::optional<QString>(u"Python"_s));
    QVERIFY(sample().startsWith(u"# pip install requests"));

    // Leaving the page and coming back: the language stays, the key hides again.
    click(find(u"apiKeyVisibilityButton"_s));
    // The old page must be gone before the new one is built, as when leaving the page. The key was
    // made visible just before, so the last check shows that visibility is not kept with the
    // language.
    m_page.reset();
    open();
    waitForLoad();
    QVERIFY(m_page->endpointSection()->languageTabs()->pill(CodeLanguage::python)->isChecked());
    QVERIFY(sample().startsWith(u"# pip install requests"));
    QCOMPARE(keyShown(), CredentialField::maskedText());
}

void tst_integrationsview::fitsTheSmallestWindow()
{
    // The page beside the sidebar of the smallest window: the language row
    // and the longest samples are wider than their dark panels.
    open();
    // 1000 less the sidebar's 288 leaves 712 pixels for the page.
    m_page->resize(1000 - 288, 640);
    waitForLoad();
    LanguageTabs* tabs = m_page->endpointSection()->languageTabs();
    click(find(u"languagePill:powershell"_s));
    // The language row is itself a scroll area, so it is checked together with the code views.
    QList<QAbstractScrollArea*> areas{tabs};
    for (CodeView* code : m_page->findChildren<CodeView*>())
        areas.append(code);
    // The page fits its width, down to its padding.
    auto* scroll = find<QScrollArea>(u"integrationsScroll"_s);
    // The layout follows the resize in later turns of the event loop, so this keeps trying. On
    // failure the message joins what pastViewport() reports.
    QTRY_VERIFY2(PageFit::pastViewport(scroll).isEmpty(), qPrintable(PageFit::pastViewport(scroll).join(u"; "_s)));
    // Counts the bars really checked. Without it the test would also pass when nothing overflows
    // and the loop compares nothing.
    int scrolling = 0;
    for (QAbstractScrollArea* area : areas) {
        QScrollBar* bar = area->horizontalScrollBar();
        if (!bar->isVisible())
            continue;
        ++scrolling;
        // The kit's slim bar, not the platform's light grey one.
        QCOMPARE(bar->sizeHint().height(), thinScrollBarExtent);
    }
    QVERIFY(scrolling > 0);
}

void tst_integrationsview::endpointPicker()
{
    QFETCH(bool, viaAccessibility);
    open();
    waitForLoad();
    EndpointSection* section = m_page->endpointSection();
    // The first endpoint takes five parameters and the balance, chosen below as pill 2, takes two,
    // so the row count shows that the table was rebuilt.
    QCOMPARE(section->parametersTable()->rowCount(), 5);
    choose(section->picker()->pill(2), viaAccessibility);
    QVERIFY(!section->picker()->pill(0)->isChecked());
    QCOMPARE(m_page->model()->endpoint(), GatewayEndpoint(GatewayEndpoint::balance));
    QCOMPARE(section->parametersTable()->rowCount(), 2);
    QCOMPARE(find<QLabel>(u"endpointTitle"_s)->text(), u"Check Account Balance"_s);
    QVERIFY(find<QLabel>(u"endpointURL"_s)->text().endsWith(u"/api/sms/balance"));
    // Six line breaks, so seven lines when the last one has no break after it.
    QCOMPARE(section->exampleResponse()->code().count(u'\n'), 6);
    QVERIFY(sample().contains(u"/api/sms/balance"));
    // The balance sample must not mention a sender ID parameter.
    QVERIFY(!sample().contains(u"sender_id"));

    click(find(u"endpointURLCopyButton"_s));
    QVERIFY(QGuiApplication::clipboard()->text().endsWith(u"/api/sms/balance"));
}

void tst_integrationsview::manageSenderIDs()
{
    open();
    waitForLoad();
    click(find(u"manageSenderIDsButton"_s));
    // The page asks the shell to navigate, so the result is read from the shell and not from the
    // page.
    QCOMPARE(m_shell->currentPath(), u"/sender-ids"_s);
}

void tst_integrationsview::exportThroughTheFileDialog()
{
    // Deleted with everything in it when the test returns, so the saved plugin leaves nothing
    // behind.
    QTemporaryDir folder;
    const QString target = folder.filePath(u"my-plugin.zip"_s);
    QString suggested;
    FileDialogs::setSaveHandler([&](QWidget*, const QString&, const QString& proposal, const QString& filter) {
        suggested = proposal;
        Q_UNUSED(filter);
        return target;
    });
    open();
    waitForLoad();
    click(find(u"downloadPluginButton"_s));
    // The folder in front of the name depends on the machine, so just the end of the proposal is
    // compared.
    QVERIFY(suggested.endsWith(u"/pellixorvanemessage-send-sms.zip"));

    QFile saved(target);
    // Opened right after the click: the handler answers at once and the file is written before the
    // click returns.
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const std::optional<QStringList> names = zipEntryNames(saved.readAll());
    QVERIFY(names);
    QStringList sorted = *names;
    // The order of entries in the archive does not matter, so the names are sorted before they are
    // compared with the list of sources.
    sorted.sort();
    QCOMPARE(sorted, pluginSourceEntries());
    QVERIFY(toast());
    QCOMPARE(toast()->kind, Kind::Success);
    QCOMPARE(toast()->text, u"Plugin saved. Upload it in WordPress \u2192 Plugins \u2192 Add New Plugin."_s);
}

void tst_integrationsview::exportCancelled()
{
    int asked = 0;
    FileDialogs::setSaveHandler([&](QWidget*, const QString&, const QString&, const QString&) {
        ++asked;
        // An empty path is how a cancelled file dialog answers.
        return QString();
    });
    open();
    waitForLoad();
    click(find(u"downloadPluginButton"_s));
    // Shows that the dialog was really reached; otherwise a button that does nothing would pass
    // the check for no toast.
    QCOMPARE(asked, 1);
    QVERIFY(!toast());
}

void tst_integrationsview::exportWithoutTheArchive()
{
    int asked = 0;
    FileDialogs::setSaveHandler([&](QWidget*, const QString&, const QString&, const QString&) {
        ++asked;
        return QString();
    });
    open(u":/integrations/missing.zip"_s);
    waitForLoad();
    click(find(u"downloadPluginButton"_s));
    // The missing archive is noticed before the dialog opens, so the user is not asked for a place
    // to save nothing.
    QCOMPARE(asked, 0);
    QVERIFY(toast());
    QCOMPARE(toast()->kind, Kind::Error);
    // The reason for the failure follows the colon and is left out of the comparison.
    QVERIFY(toast()->text.startsWith(u"Couldn't save the plugin: "));
}

void tst_integrationsview::closingWhileLoading()
{
    open();
    // Without a load in progress, closing the page below would test nothing.
    QVERIFY(m_page->model()->isLoading());
    // The load is aborted with the page; nothing is left to touch it.
    m_page.reset();
}

void tst_integrationsview::faultyFirstLoad_data()
{
    // The fault travels as an int and is turned back into a PortalFault in the test. QTest
    // converts the plain string literals of the rows to the QString column by itself.
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("toastText"); // empty: none

    QTest::newRow("500") << int(PortalFault::ServerError) << "The server returned an error (500).";
    QTest::newRow("garbage") << int(PortalFault::Garbage) << "Unexpected response from the server.";
    QTest::newRow("null") << int(PortalFault::Null) << "Unexpected response from the server.";
    // Slow but correct: after 300 ms the load succeeds, so no toast is expected.
    QTest::newRow("slow") << int(PortalFault::Slow) << "";
}

void tst_integrationsview::faultyFirstLoad()
{
    QFETCH(int, fault);
    QFETCH(QString, toastText);
    // Must come before open(), which starts the load that is to meet the fault.
    m_portal->demo().setFaults({.next = {PortalFault(fault)}, .slowDelay = std::chrono::milliseconds(300)});
    open();
    QVERIFY(find(u"pageLoader"_s)->isVisible());
    waitForLoad();
    QVERIFY(!find(u"pageLoader"_s)->isVisible());
    if (toastText.isEmpty()) {
        QVERIFY(!toast());
        QCOMPARE(keyField()->value(), m_portal->demo().state().apiKey);
        return;
    }
    // The page shows, honest about what it has: nothing.
    QVERIFY(toast());
    QCOMPARE(toast()->kind, Kind::Error);
    QCOMPARE(toast()->text, toastText);
    QCOMPARE(find<ElidedLabel>(u"userIdValue"_s)->text(), u"\u2014"_s);
    QCOMPARE(keyShown(), u"\u2014"_s);
    // There is no key to copy, so both ways of copying it are disabled.
    QVERIFY(!find(u"apiKeyCopyButton"_s)->isEnabled());
    QVERIFY(!find(u"apiKeyChip"_s)->isEnabled());
    QVERIFY(sample().contains(GatewayEndpoint::apiKeyPlaceholder));
    QVERIFY(sample().contains(GatewayEndpoint::userIdPlaceholder));
}

void tst_integrationsview::faultyRegeneration_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("serverChangedTheKey");

    QTest::newRow("500") << int(PortalFault::ServerError) << false;
    QTest::newRow("garbage") << int(PortalFault::Garbage) << false;
    QTest::newRow("422") << int(PortalFault::Validation) << false;
    // The key changed on the server, but the answer never arrived.
    QTest::newRow("truncated") << int(PortalFault::Truncated) << true;
}

void tst_integrationsview::faultyRegeneration()
{
    QFETCH(int, fault);
    QFETCH(bool, serverChangedTheKey);
    open();
    waitForLoad();
    const QString before = keyField()->value();
    QStringList keys;
    // Connected after the first load, so the list holds just the changes that the regeneration
    // causes. It stays empty on a plain failure and starts with an empty key when the outcome is
    // unknown.
    connect(m_page->model(), &IntegrationsModel::credentialsChanged, this,
            [&] { keys << m_page->model()->credentials().apiKey; });
    m_portal->demo().setFaults({.next = {PortalFault(fault)}});
    confirmRegeneration();
    QVERIFY(toast());
    QCOMPARE(toast()->kind, Kind::Error);
    // First makes sure that the portal did what the row says; the page is judged on that basis.
    QCOMPARE(m_portal->demo().state().apiKey != before, serverChangedTheKey);
    if (serverChangedTheKey) {
        // The old key may be dead: it leaves the screen at once, and the
        // key the server holds now is read again.
        QCOMPARE(toast()->text, IntegrationsModel::unconfirmedRegenerate.text());
        QCOMPARE(keys.value(0), QString());
        // The model stops regenerating before the key has been read again, so this waits for the
        // second reply.
        QTRY_COMPARE(keyField()->value(), m_portal->demo().state().apiKey);
        QCOMPARE(keyShown(), CredentialField::maskedText());
        return;
    }
    // A plain failure: the page keeps the key it had and keeps it hidden.
    QVERIFY(keys.isEmpty());
    QCOMPARE(keyField()->value(), before);
    QCOMPARE(keyShown(), CredentialField::maskedText());
    // A refresh shows whatever key the server now has.
    click(find(u"refreshButton"_s));
    QTRY_COMPARE(keyField()->value(), m_portal->demo().state().apiKey);
}

void tst_integrationsview::slowRegenerationStaysBusy()
{
    open();
    waitForLoad();
    // 500 ms leave time for a second press while the first request is still running.
    m_portal->demo().setFaults({.next = {PortalFault::Slow}, .slowDelay = std::chrono::milliseconds(500)});
    int asked = 0;
    ConfirmDialogs::setHandler([&](const ConfirmRequest&) {
        ++asked;
        return true;
    });
    auto* button = find<RegenerateKeyButton>(u"generateKeyButton"_s);
    click(button);
    // The confirmation is handled after the click returns, so the button does not have to be busy
    // yet.
    QTRY_VERIFY(button->isBusy());
    // A second press while the first runs asks nothing and sends nothing.
    click(button);
    QCOMPARE(asked, 1);
    QTRY_VERIFY(!button->isBusy());
    // Counted after the button is free again, when a second request would have had time to show
    // up.
    QCOMPARE(m_portal->requestCount(u"POST", u"integration/regenerate-key"), 1);
    // A slow reply is still a success, so the new key is shown in clear as usual.
    QCOMPARE(keyShown(), m_portal->demo().state().apiKey);
}

// Creates the QApplication that widgets need. The moc file is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(tst_integrationsview)
#include "tst_integrationsview.moc"
