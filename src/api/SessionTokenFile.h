#pragma once

#include <QString>

#include <optional>

// The file that keeps the session token between launches:
// <generic data folder>/PellixSMS/session-token, UTF-8 text, owner-only.
// The token in use lives in APIClient::sessionToken(); the session store
// writes, reads and clears this file. Every file failure is silent.
//
// Tests point the generic data folder elsewhere with XDG_DATA_HOME
// (tests/support/TempDataHome.h).

// None when the system names no data folder for the user.
std::optional<QString> sessionTokenFilePath();

// Replaces the file whole. The folder is created 0700 and the new content is
// written to a temporary file created 0600, then renamed over the old one, so
// no other user can read the token at any moment.
void saveSessionToken(const QString& token);

// The token exactly as stored (nothing trimmed); none for a missing or
// unreadable file, an empty one, or bytes that are not UTF-8.
std::optional<QString> loadSessionToken();

// Removes the file; the folder stays.
void clearSessionToken();
