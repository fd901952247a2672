// Runs the demo portal on loopback until it is stopped.
#include "DemoPortal.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("demo-portal"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "PellixSMS demo portal: a stand-in for the portal API with an invented sample account, "
        "served on 127.0.0.1 only. Its state lives in memory and is lost when it stops."));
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
    parser.addOptions({portOption, pendingOption, rejectedOption, noOtpOption});
    parser.process(app);

    QTextStream err(stderr);
    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        err << "demo-portal: --port needs a number from 0 to 65535\n";
        return 2;
    }
    if (parser.isSet(pendingOption) && parser.isSet(rejectedOption)) {
        err << "demo-portal: --pending and --rejected exclude each other\n";
        return 2;
    }

    DemoPortalOptions options;
    if (parser.isSet(pendingOption))
        options.approval = DemoApproval::Pending;
    if (parser.isSet(rejectedOption))
        options.approval = DemoApproval::Rejected;
    options.otpRequired = !parser.isSet(noOtpOption);

    DemoPortal portal(options);
    // Nobody reads the request record here; uploads would only pile up.
    portal.setRecordingRequests(false);
    if (portal.listen(QHostAddress::LocalHost, quint16(port)) == 0) {
        err << "demo-portal: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }

    QTextStream out(stdout);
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
        << "Press Ctrl+C to stop.\n";
    out.flush();

    QObject::connect(&portal, &DemoPortal::requestHandled, &portal,
                     [&out](const QString& method, const QString& path, int status) {
                         out << status << ' ' << method << " /" << path << "\n";
                         out.flush();
                     });
    return app.exec();
}
