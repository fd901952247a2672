#pragma once

#include <QTemporaryDir>

// Points the user's QSettings at a fresh temporary folder for the life of
// the object, so tests never read or change the real settings. Settings made
// after it starts from nothing.
class TempSettings
{
public:
    TempSettings();
    ~TempSettings();
    TempSettings(const TempSettings&) = delete;
    TempSettings& operator=(const TempSettings&) = delete;

    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};
