#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

// One request parameter of a code sample: key and value, in sample order.
using SampleParam = std::pair<QString, QString>;
using SampleParams = QList<SampleParam>;

// The languages of the developer guide's code samples, in the order of the
// language tabs. The raw value (the case name) is what the settings store.
class CodeLanguage
{
public:
    enum Case {
        curl,
        php,
        laravel,
        wordpress,
        node,
        python,
        java,
        csharp,
        go,
        ruby,
        kotlin,
        android,
        flutter,
        rust,
        powershell,
    };

    constexpr CodeLanguage(Case c) : m_case(c) {}

    static QList<CodeLanguage> allCases();
    // The case whose raw value is exactly `raw` (case-sensitive), else none.
    static std::optional<CodeLanguage> fromRawValue(const QString& raw);

    constexpr Case value() const { return m_case; }
    QString rawValue() const;
    QString title() const;
    QColor color() const;
    QString note() const;

    // A ready-to-run sample that posts `params` to `url`. The URL, keys and
    // values go in unchanged: callers pass fixed sample values and the
    // account's own credentials. Lines end in "\n", the last one does not.
    QString sample(bool isBalance, const QString& url, const SampleParams& params) const;

    // Characters of the longest key; 0 for no parameters.
    static int longestKeyLength(const SampleParams& params);

    friend constexpr bool operator==(CodeLanguage, CodeLanguage) = default;

private:
    Case m_case;
};
