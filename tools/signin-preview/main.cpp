// Shows one sign-in screen, or renders it to a PNG, so its look can be
// checked by eye. No portal is needed: the screens are built on a session
// store whose client points at a closed loopback port, and a stand-in
// fingerprint reader answers every check with a cancellation (or the error
// given with --sensor-error).
//
//   signin-preview login|otp|locked-pending|locked-rejected|setup|lock
//                  [--grab FILE] [--size 1440x900] [--no-sensor] [--sensor-error TEXT]
//                  [--error] (login and code screens: show their error line)
//   signin-preview prompt [--grab FILE]   the fingerprint prompt alone
#include "session/AccountLockedView.h"
#include "session/BiometricPrompt.h"
#include "session/BiometricLockView.h"
#include "session/BiometricService.h"
#include "session/BiometricSetupView.h"
#include "session/LoginView.h"
#include "session/OtpView.h"
#include "session/SessionStore.h"
#include "ui/kit/AppFont.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLineEdit>
#include <QTimer>

#include <memory>

namespace {

class PreviewBiometrics : public BiometricService
{
public:
    BiometryType type = BiometryType::fingerprint;
    // Unset means the check reports a cancellation. A set but empty text still counts as a
    // failure, because the test is for presence and not for content.
    std::optional<QString> failure;

    // Both paths return an error and neither awaits anything, so the answer comes at once. The
    // text passed in is ignored.
    QCoro::Task<std::optional<BiometricError>> authenticateWithBiometrics(QString) override
    {
        if (failure)
            co_return BiometricError(BiometricError::Code::failed, *failure);
        co_return BiometricError(BiometricError::Code::userCancel);
    }

protected:
    QCoro::Task<BiometryType> queryBiometryType() override { co_return type; }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Set before the session objects exist, so that Qt settings or standard paths opened under the
    // default names belong to the preview.
    QApplication::setOrganizationName(QStringLiteral("PellixSMS Preview"));
    QApplication::setApplicationName(QStringLiteral("signin-preview"));
    installAppFonts();

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("screen"),
                                 QStringLiteral("login, otp, locked-pending, locked-rejected, setup, lock or prompt"));
    const QCommandLineOption grab(QStringLiteral("grab"), QStringLiteral("Render to <file> and quit."),
                                  QStringLiteral("file"));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Window size."), QStringLiteral("WxH"),
                                  QStringLiteral("1440x900"));
    const QCommandLineOption noSensor(QStringLiteral("no-sensor"), QStringLiteral("No fingerprint reader."));
    const QCommandLineOption sensorError(QStringLiteral("sensor-error"),
                                         QStringLiteral("The reader fails with <text>."), QStringLiteral("text"));
    const QCommandLineOption error(QStringLiteral("error"), QStringLiteral("Show the screen's error line."));
    parser.addOptions({grab, size, noSensor, sensorError, error});
    // Ends the process itself on --help or an unknown option.
    parser.process(app);
    const QString screen = parser.positionalArguments().value(0, QStringLiteral("login"));

    // Port 9 (discard) on loopback: nothing answers, nothing leaves the machine.
    APIClient api(QUrl(QStringLiteral("http://127.0.0.1:9/api/pulse")));
    PreviewBiometrics biometrics;
    if (parser.isSet(noSensor))
        biometrics.type = BiometryType::none;
    if (parser.isSet(sensorError))
        biometrics.failure = parser.value(sensorError);
    // Blocks until the query has finished. It has to follow the lines that set the type, and it
    // comes before the session store is built on this reader.
    QCoro::waitFor(biometrics.availableBiometryType());
    SessionStore session(api, biometrics);

    AuthUser user;
    user.id = 1;
    user.name = QStringLiteral("Nimal Perera");
    user.username = QStringLiteral("nimal");

    // Declared after the session, so it is destroyed first and the screens never outlive the store
    // they point to.
    std::unique_ptr<QWidget> view;
    if (screen == u"login") {
        auto* login = new LoginView(&session);
        if (parser.isSet(error))
            QTimer::singleShot(0, login, &LoginView::submit);
        view.reset(login);
    } else if (screen == u"otp") {
        auto* otp = new OtpView(&session);
        if (parser.isSet(error))
            QTimer::singleShot(0, otp, [otp] {
                // The lookup goes by object name and yields null without a match, so this name
                // must stay equal to the one the code screen sets.
                otp->findChild<QLineEdit*>(QStringLiteral("otpCodeField"))->setText(QStringLiteral("123456"));
                otp->verify();
            });
        view.reset(otp);
    } else if (screen == u"locked-pending") {
        view = std::make_unique<AccountLockedView>(&session, QStringLiteral("pending"), SessionStore::pendingMessage);
    } else if (screen == u"locked-rejected") {
        view = std::make_unique<AccountLockedView>(
            &session, QStringLiteral("rejected"),
            SessionStore::rejectedMessage + QStringLiteral(" Reason: The business registration document is unreadable."));
    } else if (screen == u"setup") {
        view = std::make_unique<BiometricSetupView>(&session, user);
    } else if (screen == u"lock") {
        view = std::make_unique<BiometricLockView>(&session);
    } else if (screen == u"prompt") {
        view = std::make_unique<BiometricPrompt>(QStringLiteral("Unlock your PellixSMS account"));
    } else {
        // Exits with status 1, so the view is never null below.
        parser.showHelp(1);
    }

    // "1440x900" splits into 1440 and 900; a missing or non-numeric part becomes 0.
    const QStringList wh = parser.value(size).split(u'x');
    if (screen != u"prompt")
        view->resize(wh.value(0).toInt(), wh.value(1).toInt());
    view->setWindowTitle(QStringLiteral("PellixSMS sign-in preview"));
    view->show();

    if (parser.isSet(grab)) {
        // The delay lets the window appear and the zero-delay error actions start before the
        // picture is taken. Capturing locals by reference works because main is still inside
        // exec() when this runs.
        QTimer::singleShot(1500, &app, [&] {
            // The image format follows from the file's suffix; a failed save gives exit status 1.
            const bool saved = view->grab().save(parser.value(grab));
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return app.exec();
}
