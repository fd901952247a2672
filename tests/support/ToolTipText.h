#pragma once

#include <QString>
#include <QTextDocument>

// A tooltip as the user reads it: Qt shows a text that may be rich text as
// such (entities decoded, tags hidden), any other as written.
inline QString toolTipAsRead(const QString& tip)
{
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}
