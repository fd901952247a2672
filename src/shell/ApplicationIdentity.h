#pragma once

#include <QString>

class QWidget;

// Who the application is to the desktop and to QSettings: its name, version,
// organization and desktop id. Set once at start-up, before any setting is
// read; the user's settings then live in ~/.config/PellixSMS/PellixSMS.conf.
namespace ApplicationIdentity {

inline const QString name = QStringLiteral("PellixSMS");
inline const QString organizationName = QStringLiteral("PellixSMS");
inline const QString organizationDomain = QStringLiteral("pellixsms.example");
// The id of the desktop entry, AppStream metainfo and icon.
inline const QString desktopId = QStringLiteral("example.pellixsms.PellixSMS");

void apply();
// Sets the application's icon (the logo) once `window` has shown its first
// frame: drawing the icon's sizes would hold that frame up.
void setIconOnceShown(QWidget& window);

} // namespace ApplicationIdentity
