// The referral page against the in-process demo portal: the loader, the
// sections, copying the code and the link, sharing, "Max", a transfer from
// the button and from Return (with the shell's summary and balance), the
// disabled and paused programme, tabs, paging and filtering commissions,
// a failed reload, the fault modes on the first
// load, and closing the page while it loads.
#include "ReferralFixtures.h"

#include "pages/referral/ActivityCard.h"
#include "pages/referral/EarningsCard.h"
#include "pages/referral/HeroCopyButton.h"
#include "pages/referral/ProgramNotice.h"
#include "pages/referral/ReferralHero.h"
#include "pages/referral/ReferralProgramView.h"
#include "pages/referral/ReferralStatCard.h"
#include "pages/referral/ReferralTableModel.h"
#include "pages/referral/ReferralTexts.h"
#include "pages/referral/TransferCard.h"
#include "shell/ExternalLinks.h"
#include "shell/ShellStore.h"
#include "support/AccessibleDriver.h"
#include "support/SignedInPortal.h"
#include "support/ToolTipText.h"
#include "support/shell/PageFit.h"
#include "ui/blocks/CardTableView.h"
#include "ui/blocks/PageLoader.h"
#include "ui/blocks/PagerBar.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/OptionPicker.h"
#include "ui/kit/SegmentedPills.h"
#include "ui/kit/ToastOverlay.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include <functional>
#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Kind = ToastMessage::Kind;
using Tab = ReferralModel::Tab;

namespace {

// Calls `shown` each time `widget` is shown.
class ShowWatch : public QObject
{
public:
    // The watch works as an event filter on the widget. Qt removes the filter when the watch is
    // destroyed, so one on the stack ends with its scope, and whatever `shown` captures by
    // reference must live at least as long.
    ShowWatch(QWidget* widget, std::function<void()> shown) : m_shown(std::move(shown))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            m_shown();
        // Returning false passes the event on; true would keep it from the widget being watched.
        return false;
    }

private:
    std::function<void()> m_shown;
};

} // namespace

// Each slot, and each row of a slot with data, gets its own demo portal, shell and signed-in state
// from init(). Slots prepare the portal's replies first, then call open() and mostly
// waitForLoad(), and drive the page by the object names of its widgets.
class tst_referralview : public QObject
{
    Q_OBJECT

private slots:
    // The fonts go in before any page is built, since the layout slots measure texts and heights
    // that depend on them.
    void initTestCase() { installAppFonts(); }
    void init();
    void cleanup();

    void loaderThenSections();
    void copyCodeAndLink();
    void shareOnWhatsApp();
    void withoutCodeOrLink();
    void maxFillsTheField();
    void transferFromTheButton();
    void returnSendsPastTheButtonsLimit();
    void failedRereadKeepsTheSections();
    void disabledProgramme_data();
    void disabledProgramme();
    void tabsKeepFilterAndPage();
    void drivenThroughTheAccessibilityBus();
    void pagingAndFiltering();
    void failedReloadKeepsTheSections();
    void faultyFirstLoad_data();
    void faultyFirstLoad();
    void closingWhileLoading();
    void fitsTheSmallestWindow();
    void longListReachesTheTableInTurnsOfItsOwn();

private:
    // Shows the page and returns while it is still loading. The load begins with it, so overrides
    // and faults meant for the first load must be set before the call.
    ReferralProgramView* open(QSize size = {1200, 900});
    void waitForLoad() const;
    // Searches all descendants of the page by object name. A widget of another type than T counts
    // as not found, and the warning names it before a null pointer reaches the caller.
    template<class T = QWidget>
    T* find(const QString& name) const
    {
        T* widget = m_page->findChild<T*>(name);
        if (!widget)
            qWarning() << "no widget" << name;
        return widget;
    }
    void click(QWidget* widget) const;
    void chooseType(int id) const;
    // An empty optional means that no toast is showing, so slots can wait with
    // QTRY_VERIFY(toast()) and read its parts afterwards.
    std::optional<ToastMessage> toast() const { return m_page->toastOverlay()->toast(); }
    int requestCount(const QString& method, const QString& path) const
    {
        return m_portal->requestCount(method, path);
    }

    // The shell uses the portal's API, and the page holds pointers to both. Declared in this
    // order, they are also destroyed from the page back to the portal.
    std::unique_ptr<SignedInPortal> m_portal;
    std::unique_ptr<ShellStore> m_shell;
    std::unique_ptr<ReferralProgramView> m_page;
};

void tst_referralview::init()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_portal = std::make_unique<SignedInPortal>();
    // A check that fails in init() makes Qt Test pass over the slot, so no slot runs against a
    // portal that does not listen.
    QVERIFY(m_portal->isListening());
    m_shell = std::make_unique<ShellStore>(m_portal->api());
}

void tst_referralview::cleanup()
{
    // The page goes first because it points into the other two, then the shell, which was built on
    // the portal's API.
    m_page.reset();
    m_shell.reset();
    m_portal.reset();
}

ReferralProgramView* tst_referralview::open(QSize size)
{
    AuthUser user;
    user.id = 7;
    user.name = u"Ann Lee"_s;
    // The context holds plain pointers to the shell and the API, which stay owned by the fixture
    // and must outlive the page.
    m_page = std::make_unique<ReferralProgramView>(
        PageContext{nullptr, m_shell.get(), &m_portal->api(), nullptr, user});
    // Sized before it is shown, so the first layout is already made for the size under test.
    m_page->resize(size);
    m_page->show();
    return m_page.get();
}

void tst_referralview::waitForLoad() const
{
    // The three waits build on each other: the model is done, the sections have replaced the
    // loader, and the layout has given the button a height. Without the last, a click could go to
    // a widget that has no size yet.
    QTRY_VERIFY(!m_page->model()->isLoading());
    QTRY_VERIFY(find(u"referralSections"_s)->isVisible());
    QTRY_VERIFY(find(u"transferButton"_s)->height() > 0);
}

void tst_referralview::click(QWidget* widget) const
{
    // A failed check returns from this helper alone. The calling slot is marked as failed but goes
    // on with its next line.
    QVERIFY(widget);
    // Widgets further down the page lie outside the viewport, so each is scrolled into view before
    // the click.
    find<QScrollArea>(u"referralScroll"_s)->ensureWidgetVisible(widget, 0, 0);
    QTest::mouseClick(widget, Qt::LeftButton);
}

// The id is the position in the picker's menu: 0 is "All types", 2 is SMS and 3 is Sender ID.
void tst_referralview::chooseType(int id) const
{
    auto* picker = find<OptionPicker>(u"typeFilter"_s);
    picker->openMenu();
    QTRY_VERIFY(picker->menu() && picker->menu()->isVisible());
    const QList<QAction*> actions = picker->menu()->actions();
    QVERIFY(id < actions.size());
    actions[id]->trigger();
    // trigger() runs the action without closing the popup, and an open popup would stand in the
    // way of later clicks on the page.
    picker->menu()->close();
}

void tst_referralview::loaderThenSections()
{
    open();
    auto* loader = find<PageLoader>(u"pageLoader"_s);
    // Replies come in through the event loop, which has not been waited on yet, so the loader must
    // be what shows first.
    QVERIFY(loader->isVisible());
    QVERIFY(!find(u"referralSections"_s)->isVisible());
    waitForLoad();
    QVERIFY(!loader->isVisible());

    const PortalState& state = m_portal->demo().state();
    // Read after waitForLoad(), because there is no summary to dereference until the first reply
    // is in.
    const ReferralSummary& summary = *m_page->model()->summary();
    QVERIFY(!find(u"programNotice"_s)->isVisible());
    QCOMPARE(find<QLabel>(u"referralCodeValue"_s)->text(), state.referralCode);
    QCOMPARE(find<ElidedLabel>(u"referralLinkValue"_s)->text(), *summary.referralUrl);
    QVERIFY(find<QLabel>(u"heroParagraph"_s)->text().contains(u"available after 14 days"_s));
    // Cards are counted from 0. Card 0 is the number of referred customers, 2 carries the waiting
    // period as its hint, and 3 is the amount that can be transferred. Card 1 has no hint, which
    // makes it the one to compare heights with.
    QCOMPARE(m_page->statCard(0)->value(), QString::number(state.referred.size()));
    QVERIFY(m_page->statCard(0)->hint().endsWith(u" active"_s));
    QCOMPARE(m_page->statCard(2)->hint(), u"Available after 14 days"_s);
    QCOMPARE(m_page->statCard(1)->hint(), QString());
    QCOMPARE(find<QLabel>(u"availableValue"_s)->text(), m_page->statCard(3)->value());
    QCOMPARE(find<QLineEdit>(u"amountField"_s)->placeholderText(), u"Min. 500.00"_s);
    QCOMPARE(find<QLabel>(u"transferFootnote"_s)->text(),
             u"Minimum transfer LKR 500.00. Bank withdrawals are coming soon."_s);
    // Stat tiles are the same height with and without a hint.
    QCOMPARE(m_page->statCard(1)->height(), m_page->statCard(2)->height());

    // The demo's rates are by package: the heading row and one row each.
    const QList<QStringList> rates = m_page->earningsCard()->ratesRows();
    QCOMPARE(rates.size(), 4);
    QCOMPARE(rates[0], (QStringList{u"THEIR PACKAGE"_s, u"SETUP FEE"_s, u"EVERY SMS"_s, u"SENDER ID"_s}));
    // The SMS column joins the percentage with the figure per message: 2% of a price of about LKR
    // 0.95 is 0.019.
    QCOMPARE(rates[1], (QStringList{u"Starter"_s, u"10%"_s, u"2% (LKR 0.019/SMS)"_s, u"5%"_s}));

    // The tables: commissions first, with the pager; the customers' count.
    auto* tabs = find<SegmentedPills>(u"activityTabs"_s);
    QCOMPARE(tabs->pill(1)->text(), u"Referred (%1)"_s.arg(state.referred.size()));
    QVERIFY(find(u"commissionsTable"_s)->isVisible());
    QVERIFY(find(u"commissionsPager"_s)->isVisible());
    QCOMPARE(find<QLabel>(u"pagerLabel"_s)->text(),
             u"Page 1 of %1"_s.arg(m_page->model()->commissions().lastPage));
    // On page 1 there is nothing to go back to, while the demo's commissions fill more than one
    // page, so "next" is on.
    QVERIFY(!find<QAbstractButton>(u"pagerPrevious"_s)->isEnabled());
    QVERIFY(find<QAbstractButton>(u"pagerNext"_s)->isEnabled());

    // The shell's badge has the summary; every button can be named.
    QVERIFY(m_shell->referral());
    for (QAbstractButton* button : find(u"referralSections"_s)->findChildren<QAbstractButton*>()) {
        if (!button->isVisible())
            continue; // the tables' hidden corner buttons
        QVERIFY2(!button->objectName().isEmpty() && !button->accessibleName().isEmpty(),
                 qPrintable(button->objectName() + u" / "_s + button->accessibleName()));
        QVERIFY2(button->height() > 0, qPrintable(button->objectName()));
    }
    // The bank preview takes nothing.
    QVERIFY(!find<QAbstractButton>(u"saveBankDetailsButton"_s)->isEnabled());
    QVERIFY(!find<QAbstractButton>(u"withdrawButton"_s)->isEnabled());
    QCOMPARE(find(u"bankField:1"_s)->accessibleDescription(), u"Coming soon"_s);
}

void tst_referralview::copyCodeAndLink()
{
    // A link holding "&" and "<" reads the same in its tooltip.
    m_portal->demo().state().referralCode = u"PX&1<2"_s;
    // Opened after the code was changed, so that the first summary already has the new code and a
    // link ending in it.
    open();
    waitForLoad();
    const ReferralSummary& summary = *m_page->model()->summary();
    QVERIFY(summary.referralUrl->endsWith(u"PX&1<2"_s));
    // Read as rich text, "<2" could be taken for the start of a tag. The comparison is therefore
    // with what a reader sees, not with the raw tooltip string.
    QCOMPARE(toolTipAsRead(find(u"referralLinkValue"_s)->toolTip()), *summary.referralUrl);
    auto* code = find<HeroCopyButton>(u"copyCodeButton"_s);
    QCOMPARE(code->displayedTitle(), u"Copy"_s);
    click(code);
    QCOMPARE(QGuiApplication::clipboard()->text(), *summary.referralCode);
    // The title changes within the click itself, so no wait is needed here. It goes back by itself
    // later, which the waits at the end of this slot cover.
    QCOMPARE(code->displayedTitle(), u"Copied"_s);

    auto* link = find<HeroCopyButton>(u"copyLinkButton"_s);
    click(link);
    QCOMPARE(QGuiApplication::clipboard()->text(), *summary.referralUrl);
    QCOMPARE(link->displayedTitle(), u"Copied"_s);
    // Each button returns to its own title, "Copy" or "Copy link", without another click.
    QTRY_COMPARE(code->displayedTitle(), u"Copy"_s);
    QTRY_COMPARE(link->displayedTitle(), u"Copy link"_s);
}

void tst_referralview::shareOnWhatsApp()
{
    QList<QUrl> opened;
    // The lambda collects the URLs that the page asks to open. `opened` is declared before the
    // opener, so it is still there when the opener goes out of scope.
    ScopedLinkOpener opener([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    open();
    waitForLoad();
    click(find(u"shareButton"_s));
    QCOMPARE(opened.size(), 1);
    const QUrl url = opened.first();
    // Without its query the link must be exactly the base, so the message adds nothing to host or
    // path.
    QCOMPARE(url.adjusted(QUrl::RemoveQuery), ReferralTexts::shareBaseURL());
    const QUrlQuery query(url);
    QCOMPARE(query.queryItems(QUrl::FullyDecoded).size(), 1);
    QCOMPARE(query.queryItemValue(u"text"_s, QUrl::FullyDecoded), m_page->model()->summary()->shareMessage());
}

void tst_referralview::withoutCodeOrLink()
{
    QList<QUrl> opened;
    ScopedLinkOpener opener([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    // Just these two fields are replaced by JSON null; the rest of the summary stays as the demo
    // sends it, so the page loads normally.
    m_portal->demo().overrideReply(
        u"GET"_s, u"referral"_s, 200,
        summaryWith(*m_portal, {{u"referral_code"_s, QJsonValue::Null}, {u"referral_url"_s, QJsonValue::Null}}));
    open();
    waitForLoad();
    QCOMPARE(find<QLabel>(u"referralCodeValue"_s)->text(), u"\u2014"_s);
    QCOMPARE(find<ElidedLabel>(u"referralLinkValue"_s)->text(), u"\u2014"_s);
    auto* copy = find<HeroCopyButton>(u"copyCodeButton"_s);
    QVERIFY(!copy->isEnabled());
    QVERIFY(!find<QAbstractButton>(u"copyLinkButton"_s)->isEnabled());
    QVERIFY(!find<QAbstractButton>(u"shareButton"_s)->isEnabled());
    // A disabled button ignores the click, so the title must not turn to "Copied".
    click(copy);
    QCOMPARE(copy->displayedTitle(), u"Copy"_s);
    // Called directly, past the disabled button: share() has to notice the absent link itself and
    // open nothing.
    m_page->share();
    QVERIFY(opened.isEmpty());
}

void tst_referralview::maxFillsTheField()
{
    // 19.99 available: "Max" fills exactly that.
    QJsonObject wallet = demoReply(*m_portal, u"referral"_s).value(u"wallet"_s).toObject();
    // 19.99 has no exact binary form, and floor(19.99 * 100) / 100 gives 19.98, which would leave
    // a cent behind.
    wallet.insert(u"available"_s, 19.99);
    m_portal->demo().overrideReply(u"GET"_s, u"referral"_s, 200,
                                   summaryWith(*m_portal, {{u"wallet"_s, wallet}, {u"min_transfer_amount"_s, 10}}));
    open();
    waitForLoad();
    auto* field = find<QLineEdit>(u"amountField"_s);
    click(find(u"maxButton"_s));
    QCOMPARE(field->text(), u"19.99"_s);
    // "Max" sets the text without a key press, and the model must still follow, because the
    // transfer takes its amount from there.
    QCOMPARE(m_page->model()->amount(), u"19.99"_s);
    // What the user types goes to the model.
    field->clear();
    QTest::keyClicks(field, u"12.5"_s);
    // The typed text is kept as it stands; 12.5 is not padded to 12.50 while the user is editing.
    QCOMPARE(m_page->model()->amount(), u"12.5"_s);
}

void tst_referralview::transferFromTheButton()
{
    open();
    waitForLoad();
    // Both figures are copied before the transfer, because the page reads its summary and
    // transfers again afterwards.
    const double available = m_page->model()->summary()->wallet.available;
    const qsizetype transfers = m_page->model()->transfers().size();
    auto* field = find<QLineEdit>(u"amountField"_s);
    auto* button = find<QAbstractButton>(u"transferButton"_s);
    QVERIFY(button->isEnabled());
    // The blanks around the number must not count: the success text below shows that 750 was sent.
    QTest::keyClicks(field, u"  750 "_s);
    click(button);
    // The button is off as soon as the click returns, before any reply, so a second click cannot
    // send the amount twice.
    QVERIFY(!button->isEnabled());
    QCOMPARE(button->accessibleName(), u"Transferring\u2026"_s);
    QTRY_VERIFY(button->isEnabled());
    QCOMPARE(button->accessibleName(), u"Transfer to SMS balance"_s);

    QCOMPARE(toast()->kind, Kind::Success);
    QCOMPARE(toast()->text, u"LKR 750.00 was added to your SMS balance."_s);
    QCOMPARE(field->text(), QString());
    QCOMPARE(m_page->statCard(3)->value(), formatLKR(available - 750, 2));
    // Compared in whole cents, since subtracting 750 from a double can leave a tiny remainder that
    // an exact comparison would trip over.
    QCOMPARE(cents(m_shell->referral()->wallet.available), cents(available - 750));
    // The version goes up by one for each transfer that succeeds, which tells the shell that the
    // SMS balance it shows has changed.
    QCOMPARE(m_shell->balanceVersion(), 1);
    // The transfers tab lists it first.
    QCOMPARE(m_page->model()->transfers().size(), transfers + 1);
    // Row 0, column 1 is the amount of the newest transfer, so the new entry must be at the top of
    // the table.
    QCOMPARE(m_page->activityCard()->tableModel(Tab::Transfers)->index(0, 1).data().toString(), u"LKR 750.00"_s);
}

void tst_referralview::returnSendsPastTheButtonsLimit()
{
    QJsonObject wallet = demoReply(*m_portal, u"referral"_s).value(u"wallet"_s).toObject();
    // One cent short of the minimum of 500, which turns the button off before anything is typed.
    wallet.insert(u"available"_s, 499.99);
    m_portal->demo().overrideReply(u"GET"_s, u"referral"_s, 200,
                                   summaryWith(*m_portal, {{u"wallet"_s, wallet}, {u"min_transfer_amount"_s, 500}}));
    open();
    waitForLoad();
    QVERIFY(!find<QAbstractButton>(u"transferButton"_s)->isEnabled());
    auto* field = find<QLineEdit>(u"amountField"_s);
    QTest::keyClicks(field, u"100"_s);
    // Return is not bound by the button's state here: the request is sent, and the refusal comes
    // back as the portal's own text.
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_VERIFY(toast());
    // The portal answers for the limit.
    QCOMPARE(requestCount(u"POST"_s, u"referral/transfer"_s), 1);
    QCOMPARE(toast()->kind, Kind::Error);
    QCOMPARE(toast()->text, u"The amount must be at least LKR 500.00."_s);
    // A refused amount stays in the field to be corrected, whereas a successful transfer empties
    // it.
    QCOMPARE(field->text(), u"100"_s);
}

void tst_referralview::failedRereadKeepsTheSections()
{
    open();
    waitForLoad();
    const QString available = m_page->statCard(3)->value();
    // The override covers GET alone, so the transfer's POST still succeeds and just the reading of
    // the new summary fails.
    m_portal->demo().overrideReply(u"GET"_s, u"referral"_s, 500, QJsonObject{});
    QTest::keyClicks(find<QLineEdit>(u"amountField"_s), u"500"_s);
    click(find(u"transferButton"_s));
    QTRY_VERIFY(toast());
    // The toast can come while the transfer is still being finished, so the end is waited for
    // separately before the figures are checked.
    QTRY_VERIFY(!m_page->model()->isTransferring());
    QCOMPARE(toast()->kind, Kind::Success);
    QVERIFY(find(u"referralSections"_s)->isVisible());
    QVERIFY(!find(u"pageLoader"_s)->isVisible());
    // The old amount stays although 500 has left it, because no new summary came in.
    QCOMPARE(m_page->statCard(3)->value(), available);
    QVERIFY(m_shell->referral());
    // The balance version rises even so: it follows the transfer, which went through, and not the
    // failed read.
    QCOMPARE(m_shell->balanceVersion(), 1);
    // The figures say they are not current; no transfer from them; a retry
    // that succeeds brings the new figures and the button back.
    QVERIFY(find(u"staleFiguresNotice"_s)->isVisible());
    QVERIFY(!find(u"transferButton"_s)->isEnabled());
    m_portal->demo().clearOverride(u"GET"_s, u"referral"_s);
    click(find(u"refreshFiguresButton"_s));
    // Any other amount will do for the wait, since the transfer of 500 must have changed the
    // figure once the read succeeds.
    QTRY_VERIFY(m_page->statCard(3)->value() != available);
    QTRY_VERIFY(!find(u"staleFiguresNotice"_s)->isVisible());
    QVERIFY(find(u"transferButton"_s)->isEnabled());
}

void tst_referralview::disabledProgramme_data()
{
    // The account is off in both rows. This flag decides which reason the notice gives: true
    // blames the account, false the paused programme.
    QTest::addColumn<bool>("programEnabled");
    QTest::addColumn<QString>("notice");
    QTest::newRow("account not enabled") << true << u"Referral earnings aren't enabled on your account yet."_s;
    QTest::newRow("programme paused") << false << u"The referral program is paused at the moment."_s;
}

void tst_referralview::disabledProgramme()
{
    QFETCH(bool, programEnabled);
    QFETCH(QString, notice);
    QList<QUrl> opened;
    ScopedLinkOpener opener([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    m_portal->demo().overrideReply(
        u"GET"_s, u"referral"_s, 200,
        summaryWith(*m_portal, {{u"enabled"_s, false}, {u"program_enabled"_s, programEnabled}}));
    open();
    waitForLoad();
    auto* shown = find<ProgramNotice>(u"programNotice"_s);
    QVERIFY(shown->isVisible());
    QVERIFY(shown->text().startsWith(notice));
    // Nothing moves: the button is off and Return sends nothing.
    QVERIFY(!find<QAbstractButton>(u"transferButton"_s)->isEnabled());
    auto* field = find<QLineEdit>(u"amountField"_s);
    QTest::keyClicks(field, u"600"_s);
    // Return gets past the button's minimum, as another slot shows, so a disabled programme needs
    // a stop of its own on this path.
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(requestCount(u"POST"_s, u"referral/transfer"_s), 0);
    QVERIFY(!toast());
    // The code and link still go out.
    click(find(u"copyCodeButton"_s));
    // The copied code is compared with the portal's state, as the override changed just the two
    // flags and left code and link alone.
    QCOMPARE(QGuiApplication::clipboard()->text(), m_portal->demo().state().referralCode);
    click(find(u"shareButton"_s));
    QCOMPARE(opened.size(), 1);
}

void tst_referralview::tabsKeepFilterAndPage()
{
    open();
    waitForLoad();
    ReferralModel* model = m_page->model();
    chooseType(2); // SMS
    QTRY_COMPARE(model->commissions().data.first().type, u"sms"_s);
    // The pager is hidden while there is a single page, so the step to page 2 is taken when SMS
    // commissions fill at least two.
    if (model->commissions().lastPage >= 2) {
        click(find(u"pagerNext"_s));
        QTRY_COMPARE(model->commissions().currentPage, 2);
    }
    // Either 1 or 2, depending on the demo's data; the end of the slot expects the same page
    // again.
    const qint64 page = model->commissions().currentPage;

    auto* tabs = find<SegmentedPills>(u"activityTabs"_s);
    click(tabs->pill(2));
    QCOMPARE(model->tab(), Tab::Transfers);
    QVERIFY(find(u"transfersTable"_s)->isVisible());
    // Filter and pager belong to the commissions, so both go while another tab is open and must
    // come back unchanged.
    QVERIFY(!find(u"typeFilter"_s)->isVisible());
    QVERIFY(!find(u"commissionsPager"_s)->isVisible());
    click(tabs->pill(1));
    QVERIFY(find(u"referredTable"_s)->isVisible());

    click(tabs->pill(0));
    QVERIFY(find(u"typeFilter"_s)->isVisible());
    QCOMPARE(find<OptionPicker>(u"typeFilter"_s)->displayedText(), u"SMS"_s);
    QCOMPARE(model->commissions().currentPage, page);
    QCOMPARE(model->typeFilter(), std::optional<ReferralCommissionType>(ReferralCommissionType::Sms));
}

// As assistive technology drives the page: Max reads as it shows, the
// amount set whole through the editable-text interface is what the transfer
// sends, the tabs toggle and the type filter opens as a combo box.
void tst_referralview::drivenThroughTheAccessibilityBus()
{
    open();
    waitForLoad();
    auto* max = find<QAbstractButton>(u"maxButton"_s);
    QCOMPARE(AccessibleDriver::name(max), u"Max"_s);
    QCOMPARE(AccessibleDriver::text(max, QAccessible::Description), u"Fill in all available earnings"_s);

    auto* field = find<QLineEdit>(u"amountField"_s);
    // No key events are sent here, so the model must follow the text itself and not the typing.
    QVERIFY(AccessibleDriver::setText(field, u"750"_s));
    QCOMPARE(m_page->model()->amount(), u"750"_s);
    QVERIFY(AccessibleDriver::operate(find<QAbstractButton>(u"transferButton"_s)));
    QTRY_VERIFY(toast());
    QCOMPARE(toast()->text, u"LKR 750.00 was added to your SMS balance."_s);

    auto* tabs = find<SegmentedPills>(u"activityTabs"_s);
    QVERIFY(AccessibleDriver::toggle(tabs->pill(2)));
    QCOMPARE(m_page->model()->tab(), Tab::Transfers);
    // The pills exclude each other: switching on the third must switch off the first.
    QVERIFY(!tabs->pill(0)->isChecked());
    // Back to the commissions, because the type filter used next is hidden on the other tabs.
    QVERIFY(AccessibleDriver::toggle(tabs->pill(0)));

    auto* picker = find<OptionPicker>(u"typeFilter"_s);
    QAccessibleInterface* combo = AccessibleDriver::of(picker);
    QCOMPARE(combo->role(), QAccessible::ComboBox);
    QVERIFY(AccessibleDriver::act(combo, QAccessibleActionInterface::showMenuAction()));
    QVERIFY(picker->menu());
    // Child 2 is the same entry that chooseType(2) picks, here pressed through its accessible
    // action.
    QVERIFY(AccessibleDriver::act(AccessibleDriver::of(picker->menu())->child(2),
                                  QAccessibleActionInterface::pressAction()));
    QCOMPARE(combo->text(QAccessible::Value), u"SMS"_s);
    QCOMPARE(m_page->model()->typeFilter(), std::optional<ReferralCommissionType>(ReferralCommissionType::Sms));
}

void tst_referralview::pagingAndFiltering()
{
    open();
    waitForLoad();
    ReferralModel* model = m_page->model();
    const qint64 lastPage = model->commissions().lastPage;
    // Checked first, because without a second page the "next" button could not be used and the
    // steps below would mean nothing.
    QVERIFY(lastPage >= 2);
    click(find(u"pagerNext"_s));
    QTRY_COMPARE(model->commissions().currentPage, 2);
    QCOMPARE(find<QLabel>(u"pagerLabel"_s)->text(), u"Page 2 of %1"_s.arg(lastPage));
    QVERIFY(find<QAbstractButton>(u"pagerPrevious"_s)->isEnabled());
    click(find(u"pagerPrevious"_s));
    QTRY_COMPARE(model->commissions().currentPage, 1);

    // A type loads page 1 of it; the table shows only that type.
    chooseType(3); // Sender ID
    // The test for an empty list comes first, since first() must not be called on one. Waiting for
    // the type, and not for a page number, tells the new list from the old, as both are page 1.
    QTRY_VERIFY(!model->commissions().data.isEmpty() && model->commissions().data.first().type == u"sender_id"_s);
    ReferralTableModel* table = m_page->activityCard()->tableModel(Tab::Commissions);
    for (int row = 0; row < table->rowCount(); ++row)
        QCOMPARE(table->index(row, 2).data().toString(), u"Sender ID"_s);
    // Whether Sender ID commissions need a pager depends on their number, so its visibility is
    // tied to the page count and not fixed.
    QCOMPARE(find(u"commissionsPager"_s)->isVisible(), model->commissions().lastPage >= 2);
    // "All types" again: without a type.
    chooseType(0);
    QTRY_VERIFY(!model->typeFilter());
    // The cleared filter alone does not show that the list was read again; the old page count
    // coming back does.
    QTRY_COMPARE(model->commissions().lastPage, lastPage);
}

void tst_referralview::failedReloadKeepsTheSections()
{
    open();
    waitForLoad();
    m_portal->demo().overrideReply(u"GET"_s, u"referral"_s, 500, QJsonObject{{u"message"_s, u"Try later."_s}});
    // The sections are already showing for this second load, so its failure goes to a toast with
    // the reply's message. On a first load the loader would stay instead.
    m_page->model()->startLoad();
    QTRY_VERIFY(toast());
    QCOMPARE(toast()->kind, Kind::Error);
    QCOMPARE(toast()->text, u"Try later."_s);
    QVERIFY(find(u"referralSections"_s)->isVisible());
    QVERIFY(!find(u"pageLoader"_s)->isVisible());
}

void tst_referralview::faultyFirstLoad_data()
{
    QTest::addColumn<PortalFault>("fault");
    QTest::addColumn<QString>("text"); // empty: no toast
    QTest::newRow("500") << PortalFault::ServerError << u"The server returned an error (500)."_s;
    QTest::newRow("garbage") << PortalFault::Garbage << u"Unexpected response from the server."_s;
    QTest::newRow("null") << PortalFault::Null << QString();
    // "*" stands for any text that is not empty, for faults whose exact wording is left open.
    QTest::newRow("truncated") << PortalFault::Truncated << u"*"_s;
    QTest::newRow("401") << PortalFault::Unauthorized << u"*"_s;
}

void tst_referralview::faultyFirstLoad()
{
    QFETCH(PortalFault, fault);
    QFETCH(QString, text);
    // Set before open(), so that the fault meets the first request the page makes.
    m_portal->demo().setFaults({.next = {fault}, .rate = 0});
    open();
    QTRY_VERIFY(!m_page->model()->isLoading());
    // Honest: the loader stays, with the error when there is one.
    QVERIFY(find(u"pageLoader"_s)->isVisible());
    if (text.isEmpty()) {
        QVERIFY(!toast());
    } else {
        QTRY_VERIFY(toast());
        QCOMPARE(toast()->kind, Kind::Error);
        if (text != u"*"_s)
            QCOMPARE(toast()->text, text);
        else
            QVERIFY(!toast()->text.isEmpty());
    }
    // A 401 means the sign-in is no longer accepted, so the retry below, which needs a working
    // session, is left out for that row.
    if (fault == PortalFault::Unauthorized)
        return;
    // A refresh that works shows the page.
    m_portal->demo().clearFaults();
    m_page->model()->startLoad();
    QTRY_VERIFY(find(u"referralSections"_s)->isVisible());
}

void tst_referralview::closingWhileLoading()
{
    // Each reply is held back by 300 ms, which leaves time to destroy the page while one is on its
    // way.
    m_portal->demo().setFaults({.modes = {PortalFault::Slow}, .rate = 1, .slowDelay = 300ms});
    open();
    // The request must have reached the portal before the page goes, or there would be no reply
    // left to arrive for a destroyed page.
    QTRY_VERIFY(m_portal->demo().requests().size() >= 1);
    m_page.reset();
    // And while the lists load.
    open();
    // In the second round the summary is in while the lists are still missing. isLoading() stays
    // true until those have come as well, so the page is destroyed at a later stage.
    QTRY_VERIFY(m_page->model()->summary());
    QVERIFY(m_page->model()->isLoading());
    m_page.reset();
}

void tst_referralview::fitsTheSmallestWindow()
{
    // The page beside the open sidebar of the 1000 x 640 window.
    open(QSize(1000 - 288, 640));
    waitForLoad();
    // The width is 1000 - 288 = 712 pixels. Labels that wrap at it change their height, so the
    // layouts must settle before anything is measured.
    PageFit::settleLayouts();
    auto* scroll = find<QScrollArea>(u"referralScroll"_s);
    // The list names what reaches past the viewport. It is joined into the failure message, so a
    // failing run says which widgets are too wide.
    QTRY_VERIFY2(PageFit::pastViewport(scroll).isEmpty(), qPrintable(PageFit::pastViewport(scroll).join(u"; "_s)));
    // The statistics' labels and hints whole, on a second line if need be.
    for (const char* name : {"statLabel", "statHint"}) {
        for (QWidget* label : m_page->findChildren<QWidget*>(QString::fromLatin1(name)))
            QVERIFY2(PageFit::showsWholeText(label), name);
    }
    // The commissions: every column whole but the customer's name, and no
    // column hidden behind sideways scrolling.
    auto* table = find<CardTableView>(u"commissionsTable"_s);
    QTRY_VERIFY2(PageFit::cutColumns(table).isEmpty(), qPrintable(PageFit::cutColumns(table).join(u"; "_s)));
    // A table could pass the check above by scrolling sideways, so its scroll bar must be hidden
    // too.
    QVERIFY(!table->stickyScrollBar()->isVisible());
}

// The rows of a long list reach the table after the turn of the event loop
// that brought it, a table without rows hidden meanwhile (so nothing is laid
// out around it), and the table shows in a later turn: a timer of the window
// that is due (an animation's step) runs before each, rather than after all
// of them. A table with rows keeps them meanwhile, and the page its place.
// The words of an empty list never show meanwhile. A short list's rows go
// right away.
void tst_referralview::longListReachesTheTableInTurnsOfItsOwn()
{
    open();
    waitForLoad();
    ReferralModel* model = m_page->model();
    ReferralTableModel* table = m_page->activityCard()->tableModel(Tab::Commissions);
    auto* view = find(u"commissionsTable"_s);
    auto* empty = find(u"commissionsEmpty"_s);
    // Builds a reply with the given number of equal rows, numbered from 1. It claims to be the
    // last page whatever its size, so the pager stays hidden even at 600 rows.
    const auto page = [](int count) {
        QJsonArray data;
        for (int i = 0; i < count; ++i)
            data.append(QJsonObject{{u"id"_s, i + 1},
                                    {u"date"_s, u"2025-03-05 14:30:00"_s},
                                    {u"type"_s, u"sms"_s},
                                    {u"customer"_s, u"Customer %1"_s.arg(i + 1)},
                                    {u"transaction_amount"_s, u"10.00"_s},
                                    {u"rate"_s, 2},
                                    {u"amount"_s, u"0.20"_s},
                                    {u"status"_s, u"pending"_s},
                                    {u"available_at"_s, u"2025-03-19"_s}});
        return QJsonObject{{u"data"_s, data}, {u"current_page"_s, 1}, {u"last_page"_s, 1}};
    };
    // From no commissions, the words of an empty list in view.
    m_portal->demo().overrideReply(u"GET"_s, u"referral/commissions"_s, 200, page(0));
    model->startCommissionsPage(1);
    QTRY_VERIFY(empty->isVisible());
    QCOMPARE(table->rowCount(), 0);

    // -1 marks a signal that has not come yet, apart from a real count of 0 rows.
    int rowsAtChange = -1;
    int rowsAtStep = -1;
    bool hiddenAtRows = false;
    bool hiddenAtStep = false;
    bool emptyShown = false;
    // The page connected its own handler earlier, so this one sees the table as that handler left
    // it: still without the new rows of a long list, but already filled for a short one.
    connect(model, &ReferralModel::commissionsChanged, this, [&] {
        rowsAtChange = table->rowCount();
        emptyShown = emptyShown || !empty->isHidden();
        // This timer plays the part of an animation step. Coming due in a later turn of the event
        // loop, it must run before the rows go in and so still find the old count.
        QTimer::singleShot(1ms, Qt::PreciseTimer, this, [&] { rowsAtStep = table->rowCount(); });
    });
    // The reset marks the moment the rows arrive. The view must be hidden both then and at a timer
    // started from there, which shows that filling and showing take separate turns.
    connect(table, &QAbstractItemModel::modelReset, this, [&] {
        hiddenAtRows = view->isHidden();
        QTimer::singleShot(1ms, Qt::PreciseTimer, this, [&] { hiddenAtStep = view->isHidden(); });
    });
    // A check at the end would miss the empty list's words flashing up in between; the watch
    // records each time they are shown.
    ShowWatch emptyShows(empty, [&] { emptyShown = true; });

    m_portal->demo().overrideReply(u"GET"_s, u"referral/commissions"_s, 200, page(600));
    model->startCommissionsPage(1);
    QTRY_COMPARE(model->commissions().data.size(), 600);
    QTRY_VERIFY(view->isVisible());
    QCOMPARE(table->rowCount(), 600);
    // The first half proves that the signal came, the second that the 600 rows were not yet in the
    // table at that moment.
    QVERIFY(rowsAtChange >= 0 && rowsAtChange != 600);
    QCOMPARE(rowsAtStep, rowsAtChange);
    QVERIFY(hiddenAtRows);
    QVERIFY(hiddenAtStep);
    QVERIFY(!emptyShown);
    QCOMPARE(table->index(599, 0).data().toString(), u"Mar 5, 2025"_s);
    QCOMPARE(table->index(599, 1).data().toString(), u"Customer 600"_s);
    QCOMPARE(table->index(599, 6).data().toString(), u"Pending \u00B7 Mar 19, 2025"_s);
    QVERIFY(!empty->isVisible());
    QVERIFY(!find(u"commissionsPager"_s)->isVisible());

    // Another long list: the rows shown stay until the new ones are in, and
    // the page keeps its place.
    auto* scroll = find<QScrollArea>(u"referralScroll"_s)->verticalScrollBar();
    scroll->setValue(scroll->maximum() / 2);
    const int place = scroll->value();
    QVERIFY(place > 0);
    // Starts as true, so the check below fails unless the signal arrives and finds the table
    // showing.
    bool hiddenAtChange = true;
    connect(model, &ReferralModel::commissionsChanged, this, [&] { hiddenAtChange = view->isHidden(); });
    m_portal->demo().overrideReply(u"GET"_s, u"referral/commissions"_s, 200, page(600));
    model->startCommissionsPage(1);
    // rowsAtChange was not 600 after the first list, so reaching it means a second change came and
    // found the old 600 rows still in place. The timer's count must agree.
    QTRY_VERIFY(rowsAtChange == 600 && table->rowCount() == 600 && rowsAtStep == 600);
    QVERIFY(!hiddenAtChange);
    QVERIFY(view->isVisible());
    // Hiding or emptying the table in between would have shortened the page and pulled the scroll
    // bar back from its place.
    QCOMPARE(scroll->value(), place);

    m_portal->demo().overrideReply(u"GET"_s, u"referral/commissions"_s, 200, page(3));
    model->startCommissionsPage(1);
    QTRY_COMPARE(model->commissions().data.size(), 3);
    // For three rows nothing is put off: they are in the table by the time this slot's handler
    // runs.
    QCOMPARE(rowsAtChange, 3);
    QVERIFY(view->isVisible());
    QVERIFY(!emptyShown);
}

// The page is made of widgets, so the full application object is needed here.
QTEST_MAIN(tst_referralview)
#include "tst_referralview.moc"
