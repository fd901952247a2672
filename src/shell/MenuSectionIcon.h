#pragma once

#include <QString>

// The symbol of a sidebar menu section, by its name lower-cased (no
// trimming): "SMS" gets "message", "Reports" and "Report" "doc.text"; a name
// in no row gets "folder". The sub-user permission sheet uses it too.
QString menuSectionIcon(const QString& sectionName);
