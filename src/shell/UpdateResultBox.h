#pragma once

#include "shell/AppUpdater.h"

#include <QMessageBox>

// The message box that tells the outcome of an update check: up to date,
// a newer version with a button that opens its release page in the browser,
// or why the check failed. Deletes itself when closed. Its buttons carry the
// object names "openReleasePageButton" and "closeUpdateBoxButton".
QMessageBox* makeUpdateResultBox(const AppUpdater::CheckResult& result, QWidget* parent);
