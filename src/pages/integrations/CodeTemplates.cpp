/*
 * Builds the source text of code samples as lists of lines for curl, PHP, Laravel, WordPress,
 * Node, Python and Java, with the URL and parameters spliced into literal templates. The language
 * functions share one shape: opening lines, a block with one line per parameter, then, except for
 * curl, closing lines that send the request or handle the answer. The parameter block comes from
 * parameterBlock(), which takes a small lambda for the syntax of the language. No state is kept
 * between calls, so the functions can be called in any order. Where a function takes isBalance, it
 * swaps exactly one line, the one that reads the successful result.
 */
#include "pages/integrations/CodeTemplates.h"

// The templates of the server-side languages that come first in the tabs.
// Every line is literal; see CodeTemplates.h.

namespace CodeTemplates {

// The marker comes first and the literal brings its own leading space, so "//" gives "// Tip: ..."
// and "#" gives "# Tip: ...". A caller that needs indentation puts it in front of the returned
// text, as java() does.
QString tipLine(const QString& marker)
{
    return marker + QStringLiteral(" Tip: in production, load the API key from an environment variable or secrets manager.");
}

// The size test also keeps the fill count from going negative. With width 9, a text of 4
// characters gets 5 spaces, while one of 9 or more comes back uncut, so a column may overflow but
// loses nothing.
QString padded(const QString& text, int width)
{
    return text.size() >= width ? text : text + QString(width - text.size(), QLatin1Char(' '));
}

// The result is a list with a single string that holds all parameter lines, not a list with one
// entry per parameter. Callers append it as one entry, and the newlines inside it look the same as
// those added when the sample is joined. Code that counts or indents entries must allow for this.
QStringList parameterBlock(const SampleParams& params,
                           const std::function<QString(const SampleParam&, bool last)>& line)
{
    QStringList lines;
    // The flag is true only for the final index, for languages where the last parameter ends
    // differently. With three parameters the calls get false, false, true.
    for (qsizetype i = 0; i < params.size(); ++i)
        lines.append(line(params[i], i == params.size() - 1));
    // The braces wrap the joined text in a one-element list. An empty `params` joins to an empty
    // string, which still counts as an element and becomes the blank line.
    return {lines.join(QLatin1Char('\n'))};
}

namespace {

// PHP, Laravel and WordPress share their parameter line.
QStringList phpParameters(const SampleParams& params)
{
    // The 2 stands for the quotes around the key, which are part of the padded text. With keys
    // "to" and "message" the longest is 7, so the width is 9: 'to' takes 4 characters and gets 5
    // spaces, 'message' fills all 9, and both arrows line up.
    const int width = CodeLanguage::longestKeyLength(params) + 2;
    // The `last` flag is ignored because PHP accepts a comma after the final array element. The
    // indent of eight spaces is fixed here, so the three templates that use this block must open
    // their array at four spaces to look right.
    return parameterBlock(params, [width](const SampleParam& p, bool) {
        return QStringLiteral("        ") + padded(u'\'' + p.first + u'\'', width) + QStringLiteral(" => '") + p.second
             + QStringLiteral("',");
    });
}

} // namespace

// There is no isBalance here because the command just prints the raw answer, so both kinds of
// request read the same apart from URL and parameters.
QStringList curl(const QString& url, const SampleParams& params)
{
    // Both opening lines end in a backslash, which continues the shell command on the next line.
    // The backslash must be the very last character, since a space after it would end the command
    // there.
    QStringList lines{
        QStringLiteral("curl -X POST ") + url + QStringLiteral(" \\"),
        QStringLiteral(R"~(  -H "Accept: application/json" \)~"),
    };
    // --data-urlencode makes curl encode the part after the first "=", so values are shown
    // readable. The last parameter gets no backslash; otherwise the shell would take whatever
    // follows the sample as part of the command.
    lines += parameterBlock(params, [](const SampleParam& p, bool last) {
        return QStringLiteral("  --data-urlencode \"") + p.first + u'=' + p.second + u'"'
             + (last ? QString() : QStringLiteral(" \\"));
    });
    return lines;
}

// Uses PHP's cURL extension. http_build_query() in the sample does the form encoding, so the
// parameter lines hold plain values.
QStringList php(bool isBalance, const QString& url, const SampleParams& params)
{
    QStringList lines{
        QStringLiteral("<?php"),
        tipLine(QStringLiteral("//")),
        QStringLiteral("$ch = curl_init('") + url + QStringLiteral("');"),
        QStringLiteral("curl_setopt_array($ch, ["),
        QStringLiteral("    CURLOPT_RETURNTRANSFER => true,"),
        QStringLiteral("    CURLOPT_POST           => true,"),
        QStringLiteral("    CURLOPT_HTTPHEADER     => ['Accept: application/json'],"),
        QStringLiteral("    CURLOPT_TIMEOUT        => 15,"),
        QStringLiteral("    CURLOPT_POSTFIELDS     => http_build_query(["),
    };
    lines += phpParameters(params);
    lines += QStringList{
        QStringLiteral("    ]),"),
        QStringLiteral("]);"),
        QString(),
        QStringLiteral("$body = curl_exec($ch);"),
        QStringLiteral("if ($body === false) {"),
        QStringLiteral("    error_log('PellixSMS cURL error: ' . curl_error($ch));"),
        QStringLiteral("}"),
        QStringLiteral("$http = curl_getinfo($ch, CURLINFO_HTTP_CODE);"),
        QStringLiteral("curl_close($ch);"),
        QString(),
        QStringLiteral("$result = json_decode((string) $body, true);"),
        QStringLiteral("if ($http === 200 && ($result['status'] ?? '') === 'success') {"),
        isBalance ? QStringLiteral("    $balance = $result['result']['account_balance'];")
                  : QStringLiteral("    $serverRef = $result['serverRef']; // store with your own record"),
        QStringLiteral("} else {"),
        QStringLiteral(R"~(    error_log("PellixSMS error ($http): " . ($result['message'] ?? 'unknown'));)~"),
        QStringLiteral("}"),
    };
    return lines;
}

// asForm() is needed in the sample because Laravel's HTTP client sends arrays as JSON by default.
// There is no "<?php" line, as the text is meant to go into an existing class or route file.
QStringList laravel(bool isBalance, const QString& url, const SampleParams& params)
{
    QStringList lines{
        QStringLiteral(R"~(use Illuminate\Support\Facades\Http;)~"),
        QStringLiteral(R"~(use Illuminate\Support\Facades\Log;)~"),
        QString(),
        tipLine(QStringLiteral("//")),
        QStringLiteral("$response = Http::asForm()"),
        QStringLiteral("    ->acceptJson()"),
        QStringLiteral("    ->timeout(15)"),
        QStringLiteral("    ->post('") + url + QStringLiteral("', ["),
    };
    lines += phpParameters(params);
    // json('result.account_balance') uses Laravel's dot notation to reach the nested value that
    // the plain PHP sample reads with two array indexes. A missing key gives null there, so the
    // status comparison simply fails.
    lines += QStringList{
        QStringLiteral("    ]);"),
        QString(),
        QStringLiteral("if ($response->successful() && $response->json('status') === 'success') {"),
        isBalance ? QStringLiteral("    $balance = $response->json('result.account_balance');")
                  : QStringLiteral("    $serverRef = $response->json('serverRef');"),
        QStringLiteral("} else {"),
        QStringLiteral("    Log::error('PellixSMS error', ["),
        QStringLiteral("        'http'    => $response->status(),"),
        QStringLiteral("        'message' => $response->json('message'),"),
        QStringLiteral("    ]);"),
        QStringLiteral("}"),
    };
    return lines;
}

// WordPress form-encodes an array body itself, so no encoding call appears in the sample.
QStringList wordpress(bool isBalance, const QString& url, const SampleParams& params)
{
    QStringList lines{
        QStringLiteral("<?php"),
        tipLine(QStringLiteral("//")),
        QStringLiteral("$response = wp_remote_post('") + url + QStringLiteral("', ["),
        QStringLiteral("    'timeout' => 15,"),
        QStringLiteral("    'headers' => ['Accept' => 'application/json'],"),
        QStringLiteral("    'body'    => ["),
    };
    lines += phpParameters(params);
    // wp_remote_post() returns a WP_Error object when no answer arrived, so the sample tests for
    // it before reading code or body. The status check sits inside the else branch, which is why
    // its lines are indented one level deeper than in php().
    lines += QStringList{
        QStringLiteral("    ],"),
        QStringLiteral("]);"),
        QString(),
        QStringLiteral("if (is_wp_error($response)) {"),
        QStringLiteral("    error_log('PellixSMS: ' . $response->get_error_message());"),
        QStringLiteral("} else {"),
        QStringLiteral("    $http   = wp_remote_retrieve_response_code($response);"),
        QStringLiteral("    $result = json_decode(wp_remote_retrieve_body($response), true);"),
        QStringLiteral("    if ($http === 200 && ($result['status'] ?? '') === 'success') {"),
        isBalance ? QStringLiteral("        $balance = $result['result']['account_balance'];")
                  : QStringLiteral("        $server_ref = $result['serverRef'];"),
        QStringLiteral("    } else {"),
        QStringLiteral(R"~(        error_log("PellixSMS error ($http): " . ($result['message'] ?? 'unknown'));)~"),
        QStringLiteral("    }"),
        QStringLiteral("}"),
    };
    return lines;
}

// The sample awaits at top level, which Node allows only in ES modules.
QStringList node(bool isBalance, const QString& url, const SampleParams& params)
{
    QStringList lines{
        QStringLiteral("// Node.js 18+ (built-in fetch) \u2014 run on your server, never in a browser."),
        tipLine(QStringLiteral("//")),
        QStringLiteral("const res = await fetch(\"") + url + QStringLiteral("\", {"),
        QStringLiteral(R"~(  method: "POST",)~"),
        QStringLiteral(R"~(  headers: { Accept: "application/json" },)~"),
        QStringLiteral("  body: new URLSearchParams({"),
    };
    // Keys are written without quotes, so each must be a valid JavaScript property name: user_id
    // works, user-id would not parse. Passing the object through URLSearchParams encodes the
    // values and lets fetch set the form content type.
    lines += parameterBlock(params, [](const SampleParam& p, bool) {
        return QStringLiteral("    ") + p.first + QStringLiteral(": \"") + p.second + QStringLiteral("\",");
    });
    // AbortSignal.timeout() counts milliseconds, so 15000 is the same limit as the 15 seconds in
    // the other samples.
    lines += QStringList{
        QStringLiteral("  }),"),
        QStringLiteral("  signal: AbortSignal.timeout(15000),"),
        QStringLiteral("});"),
        QString(),
        QStringLiteral("const data = await res.json();"),
        QStringLiteral(R"~(if (!res.ok || data.status !== "success") {)~"),
        QStringLiteral("  throw new Error(`PellixSMS error (${res.status}): ${data.message}`);"),
        QStringLiteral("}"),
        isBalance ? QStringLiteral(R"~(console.log("Balance:", data.result.account_balance);)~")
                  : QStringLiteral(R"~(console.log("Sent, serverRef:", data.serverRef);)~"),
    };
    return lines;
}

// The `data=` argument makes requests send a form body; `json=` would change the format. Keys are
// quoted here, unlike in node(), because a Python dict would read a bare word as a variable.
QStringList python(bool isBalance, const QString& url, const SampleParams& params)
{
    QStringList lines{
        QStringLiteral("# pip install requests"),
        tipLine(QStringLiteral("#")),
        QStringLiteral("import requests"),
        QString(),
        QStringLiteral("res = requests.post("),
        QStringLiteral("    \"") + url + QStringLiteral("\","),
        QStringLiteral(R"~(    headers={"Accept": "application/json"},)~"),
        QStringLiteral("    data={"),
    };
    lines += parameterBlock(params, [](const SampleParam& p, bool) {
        return QStringLiteral("        \"") + p.first + QStringLiteral("\": \"") + p.second + QStringLiteral("\",");
    });
    // The message key inside the f-string uses single quotes because older Python releases reject
    // the string's own quote character inside the braces.
    lines += QStringList{
        QStringLiteral("    },"),
        QStringLiteral("    timeout=15,"),
        QStringLiteral(")"),
        QString(),
        QStringLiteral("data = res.json()"),
        QStringLiteral(R"~(if res.status_code != 200 or data.get("status") != "success":)~"),
        QStringLiteral(R"~(    raise RuntimeError(f"PellixSMS error ({res.status_code}): {data.get('message')}"))~"),
        QString(),
        isBalance ? QStringLiteral(R"~(print("Balance:", data["result"]["account_balance"]))~")
                  : QStringLiteral(R"~(print("Sent, serverRef:", data["serverRef"]))~"),
    };
    return lines;
}

// There is no isBalance because the sample prints the raw answer and leaves the JSON to a library;
// Java's standard library has no parser for it.
QStringList java(const QString& url, const SampleParams& params)
{
    QStringList lines{
        QStringLiteral("// Java 11+ (built-in HttpClient)"),
        QStringLiteral("import java.net.URI;"),
        QStringLiteral("import java.net.URLEncoder;"),
        QStringLiteral("import java.net.http.HttpClient;"),
        QStringLiteral("import java.net.http.HttpRequest;"),
        QStringLiteral("import java.net.http.HttpResponse;"),
        QStringLiteral("import java.nio.charset.StandardCharsets;"),
        QStringLiteral("import java.time.Duration;"),
        QStringLiteral("import java.util.LinkedHashMap;"),
        QStringLiteral("import java.util.Map;"),
        QStringLiteral("import java.util.stream.Collectors;"),
        QString(),
        QStringLiteral("public class PellixSms {"),
        QStringLiteral("    public static void main(String[] args) throws Exception {"),
        QStringLiteral("        ") + tipLine(QStringLiteral("//")),
        QStringLiteral("        Map<String, String> params = new LinkedHashMap<>();"),
    };
    // Each parameter becomes a complete statement, so the last one needs no special ending. The
    // sample's LinkedHashMap keeps the order of these calls, so the form goes out in the order of
    // `params`; a repeated key would keep only its last value.
    lines += parameterBlock(params, [](const SampleParam& p, bool) {
        return QStringLiteral("        params.put(\"") + p.first + QStringLiteral("\", \"") + p.second
             + QStringLiteral("\");");
    });
    // The Java client has no form helper, so the sample encodes each key and value, joins the
    // pairs with "&" and sets the form Content-Type by hand. Without that header the server would
    // not be told how to read the body.
    lines += QStringList{
        QString(),
        QStringLiteral("        String form = params.entrySet().stream()"),
        QStringLiteral(R"~(            .map(e -> URLEncoder.encode(e.getKey(), StandardCharsets.UTF_8) + "=")~"),
        QStringLiteral("                    + URLEncoder.encode(e.getValue(), StandardCharsets.UTF_8))"),
        QStringLiteral(R"~(            .collect(Collectors.joining("&"));)~"),
        QString(),
        QStringLiteral("        HttpRequest request = HttpRequest.newBuilder(URI.create(\"") + url
            + QStringLiteral("\"))"),
        QStringLiteral(R"~(            .header("Accept", "application/json"))~"),
        QStringLiteral(R"~(            .header("Content-Type", "application/x-www-form-urlencoded"))~"),
        QStringLiteral("            .timeout(Duration.ofSeconds(15))"),
        QStringLiteral("            .POST(HttpRequest.BodyPublishers.ofString(form))"),
        QStringLiteral("            .build();"),
        QString(),
        QStringLiteral("        HttpResponse<String> response = HttpClient.newHttpClient()"),
        QStringLiteral("            .send(request, HttpResponse.BodyHandlers.ofString());"),
        QString(),
        QStringLiteral(R"~(        // Parse the JSON with Jackson or Gson and check "status" == "success".)~"),
        QStringLiteral(R"~(        System.out.println(response.statusCode() + " " + response.body());)~"),
        QStringLiteral("    }"),
        QStringLiteral("}"),
    };
    return lines;
}

} // namespace CodeTemplates
