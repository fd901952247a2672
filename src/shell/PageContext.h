#pragma once

#include "model/AccountRecords.h"

class APIClient;
class AppUpdater;
class SessionStore;
class ShellStore;

// What every signed-in page is built with: the session and shell stores of
// the window, the portal client, the updater (for the account menu) and the
// signed-in user. The signed-in shell makes one per sign-in and hands it to
// every page factory; all pointers outlive the pages.
struct PageContext
{
    SessionStore* session = nullptr;
    ShellStore* shell = nullptr;
    APIClient* api = nullptr;
    AppUpdater* updater = nullptr;
    AuthUser user;
};
