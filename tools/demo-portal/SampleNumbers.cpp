/*
 * Draws a prefix in proportion to its weight, adds seven zero-padded digits and writes about three
 * in a hundred numbers with +94 for the leading 0.
 */
#include "SampleNumbers.h"

QString SampleNumbers::randomNumber(QRandomGenerator& rng)
{
    // Dialog 077/076/074, Mobitel 071/070, Hutch 078/072, Airtel 075.
    static const struct { const char* prefix; int weight; } prefixes[] = {
        {"077", 22}, {"076", 12}, {"074", 6}, {"071", 18}, {"070", 10}, {"078", 11}, {"072", 7}, {"075", 14},
    };
    int total = 0;
    for (const auto& p : prefixes)
        total += p.weight;
    // A pick of 36 passes 077 and 076, shrinks to 2 and stops at 074.
    int pick = rng.bounded(total);
    QString prefix;
    for (const auto& p : prefixes) {
        if (pick < p.weight) {
            prefix = QLatin1String(p.prefix);
            break;
        }
        pick -= p.weight;
    }
    const QString rest = QStringLiteral("%1").arg(rng.bounded(10000000), 7, 10, QLatin1Char('0'));
    if (rng.bounded(100) < 3)
        return QStringLiteral("+94") + prefix.mid(1) + rest;
    return prefix + rest;
}
