#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Points the user's generic data folder (where the session-token file lives)
// at a fresh temporary folder for the life of the object, so tests never
// touch the real one and parallel test programs never share one.
class TempDataHome
{
public:
    TempDataHome();
    ~TempDataHome();
    TempDataHome(const TempDataHome&) = delete;
    TempDataHome& operator=(const TempDataHome&) = delete;

    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious;
};
