#include "shell/RootView.h"

#include "session/AccountLockedView.h"
#include "session/BiometricLockView.h"
#include "session/BiometricSetupView.h"
#include "session/LoginView.h"
#include "session/OtpView.h"
#include "session/SessionStore.h"
#include "shell/MainView.h"
#include "shell/ShellStore.h"
#include "ui/kit/BusySpinner.h"
#include "ui/kit/Palette.h"

#include <QGridLayout>
#include <QStackedLayout>

namespace {

QWidget* progressScreen()
{
    auto* screen = new QWidget();
    screen->setObjectName(QStringLiteral("restoringScreen"));
    auto* centre = new QGridLayout(screen);
    auto* spinner = new BusySpinner(Palette::slate500, 24, screen);
    spinner->setAccessibleName(QStringLiteral("Loading"));
    centre->addWidget(spinner, 0, 0, Qt::AlignCenter);
    return screen;
}

} // namespace

RootView::RootView(SessionStore& session, const RouteTable& routes, AppUpdater& updater, APIClient& api,
                   QWidget* parent)
    : QWidget(parent), m_session(session), m_routes(routes), m_updater(updater), m_api(api),
      m_stack(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("rootView"));
    m_phase = session.phase();
    m_kind = m_phase.kind();
    // Before the session's start-up restore, which runs when the view is
    // first shown, the screen waits for the phase that restore leaves.
    if (m_kind != SessionPhase::Kind::restoring) {
        m_screen = buildScreen(m_phase);
        m_stack->addWidget(m_screen);
    }
    connect(&session, &SessionStore::phaseChanged, this, &RootView::phaseChanged);
}

void RootView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    // Without a saved session the restore ends before start() returns: only
    // the screen it ends on is built, not a progress screen first, which the
    // window's first frame would never show.
    m_starting = true;
    // The session outlives this view.
    m_session.start();
    m_starting = false;
    phaseChanged(m_session.phase());
}

bool RootView::keepsScreen(const SessionPhase& shown, const SessionPhase& next)
{
    if (next.kind() != shown.kind())
        return false;
    // The screens of a user are that user's own: the shell's menu, pages and
    // notifications never pass to another account.
    if (shown.user() && next.user())
        return shown.user()->id == next.user()->id;
    return true;
}

void RootView::phaseChanged(const SessionPhase& phase)
{
    if (m_starting)
        return;
    if (m_screen && keepsScreen(m_phase, phase)) {
        m_phase = phase;
        if (auto* locked = qobject_cast<AccountLockedView*>(m_screen.data()))
            locked->setLockedPhase(phase.status(), phase.message());
        return;
    }
    m_phase = phase;
    m_kind = phase.kind();
    QWidget* next = buildScreen(phase);
    m_stack->addWidget(next);
    m_stack->setCurrentWidget(next);
    if (m_screen) {
        // Later: the old screen may be the sender of the change.
        m_stack->removeWidget(m_screen);
        m_screen->hide();
        m_screen->deleteLater();
    }
    m_screen = next;
}

QWidget* RootView::buildScreen(const SessionPhase& phase)
{
    SessionStore* session = &m_session;
    switch (phase.kind()) {
    case SessionPhase::Kind::restoring:
        return progressScreen();
    case SessionPhase::Kind::signedOut:
        return new LoginView(session);
    case SessionPhase::Kind::awaitingOtp:
        return new OtpView(session);
    case SessionPhase::Kind::biometricLocked:
        return new BiometricLockView(session);
    case SessionPhase::Kind::biometricSetup:
        return new BiometricSetupView(session, phase.user().value_or(AuthUser{}));
    case SessionPhase::Kind::locked:
        return new AccountLockedView(session, phase.status(), phase.message());
    case SessionPhase::Kind::signedIn:
        return new MainView(m_session, phase.user().value_or(AuthUser{}), new ShellStore(m_api), m_routes,
                            &m_updater, m_api);
    }
    return progressScreen();
}
