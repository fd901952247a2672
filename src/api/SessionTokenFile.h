#pragma once

#include <QString>

#include <optional>

// The file that keeps the session token between launches:
// <generic data folder>/PellixSMS/session-token, UTF-8 text, owner-only.
// The token in use lives in APIClient::sessionToken(); the session store
// writes, reads and clears this file. Every file failure is silent.
//
// The folder is used only when it is a real directory (not a symlink) owned
// by this user that no one else may write to; otherwise there is no token,
// and nothing is written or removed there.
//
// Tests point the generic data folder elsewhere with XDG_DATA_HOME
// (tests/support/TempDataHome.h).

// A token is a few dozen bytes; a longer one than this could not go in a
// request header anyway, and is neither saved nor loaded.
inline constexpr qsizetype maxSessionTokenBytes = 8 * 1024;

// None when the system names no data folder for the user.
std::optional<QString> sessionTokenFilePath();

// Replaces the file whole. The folder is created 0700 (an own folder that
// others may read is tightened to 0700) and the new content is written to a
// temporary file created 0600, then renamed over the old one, so no other
// user can read the token at any moment. Temporary files left by a save that
// never finished are removed first.
void saveSessionToken(const QString& token);

// The token exactly as stored (nothing trimmed). None unless the file is a
// regular file (not a symlink, pipe or device), owned by this user, with no
// group or other permissions, of 1 to maxSessionTokenBytes bytes of UTF-8.
// It is opened without following a symlink and without blocking, checked on
// the open descriptor, and read no further than the limit.
std::optional<QString> loadSessionToken();

// Removes the file and any temporary file of an unfinished save; the folder
// stays.
void clearSessionToken();
