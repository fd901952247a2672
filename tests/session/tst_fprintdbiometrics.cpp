/*
 * Runs the fingerprint service against a fake daemon on a private D-Bus, so neither a reader nor
 * the system's own daemon is involved. A test sets up the fake device, starts a check and compares
 * the resulting error code with the calls the device logged. Those calls matter as much as the
 * result: a claimed reader has to be released on every way out. Checks that need input midway run
 * inside a Pending while the test sends scan results or works the prompt. The prompt is found
 * among the application's top-level windows, so it must be gone before the next test starts.
 */
#include "session/BiometricPrompt.h"
#include "session/FprintdBiometricService.h"
#include "support/Pending.h"
#include "support/session/FakeFprintd.h"
#include "support/session/PrivateBus.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Code = BiometricError::Code;
using Results = QList<std::pair<QString, bool>>;

// Needed to use these types as test data columns. Results is an alias because the comma in its
// pair would split the macro's argument in two.
Q_DECLARE_METATYPE(BiometryType)
Q_DECLARE_METATYPE(std::optional<BiometricError::Code>)
Q_DECLARE_METATYPE(Results)
Q_DECLARE_METATYPE(BiometricError::Code)

namespace {

// The service does not hand out its prompt, so the test searches the application's windows. A
// prompt that is closed but not yet deleted is not visible and is passed over.
BiometricPrompt* shownPrompt()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* prompt = qobject_cast<BiometricPrompt*>(widget); prompt && prompt->isVisible())
            return prompt;
    }
    return nullptr;
}

// Reduces an error to its code, so that a result can be compared without its description. An empty
// optional stands for a successful check.
std::optional<Code> codeOf(const std::optional<BiometricError>& error)
{
    return error ? std::optional(error->code()) : std::nullopt;
}

} // namespace

// The fingerprint back-end against a fake daemon on a bus of the test's own.
class tst_fprintdbiometrics : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void availability_data();
    void availability();
    void check_data();
    void check();
    void promptShowsReasonAndHints();
    void cancelling_data();
    void cancelling();
    void daemonGoneDuringCheck();
    void serviceDestroyedDuringCheck();
    void biometryNames();
    void cancellations_data();
    void cancellations();

private:
    std::unique_ptr<PrivateBus> m_bus;
    std::unique_ptr<FakeFprintd> m_daemon;
    std::unique_ptr<FprintdBiometricService> m_service;
};

void tst_fprintdbiometrics::init()
{
    m_bus = std::make_unique<PrivateBus>();
    // A skip in init() skips the test function as well, so a machine without dbus-daemon reports
    // skipped tests, not failed ones.
    if (!m_bus->isRunning())
        QSKIP("dbus-daemon is not available");
    m_daemon = std::make_unique<FakeFprintd>(m_bus->service());
    QVERIFY(m_daemon->isRegistered());
    m_service = std::make_unique<FprintdBiometricService>(m_bus->client());
    // Bounds the wait for a D-Bus call, so a daemon that does not answer cannot stall a test for
    // long.
    m_service->setCallTimeout(3s);
}

void tst_fprintdbiometrics::cleanup()
{
    // The service goes first, as it uses the bus that the daemon also sits on; the bus goes last.
    // After a skipped init() the empty pointers make this a no-op.
    m_service.reset();
    m_daemon.reset();
    m_bus.reset();
    // The prompt may need a few turns of the event loop to go. One left over would be found by
    // shownPrompt() in the next test.
    QTRY_VERIFY(!shownPrompt());
}

void tst_fprintdbiometrics::availability_data()
{
    QTest::addColumn<bool>("daemon");
    QTest::addColumn<bool>("reader");
    QTest::addColumn<QStringList>("fingers");
    QTest::addColumn<BiometryType>("type");

    const QStringList one{u"right-index-finger"_s};
    QTest::newRow("enrolled finger") << true << true << one << BiometryType::fingerprint;
    QTest::newRow("no enrolled finger") << true << true << QStringList() << BiometryType::none;
    // A finger is listed here and in the next row, so the result can come only from the missing
    // reader or daemon.
    QTest::newRow("no reader") << true << false << one << BiometryType::none;
    QTest::newRow("no daemon") << false << true << one << BiometryType::none;
}

void tst_fprintdbiometrics::availability()
{
    QFETCH(bool, daemon);
    QFETCH(bool, reader);
    QFETCH(QStringList, fingers);
    QFETCH(BiometryType, type);

    m_daemon->hasDevice = reader;
    m_daemon->device()->fingers = fingers;
    // Takes the fake off the bus after init() has put it there, so the service finds nobody to
    // ask.
    if (!daemon)
        m_daemon->unregister();

    QCOMPARE(QCoro::waitFor(m_service->availableBiometryType()), type);
    // The answer must also be remembered, for callers that cannot wait for a new one.
    QCOMPARE(m_service->lastKnownBiometryType(), type);
    // Without a daemon or a reader there is no device to ask, so the log is compared in the other
    // cases only. An entry is the method name, a space and the argument, which is why this one
    // ends in a blank.
    if (daemon && reader)
        QCOMPARE(m_daemon->device()->calls, QStringList{u"ListEnrolledFingers "_s});
    // Asking never claims the reader.
    QVERIFY(!m_daemon->device()->calls.contains(u"Claim "_s));
}

void tst_fprintdbiometrics::check_data()
{
    QTest::addColumn<Results>("results");
    QTest::addColumn<QStringList>("fingers");
    QTest::addColumn<bool>("reader");
    QTest::addColumn<QString>("claimError");
    QTest::addColumn<std::optional<Code>>("code");
    QTest::addColumn<QStringList>("calls");

    using C = std::optional<Code>;
    const QStringList one{u"right-index-finger"_s};
    // The calls of a check that got as far as scanning. Once verification has started it must be
    // stopped, and the reader released, whatever the result was.
    const QStringList fullRun{u"Claim "_s, u"VerifyStart any"_s, u"VerifyStop"_s, u"Release"_s};

    QTest::newRow("match") << Results{{u"verify-match"_s, true}} << one << true << QString() << C() << fullRun;
    // The flag next to a status says whether the scan is over. The retry comes with false, so the
    // check goes on and the match that follows decides; there is still just one VerifyStart.
    QTest::newRow("retry, then match") << Results{{u"verify-retry-scan"_s, false}, {u"verify-match"_s, true}}
                                       << one << true << QString() << C() << fullRun;
    QTest::newRow("no match") << Results{{u"verify-no-match"_s, true}} << one << true << QString()
                              << C(Code::authenticationFailed) << fullRun;
    QTest::newRow("reader unplugged") << Results{{u"verify-disconnected"_s, true}} << one << true << QString()
                                      << C(Code::biometryNotAvailable) << fullRun;
    QTest::newRow("unknown error") << Results{{u"verify-unknown-error"_s, true}} << one << true << QString()
                                   << C(Code::failed) << fullRun;
    // The claim succeeds but verification cannot start without a finger. There is nothing to stop,
    // yet the reader is held and must be released.
    QTest::newRow("no enrolled finger")
        << Results() << QStringList() << true << QString() << C(Code::biometryNotEnrolled)
        << QStringList{u"Claim "_s, u"VerifyStart any"_s, u"Release"_s};
    // When the claim itself fails the reader was never held, so the log ends there, without a
    // Release.
    QTest::newRow("reader busy") << Results() << one << true << u"net.reactivated.Fprint.Error.AlreadyInUse"_s
                                 << C(Code::failed) << QStringList{u"Claim "_s};
    QTest::newRow("not allowed") << Results() << one << true << u"net.reactivated.Fprint.Error.PermissionDenied"_s
                                 << C(Code::failed) << QStringList{u"Claim "_s};
    // No device is found, so no call reaches one.
    QTest::newRow("no reader") << Results() << one << false << QString() << C(Code::biometryNotAvailable)
                               << QStringList();
}

void tst_fprintdbiometrics::check()
{
    QFETCH(Results, results);
    QFETCH(QStringList, fingers);
    QFETCH(bool, reader);
    QFETCH(QString, claimError);
    QFETCH(std::optional<Code>, code);
    QFETCH(QStringList, calls);

    m_daemon->hasDevice = reader;
    m_daemon->device()->fingers = fingers;
    m_daemon->device()->claimError = claimError;
    m_daemon->device()->verifyResults = results;

    // Waits in an event loop until the check has ended; the fake plays the results set above
    // without further help.
    const std::optional<BiometricError> error =
        QCoro::waitFor(m_service->authenticateWithBiometrics(u"Unlock your PellixSMS account"_s));
    QCOMPARE(codeOf(error), code);
    if (error) {
        // None of these failures was a cancellation, and each has to come with a text for the
        // user.
        QVERIFY(!isBiometricCancellation(*error));
        QVERIFY(!error->description().isEmpty());
    }
    // Waits, because the result may be known before the daemon has logged the closing calls.
    QTRY_COMPARE(m_daemon->device()->calls, calls);
    QTRY_VERIFY(!shownPrompt());
}

void tst_fprintdbiometrics::promptShowsReasonAndHints()
{
    // Pending holds the running check, so the test can act on the prompt and the reader before
    // there is a result.
    Pending<std::optional<BiometricError>> check(m_service->authenticateWithBiometrics(u"Set up Fingerprint"_s));
    // Scan results mean something only once verification has started, so the test sends none
    // before this call is logged.
    QTRY_VERIFY(m_daemon->device()->calls.contains(u"VerifyStart any"_s));
    BiometricPrompt* prompt = shownPrompt();
    QVERIFY(prompt);
    QCOMPARE(prompt->reason(), u"Set up Fingerprint"_s);
    QCOMPARE(prompt->hint(), BiometricPrompt::defaultHint);

    // Sent with false, so it changes the hint but must not end the check.
    m_daemon->device()->sendStatus(u"verify-swipe-too-short"_s, false);
    QTRY_COMPARE(prompt->hint(), u"Swipe was too short. Try again."_s);
    QVERIFY(!check.isDone());

    m_daemon->device()->sendStatus(u"verify-match"_s, true);
    QTRY_VERIFY(check.isDone());
    QCOMPARE(check.result(), std::nullopt);
}

void tst_fprintdbiometrics::cancelling_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel button") << false;
    QTest::newRow("Escape") << true;
}

void tst_fprintdbiometrics::cancelling()
{
    QFETCH(bool, escape);

    Pending<std::optional<BiometricError>> check(m_service->authenticateWithBiometrics(u"Unlock"_s));
    QTRY_VERIFY(m_daemon->device()->calls.contains(u"VerifyStart any"_s));
    BiometricPrompt* prompt = shownPrompt();
    QVERIFY(prompt);
    // Both ways must lead to the same code and the same calls.
    if (escape)
        QTest::keyClick(prompt, Qt::Key_Escape);
    else
        QTest::mouseClick(prompt->cancelButton(), Qt::LeftButton);

    QTRY_VERIFY(check.isDone());
    QCOMPARE(codeOf(check.result()), std::optional(Code::userCancel));
    // The code has to count as a cancellation as well, which is what sets it apart from a failed
    // check.
    QVERIFY(isBiometricCancellation(*check.result()));
    // The reader is handed back.
    QTRY_COMPARE(m_daemon->device()->calls,
                 (QStringList{u"Claim "_s, u"VerifyStart any"_s, u"VerifyStop"_s, u"Release"_s}));
}

void tst_fprintdbiometrics::daemonGoneDuringCheck()
{
    Pending<std::optional<BiometricError>> check(m_service->authenticateWithBiometrics(u"Unlock"_s));
    QTRY_VERIFY(m_daemon->device()->calls.contains(u"VerifyStart any"_s));
    // The daemon vanishes while the check waits for a finger, and no scan result will come any
    // more. The check must notice this itself, or it would wait for ever.
    m_daemon->unregister();
    QTRY_VERIFY(check.isDone());
    QCOMPARE(codeOf(check.result()), std::optional(Code::biometryNotAvailable));
}

void tst_fprintdbiometrics::serviceDestroyedDuringCheck()
{
    Pending<std::optional<BiometricError>> check(m_service->authenticateWithBiometrics(u"Unlock"_s));
    QTRY_VERIFY(m_daemon->device()->calls.contains(u"VerifyStart any"_s));
    // The check is still held by the Pending and outlives its service. It must end with a code of
    // its own, appCancel, as it was not the user who stopped it.
    m_service.reset();
    QTRY_VERIFY(check.isDone());
    QCOMPARE(codeOf(check.result()), std::optional(Code::appCancel));
    // Even with the service gone the release must reach the daemon, or the reader would stay
    // claimed.
    QTRY_VERIFY(m_daemon->device()->calls.contains(u"Release"_s));
}

void tst_fprintdbiometrics::biometryNames()
{
    QCOMPARE(biometryName(BiometryType::fingerprint), u"Fingerprint"_s);
    // Having no biometry still gives a general name and symbol, so screens need no special case
    // for it.
    QCOMPARE(biometryName(BiometryType::none), u"Biometrics"_s);
    QCOMPARE(biometrySymbol(BiometryType::none), u"touchid"_s);
}

void tst_fprintdbiometrics::cancellations_data()
{
    QTest::addColumn<Code>("code");
    QTest::addColumn<bool>("cancellation");
    // The three cancel codes count as cancellations, whoever cancelled; the four codes below are
    // failures.
    QTest::newRow("user") << Code::userCancel << true;
    QTest::newRow("system") << Code::systemCancel << true;
    QTest::newRow("application") << Code::appCancel << true;
    QTest::newRow("no match") << Code::authenticationFailed << false;
    QTest::newRow("not available") << Code::biometryNotAvailable << false;
    QTest::newRow("not enrolled") << Code::biometryNotEnrolled << false;
    QTest::newRow("other") << Code::failed << false;
}

void tst_fprintdbiometrics::cancellations()
{
    QFETCH(Code, code);
    QFETCH(bool, cancellation);
    QCOMPARE(isBiometricCancellation(BiometricError(code)), cancellation);
}

QTEST_MAIN(tst_fprintdbiometrics)
#include "tst_fprintdbiometrics.moc"
