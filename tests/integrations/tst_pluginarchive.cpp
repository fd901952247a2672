// The WordPress plugin archive among the application's resources: it holds
// exactly the plugin's files, built for this build's public API address; the
// PHP is valid, and the plugin does what the developer page's plugin card
// tells the shop owner. php and cmake are needed (scripts/bootstrap installs
// them): without them these tests fail rather than skip, so that CI never
// passes without running the plugin.
#include "ZipListing.h"

#include "api/BuildSettings.h"
#include "pages/integrations/IntegrationsModel.h"
#include "pages/integrations/WooCommerceCard.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_pluginarchive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void holdsExactlyThePluginsFiles();
    void builtForThisBuildsAddress();
    void phpIsValid();
    void pluginDoesWhatTheCardSays();
    void pluginFormatsNumbersAndMessages();
    void pluginKeepsTheKeyToItself();
    void pluginSendsOrderSms();
    void pluginSendsNewOrderSms();
    void pluginJoinsTheBaseAddress_data();
    void pluginJoinsTheBaseAddress();

private:
    QJsonObject check();
    QJsonObject runCheck(const QString& pluginDir);

    QByteArray m_archive;
    QTemporaryDir m_unpacked;
    bool m_unpackedOk = false;
    std::optional<QJsonObject> m_check;
};

void tst_pluginarchive::initTestCase()
{
    QFile resource(IntegrationsModel::pluginResource);
    QVERIFY(resource.open(QIODevice::ReadOnly));
    m_archive = resource.readAll();
    QVERIFY(!m_archive.isEmpty());

    // CMake unpacks it as it packed it.
    const QString cmake = QStandardPaths::findExecutable(u"cmake"_s);
    QVERIFY2(!cmake.isEmpty(), "cmake is not on the PATH to unpack the archive");
    const QString zip = m_unpacked.filePath(u"plugin.zip"_s);
    QFile copy(zip);
    QVERIFY(copy.open(QIODevice::WriteOnly));
    copy.write(m_archive);
    copy.close();
    QProcess tar;
    tar.setWorkingDirectory(m_unpacked.path());
    tar.start(cmake, {u"-E"_s, u"tar"_s, u"xf"_s, zip});
    QVERIFY(tar.waitForFinished(-1));
    QCOMPARE(tar.exitCode(), 0);
    m_unpackedOk = true;
}

void tst_pluginarchive::holdsExactlyThePluginsFiles()
{
    const std::optional<QStringList> names = zipEntryNames(m_archive);
    QVERIFY(names);
    QStringList sorted = *names;
    sorted.sort();
    QCOMPARE(sorted, pluginSourceEntries());
    QVERIFY(sorted.contains(u"pellixorvanemessage-send-sms/pellixorvanemessage-send-sms.php"_s));
    QVERIFY(sorted.contains(u"pellixorvanemessage-send-sms/uninstall.php"_s));
}

void tst_pluginarchive::builtForThisBuildsAddress()
{
    QVERIFY2(m_unpackedOk, "the archive could not be unpacked");
    QFile main(m_unpacked.filePath(u"pellixorvanemessage-send-sms/pellixorvanemessage-send-sms.php"_s));
    QVERIFY(main.open(QIODevice::ReadOnly));
    const QByteArray text = main.readAll();
    QVERIFY(text.contains("define( 'PELLIXORVANE_SMS_API_BASE', '" + QByteArray(publicApiBaseURL) + "' );"));
    // The version the card shows.
    QVERIFY(text.contains(" * Version:              2.0.0\n"));
    QDirIterator it(m_unpacked.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(!file.readAll().contains("@PELLIX_"), qPrintable(file.fileName()));
    }
}

void tst_pluginarchive::phpIsValid()
{
    const QString php = QStandardPaths::findExecutable(u"php"_s);
    QVERIFY2(!php.isEmpty(), "php is not installed (scripts/bootstrap installs php-cli)");
    QVERIFY2(m_unpackedOk, "the archive could not be unpacked");
    QDirIterator it(m_unpacked.path(), {u"*.php"_s}, QDir::Files, QDirIterator::Subdirectories);
    int linted = 0;
    while (it.hasNext()) {
        const QString file = it.next();
        QProcess lint;
        lint.start(php, {u"-l"_s, file});
        QVERIFY(lint.waitForFinished(-1));
        QVERIFY2(lint.exitCode() == 0, qPrintable(file + u'\n' + QString::fromUtf8(lint.readAll())));
        ++linted;
    }
    QCOMPARE(linted, int(pluginSourceEntries().filter(QRegularExpression(u"\\.php$"_s)).size()));
}

// Runs the plugin outside WordPress (tests/data/integrations/plugin-check.php)
// once and keeps what it reports.
QJsonObject tst_pluginarchive::check()
{
    if (!m_check)
        m_check = runCheck(m_unpacked.filePath(u"pellixorvanemessage-send-sms"_s));
    return *m_check;
}

// What plugin-check.php reports of the plugin in that folder; empty when php
// or the unpacked plugin is missing, {"failed": true} when it did not run
// through.
QJsonObject tst_pluginarchive::runCheck(const QString& pluginDir)
{
    const QString php = QStandardPaths::findExecutable(u"php"_s);
    if (php.isEmpty() || !m_unpackedOk)
        return {};
    QProcess run;
    run.start(php, {QStringLiteral(PELLIX_TEST_DATA_DIR "/integrations/plugin-check.php"), pluginDir});
    if (!run.waitForFinished(-1) || run.exitCode() != 0) {
        qWarning().noquote() << run.readAllStandardError() << run.readAllStandardOutput();
        return QJsonObject{{u"failed"_s, true}};
    }
    return QJsonDocument::fromJson(run.readAllStandardOutput()).object();
}

#define REQUIRE_PLUGIN_RUN_OF(result, check)                                                                           \
    const QJsonObject result = check;                                                                                  \
    QVERIFY2(!result.isEmpty(), "php (scripts/bootstrap installs php-cli) or the unpacked archive is missing");        \
    QVERIFY2(!result.contains(u"failed"_s), "the plugin check did not run through")
#define REQUIRE_PLUGIN_RUN(result) REQUIRE_PLUGIN_RUN_OF(result, check())

void tst_pluginarchive::pluginDoesWhatTheCardSays()
{
    REQUIRE_PLUGIN_RUN(result);
    // "Open PellixOrvane Rozirev IDO from the WordPress admin menu."
    const QJsonObject menu = result[u"menu"_s].toArray().first().toObject();
    QCOMPARE(menu[u"menu_title"_s].toString(), u"PellixOrvane Rozirev IDO"_s);
    // "On the General Settings tab ... On the Message Templates tab"
    QCOMPARE(result[u"tabs"_s].toArray(), (QJsonArray{u"General Settings"_s, u"Message Templates"_s}));
    QStringList sections;
    for (const QJsonValue& section : result[u"sections"_s].toArray())
        sections.append(section[u"title"_s].toString());
    QCOMPARE(sections, (QStringList{u"API Credentials"_s, u"Order Status Triggers"_s, u"Message Templates"_s}));
    QStringList fields;
    for (const QJsonValue& field : result[u"fields"_s].toArray())
        fields.append(field[u"title"_s].toString());
    QCOMPARE(fields.mid(0, 3), (QStringList{u"User ID"_s, u"API Key"_s, u"Sender ID"_s}));
    // "Pending, Failed, Processing, Completed or On-Hold"
    QStringList statuses;
    const QJsonObject statusLabels = result[u"statuses"_s].toObject();
    for (const QString& key : {u"pending"_s, u"failed"_s, u"processing"_s, u"completed"_s, u"on-hold"_s})
        statuses.append(statusLabels[key].toString());
    QCOMPARE(statuses, (QStringList{u"Pending"_s, u"Failed"_s, u"Processing"_s, u"Completed"_s, u"On-Hold"_s}));
    QCOMPARE(fields.mid(4), statuses);
    // The placeholders the card lists, in its order.
    QStringList placeholders;
    for (const QJsonValue& placeholder : result[u"placeholders"_s].toArray())
        placeholders.append(placeholder.toString());
    QCOMPARE(placeholders, WooCommerceCard::placeholders());
    // "Your SMS balance appears at the top once connected."
    QVERIFY(result[u"pageNotice"_s].toString().contains(u"Enter your PellixSMS User ID and API Key"));
    QVERIFY(result[u"balanceNotice"_s].toString().contains(u"SMS balance: LKR 993.52"));
    QCOMPARE(result[u"balanceRequest"_s][u"url"_s].toString(), QString::fromUtf8(publicApiBaseURL) + u"/api/sms/balance"_s);
    // Saved through the Settings API (its nonce and capability checks); the
    // screen refuses users without the capability.
    QVERIFY(result[u"savesThrough"_s].toBool());
    QVERIFY(result[u"refusesOthers"_s].toBool());
    QCOMPARE(result[u"version"_s].toString(), u"2.0.0"_s);
}

void tst_pluginarchive::pluginFormatsNumbersAndMessages()
{
    REQUIRE_PLUGIN_RUN(result);
    const QMap<QString, QString> expected{
        {u"0771234567"_s, u"0771234567"_s},   {u"+94 77 123 4567"_s, u"0771234567"_s},
        {u"0094771234567"_s, u"0771234567"_s}, {u"94771234567"_s, u"0771234567"_s},
        {u"771234567"_s, u"0771234567"_s},    {u"077-123-4567"_s, u"0771234567"_s},
        {u"(077) 123 4567"_s, u"0771234567"_s}, {u"+94 (0) 77 123 4567"_s, u"0771234567"_s},
        // Not Sri Lankan mobile numbers: a landline, another country, too long, nothing, words.
        {u"0112345678"_s, QString()},         {u"+44 7700 900123"_s, QString()},
        {u"07712345678"_s, QString()},        {QString(), QString()},
        {u"call 0771234567"_s, QString()},
    };
    const QJsonArray phones = result[u"phones"_s].toArray();
    QCOMPARE(phones.size(), expected.size());
    for (const QJsonValue& pair : phones) {
        const QString typed = pair[0].toString();
        QVERIFY2(expected.contains(typed), qPrintable(typed));
        QCOMPARE(pair[1].toString(), expected.value(typed));
    }
    // Values are not searched again; unknown placeholders stay.
    QCOMPARE(result[u"rendered"_s].toString(), u"{{order_id}} Perera: #123 {{unknown}} "_s);
}

void tst_pluginarchive::pluginKeepsTheKeyToItself()
{
    REQUIRE_PLUGIN_RUN(result);
    // An empty key field keeps the saved key; a new one replaces it.
    QCOMPARE(result[u"keptKey"_s].toString(), u"SAVEDKEY-123456789-wxyz"_s);
    QCOMPARE(result[u"replacedKey"_s].toString(), u"NEWKEY"_s);
    // The key field never holds the key, only names its last four characters.
    const QString field = result[u"keyField"_s].toString();
    QVERIFY(!field.contains(u"SAVEDKEY"));
    QVERIFY(field.contains(u"value=\"\""));
    QVERIFY(field.contains(u"type=\"password\""));
    QVERIFY(field.contains(u"ending in wxyz"));
    // Only known statuses, once each; markup is stripped.
    QCOMPARE(result[u"keptTriggers"_s].toArray(), (QJsonArray{u"completed"_s, u"on-hold"_s}));
    QCOMPARE(result[u"replacedNoTriggers"_s].toArray(), QJsonArray());
    QCOMPARE(result[u"keptUserId"_s].toString(), u"4821"_s);
    QCOMPARE(result[u"replacedSender"_s].toString(), u"SHOP"_s);
}

void tst_pluginarchive::pluginSendsOrderSms()
{
    REQUIRE_PLUGIN_RUN(result);
    // One SMS for "processing" (ticked), none for "on-hold" (not ticked).
    const QJsonArray sent = result[u"sendRequests"_s].toArray();
    QCOMPARE(sent.size(), 1);
    const QJsonObject request = sent.first().toObject();
    QCOMPARE(request[u"url"_s].toString(), QString::fromUtf8(publicApiBaseURL) + u"/api/sms/send"_s);
    const QJsonObject args = request[u"args"_s].toObject();
    QCOMPARE(args[u"timeout"_s].toInt(), 15);
    QCOMPARE(args[u"headers"_s][u"Accept"_s].toString(), u"application/json"_s);
    const QJsonObject body = args[u"body"_s].toObject();
    QCOMPARE(body[u"api_key"_s].toString(), u"SAVEDKEY-123456789-wxyz"_s);
    QCOMPARE(body[u"user_id"_s].toString(), u"4821"_s);
    QCOMPARE(body[u"sender_id"_s].toString(), u"SHOP"_s);
    QCOMPARE(body[u"to"_s].toString(), u"0771234567"_s);
    QCOMPARE(body[u"message"_s].toString(), u"Hi Ann, order #1007 (LKR 1,250.50) at Lanka Spice & Co is Processing."_s);

    // Every attempt leaves a note on the order; a bad number sends nothing.
    QCOMPARE(result[u"notes"_s].toArray(),
             (QJsonArray{u"Order SMS sent to 0771234567 (PellixSMS reference 1432616715)."_s,
                         u"Order SMS to 0771234567 failed: PellixSMS error (422): Insufficient balance"_s}));
    QCOMPARE(result[u"notesOfBadPhone"_s].toArray(),
             (QJsonArray{u"Order SMS not sent: the billing phone number is not a Sri Lankan mobile number."_s}));
    QCOMPARE(result[u"requestCount"_s].toInt(), 2);
}

void tst_pluginarchive::pluginSendsNewOrderSms()
{
    REQUIRE_PLUGIN_RUN(result);
    // A new order from the checkout is "pending" without a change of status:
    // its SMS goes out with the "pending" message. Orders an administrator
    // makes, and new orders in another status, send nothing here.
    const QJsonArray sent = result[u"newOrderRequests"_s].toArray();
    QCOMPARE(sent.size(), 1);
    const QJsonObject body = sent.first()[u"args"_s][u"body"_s].toObject();
    QCOMPARE(body[u"to"_s].toString(), u"0712345678"_s);
    QCOMPARE(body[u"message"_s].toString(),
             u"Hi Chamari, your order #1009 at Lanka Spice & Co (LKR 4,200.00) is awaiting payment."_s);
    QCOMPARE(result[u"newOrderNotes"_s].toArray(),
             (QJsonArray{QJsonArray{u"Order SMS sent to 0712345678 (PellixSMS reference 1432616716)."_s}, QJsonArray(),
                         QJsonArray()}));
}

void tst_pluginarchive::pluginJoinsTheBaseAddress_data()
{
    QTest::addColumn<QString>("suffix");  // after the build's address in the plugin's definition

    QTest::newRow("as built") << QString();
    QTest::newRow("trailing slash") << u"/"_s;
    QTest::newRow("two trailing slashes") << u"//"_s;
}

// However the base address of the public API ends, each request goes to its
// path right after it.
void tst_pluginarchive::pluginJoinsTheBaseAddress()
{
    QFETCH(QString, suffix);
    QVERIFY2(m_unpackedOk, "the archive could not be unpacked");
    const QString built = QString::fromUtf8(publicApiBaseURL);
    QString base = built;
    while (base.endsWith(u'/'))
        base.chop(1);
    QTemporaryDir copy;
    const QString pluginDir = copy.filePath(u"pellixorvanemessage-send-sms"_s);
    QDirIterator it(m_unpacked.filePath(u"pellixorvanemessage-send-sms"_s), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = pluginDir + from.mid(m_unpacked.filePath(u"pellixorvanemessage-send-sms"_s).size());
        QVERIFY(QDir().mkpath(QFileInfo(to).path()));
        QVERIFY(QFile::copy(from, to));
    }
    QFile main(pluginDir + u"/pellixorvanemessage-send-sms.php"_s);
    QVERIFY(main.open(QIODevice::ReadWrite));
    QByteArray text = main.readAll();
    const QByteArray definition = "'PELLIXORVANE_SMS_API_BASE', '" + built.toUtf8() + "'";
    QVERIFY(text.contains(definition));
    text.replace(definition, "'PELLIXORVANE_SMS_API_BASE', '" + (built + suffix).toUtf8() + "'");
    QVERIFY(main.resize(0));
    QCOMPARE(main.write(text), text.size());
    main.close();

    REQUIRE_PLUGIN_RUN_OF(result, runCheck(pluginDir));
    QCOMPARE(result[u"apiBase"_s].toString(), built + suffix);
    QCOMPARE(result[u"balanceRequest"_s][u"url"_s].toString(), base + u"/api/sms/balance"_s);
    QCOMPARE(result[u"sendRequests"_s][0][u"url"_s].toString(), base + u"/api/sms/send"_s);
}

QTEST_GUILESS_MAIN(tst_pluginarchive)
#include "tst_pluginarchive.moc"
