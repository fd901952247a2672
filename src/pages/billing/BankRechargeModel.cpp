/*
 * Holds the state of a bank recharge form and runs its requests as coroutines, telling the view
 * about changes through changed(). The usual path is load(), then validateAmount() to reach the
 * transfer step, then startSubmit(), whose upload ends in the uploaded step or an error. The model
 * can be destroyed or shut down while a request is pending, so each coroutine holds a QPointer to
 * it and checks that and m_shutDown after resuming, before it touches members.
 */
#include "pages/billing/BankRechargeModel.h"

#include "api/APIClient.h"
#include "model/ActionReplies.h"
#include "pages/billing/BankRechargeRules.h"
#include "shell/ShellStore.h"

#include <QPointer>

BankRechargeModel::BankRechargeModel(APIClient& api, std::optional<qint64> initialAmount, QObject* parent,
                                     ShellStore* shell)
    : QObject(parent), m_api(api), m_shell(shell), m_initialAmount(initialAmount)
{
}

QObject* BankRechargeModel::requests()
{
    // Created on first use as the owner passed with the model's requests, so shutDown() can end
    // them by deleting this one object.
    if (!m_requests)
        m_requests = new QObject(this);
    return m_requests;
}

void BankRechargeModel::setAmountText(const QString& text)
{
    const QString filtered = BankRechargeRules::filterAmountText(text);
    const bool changedText = filtered != m_amountText;
    m_amountText = filtered;
    const bool hadError = m_amountError.has_value();
    m_amountError.reset();
    // Setting the same text again still notifies if it removed an error, and a change of both
    // sends one signal.
    if (changedText || hadError)
        emit changed();
}

void BankRechargeModel::setStep(Step step)
{
    if (step == m_step)
        return;
    m_step = step;
    emit changed();
}

void BankRechargeModel::changeAmount()
{
    setStep(Step::Amount);
}

void BankRechargeModel::setSlip(const std::optional<PickedFile>& slip)
{
    if (slip == m_slip)
        return;
    m_slip = slip;
    emit changed();
}

void BankRechargeModel::setSlipError(const std::optional<QString>& error)
{
    if (error == m_slipError)
        return;
    m_slipError = error;
    emit changed();
}

void BankRechargeModel::setNote(const QString& note)
{
    if (note == m_note)
        return;
    m_note = note;
    emit changed();
}

void BankRechargeModel::setErrorMessage(const std::optional<QString>& message)
{
    if (message == m_errorMessage)
        return;
    m_errorMessage = message;
    emit changed();
}

void BankRechargeModel::setUploading(bool uploading)
{
    if (uploading == m_uploading)
        return;
    m_uploading = uploading;
    emit changed();
}

double BankRechargeModel::amountValue() const
{
    return BankRechargeRules::amountValue(m_amountText);
}

void BankRechargeModel::pickQuickAmount(qint64 amount)
{
    // Goes through the same setter as typed text, so it is filtered and clears the amount error
    // too.
    setAmountText(QString::number(amount));
}

void BankRechargeModel::validateAmount()
{
    if (!m_info)
        return;
    const std::optional<QString> error = BankRechargeRules::validateAmount(m_amountText, *m_info);
    if (error) {
        // A second try with the same error sends no signal, as nothing on show would differ.
        if (error != m_amountError) {
            m_amountError = error;
            emit changed();
        }
        return;
    }
    if (m_amountError) {
        m_amountError.reset();
        emit changed();
    }
    setStep(Step::Transfer);
}

QCoro::Task<> BankRechargeModel::load()
{
    QPointer self(this);
    // Done before the request, so the amount shows while the details load. Text that is already
    // there is kept.
    if (m_initialAmount && m_amountText.isEmpty())
        setAmountText(QString::number(*m_initialAmount));
    const APIResult<std::optional<RechargeBankInfo>> reply = co_await m_api.request<std::optional<RechargeBankInfo>>(
        QStringLiteral("billing/recharge/bank"), "GET", {}, std::nullopt, requests());
    if (!self || m_shutDown)
        co_return;
    if (reply) {
        // A null reply also counts as loaded: m_info stays empty while m_loaded is true, and
        // validateAmount() then does nothing.
        m_info = *reply;
        m_loaded = true;
    } else if (!reply.error().isCancelled()) {
        const QString text = reply.error().text();
        m_loadError = text.isEmpty() ? QStringLiteral("Couldn't load the bank details. Please try again.") : text;
    }
    emit changed();
}

void BankRechargeModel::startSubmit()
{
    if (m_shutDown || m_uploading)
        return;
    if (!m_slip) {
        setSlipError(QStringLiteral("Please attach your bank slip."));
        return;
    }
    // Busy before the upload starts: a second press in the same moment
    // finds it so and sends nothing.
    setErrorMessage(std::nullopt);
    setUploading(true);
    // The slip is passed by value, so the upload keeps its own copy if the user picks another file
    // meanwhile. The callback is empty because submit() applies the outcome itself.
    QCoro::connect(submit(*m_slip), this, [] {});
}

QCoro::Task<> BankRechargeModel::submit(PickedFile slip)
{
    QPointer self(this);
    // Copied into the coroutine, since m_shell cannot be read once the model is gone.
    QPointer<ShellStore> shell = m_shell;
    const FormFields fields = BankRechargeRules::uploadFields(m_amountText, m_note);
    QList<MultipartFile> files;
    files.append(MultipartFile::fromPicked(QString::fromLatin1("slip"), slip));
    // The owner decides how long the upload may live: under the shell it outlasts the model, under
    // requests() it ends with shutDown().
    QObject* owner = shell ? static_cast<QObject*>(shell.data()) : requests();
    const APIResult<MessageResponse> reply = co_await m_api.upload<MessageResponse>(
        QString::fromLatin1("billing/recharge/slip"), fields, std::move(files), owner);
    // The view is gone (the sheet closed, or card payment was chosen): the
    // shell tells the user how the upload ended.
    const bool shown = self && !m_shutDown;
    if (reply) {
        if (shown) {
            setUploading(false);
            setStep(Step::Uploaded);
        } else if (shell) {
            shell->report(ToastMessage::success(uploadedText));
        }
        co_return;
    }
    const APIError& error = reply.error();
    // A cancelled upload gives no message; the form just stops being busy.
    if (error.isCancelled()) {
        if (shown)
            setUploading(false);
        co_return;
    }
    const std::optional<QString> unconfirmed = lostReply(error, unconfirmedUpload, [self, shown] {
        if (shown)
            QCoro::connect(self->reloadInfo(), self.data(), [] {});
    });
    if (!shown) {
        // Uses the text for a lost reply if there is one, otherwise the fixed prefix followed by
        // the error's own text.
        if (shell)
            shell->report(ToastMessage::error(unconfirmed.value_or(uploadFailedText + error.text())));
        co_return;
    }
    if (unconfirmed) {
        setErrorMessage(unconfirmed);
    } else {
        const BankRechargeRules::UploadErrors errors = BankRechargeRules::uploadErrors(error);
        // Other kinds of error leave the slip's error as it was and set only the general message.
        if (error.kind() == APIError::Kind::Validation)
            setSlipError(errors.slipError);
        setErrorMessage(errors.errorMessage);
    }
    // Last, so the messages are in place before startSubmit() accepts another press.
    setUploading(false);
}

QCoro::Task<> BankRechargeModel::reloadInfo()
{
    QPointer self(this);
    const APIResult<std::optional<RechargeBankInfo>> reply = co_await m_api.request<std::optional<RechargeBankInfo>>(
        QStringLiteral("billing/recharge/bank"), "GET", {}, std::nullopt, requests());
    // A failure keeps what is shown: the upload's text has said what to check.
    if (!self || m_shutDown || !reply || !*reply)
        co_return;
    // Reached only with real details: unlike load(), a null reply is ignored here, so the earlier
    // details stay.
    m_info = *reply;
    emit infoReloaded();
    emit changed();
}

void BankRechargeModel::shutDown()
{
    if (m_shutDown)
        return;
    // Set before the delete, so a coroutine that resumes because its request was aborted already
    // sees it and stops. The exchange clears the member before the object is destroyed, so no
    // dangling pointer is left behind.
    m_shutDown = true;
    delete std::exchange(m_requests, nullptr);
}
