/*
 * Answers each check from the public fields; a held check is a coroutine suspended on released().
 */
#include "support/session/FakeBiometricService.h"

#include <QCoroSignal>

void FakeBiometricService::release(std::optional<BiometricError> answer)
{
    // Set before the signal, because held checks read `result` only after they wake. It stays as
    // the answer to later checks.
    result = std::move(answer);
    emit released();
}

QCoro::Task<BiometryType> FakeBiometricService::queryBiometryType()
{
    ++availabilityChecks;
    co_return type;
}

QCoro::Task<std::optional<BiometricError>> FakeBiometricService::authenticateWithBiometrics(QString reason)
{
    reasons.append(reason);
    if (hold) {
        ++waiting;
        co_await qCoro(this, &FakeBiometricService::released);
        --waiting;
    }
    co_return result;
}
