#pragma once

#include "model/ContactRecords.h"
#include "model/MobileNumbers.h"

#include <QList>
#include <QString>

#include <optional>

// Which contacts the grid shows for a number search and a network.
//
// A search keeps only its numeric characters (any script's, not only 0 to 9)
// and "+", in order; everything else is dropped, nothing is trimmed or
// rewritten. What is left must appear in the number exactly as stored, so
// "+9477" does not find "0771234567". An empty key matches every number.
namespace ContactFilter {

QString searchKey(QStringView search);

bool matches(const Contact& contact, QStringView key, std::optional<MobileNetwork> network);

// Positions in `contacts` of those that pass, in the list's own order.
QList<qsizetype> filter(const QList<Contact>& contacts, QStringView search,
                        std::optional<MobileNetwork> network);

} // namespace ContactFilter
