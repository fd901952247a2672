#include "support/TempSettings.h"

#include <QSettings>

TempSettings::TempSettings()
{
    Q_ASSERT(m_dir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
}

TempSettings::~TempSettings()
{
    // Nothing may be written to the real folder after the test is done.
    const QString gone = m_dir.path() + QStringLiteral("/gone");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, gone);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, gone);
}
