// The WordPress plugin archive among the application's resources: it holds
// exactly the plugin's files, built for this build's public API address; the
// PHP is valid (where php is installed), and the plugin does what the
// developer page's plugin card tells the shop owner.
#include "ZipListing.h"

#include "api/BuildSettings.h"
#include "pages/integrations/IntegrationsModel.h"
#include "pages/integrations/WooCommerceCard.h"

#include <QFile>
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

private:
    QJsonObject check();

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

    // CMake unpacks it as it packed it; without CMake the tests that need the
    // files' contents are skipped.
    const QString cmake = QStandardPaths::findExecutable(u"cmake"_s);
    if (cmake.isEmpty())
        return;
    const QString zip = m_unpacked.filePath(u"plugin.zip"_s);
    QFile copy(zip);
    QVERIFY(copy.open(QIODevice::WriteOnly));
    copy.write(m_archive);
    copy.close();
    QProcess tar;
    tar.setWorkingDirectory(m_unpacked.path());
    tar.start(cmake, {u"-E"_s, u"tar"_s, u"xf"_s, zip});
    QVERIFY(tar.waitForFinished(60000));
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
    if (!m_unpackedOk)
        QSKIP("cmake is not on the PATH to unpack the archive");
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
    if (php.isEmpty())
        QSKIP("php is not installed");
    if (!m_unpackedOk)
        QSKIP("cmake is not on the PATH to unpack the archive");
    QDirIterator it(m_unpacked.path(), {u"*.php"_s}, QDir::Files, QDirIterator::Subdirectories);
    int linted = 0;
    while (it.hasNext()) {
        const QString file = it.next();
        QProcess lint;
        lint.start(php, {u"-l"_s, file});
        QVERIFY(lint.waitForFinished(60000));
        QVERIFY2(lint.exitCode() == 0, qPrintable(file + u'\n' + QString::fromUtf8(lint.readAll())));
        ++linted;
    }
    QCOMPARE(linted, int(pluginSourceEntries().filter(QRegularExpression(u"\\.php$"_s)).size()));
}

// Runs the plugin outside WordPress (tests/data/integrations/plugin-check.php)
// once and keeps what it reports.
QJsonObject tst_pluginarchive::check()
{
    if (m_check)
        return *m_check;
    m_check = QJsonObject();
    const QString php = QStandardPaths::findExecutable(u"php"_s);
    if (php.isEmpty() || !m_unpackedOk)
        return *m_check;
    QProcess run;
    run.start(php, {QStringLiteral(PELLIX_TEST_DATA_DIR "/integrations/plugin-check.php"),
                    m_unpacked.filePath(u"pellixorvanemessage-send-sms"_s)});
    if (!run.waitForFinished(60000) || run.exitCode() != 0) {
        qWarning().noquote() << run.readAllStandardError() << run.readAllStandardOutput();
        m_check = QJsonObject{{u"failed"_s, true}};
        return *m_check;
    }
    m_check = QJsonDocument::fromJson(run.readAllStandardOutput()).object();
    return *m_check;
}

#define REQUIRE_PLUGIN_RUN(result)                                                                                     \
    const QJsonObject result = check();                                                                                \
    if (result.isEmpty())                                                                                              \
        QSKIP("php or cmake is not available to run the plugin");                                                      \
    QVERIFY2(!result.contains(u"failed"_s), "the plugin check did not run through")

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

QTEST_GUILESS_MAIN(tst_pluginarchive)
#include "tst_pluginarchive.moc"
