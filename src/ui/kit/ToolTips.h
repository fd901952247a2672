#pragma once

#include <QString>

// A tooltip that shows `text` exactly as written: escaped, and marked as rich
// text so that the escapes are decoded instead of shown.
inline QString plainToolTip(const QString& text)
{
    return QStringLiteral("<qt>") + text.toHtmlEscaped() + QStringLiteral("</qt>");
}
