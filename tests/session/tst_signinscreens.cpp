/*
 * Qt Test cases that build the sign-in screens on a faked portal and fingerprint reader, drive
 * them with clicks, keys and direct calls, and compare the texts, the store's phase and the
 * requests sent. Where a test needs a session it makes its own, scripts the answers first and only
 * then builds and shows the screen. A screen passes each action to the store, the store's phase
 * changes when the answers arrive, and the QTRY macros keep the event loop running until that
 * shows. Delayed replies and held prompts keep an action unfinished long enough to check the
 * screen in between.
 */
#include "SessionFixture.h"
#include "session/AccountLockedView.h"
#include "session/BiometricCard.h"
#include "session/BiometricLockView.h"
#include "session/BiometricSetupView.h"
#include "session/ProminentButton.h"
#include "session/SignInCard.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/WindowExposure.h"
#include "ui/scenes/AuthBackdrop.h"
#include "ui/scenes/CommNetworkScene.h"

#include <QApplication>
#include <algorithm>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>

using namespace std::chrono_literals;
using Reply = FakePortal::Reply;
using Code = BiometricError::Code;

// Lets the test tables carry these optional types: addColumn and QFETCH pass values through Qt's
// meta-type system.
Q_DECLARE_METATYPE(std::optional<BiometricError>)
Q_DECLARE_METATYPE(std::optional<QString>)

// The account-locked screen and the two biometric screens.
class tst_signinscreens : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once, before the first test. The slots ending in _data fill the table for
    // the test of the same name, which then runs once per row.
    void initTestCase();

    void lockedTitles_data();
    void lockedTitles();
    void checkStatus();
    void lockedSignOutDuringCheck();
    void lockedScreenIsBranded();
    void cardLooksTheSameInTheFirstFrame();

    void setupGreets_data();
    void setupGreets();
    void setupAnswers_data();
    void setupAnswers();
    void setupSucceeds();
    void lockNamesMissingSensor();
    void unlockLoadsUserWhileWorking();
    void returnPressesMainButtonUnlessWorking();
};

void tst_signinscreens::initTestCase()
{
    // A QSettings object made without arguments picks its storage by these two names, so they must
    // be set before the first one is made. They keep the settings written by these tests apart
    // from those of the app.
    QCoreApplication::setOrganizationName(u"PellixSMS Tests"_s);
    QCoreApplication::setApplicationName(u"tst_signinscreens"_s);
    installAppFonts();
}

// Only the exact, lower-case "rejected" selects the rejection texts. An empty status and
// "Rejected" both fall back to the pending title and the hourglass.
void tst_signinscreens::lockedTitles_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("symbol");
    QTest::newRow("rejected") << u"rejected"_s << u"Registration Rejected"_s << u"xmark.shield"_s;
    QTest::newRow("pending") << u"pending"_s << u"Awaiting Approval"_s << u"hourglass"_s;
    QTest::newRow("empty") << QString() << u"Awaiting Approval"_s << u"hourglass"_s;
    QTest::newRow("Rejected in capitals") << u"Rejected"_s << u"Awaiting Approval"_s << u"hourglass"_s;
}

void tst_signinscreens::lockedTitles()
{
    QFETCH(QString, status);
    QFETCH(QString, title);
    QFETCH(QString, symbol);

    // The session is declared before the view here and in the tests below, so the view is
    // destroyed first and its store pointer stays valid for as long as it lives.
    Session s;
    AccountLockedView view(s.store.get(), status, u"<i>Reason</i>: docs"_s);
    QCOMPARE(view.findChild<QLabel*>(u"lockedTitle"_s)->text(), title);
    QCOMPARE(AccountLockedView::symbolFor(status), symbol);
    auto* message = view.findChild<QLabel*>(u"lockedMessage"_s);
    QCOMPARE(message->text(), u"<i>Reason</i>: docs"_s);
    // text() returns the same string whether or not the label renders it as markup, so the format
    // is checked too. With QLabel's default automatic format the tags would turn into italics.
    QCOMPARE(message->textFormat(), Qt::PlainText);

    // A screen already built takes a new status in place. The message label found earlier is read
    // again, so it has to be the same object after the change.
    view.setLockedPhase(u"rejected"_s, u"Your account registration was rejected."_s);
    QCOMPARE(view.findChild<QLabel*>(u"lockedTitle"_s)->text(), u"Registration Rejected"_s);
    QCOMPARE(message->text(), u"Your account registration was rejected."_s);
}

void tst_signinscreens::checkStatus()
{
    Session s;
    saveSessionToken(u"tok"_s);
    // With no sensor, the phase awaited below is signedIn rather than biometricSetup.
    s.biometrics.type = BiometryType::none;
    // The delay keeps the check running while the button's busy state is read.
    s.portal.route("GET", "me", Reply::json(200, annJson).after(200ms));
    s.portal.route("GET", "account-status", Reply::json(200, R"({"status":"active"})"));
    s.store->setPhase(Phase::locked(u"pending"_s, SessionStore::pendingMessage));
    AccountLockedView view(s.store.get(), u"pending"_s, SessionStore::pendingMessage);
    view.show();

    auto* check = view.findChild<QPushButton*>(u"checkStatusButton"_s);
    QTest::mouseClick(check, Qt::LeftButton);
    // Compared without waiting: the click handler itself has to set the busy text and disable the
    // button before it returns.
    QCOMPARE(check->text(), u"Checking…"_s);
    QVERIFY(!check->isEnabled());
    // Signing out stays possible while a check is running.
    QVERIFY(view.findChild<QPushButton*>(u"lockedSignOutButton"_s)->isEnabled());
    QTRY_COMPARE(s.store->phase(), Phase::signedIn(ann()));
    QCOMPARE(check->text(), u"Check status"_s);
    QVERIFY(check->isEnabled());
}

void tst_signinscreens::lockedSignOutDuringCheck()
{
    Session s;
    saveSessionToken(u"tok"_s);
    // Slow enough that "Sign out" is clicked while this request is still unanswered.
    s.portal.route("GET", "me", Reply::json(200, annJson).after(300ms));
    s.portal.route("POST", "logout", Reply::json(200, "{}"));
    s.store->setPhase(Phase::locked(u"rejected"_s, SessionStore::rejectedMessage));
    // Held by pointer so that the test can destroy the screen halfway through.
    auto view = std::make_unique<AccountLockedView>(s.store.get(), u"rejected"_s, SessionStore::rejectedMessage);
    view->checkStatus();
    QTest::mouseClick(view->findChild<QPushButton*>(u"lockedSignOutButton"_s), Qt::LeftButton);
    QTRY_COMPARE(s.store->phase(), Phase::signedOut());
    // The root view drops the screen; the check still under way changes nothing.
    view.reset();
    QTRY_COMPARE(s.requests(), (QStringList{u"GET me"_s, u"POST logout"_s}));
    // Waits for the slow "me" request to finish or be dropped. Only then does the phase check
    // below prove that a late answer can't sign the user back in.
    QTRY_VERIFY(s.portal.openConnections() == 0);
    QCOMPARE(s.store->phase(), Phase::signedOut());
}

void tst_signinscreens::lockedScreenIsBranded()
{
    // Like the other sign-in screens: one card over the dark network backdrop.
    Session s;
    AccountLockedView view(s.store.get(), u"pending"_s, SessionStore::pendingMessage);
    view.resize(1000, 640);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view, PellixTest::patienceMs));
    // The cast gives null unless the view derives from the shared backdrop class.
    QVERIFY(qobject_cast<AuthBackdrop*>(&view));
    QVERIFY(view.scene() && view.scene()->isVisible());
    auto* card = view.findChild<SignInCard*>(u"lockedCard"_s);
    QVERIFY(card);
    for (const char* name : {"lockedTitle", "lockedMessage", "checkStatusButton", "lockedSignOutButton"})
        QVERIFY2(card->isAncestorOf(view.findChild<QWidget*>(QString::fromLatin1(name))), name);
    // The card sits in the middle of the window.
    const QRect inView(card->mapTo(&view, QPoint(0, 0)), card->size());
    // Two pixels of slack cover integer rounding. A card 400 wide at x = 300 in the 1000 wide view
    // spans 300 to 699, so QRect puts its centre at 499, while half the view is 500.
    QVERIFY(std::abs(inView.center().x() - view.width() / 2) <= 2);
    QVERIFY(std::abs(inView.center().y() - view.height() / 2) <= 2);
    // "Sign out" is drawn in the card's style, not as the platform's grey button.
    QVERIFY(!view.findChild<QPushButton*>(u"lockedSignOutButton"_s)->styleSheet().isEmpty());
}

// Compares the card's two ways of painting channel by channel, because a visible difference would
// make it flicker right after the window opens.
void tst_signinscreens::cardLooksTheSameInTheFirstFrame()
{
    // Drawn straight in the window's first frame, from its kept picture after.
    QWidget window;
    auto* exposure = new FixedExposure(true);
    WindowExposure::setFor(&window, exposure);
    SignInCardLook look;
    look.border = QColor(0x33, 0x66, 0x99);
    look.shadow = QColor(0, 0, 0, 90);
    auto* card = new SignInCard(look, &window);
    card->setGeometry(0, 0, 300, 200);
    // One pixel format for all the pictures, so that they can be compared directly.
    auto grab = [card] { return card->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); };

    // Has to be set before the first grab, since that grab is the card's first paint.
    exposure->setPaintingFirstFrame(true);
    const QImage first = grab();
    // Only its first paint is drawn straight.
    const QImage again = grab();
    exposure->setPaintingFirstFrame(false);
    const QImage later = grab();
    QVERIFY(again == later);
    // The loop takes its bounds from the first picture and reads both, so the sizes must match
    // before it starts.
    QCOMPARE(first.size(), later.size());
    int worst = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const QRgb a = first.pixel(x, y), b = later.pixel(x, y);
            // Keeps the largest difference seen in any channel. Pixels (51, 102, 153) and (50,
            // 102, 155) at equal alpha give 2, which still passes; 3 would fail, and the number is
            // printed.
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
        }
    }
    QVERIFY2(worst <= 2, qPrintable(QString::number(worst)));
    // The card itself is there, with its border.
    QCOMPARE(first.pixelColor(first.width() / 2, first.height() / 2), QColor(Qt::white));
}

// The first word of the name wins over the user name, so "Ann Lee" with "ann" is greeted as "Ann".
// Without a name the user name is used whole, and with neither the greeting is "Hi there".
void tst_signinscreens::setupGreets_data()
{
    QTest::addColumn<std::optional<QString>>("name");
    QTest::addColumn<std::optional<QString>>("username");
    QTest::addColumn<QString>("greeting");
    using T = std::optional<QString>;
    QTest::newRow("first word of the name") << T(u"Ann Lee"_s) << T(u"ann"_s) << u"Ann"_s;
    QTest::newRow("user name without a name") << T() << T(u"shop01"_s) << u"shop01"_s;
    QTest::newRow("neither") << T() << T() << u"there"_s;
}

void tst_signinscreens::setupGreets()
{
    QFETCH(std::optional<QString>, name);
    QFETCH(std::optional<QString>, username);
    QFETCH(QString, greeting);

    Session s;
    // The sensor type is awaited before the view is built, because the texts naming the
    // fingerprint are compared at once, with no wait.
    QCoro::waitFor(s.biometrics.availableBiometryType());
    AuthUser user;
    user.id = 3;
    user.name = name;
    user.username = username;
    BiometricSetupView view(s.store.get(), user);
    QCOMPARE(view.card()->title(), u"Set up Fingerprint"_s);
    QCOMPARE(view.card()->subtitle(), u"Hi "_s + greeting
                                          + u", set up Fingerprint to continue. From now on PellixSMS opens with "
                                            "your fingerprint — no password needed."_s);
    QCOMPARE(view.card()->mainButton()->text(), u"Set up Fingerprint"_s);
    QCOMPARE(view.card()->biometrySymbol(), u"touchid"_s);
}

void tst_signinscreens::setupAnswers_data()
{
    // The reader's answer, and the message the screen should show for it. An empty second value
    // means that no message appears, as for both kinds of cancelling.
    QTest::addColumn<std::optional<BiometricError>>("answer");
    QTest::addColumn<std::optional<QString>>("shown");
    using E = std::optional<BiometricError>;
    using T = std::optional<QString>;
    QTest::newRow("user cancelled: silent") << E(BiometricError(Code::userCancel)) << T();
    QTest::newRow("system cancelled: silent") << E(BiometricError(Code::systemCancel)) << T();
    QTest::newRow("not recognised") << E(BiometricError(Code::authenticationFailed))
                                    << T(u"Fingerprint not recognized."_s);
    QTest::newRow("reader busy") << E(BiometricError(Code::failed, u"The reader is busy."_s))
                                 << T(u"The reader is busy."_s);
}

void tst_signinscreens::setupAnswers()
{
    QFETCH(std::optional<BiometricError>, answer);
    QFETCH(std::optional<QString>, shown);

    Session s;
    s.store->setPhase(Phase::biometricSetup(ann()));
    // Holds the prompt open until release() is called, so the working state can be checked without
    // a race.
    s.biometrics.hold = true;
    BiometricSetupView view(s.store.get(), ann());
    view.show();
    // The prompt opens without a click.
    QTRY_COMPARE(s.biometrics.waiting, 1);
    QVERIFY(view.isWorking());
    QVERIFY(view.card()->isPulsing());
    QVERIFY(!view.card()->mainButton()->isEnabled());
    QVERIFY(!view.card()->secondButton()->isEnabled());
    // A second call during an open prompt must do nothing. The fake records one reason per prompt,
    // so the count stays at 1.
    view.setUp();
    QCOMPARE(s.biometrics.reasons.size(), 1);

    s.biometrics.release(answer);
    QTRY_VERIFY(!view.isWorking());
    QCOMPARE(view.errorMessage(), shown);
    QVERIFY(view.card()->mainButton()->isEnabled());
    QVERIFY(view.card()->secondButton()->isEnabled());
    // An unsuccessful answer leaves the user on this screen with unlocking still switched off, so
    // the set-up can be tried again.
    QCOMPARE(s.store->phase(), Phase::biometricSetup(ann()));
    QVERIFY(!SessionStore::isBiometricUnlockEnabled());
}

void tst_signinscreens::setupSucceeds()
{
    Session s;
    s.store->setPhase(Phase::biometricSetup(ann()));
    // No answer is scripted and nothing is clicked: showing the view opens the prompt, and the
    // fake's default answer lets it succeed.
    BiometricSetupView view(s.store.get(), ann());
    view.show();
    QTRY_COMPARE(s.store->phase(), Phase::signedIn(ann()));
    QVERIFY(SessionStore::isBiometricUnlockEnabled());
    QCOMPARE(s.biometrics.reasons, QStringList{u"Set up Fingerprint to unlock PellixSMS"_s});
}

void tst_signinscreens::lockNamesMissingSensor()
{
    Session s;
    // Two separate inputs: the sensor type decides the subtitle, and the scripted result becomes
    // the error message.
    s.biometrics.type = BiometryType::none;
    s.biometrics.result = BiometricError(Code::biometryNotAvailable);
    BiometricLockView view(s.store.get());
    view.show();
    // The subtitle is filled in after the view is shown, so the exact texts are compared only once
    // it is there.
    QTRY_VERIFY(!view.card()->subtitle().isEmpty());
    QCOMPARE(view.card()->title(), u"PellixSMS is locked"_s);
    QCOMPARE(view.card()->subtitle(),
             u"Biometrics isn't available right now (for example, the lid is closed). Open the lid or connect a "
             "Touch ID keyboard, then tap Unlock."_s);
    QCOMPARE(view.card()->biometrySymbol(), u"touchid"_s);
    QTRY_COMPARE(view.errorMessage(), std::optional(u"No fingerprint reader is available."_s));
    // The prompt is attempted once even though no sensor was reported.
    QCOMPARE(s.biometrics.reasons, QStringList{BiometricLockView::unlockReason});
}

void tst_signinscreens::unlockLoadsUserWhileWorking()
{
    Session s;
    saveSessionToken(u"tok"_s);
    s.portal.route("GET", "me", Reply::json(200, annJson).after(200ms));
    s.portal.route("GET", "account-status", Reply::json(200, "null"));
    // Must be stored before start(), which reads it along with the saved token and stops at the
    // locked phase instead of loading the user.
    QSettings().setValue(SessionStore::biometricUnlockKey, true);
    QCoro::waitFor(s.store->start());
    QCOMPARE(s.store->phase(), Phase::biometricLocked());

    BiometricLockView view(s.store.get());
    view.show();
    QTRY_COMPARE(view.card()->subtitle(), u"Unlock with Fingerprint to continue."_s);
    QTRY_COMPARE(s.requests(), QStringList{u"GET me"_s});
    // The finger matched; both buttons stay off while the user loads.
    QVERIFY(view.isWorking());
    QVERIFY(!view.card()->secondButton()->isEnabled());
    QTRY_COMPARE(s.store->phase(), Phase::signedIn(ann()));
    // No set-up offer after an unlock.
    QCOMPARE(s.last("me").header("Authorization"), QByteArray("Bearer tok"));
}

void tst_signinscreens::returnPressesMainButtonUnlessWorking()
{
    Session s;
    // A cancelled prompt ends without a message, so the view becomes idle again and can take the
    // next key press.
    s.biometrics.result = BiometricError(Code::userCancel);
    BiometricLockView view(s.store.get());
    view.show();
    // Qt matches window shortcuts only in the active window, so the view is activated before any
    // key is sent.
    QApplication::setActiveWindow(&view);
    QTRY_VERIFY(!view.isWorking());
    QCOMPARE(s.biometrics.reasons.size(), 1);
    QCOMPARE(view.errorMessage(), std::nullopt);

    QTest::keyClick(&view, Qt::Key_Return);
    QTRY_COMPARE(s.biometrics.reasons.size(), 2);

    s.biometrics.hold = true;
    QTRY_VERIFY(!view.isWorking());
    QTest::keyClick(&view, Qt::Key_Return);
    QTRY_COMPARE(s.biometrics.waiting, 1);
    QTest::keyClick(&view, Qt::Key_Return);
    // Three prompts so far: one from showing the view and one from each Return pressed while idle.
    // The Return sent during the held prompt adds none.
    QCOMPARE(s.biometrics.reasons.size(), 3);
    // Ends the held prompt, so nothing is still waiting when the view and the session are
    // destroyed.
    s.biometrics.release(BiometricError(Code::userCancel));
    QTRY_VERIFY(!view.isWorking());
}

// Generates main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(tst_signinscreens)
#include "tst_signinscreens.moc"
