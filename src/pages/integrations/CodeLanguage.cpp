/*
 * Describes the languages the code samples come in and produces a sample for each. The names,
 * colours and notes come from one constant table indexed by the case's value, so table and enum
 * must keep the same order. sample() passes the request's address and parameters to the matching
 * template and joins the lines it returns.
 */
#include "pages/integrations/CodeLanguage.h"

#include "pages/integrations/CodeTemplates.h"

#include <algorithm>

namespace {

// One row of the table. The texts are literals, so the pointers stay valid for the whole run and
// nothing is allocated until a getter makes a QString.
struct LanguageFacts
{
    const char* raw;
    const char* title;
    QRgb color;
    const char* note;
};

// In case order.
constexpr LanguageFacts facts[] = {
    {"curl", "cURL", 0x0F766E, "Any terminal \u2014 handy for a quick test."},
    {"php", "PHP", 0x777BB4, "PHP 7.4+ with the cURL extension."},
    {"laravel", "Laravel", 0xFF2D20, "Laravel 8+ HTTP client."},
    {"wordpress", "WordPress", 0x21759B,
     "Any plugin or theme \u2014 uses the WordPress HTTP API. (For WooCommerce, use the plugin above.)"},
    {"node", "Node.js", 0x5FA04E, "Node.js 18+ \u2014 no packages needed."},
    {"python", "Python", 0x3776AB, "Python 3.8+ with requests."},
    {"java", "Java", 0xE76F00, "Java 11+ \u2014 no extra libraries needed."},
    {"csharp", "C# / .NET", 0x512BD4, ".NET 6+ \u2014 HttpClient and System.Text.Json."},
    {"go", "Go", 0x00ADD8, "Go 1.18+ standard library."},
    {"ruby", "Ruby", 0xCC342D, "Ruby 2.7+ standard library (works in Rails too)."},
    {"kotlin", "Kotlin", 0x7F52FF, "Kotlin/JVM on Java 11+ \u2014 for your backend (Ktor, Spring)."},
    {"android", "Android", 0x3DDC84,
     "Android (Kotlin) with OkHttp \u2014 see the security note in the code before shipping."},
    {"flutter", "Flutter", 0x02569B,
     "Flutter / Dart with the http package \u2014 see the security note in the code before shipping."},
    {"rust", "Rust", 0xB7410E, "reqwest + tokio."},
    {"powershell", "PowerShell", 0x2C5591, "Windows PowerShell 5.1 or PowerShell 7+."},
};
// Stops the build when a language is added to one side only. It compares just the count: two
// swapped rows would pass and give each language the other's facts.
static_assert(std::size(facts) == CodeLanguage::powershell + 1);

const LanguageFacts& factsOf(CodeLanguage language)
{
    return facts[language.value()];
}

} // namespace

QList<CodeLanguage> CodeLanguage::allCases()
{
    QList<CodeLanguage> all;
    // Relies on the cases running without gaps from `curl` to `powershell`. A language added after
    // `powershell` would be left out here, and so in fromRawValue() too.
    for (int c = curl; c <= powershell; ++c)
        all.append(CodeLanguage(Case(c)));
    return all;
}

// Looks for an exact match, case included: "php" is found, while "PHP", an empty text or an
// unknown name gives nullopt.
std::optional<CodeLanguage> CodeLanguage::fromRawValue(const QString& raw)
{
    for (const CodeLanguage language : allCases()) {
        if (language.rawValue() == raw)
            return language;
    }
    return std::nullopt;
}

QString CodeLanguage::rawValue() const
{
    return QString::fromLatin1(factsOf(*this).raw);
}

QString CodeLanguage::title() const
{
    return QString::fromUtf8(factsOf(*this).title);
}

QColor CodeLanguage::color() const
{
    // The table's colours carry no alpha; this constructor ignores it and makes them opaque.
    return QColor(factsOf(*this).color);
}

QString CodeLanguage::note() const
{
    // The notes contain dashes outside Latin-1, so they must be read as UTF-8.
    return QString::fromUtf8(factsOf(*this).note);
}

// The length of the longest parameter name, 0 without parameters. For the keys "to" and "message"
// it is 7.
int CodeLanguage::longestKeyLength(const SampleParams& params)
{
    int longest = 0;
    for (const auto& [key, value] : params)
        longest = std::max(longest, int(key.size()));
    return longest;
}

QString CodeLanguage::sample(bool isBalance, const QString& url, const SampleParams& params) const
{
    QStringList lines;
    // There is no default branch, so a compiler can warn about a case left out; such a case would
    // yield an empty sample. The curl, Java and Kotlin templates do not take `isBalance`: their
    // code does not depend on it.
    switch (m_case) {
    case curl: lines = CodeTemplates::curl(url, params); break;
    case php: lines = CodeTemplates::php(isBalance, url, params); break;
    case laravel: lines = CodeTemplates::laravel(isBalance, url, params); break;
    case wordpress: lines = CodeTemplates::wordpress(isBalance, url, params); break;
    case node: lines = CodeTemplates::node(isBalance, url, params); break;
    case python: lines = CodeTemplates::python(isBalance, url, params); break;
    case java: lines = CodeTemplates::java(url, params); break;
    case csharp: lines = CodeTemplates::csharp(isBalance, url, params); break;
    case go: lines = CodeTemplates::go(isBalance, url, params); break;
    case ruby: lines = CodeTemplates::ruby(isBalance, url, params); break;
    case kotlin: lines = CodeTemplates::kotlin(url, params); break;
    case android: lines = CodeTemplates::android(isBalance, url, params); break;
    case flutter: lines = CodeTemplates::flutter(isBalance, url, params); break;
    case rust: lines = CodeTemplates::rust(isBalance, url, params); break;
    case powershell: lines = CodeTemplates::powershell(isBalance, url, params); break;
    }
    // Newlines go between the lines only, so the sample has none added at its end.
    return lines.join(QLatin1Char('\n'));
}
