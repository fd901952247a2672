#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class DemoPortal;

// Large but honest lists, for measuring the application with a big account:
// a named list's reply repeats the sample account's records up to a count,
// each with an id, a number and a name of its own, and is served in place of
// the real reply (as an override: faults and later changes leave it alone).
//
//   demo-portal --large history=1000000,contacts=1000000
namespace LargeLists {

struct Size
{
    QString name;
    qsizetype count = 0;
};

// The lists that can be made large: history, contacts, groups, members (of
// the first group), sender-ids, sub-users, commissions, notifications,
// schedule, activity, top-recipients, billing-history.
QStringList names();

// "name=count[,name=count…]"; none, with the reason in `error`, when a name
// is unknown or a count is not a whole number from 0 to 10,000,000.
std::optional<QList<Size>> parse(const QString& spec, QString* error);

// Serves that list with `count` records from now on; returns the reply's
// size in bytes.
qsizetype apply(DemoPortal& portal, const Size& size);

} // namespace LargeLists
