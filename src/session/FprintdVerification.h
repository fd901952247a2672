#pragma once

#include "session/BiometricError.h"

#include <QDBusConnection>
#include <QObject>
#include <QPointer>

#include <optional>

class BiometricPrompt;
class QWidget;

// One fingerprint check in progress: its prompt, the reader's verify-status
// signals and the daemon's presence, reduced to one outcome. The first
// outcome wins; it closes the prompt and emits finished() once.
class FprintdVerification : public QObject
{
    Q_OBJECT

public:
    FprintdVerification(const QDBusConnection& bus, const QString& service, const QString& reason,
                        QWidget* promptParent);
    ~FprintdVerification() override;

    // Follows the verify-status signal of the claimed reader.
    void watchDevice(const QString& devicePath, const QString& deviceInterface);

    bool isFinished() const { return m_finished; }
    // The outcome once finished: none when the finger matched.
    const std::optional<BiometricError>& error() const { return m_error; }
    void finish(std::optional<BiometricError> error);

    // The hint for a verify-status result that asks for another try; empty
    // for a result that ends the check.
    static QString retryHint(const QString& result);
    // The outcome of a result that ends the check.
    static std::optional<BiometricError> outcome(const QString& result);

signals:
    void finished();

private slots:
    void onVerifyStatus(const QString& result, bool done);

private:
    QDBusConnection m_bus;
    QString m_service;
    QPointer<BiometricPrompt> m_prompt;
    bool m_finished = false;
    std::optional<BiometricError> m_error;
};
