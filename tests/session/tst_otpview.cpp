/*
 * Checks the one-time code screen: its countdown, resending and verifying a code, and the ways
 * back to sign-in. Each Screen first takes a Session to the point where the portal has accepted
 * the password, then builds an OtpView on its store. Time is simulated by calling tick(), which
 * changes the countdown before it returns, while anything that needs a portal reply is awaited
 * with the QTRY macros. Running out of time and the back button both end in the store's sign-out,
 * seen as one "POST logout" and the signedOut phase.
 */
#include "SessionFixture.h"
#include "session/LoginField.h"
#include "session/OtpView.h"
#include "session/SignInStyle.h"
#include "ui/kit/Palette.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/TabularNumberLabel.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace std::chrono_literals;
using Reply = FakePortal::Reply;

namespace {

// A code screen on a session waiting for its code; the countdown moves only
// when the test ticks it, unless a tick is given.
struct Screen
{
    Session s;
    // Held by pointer so that the constructor can bring the session to the code step before the
    // view is built. Declared after s, so the view is destroyed before its store.
    std::unique_ptr<OtpView> view;

    // With a tick of 24 hours the view's own timer does not fire during a test.
    explicit Screen(std::chrono::milliseconds tick = 24h)
    {
        s.biometrics.type = BiometryType::none;
        // Leaves a "POST login" in the portal's list and the token "tok" in the client; later
        // checks of requests and headers count on both.
        s.awaitCode();
        s.portal.route("POST", "logout", Reply::json(200, "{}"));
        view = std::make_unique<OtpView>(s.store.get(), nullptr, tick);
        view->resize(900, 700);
        view->show();
    }

    QLineEdit* code() const { return view->findChild<QLineEdit*>(u"otpCodeField"_s); }
    QPushButton* verifyButton() const { return view->findChild<QPushButton*>(u"otpVerifyButton"_s); }
    QPushButton* resendButton() const { return view->findChild<QPushButton*>(u"otpResendButton"_s); }
    QPushButton* backButton() const { return view->findChild<QPushButton*>(u"otpBackButton"_s); }
    QString expiry() const { return view->findChild<TabularNumberLabel*>(u"otpExpiry"_s)->text(); }
    QLabel* message() const { return view->findChild<QLabel*>(u"otpMessage"_s); }

    // Each call takes one second off the countdown whatever interval the timer has, so three
    // minutes pass without waiting.
    void ticks(int count) const
    {
        for (int i = 0; i < count; ++i)
            view->tick();
    }
};

} // namespace

class tst_otpview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void expiryText_data();
    void expiryText();
    void countdownShowsTimeLeft();
    void countdownEndSignsOut();
    void countdownRunsOnItsTimer();
    void resendRestartsCountdown();
    void resendFailureShowsItsText();
    void refusedCodeReplacesInformation();
    void verifyButtonAndReturn();
    void sendsTrimmedCode();
    void busyWhileVerifying();
    void backToSignIn();
    void codeFieldLooksLikeTheLoginFields();
};

void tst_otpview::initTestCase()
{
    QCoreApplication::setOrganizationName(u"PellixSMS Tests"_s);
    QCoreApplication::setApplicationName(u"tst_otpview"_s);
    installAppFonts();
}

// Minutes are not padded and seconds take two digits: 125 is 2 * 60 + 5 and gives "2:05".
void tst_otpview::expiryText_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("180") << 180 << u"Expires in 3:00"_s;
    QTest::newRow("125") << 125 << u"Expires in 2:05"_s;
    QTest::newRow("60") << 60 << u"Expires in 1:00"_s;
    QTest::newRow("9") << 9 << u"Expires in 0:09"_s;
    QTest::newRow("0") << 0 << u"Expires in 0:00"_s;
}

void tst_otpview::expiryText()
{
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QCOMPARE(OtpView::expiryText(seconds), text);
}

// The countdown starts at 180 seconds. One tick leaves 179, shown as 2:59, and 55 more leave 124,
// shown as 2:04.
void tst_otpview::countdownShowsTimeLeft()
{
    Screen screen;
    QCOMPARE(screen.expiry(), u"Expires in 3:00"_s);
    screen.ticks(1);
    QCOMPARE(screen.expiry(), u"Expires in 2:59"_s);
    screen.ticks(55);
    QCOMPARE(screen.expiry(), u"Expires in 2:04"_s);
}

void tst_otpview::countdownEndSignsOut()
{
    Screen screen;
    // One second is left, and nothing may have been sent yet; the next tick reaches zero and
    // starts the sign-out.
    screen.ticks(179);
    QCOMPARE(screen.expiry(), u"Expires in 0:01"_s);
    QVERIFY(!screen.s.requests().contains(u"POST logout"_s));
    screen.ticks(1);
    QTRY_COMPARE(screen.s.store->phase(), Phase::signedOut());
    QCOMPARE(screen.s.requests().count(u"POST logout"_s), 1);
    QVERIFY(!screen.s.api.sessionToken());
    QVERIFY(!Session::tokenFileExists());
}

void tst_otpview::countdownRunsOnItsTimer()
{
    // 180 ticks of 2 ms take roughly 0.4 seconds, well within the five seconds that QTRY_COMPARE
    // waits by default.
    Screen screen(2ms);
    QTRY_COMPARE(screen.s.store->phase(), Phase::signedOut());
    // The count must stop at zero and not go negative, even though the sign-out takes some time
    // after the last tick.
    QCOMPARE(screen.view->secondsLeft(), 0);
}

void tst_otpview::resendRestartsCountdown()
{
    Screen screen;
    screen.s.portal.route("POST", "resend-otp", Reply::json(200, R"({"message":"OTP resent to 07X"})"));
    // 180 - 100 leaves 80 seconds, so the return to 3:00 below can come only from the resend.
    screen.ticks(100);
    QCOMPARE(screen.expiry(), u"Expires in 1:20"_s);
    QTest::mouseClick(screen.resendButton(), Qt::LeftButton);
    QTRY_COMPARE(screen.expiry(), u"Expires in 3:00"_s);
    QCOMPARE(screen.view->infoMessage(), std::optional(OtpView::codeSentMessage));
    QCOMPARE(screen.message()->text(), u"A new code has been sent."_s);
    QVERIFY(screen.message()->isVisible());
    // The running countdown goes on from there.
    screen.ticks(1);
    QCOMPARE(screen.expiry(), u"Expires in 2:59"_s);
    const FakePortal::Request& sent = screen.s.last("resend-otp");
    QCOMPARE(sent.body, QByteArray("{}"));
    QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok"));
}

// A failed resend shows the portal's message and leaves the countdown alone: 180 - 10 is 170
// seconds, still 2:50 afterwards.
void tst_otpview::resendFailureShowsItsText()
{
    Screen screen;
    screen.s.portal.route("POST", "resend-otp", Reply::json(429, R"({"message":"Too many requests"})"));
    screen.ticks(10);
    screen.view->resend();
    QTRY_COMPARE(screen.view->errorMessage(), std::optional(u"Too many requests"_s));
    QCOMPARE(screen.message()->text(), u"Too many requests"_s);
    QCOMPARE(screen.message()->textFormat(), Qt::PlainText);
    QCOMPARE(screen.expiry(), u"Expires in 2:50"_s);
    QCOMPARE(screen.view->infoMessage(), std::nullopt);
}

void tst_otpview::refusedCodeReplacesInformation()
{
    Screen screen;
    screen.s.portal.route("POST", "resend-otp", Reply::json(200, "{}"));
    // The portal's "Code expired" is not what the user sees: the store passes that text on, but
    // the view shows its own fixed one.
    screen.s.portal.route("POST", "verify-otp", Reply::json(200, R"({"status":false,"message":"Code expired"})"));
    screen.view->resend();
    QTRY_VERIFY(screen.view->infoMessage());

    screen.code()->setText(u"111111"_s);
    screen.view->verify();
    QTRY_COMPARE(screen.view->errorMessage(), std::optional(u"Invalid OTP. Try again."_s));
    QCOMPARE(screen.message()->text(), u"Invalid OTP. Try again."_s);
    // Still set, but hidden under the error.
    QCOMPARE(screen.view->infoMessage(), std::optional(OtpView::codeSentMessage));
    // A refused code stays in the field and the session keeps waiting, so the user can correct it
    // or ask for another.
    QCOMPARE(screen.code()->text(), u"111111"_s);
    QCOMPARE(screen.s.store->phase(), Phase::awaitingOtp());
}

void tst_otpview::verifyButtonAndReturn()
{
    Screen screen;
    screen.s.portal.route("POST", "verify-otp", Reply::json(200, R"({"status":false})"));
    QVERIFY(!screen.verifyButton()->isEnabled());
    QTest::keyClick(screen.code(), Qt::Key_Return);
    // The one request comes from the fixture's sign-in; Return on an empty field adds none.
    QVERIFY(screen.s.requests() == QStringList{u"POST login"_s});

    // Spaces only: enabled, and an empty code goes out.
    screen.code()->setText(u"   "_s);
    // The button looks at the raw text, and trimming happens when the code is sent. Three spaces
    // therefore enable it and go out as an empty string.
    QVERIFY(screen.verifyButton()->isEnabled());
    QTest::keyClick(screen.code(), Qt::Key_Return);
    QTRY_COMPARE(screen.view->errorMessage(), std::optional(u"Invalid OTP. Try again."_s));
    QCOMPARE(bodyOf(screen.s.last("verify-otp")), (QJsonObject{{u"otp"_s, u""_s}}));
}

void tst_otpview::sendsTrimmedCode()
{
    Screen screen;
    screen.s.portal.route("POST", "verify-otp", Reply::json(200, R"({"status":false})"));
    // Spaces and tabs around the code are cut, but letters inside it are not filtered out.
    screen.code()->setText(u" \t12ab56 "_s);
    QTest::mouseClick(screen.verifyButton(), Qt::LeftButton);
    QTRY_VERIFY(screen.view->errorMessage());
    QCOMPARE(bodyOf(screen.s.last("verify-otp")), (QJsonObject{{u"otp"_s, u"12ab56"_s}}));
}

void tst_otpview::busyWhileVerifying()
{
    Screen screen;
    screen.s.portal.route("POST", "verify-otp", Reply::json(500, "{}").after(300ms));
    screen.code()->setText(u"123456"_s);
    screen.view->verify();
    QVERIFY(screen.view->isLoading());
    QCOMPARE(screen.verifyButton()->text(), u"Verifying…"_s);
    QVERIFY(!screen.verifyButton()->isEnabled());
    // Return reaches the field directly and does not depend on the disabled button, so the view
    // itself has to ignore it while loading.
    QTest::keyClick(screen.code(), Qt::Key_Return);
    QTRY_VERIFY(!screen.view->isLoading());
    QCOMPARE(screen.s.requests().count(u"POST verify-otp"_s), 1);
    QCOMPARE(screen.verifyButton()->text(), u"Verify"_s);
    // A server error gives the same fixed text as a refused code, not the text with the status
    // number.
    QCOMPARE(screen.view->errorMessage(), std::optional(u"Invalid OTP. Try again."_s));
}

void tst_otpview::backToSignIn()
{
    Screen screen;
    QTest::mouseClick(screen.backButton(), Qt::LeftButton);
    QTRY_COMPARE(screen.s.store->phase(), Phase::signedOut());
    // Going back is a full sign-out, because the portal has already issued a token for this
    // session.
    QCOMPARE(screen.s.requests().count(u"POST logout"_s), 1);
}

void tst_otpview::codeFieldLooksLikeTheLoginFields()
{
    Screen screen;
    QLineEdit* code = screen.code();
    // The login fields' rounded box, its edit without a frame of its own.
    auto* box = qobject_cast<LoginField*>(code->parentWidget());
    QVERIFY(box);
    QCOMPARE(box->objectName(), u"otpCodeBox"_s);
    QVERIFY(!code->hasFrame());
    QCOMPARE(code->placeholderText(), u"6-digit code"_s);
    QCOMPARE(code->accessibleName(), u"One-time code"_s);
    QCOMPARE(code->font().pointSizeF(), SignInStyle::title3().pointSizeF());
    QCOMPARE(code->palette().color(QPalette::PlaceholderText), Palette::slate400);
}

QTEST_MAIN(tst_otpview)
#include "tst_otpview.moc"
