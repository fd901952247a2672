/*
 * Drives a real LoginView against a fake portal and checks what goes out, what the screen shows
 * and which phase the store reaches. Each test builds its own Screen, a view on top of a Session,
 * and sets the portal's replies before it submits by click, Return key or submit(). The reply
 * arrives through the event loop, so its effects are awaited with the QTRY macros. Blank-field
 * errors and the busy state are set before the submitting call returns and are checked directly.
 */
#include "SessionFixture.h"
#include "session/LoginSubmitButton.h"
#include "session/LoginView.h"
#include "ui/kit/AppFont.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using Reply = FakePortal::Reply;


namespace {

// A login screen on a signed-out session.
struct Screen
{
    // Must stay above view: members are built in this order and destroyed in reverse, so the store
    // exists before the view takes its pointer and outlives the view.
    Session s;
    LoginView view{s.store.get()};

    Screen()
    {
        // A new store is in the restoring phase. Setting signedOut directly avoids running
        // start().
        s.store->setPhase(Phase::signedOut());
        view.resize(1000, 760);
        // A child's isVisible() is true only while its window is shown, which the error label and
        // brand panel checks depend on.
        view.show();
    }

    QLineEdit* username() const { return view.findChild<QLineEdit*>(u"usernameField"_s); }
    QLineEdit* password() const { return view.findChild<QLineEdit*>(u"passwordField"_s); }
    LoginSubmitButton* button() const { return view.findChild<LoginSubmitButton*>(u"loginSubmitButton"_s); }

    // setText() lets a test put in tabs and line breaks, which key presses would turn into a focus
    // change or a Return.
    void type(const QString& user, const QString& pass) const
    {
        username()->setText(user);
        password()->setText(pass);
    }
};

} // namespace

class tst_loginview : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs initTestCase() once before the tests, then calls each other slot, once per row
    // where a slot of the same name ending in _data supplies rows.
    void initTestCase();

    void blankFieldsSendNothing_data();
    void blankFieldsSendNothing();
    void failureTexts_data();
    void failureTexts();
    void sendsTrimmedUserNameAndPasswordAsTyped_data();
    void sendsTrimmedUserNameAndPasswordAsTyped();
    void busyWhileSigningIn();
    void focusAndReturn();
    void errorClearedWhenNextSubmissionStarts();
    void brandPanelNeedsTheWidth();
};

void tst_loginview::initTestCase()
{
    // QSettings and QStandardPaths derive their locations from these two names, so a separate
    // application name gives this program its own.
    QCoreApplication::setOrganizationName(u"PellixSMS Tests"_s);
    QCoreApplication::setApplicationName(u"tst_loginview"_s);
    installAppFonts();
}

// A user name of spaces and tabs counts as blank. A password of spaces does not, and is sent as
// typed further down.
void tst_loginview::blankFieldsSendNothing_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::newRow("both empty") << QString() << QString();
    QTest::newRow("user name of spaces and tabs") << u"  \t "_s << u"secret"_s;
    QTest::newRow("no password") << u"ann"_s << QString();
}

void tst_loginview::blankFieldsSendNothing()
{
    QFETCH(QString, username);
    QFETCH(QString, password);

    Screen screen;
    screen.type(username, password);
    QTest::mouseClick(screen.button(), Qt::LeftButton);
    QCOMPARE(screen.view.errorMessage(), std::optional(LoginView::blankFieldsMessage));
    QVERIFY(!screen.view.isLoading());
    QVERIFY(screen.s.portal.requests().isEmpty());
    // Trimming applies to the check and to the request, not to the field, so the typed spaces and
    // tabs are still there.
    QCOMPARE(screen.username()->text(), username);
}

void tst_loginview::failureTexts_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<QString>("text");

    // For 401 and 422 the view shows this fixed text; the reply's own message and field errors
    // must not appear.
    const QString invalid = u"Invalid username or password."_s;
    QTest::newRow("401") << Reply::json(401, R"({"message":"These credentials do not match."})") << invalid;
    QTest::newRow("422 without errors") << Reply::json(422, R"({"message":"Unprocessable"})") << invalid;
    QTest::newRow("422 with errors") << Reply::json(422, R"({"message":"m","errors":{"password":["Too short"]}})")
                                     << invalid;
    QTest::newRow("403: its own text") << Reply::json(403, R"({"message":"Your IP is blocked."})")
                                       << u"Your IP is blocked."_s;
    // There is no message here, so the text comes from the account status instead.
    QTest::newRow("403 locked account") << Reply::json(403, R"({"account_status":"pending"})")
                                        << u"Your account is awaiting approval."_s;
    QTest::newRow("500 without message") << Reply::json(500, "{}") << u"The server returned an error (500)."_s;
    // The status is 200 but the token is absent, so the reply counts as unreadable and does not
    // lead to the code screen.
    QTest::newRow("unreadable reply") << Reply::json(200, R"({"otp_required":true})")
                                      << u"Unexpected response from the server."_s;
    QTest::newRow("HTML-looking message stays text") << Reply::json(500, R"({"message":"<b>Down</b>"})")
                                                     << u"<b>Down</b>"_s;
}

void tst_loginview::failureTexts()
{
    QFETCH(Reply, reply);
    QFETCH(QString, text);

    Screen screen;
    screen.s.portal.route("POST", "login", reply);
    screen.type(u"ann"_s, u"secret"_s);
    QTest::mouseClick(screen.button(), Qt::LeftButton);
    // Submitting sets the loading flag at once, so this waits for the reply and cannot pass before
    // the request has started.
    QTRY_VERIFY(!screen.view.isLoading());
    QCOMPARE(screen.view.errorMessage(), std::optional(text));
    auto* label = screen.view.findChild<QLabel*>(u"loginErrorText"_s);
    // QLabel's default format guesses rich text from the content; with it "<b>Down</b>" would
    // appear as a bold word without its tags.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY(label->isVisible());
    // Nothing is cleared and the session stays signed out.
    QCOMPARE(screen.username()->text(), u"ann"_s);
    QCOMPARE(screen.password()->text(), u"secret"_s);
    QCOMPARE(screen.s.store->phase(), Phase::signedOut());
    QVERIFY(screen.button()->isEnabled());
}

// Only spaces and tabs are cut, and only from the user name. QString::trimmed() would not do: it
// also removes the line break that the second row expects to be sent.
void tst_loginview::sendsTrimmedUserNameAndPasswordAsTyped_data()
{
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<QString>("typedPassword");
    QTest::addColumn<QString>("sentName");

    QTest::newRow("spaces and tabs around the name") << u" \tann \t"_s << u"secret"_s << u"ann"_s;
    QTest::newRow("line break kept") << u"ann\n"_s << u"secret"_s << u"ann\n"_s;
    QTest::newRow("password of spaces sent as typed") << u"ann"_s << u"   "_s << u"ann"_s;
    QTest::newRow("password keeps its spaces") << u"ann"_s << u" pass word "_s << u"ann"_s;
}

void tst_loginview::sendsTrimmedUserNameAndPasswordAsTyped()
{
    QFETCH(QString, typedName);
    QFETCH(QString, typedPassword);
    QFETCH(QString, sentName);

    Screen screen;
    screen.s.portal.route("POST", "login", Reply::json(200, R"({"token":"tok"})"));
    screen.type(typedName, typedPassword);
    screen.view.submit();
    QTRY_COMPARE(screen.s.store->phase(), Phase::awaitingOtp());
    // Comparing the whole object also catches extra keys, while the order of the keys does not
    // matter.
    QCOMPARE(bodyOf(screen.s.last("login")),
             (QJsonObject{{u"username"_s, sentName}, {u"password"_s, typedPassword}}));
}

void tst_loginview::busyWhileSigningIn()
{
    Screen screen;
    // The delay keeps the request open while the busy state is checked and the second submissions
    // are tried.
    screen.s.portal.route("POST", "login", Reply::json(200, R"({"token":"tok"})").after(300ms));
    screen.type(u"ann"_s, u"secret"_s);
    screen.password()->setFocus();
    // Return submits from the password field; in the user name field it just moves the focus, as
    // focusAndReturn() checks.
    QTest::keyClick(screen.password(), Qt::Key_Return);

    QVERIFY(screen.view.isLoading());
    QVERIFY(screen.button()->isLoading());
    QVERIFY(!screen.button()->isEnabled());
    QCOMPARE(screen.button()->displayedTitle(), u"Signing in…"_s);
    // Neither Return nor a click sends a second request.
    QTest::keyClick(screen.password(), Qt::Key_Return);
    QTest::mouseClick(screen.button(), Qt::LeftButton);
    QTRY_COMPARE(screen.s.store->phase(), Phase::awaitingOtp());
    QCOMPARE(screen.s.portal.requests().size(), 1);
    QVERIFY(!screen.view.isLoading());
    QCOMPARE(screen.button()->displayedTitle(), u"Sign In"_s);
}

void tst_loginview::focusAndReturn()
{
    Screen screen;
    // focusWidget() is null while no window of the application is active, so the window is
    // activated before the focus is checked.
    QApplication::setActiveWindow(&screen.view);
    QTRY_COMPARE(QApplication::focusWidget(), screen.username());
    screen.type(u"ann"_s, u"secret"_s);
    // Both fields are filled, so a submission would have been possible: Return here must still
    // move on and send nothing.
    QTest::keyClick(screen.username(), Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), screen.password());
    QVERIFY(screen.s.portal.requests().isEmpty());
    QCOMPARE(screen.password()->echoMode(), QLineEdit::Password);
    QCOMPARE(screen.username()->accessibleName(), u"Username"_s);
    QCOMPARE(screen.password()->accessibleName(), u"Password"_s);
}

void tst_loginview::errorClearedWhenNextSubmissionStarts()
{
    Screen screen;
    screen.s.portal.route("POST", "login", Reply::json(200, R"({"token":"tok"})").after(300ms));
    // Both fields are empty, so this sets the blank-fields error without a request.
    screen.view.submit();
    QVERIFY(screen.view.errorMessage());
    // Typing does not clear it.
    screen.type(u"ann"_s, u"secret"_s);
    QVERIFY(screen.view.errorMessage());
    screen.view.submit();
    QVERIFY(screen.view.isLoading());
    QCOMPARE(screen.view.errorMessage(), std::nullopt);
    // Waits for the delayed reply, so that the sign-in has ended before the screen is destroyed.
    QTRY_VERIFY(!screen.view.isLoading());
}

// Checks one width on each side of the change, 1000 with the panel and 700 without; the exact
// limit in between is not fixed here.
void tst_loginview::brandPanelNeedsTheWidth()
{
    Screen screen;
    QWidget* panel = screen.view.findChild<QWidget*>(u"loginBrandPanel"_s);
    QVERIFY(panel);
    screen.view.resize(1000, 700);
    QTRY_VERIFY(panel->isVisible());
    QCOMPARE(panel->width(), 380);
    screen.view.resize(700, 700);
    QTRY_VERIFY(!panel->isVisible());
    QVERIFY(!screen.view.showsBrandPanel());
}

QTEST_MAIN(tst_loginview)
#include "tst_loginview.moc"
