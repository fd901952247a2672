/*
 * Builds a small form for one phone number and saves it through the contacts model. Each change of
 * the text runs refresh(), which derives the whole look of the form from three things: the text,
 * the stored failure and the saving flag. save() changes the flag and the failure, calls refresh()
 * and waits for the model's answer, which either closes the sheet or stores a new failure and
 * refreshes again. Code that changes this state must call refresh() afterwards, since the widgets
 * do not follow it by themselves.
 */
#include "pages/contacts/AddContactSheet.h"

#include "model/MobileNumbers.h"
#include "pages/contacts/ContactsModel.h"
#include "ui/kit/BorderedButton.h"
#include "ui/kit/FieldChrome.h"
#include "ui/kit/FieldError.h"
#include "ui/kit/FormFieldLabel.h"
#include "ui/kit/NetworkBadge.h"
#include "ui/kit/PrimaryActionButton.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {
const QColor validGreen(0x10, 0xB9, 0x81);
const QList<QColor> sheetColors{QColor(0x63, 0x66, 0xF1), QColor(0x3B, 0x82, 0xF6)};
} // namespace

AddContactSheet::AddContactSheet(ContactsModel* model, QWidget* parent)
    : SheetDialog(QStringLiteral("Add Contact"), QStringLiteral("Save a Sri Lankan mobile number"),
                  QStringLiteral("person.crop.circle.badge.plus"), sheetColors, parent),
      m_model(model)
{
    setObjectName(QStringLiteral("addContactSheet"));
    setDesignedSize(fixedSize, Growth::withContent);

    body()->setContentsMargins(24, 24, 24, 24);
    body()->setSpacing(10);
    body()->addWidget(new FormFieldLabel(QStringLiteral("Phone Number"), QStringLiteral("phone.fill"),
                                         QStringLiteral("07XXXXXXXX or +947XXXXXXXX"), this));

    auto* row = new QWidget;
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(8);
    m_phone = new QLineEdit(row);
    m_phone->setObjectName(QStringLiteral("addContactPhone"));
    m_phone->setAccessibleName(QStringLiteral("Phone Number"));
    m_phone->setPlaceholderText(QStringLiteral("e.g. 0771234567"));
    m_phone->setInputMethodHints(Qt::ImhDialableCharactersOnly | Qt::ImhNoPredictiveText);
    m_phone->setFrame(false);
    rowLayout->addWidget(m_phone, 1);
    m_network = new NetworkBadge(MobileNetwork::Other, row);
    m_network->setObjectName(QStringLiteral("addContactNetwork"));
    rowLayout->addWidget(m_network, 0, Qt::AlignVCenter);
    m_status = new SymbolLabel(QStringLiteral("checkmark.circle.fill"), validGreen, 16, QFont::Normal, row);
    m_status->setObjectName(QStringLiteral("addContactStatus"));
    rowLayout->addWidget(m_status, 0, Qt::AlignVCenter);
    m_chrome = new FieldChrome(row, this);
    m_chrome->setObjectName(QStringLiteral("addContactChrome"));
    // The chrome styles only a line edit it holds itself.
    m_phone->setFont(row->font());
    m_phone->setPalette(row->palette());
    body()->addWidget(m_chrome);

    m_error = new FieldError(QString(), FieldError::defaultTint, this);
    m_error->setObjectName(QStringLiteral("addContactError"));
    body()->addWidget(m_error);
    body()->addStretch(1);

    m_cancel = new BorderedButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("addContactCancel"));
    connect(m_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    m_save = new PrimaryActionButton(QStringLiteral("Add Contact"), QStringLiteral("Saving…"), QStringLiteral("plus"),
                                     sheetColors, this);
    m_save->setObjectName(QStringLiteral("addContactSave"));
    connect(m_save, &QAbstractButton::clicked, this, &AddContactSheet::save);
    footer()->addStretch(1);
    footer()->addWidget(m_cancel, 0, Qt::AlignVCenter);
    footer()->addWidget(m_save, 0, Qt::AlignVCenter);

    // Return in the field saves too; the button answers it (and ignores it
    // while disabled).
    connect(m_phone, &QLineEdit::textChanged, this, &AddContactSheet::refresh);
    m_phone->setFocus();
    // Runs last because it touches the field, badge, status, error line and save button, which
    // must all exist. It gives the empty field its first look.
    refresh();
}

QString AddContactSheet::trimmed(const QString& text)
{
    // A tab is a control character, not a space separator, so it needs its own test. A no-break
    // space is a separator and is dropped too.
    const auto blank = [](QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; };
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && blank(text[start]))
        ++start;
    // The bound at start makes blank text come out empty. For two spaces, "07" and one space,
    // start stops at 2 and end at 4, which leaves the two digits.
    while (end > start && blank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

QString AddContactSheet::trimmedNumber() const
{
    return trimmed(m_phone->text());
}

bool AddContactSheet::isNumberValid() const
{
    return isValidMobileNumber(trimmedNumber());
}

bool AddContactSheet::isNumberInvalid() const
{
    // Empty input is not called invalid, so an untouched form shows no error.
    return !trimmedNumber().isEmpty() && !isNumberValid();
}

QString AddContactSheet::shownError() const
{
    // isVisibleTo() asks whether the line would show once the sheet does, so the answer is also
    // right before the sheet is opened.
    return m_error->isVisibleTo(this) ? m_error->text() : QString();
}

void AddContactSheet::refresh()
{
    const QString number = trimmedNumber();
    const bool valid = isValidMobileNumber(number);
    const bool invalid = !number.isEmpty() && !valid;
    m_chrome->setValid(valid);
    m_chrome->setInvalid(invalid);
    m_network->setVisible(valid);
    // The badge changes only for a valid number; otherwise it is hidden and keeps its last
    // network.
    if (valid)
        m_network->setNetwork(MobileNetwork(number));
    m_status->setVisible(!number.isEmpty());
    m_status->setSymbol(valid ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("xmark.circle.fill"));
    m_status->setColor(valid ? validGreen : FieldError::defaultTint);
    m_status->setAccessibleName(valid ? QStringLiteral("Valid number") : QStringLiteral("Invalid number"));

    // The live check hides a stored failure while the number is invalid.
    const std::optional<QString> error =
        invalid ? std::optional(QStringLiteral("Invalid Sri Lankan number.")) : m_errorMessage;
    // With no live error and no stored failure the optional is empty, which clears the text and
    // hides the line. Typing does not erase a stored failure: it comes back when the number is
    // valid again, until the next save.
    m_error->setText(error.value_or(QString()));
    m_error->setVisible(error.has_value());

    // Busy and enabled are set separately: the enabled state follows the number even during a
    // request. What stops a second request is the m_saving test in save().
    m_save->setBusy(m_saving);
    m_save->setActionEnabled(valid);
}

void AddContactSheet::save()
{
    // Both tests are repeated here because save() is public and can be called without the button.
    if (m_saving || !isNumberValid())
        return;
    // The old failure goes before the refresh, so it is not shown beside the busy button.
    m_errorMessage.reset();
    m_saving = true;
    refresh();
    // The number is read once, at this point, so later typing does not change the running request.
    // Passing this as context keeps the callback from running on a destroyed sheet.
    QCoro::connect(m_model->addContact(trimmedNumber()), this, [this](const ContactsModel::Outcome& outcome) {
        m_saving = false;
        if (outcome.saved) {
            // The page has shown the message and is reloading.
            accept();
            return;
        }
        // The text is left alone so the user can correct or resend it.
        m_errorMessage = outcome.text;
        refresh();
    });
}
