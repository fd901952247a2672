#pragma once

#include "session/SessionPhase.h"
#include "shell/RouteTable.h"

#include <QPointer>
#include <QWidget>

class APIClient;
class AppUpdater;
class QStackedLayout;
class SessionStore;

// The content of the application window: exactly one screen, the one of the
// session's phase (progress while restoring, the sign-in screens, the locked
// account, the signed-in shell). A phase of another kind, or of another user,
// replaces the screen, which starts afresh; a new payload of the same kind
// otherwise (a locked account's new message) updates it in place. Every entry
// into the signed-in phase, and every new user in it, builds the shell with a
// new shell store. The session's start-up restore runs once,
// when the view is first shown; a view made before it, in the restoring
// phase, builds no screen until then.
class RootView : public QWidget
{
    Q_OBJECT

public:
    RootView(SessionStore& session, const RouteTable& routes, AppUpdater& updater, APIClient& api,
             QWidget* parent = nullptr);

    // Null before the first showing in the restoring phase.
    QWidget* currentScreen() const { return m_screen; }
    SessionPhase::Kind shownKind() const { return m_kind; }

    // Whether the screen of `shown` stays for `next`: the same kind, and for
    // the kinds that carry a user, the same user (by id).
    static bool keepsScreen(const SessionPhase& shown, const SessionPhase& next);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void phaseChanged(const SessionPhase& phase);
    QWidget* buildScreen(const SessionPhase& phase);

    SessionStore& m_session;
    RouteTable m_routes;
    AppUpdater& m_updater;
    APIClient& m_api;
    QStackedLayout* m_stack;
    QPointer<QWidget> m_screen;
    SessionPhase m_phase;
    SessionPhase::Kind m_kind = SessionPhase::Kind::restoring;
    bool m_started = false;
    bool m_starting = false;
};
