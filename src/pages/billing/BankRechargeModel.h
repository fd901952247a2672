#pragma once

#include "api/WriteOutcome.h"
#include "model/BillingRecords.h"
#include "model/PickedFile.h"
#include "shell/ShellStore.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <optional>

class APIClient;

// The state of one bank-transfer recharge: the bank details loaded when it
// is shown, the amount (filtered as it is typed and checked before the bank
// details show), the slip and note, and the upload. The upload changes no
// balance: the service's staff review the slip later.
//
// Setters notify (changed()) only on a real change. The loads belong to the
// model: destroying it, or shutDown(), aborts them and drops their replies.
// The upload belongs to the shell store when there is one: closing the sheet
// or switching to card payment does not cut it off, and its outcome then
// reaches the user as a report of the shell (without a shell it stops, and
// nothing is left to tell).
//
// An upload whose reply was lost says it may have gone through and reads the
// bank details again, so the recent transfers show what the server holds.
class BankRechargeModel : public QObject
{
    Q_OBJECT

public:
    enum class Step { Amount, Transfer, Uploaded };

    static inline const QString uploadedText = QStringLiteral(
        "Bank slip submitted. We'll confirm your transfer and add the amount to your SMS balance.");
    static inline const QString uploadFailedText = QStringLiteral("Your bank slip wasn't uploaded: ");
    static inline const UnconfirmedWrite unconfirmedUpload{
        QStringLiteral("your bank slip was uploaded"),
        QStringLiteral("Check your recent bank transfers (under “Change amount”) before sending it again.")};

    BankRechargeModel(APIClient& api, std::optional<qint64> initialAmount, QObject* parent = nullptr,
                      ShellStore* shell = nullptr);

    const std::optional<RechargeBankInfo>& info() const { return m_info; }
    const std::optional<QString>& loadError() const { return m_loadError; }
    bool isLoaded() const { return m_loaded; }
    const QString& amountText() const { return m_amountText; }
    // Filtered first; every change clears the amount error.
    void setAmountText(const QString& text);
    const std::optional<QString>& amountError() const { return m_amountError; }
    Step step() const { return m_step; }
    // "Change amount": back to the amount, keeping everything else.
    void changeAmount();
    const std::optional<PickedFile>& slip() const { return m_slip; }
    void setSlip(const std::optional<PickedFile>& slip);
    const std::optional<QString>& slipError() const { return m_slipError; }
    void setSlipError(const std::optional<QString>& error);
    const QString& note() const { return m_note; }
    void setNote(const QString& note);
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    bool isUploading() const { return m_uploading; }

    // The amount as a number (0 when it does not read).
    double amountValue() const;
    void pickQuickAmount(qint64 amount);
    // Checks the amount against the loaded limits; on to the transfer step
    // when it passes. Nothing before the details have loaded.
    void validateAmount();

    // GET "billing/recharge/bank": prefills the amount, then keeps the reply
    // (none for null) or the error text (a cancelled request changes nothing).
    QCoro::Task<> load();
    // "Submit bank slip": without a slip, its error; while an upload runs,
    // nothing. Otherwise busy at once, and the upload runs.
    void startSubmit();
    void shutDown();

signals:
    void changed();
    // New bank details arrived after the first (the recent transfers changed).
    void infoReloaded();

private:
    QCoro::Task<> submit(PickedFile slip);
    QCoro::Task<> reloadInfo();
    void setStep(Step step);
    void setErrorMessage(const std::optional<QString>& message);
    void setUploading(bool uploading);
    QObject* requests();

    APIClient& m_api;
    QPointer<ShellStore> m_shell;
    std::optional<qint64> m_initialAmount;
    std::optional<RechargeBankInfo> m_info;
    bool m_loaded = false;
    std::optional<QString> m_loadError;
    QString m_amountText;
    std::optional<QString> m_amountError;
    Step m_step = Step::Amount;
    std::optional<PickedFile> m_slip;
    std::optional<QString> m_slipError;
    QString m_note;
    std::optional<QString> m_errorMessage;
    bool m_uploading = false;
    QObject* m_requests = nullptr;
    bool m_shutDown = false;
};
