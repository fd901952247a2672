// The code samples of the developer guide: hand-written golden samples for
// three languages, and for every language and endpoint the properties a
// sample must have (its request is in it, it is syntactically plausible).
#include "pages/integrations/CodeLanguage.h"
#include "pages/integrations/GatewayEndpoint.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// No trailing slash, because the endpoint paths added to it begin with one.
const QString base = QStringLiteral("https://api.example.test");
// These digits do not occur in the sample phone number 0771234567, so finding them in a sample
// points to the user id itself.
const QString userId = QStringLiteral("4821");
const QString apiKey = QStringLiteral("k3y-ABC123");

// Reads one expected sample from the test data folder. PELLIX_TEST_DATA_DIR must be a string
// literal at compile time, since it is joined to the literal next to it.
QString golden(const QString& name)
{
    QFile file(QStringLiteral(PELLIX_TEST_DATA_DIR "/integrations/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("(missing golden file %1)").arg(name);
    // The file is opened without the Text flag, so carriage returns stay in. A golden file saved
    // with CRLF line ends would not match.
    QString text = QString::fromUtf8(file.readAll());
    // The file ends its last line; the sample does not.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

// Which languages read the reply and print a result (the others print the
// reply whole, or nothing).
bool readsTheReply(CodeLanguage language)
{
    // Android counts as reading the reply although Kotlin does not: they are separate languages
    // here. A new language falls on the reading side unless it is added to this line.
    return language != CodeLanguage::curl && language != CodeLanguage::java && language != CodeLanguage::kotlin;
}

// Brackets close in order and every string quote has its partner.
QString syntaxProblem(const QString& sample)
{
    // Used as a stack of the brackets still open, with the innermost at the end.
    QString open;
    for (const QChar c : sample) {
        if (c == u'(' || c == u'[' || c == u'{') {
            open.append(c);
        } else if (c == u')' || c == u']' || c == u'}') {
            const QChar expected = c == u')' ? u'(' : c == u']' ? u'[' : u'{';
            // For "([)]" the stack holds "([" when the round bracket closes. Its last entry is the
            // square one, so the result is "unbalanced )". A closing bracket with nothing open
            // ends up here as well.
            if (open.isEmpty() || open.back() != expected)
                return QStringLiteral("unbalanced ") + c;
            open.chop(1);
        }
    }
    // What is left is listed from the outermost bracket to the innermost.
    if (!open.isEmpty())
        return QStringLiteral("unclosed ") + open;
    // Only the parity is checked, so a single apostrophe in a sample's comment is enough to be
    // reported.
    if (sample.count(u'"') % 2 != 0)
        return QStringLiteral("odd number of double quotes");
    if (sample.count(u'\'') % 2 != 0)
        return QStringLiteral("odd number of single quotes");
    return {};
}

} // namespace

// Qt Test runs each slot that has a _data partner once per row of that table. Languages and
// endpoints travel through the tables as int and are cast back to their Case in the test. Most
// tests follow the same path: GatewayEndpoint builds a RequestSpec, and CodeLanguage turns its
// kind, address and parameters into the sample text that is checked.
class tst_codesamples : public QObject
{
    Q_OBJECT

private slots:
    void goldenSamples_data();
    void goldenSamples();
    void everySampleCarriesItsRequest_data();
    void everySampleCarriesItsRequest();
    void emptyAndSingleParameterLists();
    void alignedKeysFillToTheLongest_data();
    void alignedKeysFillToTheLongest();
    void separatorsAtLineEnds();
    void samplesThatIgnoreTheEndpointKind();
    void rawValues_data();
    void rawValues();
    void requestSpecs_data();
    void requestSpecs();
    void endpointParameters();
};

void tst_codesamples::goldenSamples_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("endpoint");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("file");

    QTest::newRow("php, transactional") << int(CodeLanguage::php) << int(GatewayEndpoint::transactional) << apiKey
                                        << "php-transactional.txt";
    QTest::newRow("go, balance, tabs") << int(CodeLanguage::go) << int(GatewayEndpoint::balance) << apiKey
                                       << "go-balance.txt";
    // An empty key stands for a hidden one, and the golden file must then show the placeholder.
    QTest::newRow("powershell, promotional, key hidden")
        << int(CodeLanguage::powershell) << int(GatewayEndpoint::promotional) << QString()
        << "powershell-promotional-hidden-key.txt";
}

void tst_codesamples::goldenSamples()
{
    QFETCH(int, language);
    QFETCH(int, endpoint);
    QFETCH(QString, key);
    QFETCH(QString, file);

    const RequestSpec spec = GatewayEndpoint(GatewayEndpoint::Case(endpoint)).requestSpec(userId, key, base);
    const QString sample = CodeLanguage(CodeLanguage::Case(language)).sample(spec.isBalance, spec.url, spec.params);
    const QString expected = golden(file);
    if (sample != expected) {
        const QStringList got = sample.split(u'\n');
        const QStringList want = expected.split(u'\n');
        // Runs to the longer of the two, so a missing or surplus line at the end is reported as
        // "(none)" instead of being passed over.
        for (qsizetype i = 0; i < std::max(got.size(), want.size()); ++i) {
            const QString g = got.value(i, QStringLiteral("(none)"));
            const QString w = want.value(i, QStringLiteral("(none)"));
            // QFAIL leaves the function, so only the first differing line is shown. Both texts go
            // into one arg() call because a second call would also replace any %1 or %2 found
            // inside the sample.
            if (g != w)
                QFAIL(qPrintable(QStringLiteral("line %1\n   got: %2\n  want: %3").arg(i + 1).arg(g, w)));
        }
    }
}

void tst_codesamples::everySampleCarriesItsRequest_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("endpoint");
    QTest::addColumn<QString>("key");

    // Builds the full cross product, so a language or endpoint added to allCases() is covered
    // without touching this test.
    for (const CodeLanguage language : CodeLanguage::allCases()) {
        for (const GatewayEndpoint endpoint : GatewayEndpoint::allCases()) {
            for (const QString& key : {apiKey, QString()}) {
                // The bytes need a named variable because newRow() takes a plain pointer, which
                // must stay valid during the call.
                const QByteArray row = (language.rawValue() + u' ' + endpoint.pickerLabel()
                                        + (key.isEmpty() ? QStringLiteral(", placeholder key") : QString()))
                                           .toUtf8();
                QTest::newRow(row.constData()) << int(language.value()) << int(endpoint.value()) << key;
            }
        }
    }
}

void tst_codesamples::everySampleCarriesItsRequest()
{
    QFETCH(int, language);
    QFETCH(int, endpoint);
    QFETCH(QString, key);
    const CodeLanguage lang{CodeLanguage::Case(language)};
    const GatewayEndpoint point{GatewayEndpoint::Case(endpoint)};

    const RequestSpec spec = point.requestSpec(userId, key, base);
    const QString sample = lang.sample(spec.isBalance, spec.url, spec.params);

    QVERIFY(sample.contains(base + point.path()));
    // An empty key must leave the placeholder in the sample, not an empty value.
    QVERIFY(sample.contains(key.isEmpty() ? GatewayEndpoint::apiKeyPlaceholder : key));
    QVERIFY(sample.contains(userId));
    // Names and values must appear literally. A template that escaped or URL-encoded them would
    // fail here.
    for (const auto& [name, value] : spec.params) {
        QVERIFY2(sample.contains(name), qPrintable(name));
        QVERIFY2(sample.contains(value), qPrintable(value));
    }
    if (point != GatewayEndpoint::balance) {
        QVERIFY(sample.contains(GatewayEndpoint::senderIdPlaceholder));
        QVERIFY(sample.contains(u"0771234567"));
    } else {
        // A balance request carries just the API key and the user id, so the sender must not leak
        // in from the sending templates.
        QVERIFY(!sample.contains(u"sender_id"));
    }

    const QString problem = syntaxProblem(sample);
    QVERIFY2(problem.isEmpty(), qPrintable(problem + u'\n' + sample));
    QVERIFY(!sample.endsWith(u'\n'));
    QVERIFY(!sample.contains(u'\r'));

    // Server samples carry the tip, mobile ones the security warning.
    const bool mobile = lang == CodeLanguage::android || lang == CodeLanguage::flutter;
    // Comparing two bools tests both directions: the tip must be present where it belongs and
    // absent elsewhere. The curl sample has neither the tip nor the warning.
    QCOMPARE(sample.contains(u"Tip: in production, load the API key from an environment variable or secrets manager."),
             lang != CodeLanguage::curl && !mobile);
    QCOMPARE(sample.contains(u"an API key inside a mobile app can be extracted"), mobile);

    QCOMPARE(sample.contains(u"PellixSMS error"), readsTheReply(lang));
    if (readsTheReply(lang)) {
        // The samples that read the reply pick a different field for each kind: the balance for a
        // balance request, the server's reference for a sent message.
        QCOMPARE(sample.contains(u"account_balance"), point == GatewayEndpoint::balance);
        QCOMPARE(sample.contains(u"serverRef"), point != GatewayEndpoint::balance);
    }
}

void tst_codesamples::emptyAndSingleParameterLists()
{
    QCOMPARE(CodeLanguage::longestKeyLength({}), 0);
    // The longest key decides, here "sender_id" with 9 characters. The values play no part.
    QCOMPARE(CodeLanguage::longestKeyLength({{u"to"_s, u"1"_s}, {u"sender_id"_s, u""_s}}), 9);

    const QString url = QStringLiteral("https://x.test/api/sms/send");
    // No parameters: the block keeps one empty line.
    QCOMPARE(CodeLanguage(CodeLanguage::curl).sample(false, url, {}),
             QStringLiteral("curl -X POST https://x.test/api/sms/send \\\n  -H \"Accept: application/json\" \\\n"));
    const QStringList php = CodeLanguage(CodeLanguage::php).sample(false, url, {}).split(u'\n');
    // Index 9 is the empty line left where the parameters would be, and index 10 closes the array
    // right after it.
    QCOMPARE(php.at(9), QString());
    QCOMPARE(php.at(10), QStringLiteral("    ]),"));

    // One parameter: curl's last line has no continuation.
    QCOMPARE(CodeLanguage(CodeLanguage::curl).sample(false, url, {{u"to"_s, u"077"_s}}).split(u'\n').last(),
             QStringLiteral("  --data-urlencode \"to=077\""));
    // The balance form is tried with no parameters too, so the brackets around the empty block
    // must still match in each language.
    for (const CodeLanguage language : CodeLanguage::allCases())
        QVERIFY(syntaxProblem(language.sample(true, url, {})).isEmpty());
}

void tst_codesamples::alignedKeysFillToTheLongest_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("shortLine");
    QTest::addColumn<QString>("longLine");

    // The shorter key is padded to the width of the longer one: 'a' gets two extra spaces, so both
    // arrows stand in the same column.
    QTest::newRow("php") << int(CodeLanguage::php) << "        'a'   => '1'," << "        'bbb' => '2',";
    QTest::newRow("laravel") << int(CodeLanguage::laravel) << "        'a'   => '1'," << "        'bbb' => '2',";
    QTest::newRow("wordpress") << int(CodeLanguage::wordpress) << "        'a'   => '1'," << "        'bbb' => '2',";
    // Ruby puts no comma after the last pair, unlike C# and the PHP family. PowerShell separates
    // its pairs by line breaks alone.
    QTest::newRow("ruby") << int(CodeLanguage::ruby) << "  \"a\"   => \"1\"," << "  \"bbb\" => \"2\"";
    QTest::newRow("csharp") << int(CodeLanguage::csharp) << "    [\"a\"]   = \"1\"," << "    [\"bbb\"] = \"2\",";
    QTest::newRow("powershell") << int(CodeLanguage::powershell) << "    a   = \"1\"" << "    bbb = \"2\"";
}

void tst_codesamples::alignedKeysFillToTheLongest()
{
    QFETCH(int, language);
    QFETCH(QString, shortLine);
    QFETCH(QString, longLine);
    const QStringList lines = CodeLanguage(CodeLanguage::Case(language))
                                  .sample(false, u"https://x.test"_s, {{u"a"_s, u"1"_s}, {u"bbb"_s, u"2"_s}})
                                  .split(u'\n');
    // Matches a whole line, so indentation, padding and separator must all be exact.
    const qsizetype first = lines.indexOf(shortLine);
    QVERIFY2(first >= 0, qPrintable(lines.join(u'\n')));
    // value() gives an empty string past the end, so a missing second line fails the comparison
    // instead of reading out of range.
    QCOMPARE(lines.value(first + 1), longLine);
}

void tst_codesamples::separatorsAtLineEnds()
{
    // The five sending parameters end with "message".
    const RequestSpec spec = GatewayEndpoint(GatewayEndpoint::transactional).requestSpec(userId, apiKey, base);
    // Finds the line holding the message, which is the last parameter and so shows how a language
    // ends its list. If no line has it, the empty result fails the endsWith() checks below.
    auto messageLine = [&](CodeLanguage language) {
        const QStringList lines = language.sample(false, spec.url, spec.params).split(u'\n');
        for (const QString& line : lines) {
            if (line.contains(u"Your Order #123 has been shipped!"))
                return line;
        }
        return QString();
    };
    QVERIFY(messageLine(CodeLanguage::ruby).endsWith(u"shipped!\""));
    for (const CodeLanguage language : {CodeLanguage::csharp, CodeLanguage::kotlin, CodeLanguage::rust})
        QVERIFY2(messageLine(language).endsWith(u','), qPrintable(language.rawValue()));
    QVERIFY(messageLine(CodeLanguage::flutter).endsWith(u"shipped!',"));
    // Go and Android add each parameter with a call of its own, so the line ends with the closing
    // bracket of that call.
    QVERIFY(messageLine(CodeLanguage::go).endsWith(u"shipped!\")"));
    QVERIFY(messageLine(CodeLanguage::android).endsWith(u"shipped!\")"));
    QVERIFY(messageLine(CodeLanguage::powershell).endsWith(u"shipped!\""));

    // Go keeps tab indentation only.
    const QString go = CodeLanguage(CodeLanguage::go).sample(false, spec.url, spec.params);
    for (const QString& line : go.split(u'\n'))
        QVERIFY2(!line.startsWith(u' '), qPrintable(line));
    // The sample must contain a backslash followed by n, as Go source does, and not a real line
    // break.
    QVERIFY(go.contains(u"%v\\n\""));
}

void tst_codesamples::samplesThatIgnoreTheEndpointKind()
{
    const SampleParams params{{u"api_key"_s, apiKey}};
    for (const CodeLanguage language : CodeLanguage::allCases()) {
        // With the same address and parameters, only the kind differs between the two samples.
        // They must be equal exactly for the languages that do not read the reply.
        const bool same = language.sample(true, base, params) == language.sample(false, base, params);
        QCOMPARE(same, !readsTheReply(language));
    }
    // The mobile samples also name their function after the kind.
    QVERIFY(CodeLanguage(CodeLanguage::android).sample(true, base, params).contains(u"suspend fun checkBalance()"));
    QVERIFY(CodeLanguage(CodeLanguage::flutter).sample(false, base, params).contains(u"Future<String> sendSms()"));
}

void tst_codesamples::rawValues_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("language"); // -1: none

    QTest::newRow("kotlin") << "kotlin" << int(CodeLanguage::kotlin);
    QTest::newRow("powershell") << "powershell" << int(CodeLanguage::powershell);
    // The lookup is exact: titles, other letter case and padding all find nothing.
    QTest::newRow("title, not raw value") << "Kotlin" << -1;
    QTest::newRow("title cURL") << "cURL" << -1;
    QTest::newRow("upper case") << "PHP" << -1;
    QTest::newRow("padded") << " curl" << -1;
    QTest::newRow("empty") << "" << -1;
}

void tst_codesamples::rawValues()
{
    QFETCH(QString, stored);
    QFETCH(int, language);
    const std::optional<CodeLanguage> found = CodeLanguage::fromRawValue(stored);
    QCOMPARE(found.has_value(), language >= 0);
    if (found)
        QCOMPARE(int(found->value()), language);

    // Both counts in this test must be raised when a language is added.
    QCOMPARE(CodeLanguage::allCases().size(), 15);
    QSet<QString> titles;
    for (const CodeLanguage each : CodeLanguage::allCases()) {
        // Each raw value must lead back to its own language, since that text is what gets stored.
        // Two languages sharing one would fail here.
        QCOMPARE(CodeLanguage::fromRawValue(each.rawValue()), std::optional<CodeLanguage>(each));
        titles.insert(each.title());
    }
    QCOMPARE(titles.size(), 15);
}

void tst_codesamples::requestSpecs_data()
{
    QTest::addColumn<int>("endpoint");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QStringList>("values");

    // An empty user id and an empty key are each replaced by their placeholder.
    QTest::newRow("nothing loaded") << int(GatewayEndpoint::transactional) << "" << ""
                                    << "https://api.example.test/api/sms/send"
                                    << QStringList{"YOUR_API_KEY", "YOUR_USER_ID", "YOUR_SENDER_ID", "0771234567",
                                                   "Your Order #123 has been shipped!"};
    // Only an empty key counts as missing. The two spaces are neither trimmed nor replaced.
    QTest::newRow("a key of spaces is a key") << int(GatewayEndpoint::promotional) << "42" << "  "
                                              << "https://api.example.test/api/sms/sendpromo"
                                              << QStringList{"  ", "42", "YOUR_SENDER_ID", "0771234567",
                                                             "Get 20% off this weekend only!"};
    QTest::newRow("balance") << int(GatewayEndpoint::balance) << "42" << "k"
                             << "https://api.example.test/api/sms/balance" << QStringList{"k", "42"};
}

void tst_codesamples::requestSpecs()
{
    QFETCH(int, endpoint);
    QFETCH(QString, user);
    QFETCH(QString, key);
    QFETCH(QString, url);
    QFETCH(QStringList, values);

    const GatewayEndpoint point{GatewayEndpoint::Case(endpoint)};
    const RequestSpec spec = point.requestSpec(user, key, base);
    QCOMPARE(spec.isBalance, point == GatewayEndpoint::balance);
    QCOMPARE(spec.url, url);
    QStringList keys;
    QStringList got;
    for (const auto& [name, value] : spec.params) {
        keys.append(name);
        got.append(value);
    }
    QCOMPARE(got, values);
    // The sample's parameters are the ones the table documents, in order.
    QStringList documented;
    // Ties the request to the documented table: adding, dropping or reordering a parameter in just
    // one of them fails the comparison.
    for (const GatewayEndpoint::Parameter& parameter : point.parameters())
        documented.append(parameter.key);
    QCOMPARE(keys, documented);
}

void tst_codesamples::endpointParameters()
{
    QCOMPARE(GatewayEndpoint(GatewayEndpoint::balance).parameters().size(), 2);
    // Index 2 is the sender id, after the key and the user id.
    QCOMPARE(GatewayEndpoint(GatewayEndpoint::promotional).parameters().at(2).description,
             QStringLiteral("An approved Promotional sender ID"));
    QCOMPARE(GatewayEndpoint(GatewayEndpoint::balance).exampleResponse().split(u'\n').size(), 7);
    QCOMPARE(GatewayEndpoint(GatewayEndpoint::transactional).exampleResponse().split(u'\n').size(), 5);
    // The build's address, without a trailing slash.
    QVERIFY(GatewayEndpoint::baseAddress().startsWith(u"http"));
    // The paths begin with a slash, so one at the end here would give a double slash in the
    // address.
    QVERIFY(!GatewayEndpoint::baseAddress().endsWith(u'/'));
}

// Runs with a core application object only, so the test needs no display.
QTEST_GUILESS_MAIN(tst_codesamples)
#include "tst_codesamples.moc"
