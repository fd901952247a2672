// Every write the application sends (each POST, PUT and DELETE route of the
// demo portal, which answers every endpoint the application calls) with its
// reply cut off after the portal acted on it: the whole window, signed in,
// against the in-process demo portal with the "truncated" fault on that one
// write. Each row checks that the request went out once, what the user is
// told, and what is read again from the server.
//
// With PELLIX_SCREENSHOT_DIR set, it also saves the window (and the sheet
// over it) at 1440 × 900 and 1000 × 640 once each row's text shows.
#include "app/AppRoutes.h"
#include "pages/admin/SystemUsersModel.h"
#include "pages/admin/SystemUsersView.h"
#include "pages/admin/UserCard.h"
#include "pages/admin/UserFormSheet.h"
#include "pages/admin/UserGrid.h"
#include "pages/admin/UserPermissionsModel.h"
#include "pages/admin/UserPermissionsSheet.h"
#include "pages/billing/BankRechargeModel.h"
#include "pages/billing/BankRechargeView.h"
#include "pages/billing/BillingsView.h"
#include "pages/billing/RechargeSheet.h"
#include "pages/billing/RechargeSheetModel.h"
#include "pages/contacts/AddContactSheet.h"
#include "pages/contacts/BulkContactsSheet.h"
#include "pages/contacts/ContactsModel.h"
#include "pages/contacts/ContactsView.h"
#include "pages/groups/BulkGroupSheet.h"
#include "pages/groups/ContactGroupsView.h"
#include "pages/groups/GroupNameField.h"
#include "pages/groups/GroupsModel.h"
#include "pages/groups/ManualGroupSheet.h"
#include "pages/groups/NumberGridView.h"
#include "pages/integrations/IntegrationsModel.h"
#include "pages/integrations/IntegrationsView.h"
#include "pages/messaging/ScheduleChip.h"
#include "pages/messaging/ScheduleForm.h"
#include "pages/messaging/ScheduleSMSView.h"
#include "pages/messaging/SendSMSView.h"
#include "pages/referral/ReferralModel.h"
#include "pages/referral/ReferralProgramView.h"
#include "pages/sender_ids/InvoicePaySheet.h"
#include "pages/sender_ids/InvoicePayStep.h"
#include "pages/sender_ids/RegisterSenderIdSheet.h"
#include "pages/sender_ids/RequestRowEditor.h"
#include "pages/sender_ids/SenderIdsModel.h"
#include "pages/sender_ids/SenderIdsView.h"
#include "session/LoginView.h"
#include "session/OtpView.h"
#include "shell/ExternalLinks.h"
#include "shell/MainView.h"
#include "shell/NotificationPoll.h"
#include "shell/RootView.h"
#include "shell/ShellStore.h"
#include "support/shell/DemoAppWindow.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/ConfirmDialogs.h"
#include "ui/kit/FileDropZone.h"
#include "ui/kit/NumbersInput.h"
#include "ui/kit/OptionPicker.h"
#include "ui/kit/PrimaryActionButton.h"
#include "ui/kit/ToastOverlay.h"

#include <QApplication>
#include <QScreen>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using Kind = SessionPhase::Kind;

namespace {

constexpr int waitMs = DemoAppWindow::waitMs;

// A path no page is built for (no request of its own).
const QString quietPath = u"/settings/whatsapp-api"_s;

} // namespace

// One write, driven through the window as a user would.
struct LostReplyCase
{
    // Signs in again before the row, or (the sign-in calls) signs out.
    bool signedIn = true;
    // Brings the window to the point just before the write (pages loaded).
    std::function<void(DemoAppWindow&)> prepare;
    // Sends the write.
    std::function<void(DemoAppWindow&)> write;
};
// Lets a row carry its two steps as a single column.
Q_DECLARE_METATYPE(LostReplyCase)

// A row: the route ("DELETE contacts/{id}"), how to reach and send it, what
// the user reads afterwards (empty: the write leaves nothing on screen to
// doubt) and what is read again (GET paths; empty: nothing shown can have
// changed).
struct LostReplyRow
{
    // Also the row's name in QTest, from which lostReply takes the method and the pattern. It must
    // be spelled as the portal spells its route, "{id}" included, or everyWriteRouteHasARow fails.
    const char* route;
    LostReplyCase writeCase;
    QString text;
    QStringList reloads;
};

// One window and one portal serve all rows. init and cleanup put back the faults, the sign-in, the
// page, the reports and the open sheets, but not the portal's data: since the portal acts on each
// write before cutting its reply, a later row meets what earlier ones added, changed or deleted.
class tst_lostreplies : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void everyWriteRouteHasARow();
    void lostReply_data();
    void lostReply();

private:
    static QList<LostReplyRow> rows();
    // The texts on screen: labels of every window shown, and every toast.
    static QStringList visibleTexts();
    int requestsTo(const QString& method, const QString& pattern) const;
    void saveScreens(const QString& name) const;

    std::unique_ptr<DemoAppWindow> m_app;
    std::unique_ptr<ScopedLinkOpener> m_links;
};

// Null when the current page is of another kind. The write steps use the result unchecked, since
// their prepare step has just opened that page.
template<class T>
static T* shownPage(DemoAppWindow& app)
{
    return qobject_cast<T*>(app.mainView()->currentPage());
}

// Shows the page of `path` and waits for `ready` on it.
template<class T>
static T* showPage(DemoAppWindow& app, const QString& path, const std::function<bool(T*)>& ready)
{
    // The page is looked up again at each poll, because the old one may still be current right
    // after navigating; the cast then gives null and the wait goes on. After a timeout this warns
    // and returns what it saw last, which may be null or not ready. T cannot be deduced from a
    // lambda, so callers name it.
    app.mainView()->shell().navigate(path);
    T* page = nullptr;
    if (!QTest::qWaitFor([&] { return (page = shownPage<T>(app)) && ready(page); }, waitMs))
        qWarning("the page of %s did not get ready", qPrintable(path));
    return page;
}

// The sheet of that kind on screen over the window (one closed earlier may
// not be deleted yet).
template<class T>
static T* shownSheet(QWidget* over)
{
    // Hidden sheets are passed over, so one that an earlier row closed is not mistaken for the new
    // one. If several are visible, the last one found is returned.
    T* sheet = nullptr;
    const bool shown = QTest::qWaitFor([&] {
        for (T* each : over->window()->findChildren<T*>()) {
            if (each->isVisible())
                sheet = each;
        }
        return sheet != nullptr;
    }, waitMs);
    // QVERIFY returns without a value and so cannot stand in a function that returns a pointer.
    // qFail records the failure, and the caller gets null.
    if (!shown)
        QTest::qFail("no sheet of the expected kind is shown", __FILE__, __LINE__);
    return sheet;
}

// The directory is static so that the file is still there after this call, when a sheet comes to
// read it; it is removed when the program ends. A second call with the same name overwrites the
// first file.
static QUrl fileWith(const QString& name, const QByteArray& bytes)
{
    static QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return QUrl::fromLocalFile(path);
}

// The menu is opened before its actions are read, and closed by hand because triggering an action
// from code does not close it. `index` counts from 0 and must exist.
static void choose(OptionPicker* picker, int index)
{
    picker->openMenu();
    picker->menu()->actions().at(index)->trigger();
    picker->menu()->close();
}

void tst_lostreplies::initTestCase()
{
    installAppFonts();
    // Both handlers are in place before the window is made: links count as opened without leaving
    // the test, and a write that asks for confirmation first is told yes, with nobody there to
    // answer a dialog.
    m_links = std::make_unique<ScopedLinkOpener>([](const QUrl&) { return true; });
    ConfirmDialogs::setHandler([](const ConfirmRequest&) { return true; });
    m_app = std::make_unique<DemoAppWindow>(appRoutes());
    QVERIFY(m_app->isReady());
    // One seat free, for adding a user.
    m_app->portal->state().subUsers.removeLast();
}

void tst_lostreplies::cleanupTestCase()
{
    // The window goes first, so nothing in it can still open a link or ask for confirmation once
    // the handlers are gone.
    m_app.reset();
    ConfirmDialogs::setHandler({});
    m_links.reset();
}

void tst_lostreplies::init()
{
    // Before any sign-in below, which would otherwise meet a fault left from the last row.
    m_app->portal->clearFaults();
    const Kind kind = m_app->window->rootView()->shownKind();
    // Rows may end signed out or waiting for the code, so the state is looked at and not assumed.
    // From the code screen the session is logged out first, because signing in through the screens
    // starts at the login form.
    if (kind != Kind::signedIn) {
        if (kind != Kind::signedOut)
            QCoro::waitFor(m_app->session->logout());
        m_app->signInThroughTheScreens();
    }
    // The window's own poll must not meet a fault meant for a write.
    m_app->mainView()->notificationPoll()->stop();
    // Rows without a prepare step send their write from this page, so no page's loading mixes with
    // the requests they count.
    m_app->mainView()->shell().navigate(quietPath);
    QTRY_COMPARE_WITH_TIMEOUT(m_app->mainView()->currentPage()->property("routedPath").toString(), quietPath, waitMs);
    // What an earlier row reported must not answer for this one: the two SMS rows, for example,
    // expect the same words.
    m_app->mainView()->reports()->clear();
    // saveScreens may have left the window at its smaller size.
    m_app->window->resize(1440, 900);
}

// QTest runs this after a failed row too, so a sheet left open there does not cover the window in
// the next. Faults go first, so that nothing sent while the sheets close is cut off.
void tst_lostreplies::cleanup()
{
    m_app->portal->clearFaults();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* sheet = qobject_cast<QDialog*>(top); sheet && sheet->isVisible())
            sheet->reject();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), waitMs);
}

// The catalogue: every write route of the portal has its row below, and
// every row is a write route.
void tst_lostreplies::everyWriteRouteHasARow()
{
    QStringList routes;
    for (const auto& [method, pattern] : m_app->portal->apiRoutes()) {
        if (method != u"GET")
            routes << method + u' ' + pattern;
    }
    QStringList covered;
    for (const LostReplyRow& row : rows())
        covered << QString::fromLatin1(row.route);
    // Sorted lists and not sets, so that a route with two rows fails as surely as one with none.
    routes.sort();
    covered.sort();
    QCOMPARE(covered, routes);
}

void tst_lostreplies::lostReply_data()
{
    QTest::addColumn<LostReplyCase>("writeCase");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("reloads");
    for (const LostReplyRow& row : rows())
        QTest::newRow(row.route) << row.writeCase << row.text << row.reloads;
}

// Each prepare step stops one action short of the write, so that lostReply can clear the request
// log and set the fault in between. The two steps share nothing but the window, which is why a
// write step looks its page or sheet up again. Helpers are captured by value because the rows
// outlive this function.
QList<LostReplyRow> tst_lostreplies::rows()
{
    using App = DemoAppWindow;
    QList<LostReplyRow> rows;
    auto sendPage = [](App& app) {
        showPage<SendSMSView>(app, RouteTable::sendSMS, [](SendSMSView* p) { return !p->isLoading(); });
    };
    // Makes the write step for one kind of SMS. It takes the first sender that the loaded page
    // offers for that kind, so the list must not be empty, and hands the message to the page
    // without filling in the form. The coroutine is started and not waited for: lostReply watches
    // for its effects.
    auto send = [](SMSKind kind) {
        return [kind](App& app) {
            SendSMSView* page = shownPage<SendSMSView>(app);
            const qint64 sender = kind.senders(page->meta()).first().id;
            QCoro::connect(page->send({u"0771234567"_s, sender, u"Hello from the table."_s}, kind), page, [](bool) {});
        };
    };
    rows.append({"POST sms/send-transactional", LostReplyCase{true, sendPage, send(SMSKind::transactional)}, SendSMSView::unconfirmedSendMessage, QStringList{u"referral"_s}});
    rows.append({"POST sms/send-promotional", LostReplyCase{true, sendPage, send(SMSKind::promotional)}, SendSMSView::unconfirmedSendMessage, QStringList{u"referral"_s}});

    rows.append({"POST schedule", LostReplyCase{
        true,
        [](App& app) {
            ScheduleSMSView* page =
                showPage<ScheduleSMSView>(app, RouteTable::scheduleSMS, [](ScheduleSMSView* p) { return !p->isLoading(); });
            choose(page->findChild<OptionPicker*>(u"groupPicker"_s), 0);
            choose(page->findChild<OptionPicker*>(u"senderPicker"_s), 0);
            // Tomorrow, so that 10:00 is still ahead at whatever hour the test runs.
            page->form()->setDate(QDate::currentDate().addDays(1));
            page->form()->setSlot(u"10:00"_s);
            page->findChild<QPlainTextEdit*>(u"messageEditorText"_s)->setPlainText(u"Poya day hours."_s);
        },
        [](App& app) {
            ScheduleSMSView* page = shownPage<ScheduleSMSView>(app);
            QCoro::connect(page->submit(), page, [] {});
        }}, ScheduleSMSView::unconfirmedScheduleMessage, QStringList{u"schedule"_s}});

    auto contactsPage = [](App& app) {
        showPage<ContactsView>(app, RouteTable::contacts, [](ContactsView* p) { return !p->model()->isLoading(); });
    };
    rows.append({"POST contacts", LostReplyCase{
        true,
        [contactsPage](App& app) {
            contactsPage(app);
            shownPage<ContactsView>(app)->showAddSheet();
            QTest::keyClicks(shownSheet<AddContactSheet>(app.mainView())->phoneEdit(), u"0771239876"_s);
        },
        [](App& app) { shownSheet<AddContactSheet>(app.mainView())->save(); }}, ContactsModel::unconfirmedAddMessage, QStringList{u"contacts"_s}});
    rows.append({"DELETE contacts/{id}", LostReplyCase{
        true, contactsPage,
        [](App& app) {
            // The handler set in initTestCase answers the confirmation, so this leads straight to
            // the DELETE. The list must not be empty, as first() has no answer for that.
            ContactsModel* model = shownPage<ContactsView>(app)->model();
            model->confirmDelete(model->contacts().first());
        }}, ContactsModel::unconfirmedRemoveMessage, QStringList{u"contacts"_s}});
    rows.append({"POST contacts/bulk", LostReplyCase{
        true,
        [contactsPage](App& app) {
            contactsPage(app);
            shownPage<ContactsView>(app)->showBulkSheet();
            auto* sheet = shownSheet<BulkContactsSheet>(app.mainView());
            QTest::mouseClick(sheet->findChild<QWidget*>(u"segmentedPill1"_s), Qt::LeftButton);
            sheet->numbersInput()->pasteBox()->insertPlainText(u"0770007001\n0770007002"_s);
        },
        [](App& app) { shownSheet<BulkContactsSheet>(app.mainView())->upload(); }}, ContactsModel::unconfirmedUploadMessage, QStringList{u"contacts"_s}});

    auto groupsPage = [](App& app) {
        showPage<ContactGroupsView>(app, RouteTable::contactGroups,
                                [](ContactGroupsView* p) { return !p->model()->isLoading(); });
    };
    rows.append({"POST contact-groups", LostReplyCase{
        true,
        [groupsPage](App& app) {
            groupsPage(app);
            shownPage<ContactGroupsView>(app)->showManualSheet();
            auto* sheet = shownSheet<ManualGroupSheet>(app.mainView());
            QVERIFY(QTest::qWaitFor([sheet] { return !sheet->isLoading(); }, waitMs));
            // Once the sheet has loaded there is a first tile to hit. The click goes to the
            // viewport, which is the widget that receives the mouse in a scrolling view, at the
            // middle of that tile.
            NumberGridView* picker = sheet->picker();
            QTest::mouseClick(picker->viewport(), Qt::LeftButton, {}, picker->tileRect(0).center());
            sheet->nameField()->edit()->setText(u"Table walkers"_s);
        },
        [](App& app) { QTest::mouseClick(shownSheet<ManualGroupSheet>(app.mainView())->createButton(), Qt::LeftButton); }}, GroupsModel::unconfirmedCreateText, QStringList{u"contact-groups"_s}});
    rows.append({"POST contact-groups/bulk", LostReplyCase{
        true,
        [groupsPage](App& app) {
            groupsPage(app);
            shownPage<ContactGroupsView>(app)->showBulkSheet();
            auto* sheet = shownSheet<BulkGroupSheet>(app.mainView());
            QTest::keyClicks(sheet->nameField()->edit(), u"Table list"_s);
            QTest::mouseClick(sheet->findChild<QWidget*>(u"segmentedPill1"_s), Qt::LeftButton);
            sheet->numbersInput()->pasteBox()->insertPlainText(u"0770007101"_s);
        },
        [](App& app) { QTest::mouseClick(shownSheet<BulkGroupSheet>(app.mainView())->createButton(), Qt::LeftButton); }}, GroupsModel::unconfirmedCreateText, QStringList{u"contact-groups"_s}});
    rows.append({"DELETE contact-groups/{id}", LostReplyCase{
        true, groupsPage,
        [](App& app) {
            GroupsModel* model = shownPage<ContactGroupsView>(app)->model();
            model->confirmDelete(model->groups().first());
        }}, GroupsModel::unconfirmedDeleteText, QStringList{u"contact-groups"_s}});

    auto senderIdsPage = [](App& app) {
        showPage<SenderIdsView>(app, RouteTable::senderIDs, [](SenderIdsView* p) { return !p->model()->isLoading(); });
    };
    rows.append({"POST sender-ids", LostReplyCase{
        true,
        [senderIdsPage](App& app) {
            senderIdsPage(app);
            shownPage<SenderIdsView>(app)->presentRegisterSheet();
            auto* sheet = shownSheet<RegisterSenderIdSheet>(app.mainView());
            QTest::keyClicks(sheet->rowEditor(0)->nameInput(), u"TABLESHOP"_s);
            sheet->nocZone()->accept(fileWith(u"noc.pdf"_s, "%PDF-1.4\n%%EOF\n"));
        },
        [](App& app) { shownSheet<RegisterSenderIdSheet>(app.mainView())->startSubmit(); }}, SenderIdsModel::unconfirmedRequest.text(), QStringList{u"sender-ids"_s}});
    // Invoice 3 of the sample account is unpaid.
    auto payInvoice = [senderIdsPage](App& app) {
        senderIdsPage(app);
        shownPage<SenderIdsView>(app)->presentPaySheet(3);
        auto* sheet = shownSheet<InvoicePaySheet>(app.mainView());
        QVERIFY(QTest::qWaitFor([sheet] { return sheet->step().kind == InvoicePayStep::Kind::Choose; }, waitMs));
    };
    rows.append({"POST sender-id-fees/invoices/{id}/payhere", LostReplyCase{true, payInvoice,
                         [](App& app) { shownSheet<InvoicePaySheet>(app.mainView())->startCardPayment(); }}, InvoicePayFlow::unconfirmedCardStart.text(), QStringList{u"sender-id-fees/invoices/3"_s}});
    // The slip the portal took shows as under review: the server's word.
    rows.append({"POST sender-id-fees/invoices/{id}/slip", LostReplyCase{
        true,
        [payInvoice](App& app) {
            payInvoice(app);
            auto* sheet = shownSheet<InvoicePaySheet>(app.mainView());
            sheet->chooseBank();
            // This row expects a status and not a warning. The portal has taken the slip although
            // its reply is cut, so reading the invoice again settles the doubt and the sheet can
            // say that the slip is under review.
            sheet->slipZone()->accept(fileWith(u"slip.png"_s, "\x89PNG\r\n\x1a\nslip"));
        },
        [](App& app) { shownSheet<InvoicePaySheet>(app.mainView())->submitSlip(); }}, u"Your bank slip for this invoice is under review. We'll confirm it shortly."_s, QStringList{u"sender-id-fees/invoices/3"_s, u"sender-ids"_s}});

    // Opens the sheet through the shell's own flag and waits until it is Choosing, the phase in
    // which both recharge rows select their package.
    auto rechargeSheet = [](App& app) {
        app.mainView()->shell().setShowRecharge(true);
        auto* sheet = shownSheet<RechargeSheet>(app.mainView());
        QVERIFY(QTest::qWaitFor([sheet] {
            return sheet->model().phase().kind == RechargeSheetModel::Phase::Kind::Choosing;
        }, waitMs));
    };
    // Nothing is charged before the payment page: nothing shown has changed.
    rows.append({"POST billing/recharge/web-checkout", LostReplyCase{
        true,
        [rechargeSheet](App& app) {
            rechargeSheet(app);
            shownSheet<RechargeSheet>(app.mainView())->model().selectPackage(2500);
        },
        [](App& app) { shownSheet<RechargeSheet>(app.mainView())->model().beginCheckout(); }}, RechargeSheetModel::unconfirmedCheckout.text(), QStringList{}});
    rows.append({"POST billing/recharge/slip", LostReplyCase{
        true,
        [rechargeSheet](App& app) {
            rechargeSheet(app);
            auto* sheet = shownSheet<RechargeSheet>(app.mainView());
            sheet->model().selectPackage(2500);
            sheet->model().selectMethod(RechargeSheetModel::PayMethod::Bank);
            BankRechargeView* bank = nullptr;
            // Choosing the bank does not give a usable view at once: findChild may return null at
            // first, and the view's info arrives later still. One wait covers both, and the write
            // step relies on it when it uses the view unchecked.
            QVERIFY(QTest::qWaitFor([&] { return (bank = sheet->findChild<BankRechargeView*>()) && bank->model().info(); },
                                    waitMs));
            bank->model().validateAmount();
            // The slip goes to the model as bytes, so unlike the invoice row this one needs no
            // file on disk.
            bank->model().setSlip(PickedFile{u"slip.png"_s, QByteArray("\x89PNG\r\n\x1a\nslip"), u"image/png"_s});
        },
        [](App& app) {
            shownSheet<RechargeSheet>(app.mainView())->findChild<BankRechargeView*>()->model().startSubmit();
        }}, BankRechargeModel::unconfirmedUpload.text(), QStringList{u"billing/recharge/bank"_s}});

    rows.append({"POST referral/transfer", LostReplyCase{
        true,
        [](App& app) {
            ReferralProgramView* page = showPage<ReferralProgramView>(
                app, RouteTable::referralProgram, [](ReferralProgramView* p) { return !p->model()->showsLoader(); });
            page->model()->setAmount(u"500"_s);
        },
        [](App& app) { shownPage<ReferralProgramView>(app)->model()->startTransfer(); }}, ReferralModel::transferUnconfirmedText, QStringList{u"referral"_s, u"referral/transfers"_s}});

    rows.append({"POST integration/regenerate-key", LostReplyCase{
        true,
        [](App& app) {
            showPage<IntegrationsView>(app, RouteTable::integrations,
                                   [](IntegrationsView* p) { return !p->model()->isLoading(); });
        },
        [](App& app) { shownPage<IntegrationsView>(app)->model()->startRegenerate(); }}, IntegrationsModel::unconfirmedRegenerate.text(), QStringList{u"integration"_s}});

    auto usersPage = [](App& app) {
        showPage<SystemUsersView>(app, RouteTable::systemUsers, [](SystemUsersView* p) { return !p->model()->isLoading(); });
    };
    // Looks the fields up by key and passes over one that the sheet does not have. Selecting first
    // makes the typing replace what a field holds. Both passwords are the same text, as a
    // confirmation has to be.
    auto fillForm = [](UserFormSheet* sheet, const QString& name) {
        const QList<std::pair<QString, QString>> fields{{u"name"_s, name},
                                                        {u"username"_s, u"table.user"_s},
                                                        {u"email"_s, u"table@lankaspice.example"_s},
                                                        {u"phone"_s, u"0751234567"_s},
                                                        {u"password"_s, u"Secret1!"_s},
                                                        {u"confirmPassword"_s, u"Secret1!"_s}};
        for (const auto& [key, text] : fields) {
            if (QLineEdit* field = sheet->field(key)) {
                field->selectAll();
                QTest::keyClicks(field, text);
            }
        }
    };
    rows.append({"POST system-users", LostReplyCase{
        true,
        [usersPage, fillForm](App& app) {
            usersPage(app);
            // Uses the seat that initTestCase freed. The portal adds the user although the reply
            // is lost, so the seat is taken from here on.
            shownPage<SystemUsersView>(app)->model()->addUser();
            fillForm(shownSheet<UserFormSheet>(app.mainView()), u"Table User"_s);
        },
        [](App& app) { shownSheet<UserFormSheet>(app.mainView())->startSave(); }}, SystemUsersModel::unconfirmedAdd.text(), QStringList{u"system-users"_s}});
    rows.append({"PUT system-users/{id}", LostReplyCase{
        true,
        [usersPage](App& app) {
            usersPage(app);
            SystemUsersModel* model = shownPage<SystemUsersView>(app)->model();
            // Only the name is typed over; the other fields go out as the sheet filled them.
            model->editUser(model->users().first());
            QLineEdit* name = shownSheet<UserFormSheet>(app.mainView())->field(u"name"_s);
            name->selectAll();
            QTest::keyClicks(name, u"Renamed at the table"_s);
        },
        [](App& app) { shownSheet<UserFormSheet>(app.mainView())->startSave(); }}, SystemUsersModel::unconfirmedEdit.text(), QStringList{u"system-users"_s}});
    // The expected GET names user 201, while the sheet is opened for whoever is first in the list.
    // The row therefore needs 201 to be first, also after the rows above have added one user and
    // renamed another.
    rows.append({"POST system-users/{id}/permissions", LostReplyCase{
        true,
        [usersPage](App& app) {
            usersPage(app);
            SystemUsersModel* model = shownPage<SystemUsersView>(app)->model();
            model->openPermissions(model->users().first());
            auto* sheet = shownSheet<UserPermissionsSheet>(app.mainView());
            // The write step calls startSave directly, so the wait for the model to allow saving
            // has to be made here.
            QVERIFY(QTest::qWaitFor([sheet] { return sheet->model()->canSave(); }, waitMs));
        },
        [](App& app) { shownSheet<UserPermissionsSheet>(app.mainView())->startSave(); }}, SystemUsersModel::unconfirmedPermissions.text(), QStringList{u"system-users/%1/permissions"_s.arg(201)}});

    // The notifications are read again whatever the outcome: nothing to doubt.
    rows.append({"POST notifications/mark-all-read", LostReplyCase{true, {}, [](App& app) { app.mainView()->shell().markAllRead(); }}, QString(), QStringList{u"notifications"_s}});

    // The sign-in calls. Signing out ends the session here whatever the reply.
    rows.append({"POST logout", LostReplyCase{true, {}, [](App& app) { QCoro::connect(app.session->logout(), app.session.get(), [] {}); }}, QString(), QStringList{}});
    // Runs before the fault is set, so this logout gets its whole reply. The session is done when
    // waitFor returns; the second wait is for the window to show the login screen, whose fields
    // are used next.
    auto toLogin = [](App& app) {
        QCoro::waitFor(app.session->logout());
        QVERIFY(QTest::qWaitFor([&app] { return app.window->rootView()->shownKind() == Kind::signedOut; }, waitMs));
    };
    // The write of the login row, and part of the preparation of the two rows after it, where it
    // meets no fault and leads on to the code screen. The fields are cleared because they may hold
    // text from an earlier attempt.
    auto submitSignIn = [](App& app) {
        auto* user = app.window->findChild<QLineEdit*>(u"usernameField"_s);
        auto* password = app.window->findChild<QLineEdit*>(u"passwordField"_s);
        user->clear();
        password->clear();
        QTest::keyClicks(user, u"demo"_s);
        QTest::keyClicks(password, u"demo1234"_s);
        QTest::keyClick(password, Qt::Key_Return);
    };
    rows.append({"POST login", LostReplyCase{
        false, toLogin,
        submitSignIn}, LoginView::unconfirmedSignIn.text(), QStringList{}});
    auto toCode = [toLogin, submitSignIn](App& app) {
        toLogin(app);
        submitSignIn(app);
        QVERIFY(QTest::qWaitFor([&app] { return app.window->rootView()->shownKind() == Kind::awaitingOtp; }, waitMs));
    };
    // The portal accepts the code but the window never learns of it and stays at the code screen,
    // which is the case that init meets with a logout before it signs in again.
    rows.append({"POST verify-otp", LostReplyCase{
        false, toCode,
        [](App& app) {
            auto* code = app.window->findChild<QLineEdit*>(u"otpCodeField"_s);
            QTest::keyClicks(code, u"123456"_s);
            QTest::keyClick(code, Qt::Key_Return);
        }}, OtpView::unconfirmedVerify.text(), QStringList{}});
    rows.append({"POST resend-otp", LostReplyCase{
        false, toCode,
        [](App& app) { QTest::mouseClick(app.window->findChild<QWidget*>(u"otpResendButton"_s), Qt::LeftButton); }}, OtpView::unconfirmedResend.text(), QStringList{}});
    return rows;
}

// Plays one row in a fixed order: reach the page, forget its requests, set the fault, write, then
// check the count, the text and the reads. The log is cleared after the prepare step because
// loading the contacts page, for one, already reads "contacts", which would then pass for the read
// after the lost reply.
void tst_lostreplies::lostReply()
{
    QFETCH(LostReplyCase, writeCase);
    QFETCH(QString, text);
    QFETCH(QStringList, reloads);
    // Splits at the first space: "DELETE contacts/{id}" gives the method "DELETE" and the pattern
    // "contacts/{id}".
    const QString route = QString::fromLatin1(QTest::currentDataTag());
    const QString method = route.section(u' ', 0, 0);
    const QString pattern = route.section(u' ', 1);

    if (writeCase.prepare)
        writeCase.prepare(*m_app);
    // A QVERIFY that fails inside a prepare step leaves just that lambda. Without this check the
    // row would go on and send its write from the wrong place.
    QVERIFY(!QTest::currentTestFailed());
    m_app->portal->clearRequests();
    // The portal carries this write out, then its reply breaks off (the
    // sign-in calls too: only writes are faulted, never the loads).
    m_app->portal->setFaults({.next = {PortalFault::Truncated}, .rate = 0, .sessionCalls = true,
                              .writesOnly = true});
    writeCase.write(*m_app);

    QTRY_COMPARE_WITH_TIMEOUT(requestsTo(method, pattern), 1, waitMs);
    // The fault is gone from the list once the portal has used it. Without this wait a row that
    // expects no text, such as the logout, could pass on a reply that was never cut.
    QTRY_VERIFY_WITH_TIMEOUT(m_app->portal->faults().next.isEmpty(), waitMs);
    // The list is searched for a whole entry, so a label must hold exactly this text, not merely
    // include it. An empty `text` skips the check; it does not demand that the screen stays
    // silent.
    if (!text.isEmpty()) {
        QTRY_VERIFY2_WITH_TIMEOUT(visibleTexts().contains(text), qPrintable(visibleTexts().join(u" | "_s)), waitMs);
    }
    for (const QString& path : std::as_const(reloads))
        QTRY_VERIFY2_WITH_TIMEOUT(requestsTo(u"GET"_s, path) >= 1, qPrintable(path + u" was not read again"_s), waitMs);
    // Holds for login, verify-otp and resend-otp. The logout and web-checkout rows have no reloads
    // either, but they are marked as signed in and skip this.
    if (reloads.isEmpty() && !writeCase.signedIn) {
        // Nothing on screen depends on it: nothing is asked again.
        QCOMPARE(requestsTo(u"GET"_s, u"me"_s), 0);
    }
    // Still sent once: nothing tried it again behind the user's back.
    QCOMPARE(requestsTo(method, pattern), 1);
    // "DELETE contacts/{id}" becomes "contacts-id-delete". The slashes have to go, or they would
    // be read as directories in the file name. The pattern is copied first because replace() and
    // remove() change the string they are called on.
    saveScreens(QString(pattern).replace(u'/', u'-').remove(u'{').remove(u'}') + u'-' + method.toLower());
}

// A sheet is a top-level window and may also be found as a child of the main one, so a text can be
// listed twice; that does no harm while callers only ask whether it is there.
QStringList tst_lostreplies::visibleTexts()
{
    QStringList texts;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        for (QLabel* label : top->findChildren<QLabel*>()) {
            if (label->isVisible())
                texts << label->text();
        }
        // Toasts are read from the overlay's own data, so their text counts even if no label shows
        // it; an overlay without a toast adds nothing.
        for (ToastOverlay* overlay : top->findChildren<ToastOverlay*>()) {
            if (overlay->toast())
                texts << overlay->toast()->text;
        }
    }
    return texts;
}

int tst_lostreplies::requestsTo(const QString& method, const QString& pattern) const
{
    // "contacts/{id}" matches "contacts/12".
    QString expression = QRegularExpression::escape(DemoPortal::apiBasePath().mid(1) + u'/' + pattern);
    // Escaping has already turned "{id}" into "\{id\}", so that is the form to look for. The id
    // must be all digits.
    expression.replace(u"\\{id\\}"_s, u"[0-9]+"_s);
    // Matched from end to end, so that "referral" does not also count "referral/transfers", nor
    // "contacts" the route "contacts/bulk".
    const QRegularExpression path(QRegularExpression::anchoredPattern(expression));
    int count = 0;
    for (const PortalRequest& request : m_app->portal->requests()) {
        // The method has to match too: sending a contact and reading the list again share one
        // path.
        if (request.method == method && path.match(request.path).hasMatch())
            ++count;
    }
    return count;
}

// Does nothing unless the variable names a directory, which is made if need be. The window is left
// at the second size, and init restores the first.
void tst_lostreplies::saveScreens(const QString& name) const
{
    const QByteArray dir = qgetenv("PELLIX_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(QString::fromLocal8Bit(dir));
    AppWindow* window = m_app->window.get();
    for (const QSize size : {QSize(1440, 900), QSize(1000, 640)}) {
        window->resize(size);
        // Resizing may take effect only later on a real display, so the picture waits for it. A
        // failure here leaves this function and is recorded against the row.
        QTRY_VERIFY(window->width() == size.width());
        // A sheet keeps inside the window it covers once it has followed it.
        QWidget* sheet = QApplication::activeModalWidget();
        if (sheet && sheet != window)
            QTRY_VERIFY(window->frameGeometry().contains(sheet->frameGeometry()));
        // Lets pending layout and paint events run, so the picture does not show the state before
        // the resize.
        QCoreApplication::processEvents();
        // The screen around the window, sheet included (on a real display).
        const QRect frame = window->frameGeometry();
        QPixmap picture = window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
        // Elsewhere the window draws itself, which needs no screen; a sheet, being a window of its
        // own, is then not in the picture.
        if (QGuiApplication::platformName() != u"xcb")
            picture = window->grab();
        // For example "lost-contacts-post-1440x900.png": the row and the size are both in the
        // name, so no picture overwrites another of the same run.
        const QString file = QStringLiteral("%1/lost-%2-%3x%4.png")
                                 .arg(QString::fromLocal8Bit(dir), name)
                                 .arg(size.width())
                                 .arg(size.height());
        QVERIFY(picture.save(file));
    }
}

// Unlike the tests of the API alone, this one shows widgets and so needs the full application
// object and a platform to draw on.
QTEST_MAIN(tst_lostreplies)
#include "tst_lostreplies.moc"
