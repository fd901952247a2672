#pragma once

#include "session/BiometricService.h"

#include <QStringList>

// A scripted biometric sensor for tests: a fixed kind, and a scripted answer
// to each check, given at once or held until release().
class FakeBiometricService : public BiometricService
{
    Q_OBJECT

public:
    using BiometricService::BiometricService;

    // What availableBiometryType() answers.
    BiometryType type = BiometryType::fingerprint;
    // What the next check answers (none: the finger matched).
    std::optional<BiometricError> result;
    // Checks wait for release() instead of answering at once.
    bool hold = false;

    // The reasons of every check so far, and how often availability was asked.
    QStringList reasons;
    int availabilityChecks = 0;
    // Checks started and not yet answered.
    int waiting = 0;

    // Answers the held checks with `answer`.
    void release(std::optional<BiometricError> answer);

    QCoro::Task<BiometryType> queryBiometryType() override;
    QCoro::Task<std::optional<BiometricError>> authenticateWithBiometrics(QString reason) override;

signals:
    void released();
};
