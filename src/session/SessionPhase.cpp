/*
 * Builds the phases that carry data: each factory starts from the bare kind and moves its by-value
 * arguments into the fields belonging to that kind.
 */
#include "session/SessionPhase.h"

SessionPhase SessionPhase::biometricSetup(AuthUser user)
{
    SessionPhase phase(Kind::biometricSetup);
    phase.m_user = std::move(user);
    return phase;
}

SessionPhase SessionPhase::locked(QString status, QString message)
{
    SessionPhase phase(Kind::locked);
    phase.m_status = std::move(status);
    phase.m_message = std::move(message);
    return phase;
}

SessionPhase SessionPhase::signedIn(AuthUser user)
{
    SessionPhase phase(Kind::signedIn);
    phase.m_user = std::move(user);
    return phase;
}
