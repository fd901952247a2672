#pragma once

#include "pages/integrations/CodeLanguage.h"

#include <QStringList>

#include <functional>

// The code-sample templates behind CodeLanguage::sample(), one function per
// language. Each returns the sample's lines; CodeLanguage joins them.
namespace CodeTemplates {

// The production tip after a language's comment marker ("//", "#").
QString tipLine(const QString& marker);

// `text` filled with spaces on the right up to `width` characters; a text
// already that wide stays as it is.
QString padded(const QString& text, int width);

// One line per parameter, built by `line`. No parameters still give one
// (empty) line, so the sample keeps its shape.
QStringList parameterBlock(const SampleParams& params,
                           const std::function<QString(const SampleParam&, bool last)>& line);

QStringList curl(const QString& url, const SampleParams& params);
QStringList php(bool isBalance, const QString& url, const SampleParams& params);
QStringList laravel(bool isBalance, const QString& url, const SampleParams& params);
QStringList wordpress(bool isBalance, const QString& url, const SampleParams& params);
QStringList node(bool isBalance, const QString& url, const SampleParams& params);
QStringList python(bool isBalance, const QString& url, const SampleParams& params);
QStringList java(const QString& url, const SampleParams& params);

QStringList csharp(bool isBalance, const QString& url, const SampleParams& params);
QStringList go(bool isBalance, const QString& url, const SampleParams& params);
QStringList ruby(bool isBalance, const QString& url, const SampleParams& params);
QStringList kotlin(const QString& url, const SampleParams& params);
QStringList android(bool isBalance, const QString& url, const SampleParams& params);
QStringList flutter(bool isBalance, const QString& url, const SampleParams& params);
QStringList rust(bool isBalance, const QString& url, const SampleParams& params);
QStringList powershell(bool isBalance, const QString& url, const SampleParams& params);

} // namespace CodeTemplates
