#pragma once

#include <QString>

// Money and numbers as the user reads them, in the default QLocale (the
// system's unless the application or a test sets another).

// "LKR " and the amount with 2 to maxFractionDigits fraction digits (2 for
// amounts, 4 for rates per SMS) and the locale's grouping. maxFractionDigits >= 2.
QString formatLKR(double amount, int maxFractionDigits);

// The amount with exactly 2 fraction digits and the locale's grouping.
QString formatAmount(double amount);

// A count with the locale's grouping ("1,204").
QString formatInteger(qint64 value);

// A byte count in decimal units the way file sizes are written: "Zero KB",
// "1 byte", "512 bytes", "20 KB", "2.1 MB", "1.25 GB".
QString formatByteCount(qint64 bytes);
