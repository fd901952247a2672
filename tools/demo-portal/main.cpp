// Runs the demo portal on loopback until it is stopped.
#include "DemoPortal.h"
#include "LargeLists.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTextStream>

#include <optional>

namespace {

// Appended to the program description, which the help prints ahead of the options; that is why the
// text of --fault can say "see above". It is read as Latin-1, so characters outside that set would
// come out wrong.
const char faultModesHelp[] =
    "\n\nFault modes (--fault), for seeing how the application copes with a portal that fails:\n"
    "  500        status 500 with an HTML body\n"
    "  garbage    200 with a body that is not JSON\n"
    "  null       200 with a JSON null body\n"
    "  truncated  the real reply (the action has happened), announcing more body than it sends;\n"
    "             then the connection is closed\n"
    "  slow       the real reply, after --slow-ms\n"
    "  401        the session is forgotten (later requests are 401 too), then 401\n"
    "  422        a field error on the endpoint's main field (phone_number for sends, ...)\n"
    "Faults spare the sign-in calls (login, verify-otp, resend-otp, me, account-status, logout)\n"
    "unless --fault-session is given, hit only POST, PUT and DELETE with --fault-writes, and never\n"
    "touch the payment page.";

// The fault plan of the command line, or none when --fault is not given.
// Prints what is wrong and returns false on a bad value.
bool readFaultPlan(const QCommandLineParser& parser, const QCommandLineOption& fault,
                   const QCommandLineOption& rate, const QCommandLineOption& seed,
                   const QCommandLineOption& session, const QCommandLineOption& writes,
                   const QCommandLineOption& slow, std::optional<FaultPlan>& plan, QTextStream& err)
{
    // isSet() is true just for options given on the command line, so the default values of
    // --fault-rate and --slow-ms do not trigger this message. Without any fault option the plan
    // stays empty and the result is still true.
    if (!parser.isSet(fault)) {
        if (parser.isSet(rate) || parser.isSet(seed) || parser.isSet(session) || parser.isSet(writes)
            || parser.isSet(slow)) {
            err << "demo-portal: --fault-rate, --fault-seed, --fault-session, --fault-writes and --slow-ms need "
                   "--fault\n";
            return false;
        }
        return true;
    }
    FaultPlan result;
    // Joining and splitting again lets the option be repeated as well as comma-separated: --fault
    // 500,slow --fault 401 gives three names.
    for (const QString& name : parser.values(fault).join(QLatin1Char(',')).split(QLatin1Char(','))) {
        const std::optional<PortalFault> mode = faultFromName(name.trimmed());
        if (!mode) {
            err << "demo-portal: unknown fault mode \"" << name.trimmed() << "\"; the modes are "
                << faultNames().join(QStringLiteral(", ")) << "\n";
            return false;
        }
        // A mode named twice is entered once, so "slow,slow" equals "slow".
        if (!result.modes.contains(*mode))
            result.modes.append(*mode);
    }
    bool ok = false;
    // When the option is absent, value() returns its default of 0.3, which takes the same path as
    // a typed number.
    result.rate = parser.value(rate).toDouble(&ok);
    // The range is written as a negation so that NaN is refused too: every comparison with NaN is
    // false, and a test for below 0 or above 1 would let it through.
    if (!ok || !(result.rate >= 0 && result.rate <= 1)) {
        err << "demo-portal: --fault-rate needs a number from 0 to 1\n";
        return false;
    }
    // Without --fault-seed, ok keeps the true left by the rate check above, so the test below
    // passes. Moving this line ahead of that check would break it, as ok starts out false.
    result.seed = parser.isSet(seed) ? parser.value(seed).toUInt(&ok) : QRandomGenerator::global()->generate();
    if (!ok) {
        err << "demo-portal: --fault-seed needs a whole number from 0 to 4294967295\n";
        return false;
    }
    // The upper bound of 600000 milliseconds is ten minutes.
    const int slowMs = parser.value(slow).toInt(&ok);
    if (!ok || slowMs < 0 || slowMs > 600000) {
        err << "demo-portal: --slow-ms needs a number of milliseconds from 0 to 600000\n";
        return false;
    }
    result.slowDelay = std::chrono::milliseconds(slowMs);
    result.sessionCalls = parser.isSet(session);
    result.writesOnly = parser.isSet(writes);
    // Assigned after the last check, so a bad value leaves the caller's plan empty.
    plan = result;
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    // The application object comes first because process() below works on its arguments.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("demo-portal"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "PellixSMS demo portal: a stand-in for the portal API with an invented sample account, "
        "served on 127.0.0.1 only. Its state lives in memory and is lost when it stops.")
        + QLatin1String(faultModesHelp));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Listen on <port> (default 8787; 0 picks a free one)."),
                                        QStringLiteral("port"), QStringLiteral("8787"));
    const QCommandLineOption pendingOption(QStringLiteral("pending"),
                                           QStringLiteral("The demo account awaits approval."));
    const QCommandLineOption rejectedOption(QStringLiteral("rejected"),
                                            QStringLiteral("The demo account's registration was rejected."));
    const QCommandLineOption noOtpOption(QStringLiteral("no-otp"),
                                         QStringLiteral("Sign-in needs no one-time code."));
    // The mode names are taken from faultNames(), as in the error message for an unknown mode, so
    // the two cannot drift apart.
    const QCommandLineOption faultOption(
        QStringLiteral("fault"),
        QStringLiteral("Fault requests on purpose with <modes>, comma-separated: %1 (see above).")
            .arg(faultNames().join(QStringLiteral(", "))),
        QStringLiteral("modes"));
    const QCommandLineOption faultRateOption(
        QStringLiteral("fault-rate"),
        QStringLiteral("The chance that a request gets one of the faults, from 0 (never) to 1 (always); "
                       "default 0.3."),
        QStringLiteral("p"), QStringLiteral("0.3"));
    // This option has no default value, since readFaultPlan draws a random seed when it is
    // missing.
    const QCommandLineOption faultSeedOption(
        QStringLiteral("fault-seed"),
        QStringLiteral("Seed of the fault draws: the same seed and requests give the same faults "
                       "(default: a random seed, printed at start)."),
        QStringLiteral("n"));
    const QCommandLineOption faultSessionOption(
        QStringLiteral("fault-session"),
        QStringLiteral("Fault the sign-in calls too."));
    const QCommandLineOption faultWritesOption(
        QStringLiteral("fault-writes"),
        QStringLiteral("Fault only the requests that change something (POST, PUT, DELETE)."));
    const QCommandLineOption slowOption(
        QStringLiteral("slow-ms"),
        QStringLiteral("How long a slow reply is held back, in milliseconds (default 4000)."),
        QStringLiteral("ms"), QStringLiteral("4000"));
    const QCommandLineOption largeOption(
        QStringLiteral("large"),
        QStringLiteral("Serve large lists, for measuring a big account: <lists> as name=count, comma-separated "
                       "(%1); each repeats the sample records with ids, numbers and names of their own.")
            .arg(LargeLists::names().join(QStringLiteral(", "))),
        QStringLiteral("lists"));
    parser.addOptions({portOption, pendingOption, rejectedOption, noOtpOption, faultOption, faultRateOption,
                       faultSeedOption, faultSessionOption, faultWritesOption, slowOption, largeOption});
    // Prints the help or an unknown-option error and ends the program itself in those cases, so
    // the code below sees known options but still has to check their values.
    parser.process(app);

    QTextStream err(stderr);
    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    // The bound has to be checked before the cast to quint16 further down: 65536 would wrap to 0
    // there and quietly pick a free port.
    if (!portOk || port > 65535) {
        err << "demo-portal: --port needs a number from 0 to 65535\n";
        // A bad command line ends with 2, while a port that cannot be opened ends with 1, so a
        // script can tell the two apart.
        return 2;
    }
    if (parser.isSet(pendingOption) && parser.isSet(rejectedOption)) {
        err << "demo-portal: --pending and --rejected exclude each other\n";
        return 2;
    }

    // Without --pending or --rejected the approval keeps its default from DemoPortalOptions.
    DemoPortalOptions options;
    if (parser.isSet(pendingOption))
        options.approval = DemoApproval::Pending;
    if (parser.isSet(rejectedOption))
        options.approval = DemoApproval::Rejected;
    options.otpRequired = !parser.isSet(noOtpOption);
    std::optional<FaultPlan> faults;
    // The function has already printed what is wrong when it returns false.
    if (!readFaultPlan(parser, faultOption, faultRateOption, faultSeedOption, faultSessionOption, faultWritesOption,
                       slowOption, faults, err))
        return 2;

    // The sizes are parsed before the portal is created, so a mistake in them ends the program
    // before it opens a port. They are applied further down, once the portal is listening.
    QList<LargeLists::Size> large;
    if (parser.isSet(largeOption)) {
        QString error;
        // Repeated --large options are joined with commas, in the same way as those of --fault.
        const auto sizes = LargeLists::parse(parser.values(largeOption).join(QLatin1Char(',')), &error);
        if (!sizes) {
            err << "demo-portal: --large: " << error << "\n";
            return 2;
        }
        large = *sizes;
    }

    DemoPortal portal(options);
    // Nobody reads the request record here; uploads would only pile up.
    portal.setRecordingRequests(false);
    // Set before listening, so the plan is already in place for the first request.
    if (faults)
        portal.setFaults(*faults);
    // A result of 0 means failure. With --port 0 the system picks the port, so the banner takes
    // its addresses from the portal and not from the port variable.
    if (portal.listen(QHostAddress::LocalHost, quint16(port)) == 0) {
        err << "demo-portal: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }

    QTextStream out(stdout);
    // The last branch covers whatever is neither pending nor rejected.
    const char* account = options.approval == DemoApproval::Pending    ? "awaiting approval"
                        : options.approval == DemoApproval::Rejected ? "registration rejected"
                                                                     : "approved";
    out << "PellixSMS demo portal\n"
        << "  API base URL:   " << portal.baseUrl().toString() << "\n"
        << "  Web base URL:   " << portal.webBaseUrl().toString()
        << "   (payment page: /payhere-redirect.html)\n"
        << "  User name:      " << options.username << "\n"
        << "  Password:       " << options.password << "\n"
        << "  One-time code:  " << (options.otpRequired ? options.otpCode : QStringLiteral("not needed")) << "\n"
        << "  Account:        " << account << "\n"
        << "  Sending API:    " << portal.webBaseUrl().toString() << "/api/sms/send (user ID "
        << portal.state().apiUserId << ", API key " << portal.state().apiKey << ")\n";
    for (const LargeLists::Size& size : large) {
        // apply() changes the portal's data and returns the size in bytes that the line below
        // reports for this list.
        const qsizetype bytes = LargeLists::apply(portal, size);
        out << "  Large list:     " << size.name << ", " << size.count << " records, " << bytes << " bytes\n";
    }
    if (faults) {
        QStringList modes;
        for (PortalFault mode : faults->modes)
            modes.append(faultName(mode));
        // The seed is printed even when it was drawn at random, so a run can be repeated by
        // passing it to --fault-seed with the same requests.
        out << "  Faults:         " << modes.join(QStringLiteral(", ")) << " at rate " << faults->rate
            << " (seed " << faults->seed << "; slow: " << faults->slowDelay.count() << " ms; sign-in calls "
            << (faults->sessionCalls ? "too" : "spared") << (faults->writesOnly ? "; writes only" : "") << ")\n";
    }
    out << "Press Ctrl+C to stop.\n";
    // exec() does not return while the portal runs, so without this flush the banner could sit in
    // the stream's buffer unseen.
    out.flush();

    // The handler holds out and portal by reference. Both are locals of main and outlive the event
    // loop, which runs in the last line.
    QObject::connect(&portal, &DemoPortal::requestHandled, &portal,
                     [&out, &portal](const QString& method, const QString& path, int status, const QString& fault) {
                         // The path comes without its leading slash, so the slash is added for the
                         // log and left out of the comparison below. A line reads like "200 GET
                         // /me".
                         out << status << ' ' << method << " /" << path;
                         if (!fault.isEmpty())
                             out << "   [fault " << fault << "]";
                         out << "\n";
                         // What came in through the public sending API, as the
                         // handset would show it.
                         if (status == 200 && path.startsWith(QLatin1String("api/sms/send"))) {
                             // Reads the entry at the end of the message list, so the list must
                             // not be empty here.
                             const DemoMessage& sms = portal.state().messages.last();
                             out << "    SMS " << sms.refId << " to " << sms.phone << " from " << sms.senderName
                                 << ": " << sms.text << "\n";
                         }
                         // Flushed after each request, so the log can be followed live even when
                         // the output goes to a file or a pipe.
                         out.flush();
                     });
    return app.exec();
}
