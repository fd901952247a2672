#pragma once

#include <QString>

// The share of `count` in `total` with one decimal and a per-cent sign
// ("33.3%"), written the same way in every locale. "0.0%" when the total is
// below 1; "<0.1%" for a positive count whose share is below 0.1; a count
// above the total gives more than 100 %.
QString percentText(qint64 count, qint64 total);
