/*
 * Builds the sample programs as lists of source lines, one QString per line. Each function starts
 * with the sample's head, appends what parameterBlock makes of the parameters through a lambda
 * that writes one key and value in the target language's syntax, then appends the tail that sends
 * the request and reads the reply. isBalance selects the success output (account_balance or
 * serverRef) and, for the mobile samples, the function name. The functions share no state and may
 * be called in any order. Every sample posts a form, asks for JSON and sets a 15-second timeout,
 * so a change to the request has to be made in each of them.
 */
#include "pages/integrations/CodeTemplates.h"

// The templates of the later tabs: .NET, Go, Ruby, Kotlin, the two mobile
// stacks, Rust and PowerShell. Every line is literal; see CodeTemplates.h.

namespace CodeTemplates {

namespace {

// Puts double quotes around the text and changes nothing inside it. Flutter's sample does not use
// this, because its strings are in single quotes.
QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

// Mobile samples warn instead of giving the server tip: a key shipped in an
// app can be read out of it.
QStringList securityWarning()
{
    return {
        QStringLiteral("// \u26A0 Security: an API key inside a mobile app can be extracted from the app file."),
        QStringLiteral("//   Use this for testing or internal apps only. In production, call your own"),
        QStringLiteral("//   backend from the app and let the backend call PellixSMS with the key."),
    };
}

// Shared by the Android and Flutter samples, which define a function to call from an app instead
// of a whole program.
QString mobileFunctionName(bool isBalance)
{
    return isBalance ? QStringLiteral("checkBalance") : QStringLiteral("sendSms");
}

} // namespace

// The head leaves a dictionary initializer open, the parameters fill it, and the tail closes it
// with "});". The three parts only make valid C# in this order.
QStringList csharp(bool isBalance, const QString& url, const SampleParams& params)
{
    QStringList lines{
        QStringLiteral("// .NET 6+ (top-level program)"),
        QStringLiteral("using System.Net.Http.Headers;"),
        QStringLiteral("using System.Text.Json;"),
        QString(),
        tipLine(QStringLiteral("//")),
        QStringLiteral("using var http = new HttpClient { Timeout = TimeSpan.FromSeconds(15) };"),
        QStringLiteral(R"~(http.DefaultRequestHeaders.Accept.Add(new MediaTypeWithQualityHeaderValue("application/json"));)~"),
        QString(),
        QStringLiteral("var form = new FormUrlEncodedContent(new Dictionary<string, string>"),
        QStringLiteral("{"),
    };
    // The 4 extra characters are the two brackets and two quotes around a key. With a longest key
    // of 6 characters the width is 10, the length of ["abcdef"], so the equals signs can line up.
    const int width = CodeLanguage::longestKeyLength(params) + 4;
    // Writes an entry such as ["abc"] = "1", with the padding before the equals sign. The last
    // flag is ignored because C# accepts a comma after the final entry.
    lines += parameterBlock(params, [width](const SampleParam& p, bool) {
        return QStringLiteral("    ") + padded(u'[' + quoted(p.first) + u']', width) + QStringLiteral(" = ")
             + quoted(p.second) + u',';
    });
    // The body is read before the status is checked, because the error branch prints it too.
    // Success needs both an HTTP success code and a "status" of "success" in the JSON.
    lines += QStringList{
        QStringLiteral("});"),
        QString(),
        QStringLiteral("var response = await http.PostAsync(") + quoted(url) + QStringLiteral(", form);"),
        QStringLiteral("var body = await response.Content.ReadAsStringAsync();"),
        QString(),
        QStringLiteral("using var json = JsonDocument.Parse(body);"),
        QStringLiteral("var root = json.RootElement;"),
        QStringLiteral(R"~(if (response.IsSuccessStatusCode && root.GetProperty("status").GetString() == "success"))~"),
        QStringLiteral("{"),
        isBalance
            ? QStringLiteral(R"~(    Console.WriteLine($"Balance: {root.GetProperty("result").GetProperty("account_balance")}");)~")
            : QStringLiteral(R"~(    Console.WriteLine($"Sent, serverRef: {root.GetProperty("serverRef")}");)~"),
        QStringLiteral("}"),
        QStringLiteral("else"),
        QStringLiteral("{"),
        QStringLiteral(R"~(    Console.WriteLine($"PellixSMS error ({(int)response.StatusCode}): {body}");)~"),
        QStringLiteral("}"),
    };
    return lines;
}

// Writes the parameters as separate form.Set calls, so neither separators nor a closing bracket
// depend on which parameter is last.
QStringList go(bool isBalance, const QString& url, const SampleParams& params)
{
    // Go refuses to compile a file with an unused import. Each package listed here is used in both
    // the balance and the sending variant; an edit to the tail must keep the two in step.
    QStringList lines{
        QStringLiteral("package main"),
        QString(),
        QStringLiteral("import ("),
        QStringLiteral("\t\"encoding/json\""),
        QStringLiteral("\t\"fmt\""),
        QStringLiteral("\t\"net/http\""),
        QStringLiteral("\t\"net/url\""),
        QStringLiteral("\t\"strings\""),
        QStringLiteral("\t\"time\""),
        QStringLiteral(")"),
        QString(),
        QStringLiteral("func main() {"),
        u'\t' + tipLine(QStringLiteral("//")),
        QStringLiteral("\tform := url.Values{}"),
    };
    lines += parameterBlock(params, [](const SampleParam& p, bool) {
        return QStringLiteral("\tform.Set(") + quoted(p.first) + QStringLiteral(", ") + quoted(p.second) + u')';
    });
    // Leading tabs stand in ordinary literals of their own, since a raw literal would print \t as
    // a backslash and a letter. The sample sets Content-Type itself because http.NewRequest does
    // not derive it from the body. The JSON is decoded before the status check so that the error
    // line can show the reply's message.
    lines += QStringList{
        QString(),
        QStringLiteral("\treq, err := http.NewRequest(http.MethodPost, ") + quoted(url)
            + QStringLiteral(", strings.NewReader(form.Encode()))"),
        QStringLiteral("\tif err != nil {"),
        QStringLiteral("\t\tpanic(err)"),
        QStringLiteral("\t}"),
        QStringLiteral("\t") + QStringLiteral(R"~(req.Header.Set("Content-Type", "application/x-www-form-urlencoded"))~"),
        QStringLiteral("\t") + QStringLiteral(R"~(req.Header.Set("Accept", "application/json"))~"),
        QString(),
        QStringLiteral("\tclient := &http.Client{Timeout: 15 * time.Second}"),
        QStringLiteral("\tres, err := client.Do(req)"),
        QStringLiteral("\tif err != nil {"),
        QStringLiteral("\t\tpanic(err)"),
        QStringLiteral("\t}"),
        QStringLiteral("\tdefer res.Body.Close()"),
        QString(),
        QStringLiteral("\tvar data map[string]any"),
        QStringLiteral("\tif err := json.NewDecoder(res.Body).Decode(&data); err != nil {"),
        QStringLiteral("\t\tpanic(err)"),
        QStringLiteral("\t}"),
        QStringLiteral("\t") + QStringLiteral(R"~(if res.StatusCode != http.StatusOK || data["status"] != "success" {)~"),
        // The \n is the two characters of Go's escape, not a line break.
        QStringLiteral("\t\t") + QStringLiteral(R"~(fmt.Printf("PellixSMS error (%d): %v\n", res.StatusCode, data["message"]))~"),
        QStringLiteral("\t\treturn"),
        QStringLiteral("\t}"),
        isBalance ? QStringLiteral("\t") + QStringLiteral(R"~(fmt.Println("Balance:", data["result"].(map[string]any)["account_balance"]))~")
                  : QStringLiteral("\t") + QStringLiteral(R"~(fmt.Println("Sent, serverRef:", data["serverRef"]))~"),
        QStringLiteral("}"),
    };
    return lines;
}

// Unlike the other samples, this one places the URL in the head, since the request object is
// created from it before the form data is set.
QStringList ruby(bool isBalance, const QString& url, const SampleParams& params)
{
    QStringList lines{
        QStringLiteral(R"~(require "net/http")~"),
        QStringLiteral(R"~(require "json")~"),
        QStringLiteral(R"~(require "uri")~"),
        QString(),
        tipLine(QStringLiteral("#")),
        QStringLiteral("uri = URI(") + quoted(url) + u')',
        QStringLiteral(R"~(req = Net::HTTP::Post.new(uri, "Accept" => "application/json"))~"),
        QStringLiteral("req.set_form_data("),
    };
    // Only the two quotes are added to a key here, so a longest key of 6 characters gives a width
    // of 8.
    const int width = CodeLanguage::longestKeyLength(params) + 2;
    // The one lambda in these templates that uses the last flag: entries are separated by commas,
    // and the final one has none before the closing parenthesis.
    lines += parameterBlock(params, [width](const SampleParam& p, bool last) {
        return QStringLiteral("  ") + padded(quoted(p.first), width) + QStringLiteral(" => ") + quoted(p.second)
             + (last ? QString() : QStringLiteral(","));
    });
    // use_ssl is fixed to true, so the sample works only with an https URL. Net::HTTP gives the
    // status code as a string, which is why it is compared with "200" in quotes.
    lines += QStringList{
        QStringLiteral(")"),
        QString(),
        QStringLiteral("res = Net::HTTP.start(uri.host, uri.port, use_ssl: true, read_timeout: 15) do |http|"),
        QStringLiteral("  http.request(req)"),
        QStringLiteral("end"),
        QString(),
        QStringLiteral("data = JSON.parse(res.body)"),
        QStringLiteral(R"~(if res.code == "200" && data["status"] == "success")~"),
        isBalance ? QStringLiteral(R"~(  puts "Balance: #{data["result"]["account_balance"]}")~")
                  : QStringLiteral(R"~(  puts "Sent, serverRef: #{data["serverRef"]}")~"),
        QStringLiteral("else"),
        QStringLiteral(R"~(  warn "PellixSMS error (#{res.code}): #{data["message"]}")~"),
        QStringLiteral("end"),
    };
    return lines;
}

// Takes no isBalance because the sample prints the status code and the raw body for either
// request. It leaves parsing to the reader, as the JDK has no JSON parser.
QStringList kotlin(const QString& url, const SampleParams& params)
{
    QStringList lines{
        QStringLiteral("// Kotlin/JVM (Java 11+ HttpClient) \u2014 run on your server, not in an Android app."),
        QStringLiteral("import java.net.URI"),
        QStringLiteral("import java.net.URLEncoder"),
        QStringLiteral("import java.net.http.HttpClient"),
        QStringLiteral("import java.net.http.HttpRequest"),
        QStringLiteral("import java.net.http.HttpResponse"),
        QStringLiteral("import java.time.Duration"),
        QString(),
        QStringLiteral("fun main() {"),
        QStringLiteral("    ") + tipLine(QStringLiteral("//")),
        QStringLiteral("    val params = mapOf("),
    };
    // Each pair becomes "abc" to "1", inside mapOf; Kotlin allows the comma after the last one.
    lines += parameterBlock(params, [](const SampleParam& p, bool) {
        return QStringLiteral("        ") + quoted(p.first) + QStringLiteral(" to ") + quoted(p.second) + u',';
    });
    // Java's HttpClient has no form body, so the sample joins the pairs itself. Both key and value
    // are URL-encoded, otherwise an & or = inside a value would split it into other fields.
    lines += QStringList{
        QStringLiteral("    )"),
        QStringLiteral(R"~(    val form = params.entries.joinToString("&") { (k, v) ->)~"),
        QStringLiteral(R"~(        URLEncoder.encode(k, Charsets.UTF_8) + "=" + URLEncoder.encode(v, Charsets.UTF_8))~"),
        QStringLiteral("    }"),
        QString(),
        QStringLiteral("    val request = HttpRequest.newBuilder(URI.create(") + quoted(url) + QStringLiteral("))"),
        QStringLiteral(R"~(        .header("Accept", "application/json"))~"),
        QStringLiteral(R"~(        .header("Content-Type", "application/x-www-form-urlencoded"))~"),
        QStringLiteral("        .timeout(Duration.ofSeconds(15))"),
        QStringLiteral("        .POST(HttpRequest.BodyPublishers.ofString(form))"),
        QStringLiteral("        .build()"),
        QString(),
        QStringLiteral("    val response = HttpClient.newHttpClient().send(request, HttpResponse.BodyHandlers.ofString())"),
        QStringLiteral(R"~(    // Parse with kotlinx.serialization / Moshi and check "status" == "success".)~"),
        QStringLiteral(R"~(    println("${response.statusCode()} ${response.body()}"))~"),
        QStringLiteral("}"),
    };
    return lines;
}

// Returns a sample built around one suspend function. Its name is used twice, in the usage comment
// and in the declaration, so it is taken once and both stay equal.
QStringList android(bool isBalance, const QString& url, const SampleParams& params)
{
    const QString function = mobileFunctionName(isBalance);
    QStringList lines{
        QStringLiteral("// Android (Kotlin) \u2014 OkHttp + coroutines"),
        QStringLiteral("// build.gradle.kts:"),
        QStringLiteral(R"~(//   implementation("com.squareup.okhttp3:okhttp:4.12.0"))~"),
        QStringLiteral(R"~(//   implementation("org.jetbrains.kotlinx:kotlinx-coroutines-android:1.8.1"))~"),
        QStringLiteral(R"~(// AndroidManifest.xml: <uses-permission android:name="android.permission.INTERNET" />)~"),
    };
    // Comes after the Gradle and manifest notes and before the imports, so all the advice stands
    // in one comment block at the top.
    lines += securityWarning();
    // withContext(Dispatchers.IO) belongs to the blocking execute() call in the tail: without it
    // the request would run on the caller's thread, and Android forbids network calls on the main
    // thread. The last line opens a builder chain that the parameters continue.
    lines += QStringList{
        QStringLiteral("import kotlinx.coroutines.Dispatchers"),
        QStringLiteral("import kotlinx.coroutines.withContext"),
        QStringLiteral("import okhttp3.FormBody"),
        QStringLiteral("import okhttp3.OkHttpClient"),
        QStringLiteral("import okhttp3.Request"),
        QStringLiteral("import org.json.JSONObject"),
        QStringLiteral("import java.util.concurrent.TimeUnit"),
        QString(),
        QStringLiteral("private val client = OkHttpClient.Builder()"),
        QStringLiteral("    .callTimeout(15, TimeUnit.SECONDS)"),
        QStringLiteral("    .build()"),
        QString(),
        QStringLiteral("/** Call from a coroutine, e.g. lifecycleScope.launch { ") + function + QStringLiteral("() } */"),
        QStringLiteral("suspend fun ") + function + QStringLiteral("(): String = withContext(Dispatchers.IO) {"),
        QStringLiteral("    val form = FormBody.Builder()"),
    };
    // Adds one link to the FormBody.Builder chain, so no line may end in a separator; the tail's
    // first .build() finishes the chain.
    lines += parameterBlock(params, [](const SampleParam& p, bool) {
        return QStringLiteral("        .add(") + quoted(p.first) + QStringLiteral(", ") + quoted(p.second) + u')';
    });
    // use closes the response on every way out, the exception included. optString gives an empty
    // string for a missing key, so a reply without "status" counts as a failure. The last
    // expression in the block is the function's result.
    lines += QStringList{
        QStringLiteral("        .build()"),
        QString(),
        QStringLiteral("    val request = Request.Builder()"),
        QStringLiteral("        .url(") + quoted(url) + u')',
        QStringLiteral(R"~(        .header("Accept", "application/json"))~"),
        QStringLiteral("        .post(form)"),
        QStringLiteral("        .build()"),
        QString(),
        QStringLiteral("    client.newCall(request).execute().use { response ->"),
        QStringLiteral("        val json = JSONObject(response.body?.string().orEmpty())"),
        QStringLiteral(R"~(        if (!response.isSuccessful || json.optString("status") != "success") {)~"),
        QStringLiteral(R"~(            throw IllegalStateException("PellixSMS error (${response.code}): ${json.optString("message")}"))~"),
        QStringLiteral("        }"),
        isBalance ? QStringLiteral(R"~(        json.getJSONObject("result").getString("account_balance"))~")
                  : QStringLiteral(R"~(        json.getString("serverRef"))~"),
        QStringLiteral("    }"),
        QStringLiteral("}"),
    };
    return lines;
}

// Follows Dart's usual style of single quotes, so the URL, keys and values are quoted by hand
// here.
QStringList flutter(bool isBalance, const QString& url, const SampleParams& params)
{
    QStringList lines{
        QStringLiteral("// Flutter / Dart \u2014 pubspec.yaml:  http: ^1.2.0"),
        QStringLiteral(R"~(// Android also needs <uses-permission android:name="android.permission.INTERNET" />)~"),
    };
    lines += securityWarning();
    lines += QStringList{
        QStringLiteral("import 'dart:convert';"),
        QStringLiteral("import 'package:http/http.dart' as http;"),
        QString(),
        QStringLiteral("Future<String> ") + mobileFunctionName(isBalance) + QStringLiteral("() async {"),
        QStringLiteral("  final res = await http"),
        QStringLiteral("      .post("),
        QStringLiteral("        Uri.parse('") + url + QStringLiteral("'),"),
        QStringLiteral("        headers: {'Accept': 'application/json'},"),
        QStringLiteral("        body: {"),
    };
    // Produces a map entry such as 'abc': '1', and relies on Dart accepting the trailing comma.
    lines += parameterBlock(params, [](const SampleParam& p, bool) {
        return QStringLiteral("          '") + p.first + QStringLiteral("': '") + p.second + QStringLiteral("',");
    });
    // The first lines close the map and the post call before the timeout is attached to the
    // resulting future. toString() lets the function return a String whether the JSON holds a
    // number or a string.
    lines += QStringList{
        QStringLiteral("        },"),
        QStringLiteral("      )"),
        QStringLiteral("      .timeout(const Duration(seconds: 15));"),
        QString(),
        QStringLiteral("  final data = jsonDecode(res.body) as Map<String, dynamic>;"),
        QStringLiteral("  if (res.statusCode != 200 || data['status'] != 'success') {"),
        QStringLiteral("    throw Exception('PellixSMS error (${res.statusCode}): ${data['message']}');"),
        QStringLiteral("  }"),
        isBalance ? QStringLiteral("  return data['result']['account_balance'].toString();")
                  : QStringLiteral("  return data['serverRef'].toString();"),
        QStringLiteral("}"),
    };
    return lines;
}

// Writes the parameters as an array of pairs, which reqwest's form() encodes as form fields in the
// same order.
QStringList rust(bool isBalance, const QString& url, const SampleParams& params)
{
    QStringList lines{
        QStringLiteral("// Cargo.toml:"),
        QStringLiteral(R"~(//   reqwest = { version = "0.12", features = ["json"] })~"),
        QStringLiteral(R"~(//   tokio = { version = "1", features = ["full"] })~"),
        QStringLiteral(R"~(//   serde_json = "1")~"),
        QStringLiteral("use std::time::Duration;"),
        QString(),
        QStringLiteral("#[tokio::main]"),
        QStringLiteral("async fn main() -> Result<(), Box<dyn std::error::Error>> {"),
        QStringLiteral("    ") + tipLine(QStringLiteral("//")),
        QStringLiteral("    let params = ["),
    };
    lines += parameterBlock(params, [](const SampleParam& p, bool) {
        return QStringLiteral("        (") + quoted(p.first) + QStringLiteral(", ") + quoted(p.second) + QStringLiteral("),");
    });
    // The status is stored before the body is read because res.json() consumes the response;
    // swapping the two lines would not compile. Indexing a serde_json value with a missing key
    // gives null, so a reply without "status" goes to the error branch without a panic.
    lines += QStringList{
        QStringLiteral("    ];"),
        QString(),
        QStringLiteral("    let client = reqwest::Client::builder()"),
        QStringLiteral("        .timeout(Duration::from_secs(15))"),
        QStringLiteral("        .build()?;"),
        QStringLiteral("    let res = client"),
        QStringLiteral("        .post(") + quoted(url) + u')',
        QStringLiteral(R"~(        .header("Accept", "application/json"))~"),
        QStringLiteral("        .form(&params)"),
        QStringLiteral("        .send()"),
        QStringLiteral("        .await?;"),
        QString(),
        QStringLiteral("    let status = res.status();"),
        QStringLiteral("    let data: serde_json::Value = res.json().await?;"),
        QStringLiteral(R"~(    if status.is_success() && data["status"] == "success" {)~"),
        isBalance ? QStringLiteral(R"~(        println!("Balance: {}", data["result"]["account_balance"]);)~")
                  : QStringLiteral(R"~(        println!("Sent, serverRef: {}", data["serverRef"]);)~"),
        QStringLiteral("    } else {"),
        QStringLiteral(R"~(        eprintln!("PellixSMS error ({}): {}", status, data["message"]);)~"),
        QStringLiteral("    }"),
        QStringLiteral("    Ok(())"),
        QStringLiteral("}"),
    };
    return lines;
}

QStringList powershell(bool isBalance, const QString& url, const SampleParams& params)
{
    QStringList lines{
        QStringLiteral("# PowerShell 5.1+ / 7+"),
        tipLine(QStringLiteral("#")),
        QStringLiteral("$body = @{"),
    };
    // Keys stand bare in a PowerShell hashtable, so nothing is added to the longest length.
    const int width = CodeLanguage::longestKeyLength(params);
    // No separator follows an entry, because in a hashtable literal a line break ends it.
    lines += parameterBlock(params, [width](const SampleParam& p, bool) {
        return QStringLiteral("    ") + padded(p.first, width) + QStringLiteral(" = ") + quoted(p.second);
    });
    // The backtick continues a PowerShell command and must be the last character on its line; even
    // a space after it would break the command. The ~ delimiter of the raw literals matters here:
    // the text contains a parenthesis followed by a quote, as in account_balance)", which would
    // end a plain raw literal early.
    lines += QStringList{
        QStringLiteral("}"),
        QString(),
        QStringLiteral("try {"),
        QStringLiteral("    $data = Invoke-RestMethod -Method Post -Uri ") + quoted(url) + QStringLiteral(" `"),
        QStringLiteral(R"~(        -Headers @{ Accept = "application/json" } `)~"),
        QStringLiteral("        -Body $body -TimeoutSec 15"),
        isBalance ? QStringLiteral(R"~(    Write-Host "Balance: $($data.result.account_balance)")~")
                  : QStringLiteral(R"~(    Write-Host "Sent, serverRef: $($data.serverRef)")~"),
        QStringLiteral("} catch {"),
        QStringLiteral("    # 4xx/5xx responses land here \u2014 the JSON error is in ErrorDetails."),
        QStringLiteral(R"~(    Write-Error "PellixSMS error: $($_.ErrorDetails.Message)")~"),
        QStringLiteral("}"),
    };
    return lines;
}

} // namespace CodeTemplates
