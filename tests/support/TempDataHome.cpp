/*
 * Swaps XDG_DATA_HOME and later restores it. The separate flag is needed because qgetenv gives an
 * empty array both for an unset variable and for an empty one.
 */
#include "support/TempDataHome.h"

#include <QFile>

TempDataHome::TempDataHome()
    : m_previous(qgetenv("XDG_DATA_HOME"))
    , m_hadPrevious(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
{
    Q_ASSERT(m_dir.isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.path()));
}

TempDataHome::~TempDataHome()
{
    if (m_hadPrevious)
        qputenv("XDG_DATA_HOME", m_previous);
    else
        qunsetenv("XDG_DATA_HOME");
}
