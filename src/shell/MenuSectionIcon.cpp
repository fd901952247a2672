/*
 * Finds a section's symbol by scanning a constant table for the lower-cased name, with a folder as
 * the fallback.
 */
#include "shell/MenuSectionIcon.h"

QString menuSectionIcon(const QString& sectionName)
{
    struct Row
    {
        const char16_t* name;
        const char16_t* symbol;
    };
    // Names here must be lower case, since the key is lowered before the comparison. The whole key
    // has to match, so each spelling needs its own row.
    static constexpr Row table[] = {
        {u"dashboard", u"square.grid.2x2"},
        {u"administration", u"checkmark.shield"},
        {u"sms", u"message"},
        {u"contacts", u"person.2"},
        {u"analytics", u"chart.bar.xaxis"},
        {u"finance", u"creditcard"},
        {u"settings", u"gearshape"},
        {u"reports", u"doc.text"},
        {u"report", u"doc.text"},
        {u"referrals", u"gift"},
    };
    // QString::toLower does not follow the locale: a Turkish "I" still finds "sms".
    const QString key = sectionName.toLower();
    for (const Row& row : table) {
        if (key == QStringView(row.name))
            return QString::fromUtf16(row.symbol);
    }
    return QStringLiteral("folder");
}
