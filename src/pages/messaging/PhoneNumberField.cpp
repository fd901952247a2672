/*
 * Builds the labelled phone input and keeps its symbol, border and error line in step with the
 * text. A change of text, typed or set by code, comes in through the line edit's textChanged, runs
 * refresh() and only then leaves as the field's own signal. refresh() derives the whole look from
 * two things: the trimmed text and m_showsError. The symbol reacts from the first character, while
 * the error line waits for setShowsError(true).
 */
#include "pages/messaging/PhoneNumberField.h"

#include "model/MobileNumbers.h"
#include "ui/kit/FieldChrome.h"
#include "ui/kit/FieldError.h"
#include "ui/kit/FormFieldLabel.h"
#include "ui/kit/Palette.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
const QColor validGreen(0x10, 0xB9, 0x81);
} // namespace

PhoneNumberField::PhoneNumberField(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new FormFieldLabel(QStringLiteral("Phone Number"), QStringLiteral("phone.fill"),
                                         QStringLiteral("07XXXXXXXX or +947XXXXXXXX"), this));

    auto* row = new QWidget;
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(8);
    m_edit = new QLineEdit(row);
    m_edit->setObjectName(QStringLiteral("phoneNumberInput"));
    m_edit->setAccessibleName(QStringLiteral("Phone Number"));
    m_edit->setPlaceholderText(QStringLiteral("e.g. 0771234567"));
    m_edit->setInputMethodHints(Qt::ImhDialableCharactersOnly | Qt::ImhNoPredictiveText);
    m_edit->setFrame(false);
    rowLayout->addWidget(m_edit, 1);
    m_status = new SymbolLabel(QStringLiteral("checkmark.circle.fill"), validGreen, 16, QFont::Normal, row);
    m_status->setObjectName(QStringLiteral("phoneNumberStatus"));
    rowLayout->addWidget(m_status, 0, Qt::AlignVCenter);
    m_chrome = new FieldChrome(row, this);
    m_chrome->setObjectName(QStringLiteral("phoneNumberChrome"));
    // The chrome styles only a line edit it holds itself.
    m_edit->setFont(row->font());
    m_edit->setPalette(row->palette());
    column->addWidget(m_chrome);

    m_error = new FieldError(QString(), FieldError::defaultTint, this);
    m_error->setObjectName(QStringLiteral("phoneNumberError"));
    column->addWidget(m_error);

    // Refreshing before emitting means a listener finds the field already up to date. The send
    // form answers this signal with setShowsError(), which returns early on an unchanged flag, so
    // the field cannot leave its own refresh to the form.
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        refresh();
        emit textChanged(text);
    });
    // No textChanged has come yet, so this call is what hides the symbol and the error line of the
    // empty input.
    refresh();
}

QString PhoneNumberField::text() const
{
    return m_edit->text();
}

void PhoneNumberField::setText(const QString& text)
{
    // QLineEdit::setText() moves the cursor to the end and clears the undo history, even for equal
    // text; the test spares both.
    if (text != m_edit->text())
        m_edit->setText(text);
}

bool PhoneNumberField::isValid() const
{
    return isValidMobileNumber(trimmedText());
}

void PhoneNumberField::setShowsError(bool shows)
{
    if (shows == m_showsError)
        return;
    m_showsError = shows;
    refresh();
}

void PhoneNumberField::setReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
}

QString PhoneNumberField::trimmed(const QString& text)
{
    // For " 0771234567\t" (12 characters) start stops at 1 and end at 11, so mid(1, 10) leaves the
    // ten digits. For blanks alone start runs up to end, the second loop never starts and the
    // result is empty.
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && blank(text[start]))
        ++start;
    while (end > start && blank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

std::optional<QString> PhoneNumberField::errorText(const QString& trimmedNumber)
{
    // Tested before validity, so that blank input asks for a number instead of calling it invalid.
    if (trimmedNumber.isEmpty())
        return QStringLiteral("Enter a phone number.");
    if (!isValidMobileNumber(trimmedNumber))
        return QStringLiteral("Enter a valid Sri Lankan mobile number.");
    return std::nullopt;
}

void PhoneNumberField::refresh()
{
    const QString number = trimmedText();
    const bool valid = isValidMobileNumber(number);
    m_status->setVisible(!number.isEmpty());
    m_status->setSymbol(valid ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("xmark.circle.fill"));
    m_status->setColor(valid ? validGreen : FieldError::defaultTint);
    m_status->setAccessibleName(valid ? QStringLiteral("Valid number") : QStringLiteral("Invalid number"));
    m_chrome->setInvalid(m_showsError && !valid);
    m_chrome->setValid(!number.isEmpty() && valid);
    // With the flag off there is no error whatever the input holds: the text is emptied and the
    // hidden line takes no room in the column.
    const std::optional<QString> error = m_showsError ? errorText(number) : std::nullopt;
    m_error->setText(error.value_or(QString()));
    m_error->setVisible(error.has_value());
}
