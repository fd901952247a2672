/*
 * Builds the card of one requested sender ID and keeps its widgets in step with the row. Edits
 * leave as signals that carry the row's id, and setState brings the resulting row back into the
 * title, texts, counter, error, type and highlight. The id is fixed at construction while the
 * number follows the position, so a signal still names the right row after another one is removed.
 * The constructor leaves the title, counter and type choice blank, so setState has to follow it
 * before the card is shown.
 */
#include "pages/sender_ids/RequestRowEditor.h"

#include "pages/sender_ids/TypeOptionButton.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/ChoiceGroup.h"
#include "ui/kit/FieldChrome.h"
#include "ui/kit/FieldError.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/TabularNumberLabel.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {
const QColor activeFill(0xF8, 0xFA, 0xFF);
const QColor activeBorder(0xC7, 0xD2, 0xFE);
const QColor red(0xEF, 0x44, 0x44);
const QColor amber(0xF5, 0x9E, 0x0B);
} // namespace

RequestRowEditor::RequestRowEditor(const SenderIdRequestRow& row, QWidget* parent)
    : RoundedPanel(16, {Qt::white}, Palette::slate200, parent), m_id(row.id)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto* titleRow = new QHBoxLayout;
    m_title = new PlainLabel(QString(), uiFont(12, QFont::Bold), Palette::slate500, this);
    titleRow->addWidget(m_title);
    titleRow->addStretch(1);
    m_remove = new IconButton(QStringLiteral("trash"), QStringLiteral("Remove Sender ID"), this);
    m_remove->setObjectName(QStringLiteral("removeRowButton"));
    m_remove->setSymbol(QStringLiteral("trash"), red, 12, QFont::Normal);
    m_remove->setTile(QSizeF(22, 22), 6, Qt::transparent, Palette::withAlpha(red, 0.08));
    titleRow->addWidget(m_remove);
    column->addLayout(titleRow);

    // Name with its counter, then the type choice.
    auto* nameAndType = new QHBoxLayout;
    nameAndType->setSpacing(12);
    auto* nameColumn = new QVBoxLayout;
    nameColumn->setSpacing(6);
    auto* nameBox = new QWidget;
    auto* nameRow = new QHBoxLayout(nameBox);
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->setSpacing(8);
    m_name = new QLineEdit(nameBox);
    m_name->setObjectName(QStringLiteral("senderNameInput"));
    m_name->setPlaceholderText(QStringLiteral("e.g. MYSHOP"));
    m_name->setFrame(false);
    m_name->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    m_counter = new TabularNumberLabel(nameBox);
    m_counter->setObjectName(QStringLiteral("senderNameCounter"));
    // The input takes all the spare width, and the counter keeps just the width it needs.
    nameRow->addWidget(m_name, 1);
    nameRow->addWidget(m_counter, 0, Qt::AlignVCenter);
    m_nameChrome = new FieldChrome(nameBox, this);
    // The chrome gives its content the field font; the counter keeps its own.
    m_counter->setTextFont(uiFont(11, QFont::DemiBold));
    nameColumn->addWidget(m_nameChrome);
    m_error = new FieldError(QString(), red, this);
    m_error->setObjectName(QStringLiteral("senderNameError"));
    nameColumn->addWidget(m_error);
    nameAndType->addLayout(nameColumn, 1);

    auto* types = new QHBoxLayout;
    types->setSpacing(8);
    m_transactional = new TypeOptionButton(QStringLiteral("checkmark.shield.fill"), QColor(0x63, 0x66, 0xF1),
                                           SenderIdRequestForm::transactional, QStringLiteral("Alerts, OTPs"), this);
    m_promotional = new TypeOptionButton(QStringLiteral("megaphone.fill"), QColor(0xEC, 0x48, 0x99),
                                         SenderIdRequestForm::promotional, QStringLiteral("Offers, campaigns"), this);
    m_typeChoice = new ChoiceGroup(this);
    // The title doubles as the value of the choice: it is what typeChosen sends, what setState
    // selects by and what typeOption looks up. Titles and the type strings stored in a row must
    // therefore stay identical.
    for (TypeOptionButton* option : {m_transactional, m_promotional}) {
        option->setObjectName(QStringLiteral("typeOption:") + option->title());
        types->addWidget(option);
        m_typeChoice->addButton(option, option->title());
    }
    connect(m_typeChoice, &ChoiceGroup::chosen, this,
            [this](const QVariant& type) { emit typeChosen(m_id, type.toString()); });
    nameAndType->addLayout(types);
    nameAndType->setAlignment(types, Qt::AlignTop);
    column->addLayout(nameAndType);

    m_description = new QLineEdit;
    m_description->setObjectName(QStringLiteral("descriptionInput"));
    m_description->setPlaceholderText(QStringLiteral("Description (optional) \u2014 what will you send from this ID?"));
    m_description->setAccessibleName(QStringLiteral("Description (optional)"));
    column->addWidget(new FieldChrome(m_description, this));

    connect(m_remove, &QAbstractButton::clicked, this, [this] { emit removeRequested(m_id); });
    // Every change of the texts, typed or set by assistive technology; the
    // form's own values come back unchanged.
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString& text) { emit nameEdited(m_id, text); });
    connect(m_description, &QLineEdit::textChanged, this,
            [this](const QString& text) { emit descriptionEdited(m_id, text); });

    // These calls already emit nameEdited or descriptionEdited when the row has text, but no
    // caller can be connected to a card that is still being constructed.
    m_name->setText(row.name);
    m_description->setText(row.description);
    // A fixed height keeps the card at its size hint, so spare room in the layout does not stretch
    // it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Spaces at either end do not count: " MYSHOP " gives the same text as "MYSHOP". The count comes
// from the form's characterCount, so the number shown and the form's own count agree.
QString RequestRowEditor::counterFor(const QString& name)
{
    return QStringLiteral("%1/%2")
        .arg(SenderIdRequestForm::characterCount(name.trimmed()))
        .arg(SenderIdRequestForm::nameLimit);
}

// Can be called after every edit: with an unchanged row neither line edit is touched, so the caret
// and selection survive while the user types. A changed text makes setText emit the edit signal
// again, before the rest of this method has run; a nested call with the same row finds the texts
// equal and goes no deeper.
void RequestRowEditor::setState(int number, const SenderIdRequestRow& row, bool active,
                                const std::optional<QString>& error, bool removable)
{
    setObjectName(QStringLiteral("requestRow:%1").arg(number));
    const QString title = QStringLiteral("Sender ID %1").arg(number);
    m_title->setText(title);
    setAccessibleName(title);
    m_name->setAccessibleName(title + QStringLiteral(" name"));
    m_remove->setAccessibleName(QStringLiteral("Remove Sender ID %1").arg(number));
    m_remove->setVisible(removable);

    if (m_name->text() != row.name) {
        // The form cut it back: keep the caret at the end of what is left.
        m_name->setText(row.name);
        // Caret positions count UTF-16 units, hence size() here and not the form's characterCount.
        m_name->setCursorPosition(int(row.name.size()));
    }
    // Compared first for the same reason as the name: setText would move the caret to the end and
    // drop the undo history.
    if (m_description->text() != row.description)
        m_description->setText(row.description);

    // Measured as in counterFor, so colour and number change together. With a limit of 11, ten
    // characters stay slate and the eleventh turns the counter amber.
    const qsizetype length = SenderIdRequestForm::characterCount(row.name.trimmed());
    m_counter->setText(counterFor(row.name));
    m_counter->setColor(length < SenderIdRequestForm::nameLimit ? Palette::slate400 : amber);

    // The presence of an error decides the look, not its text; nullopt clears both the frame and
    // the line.
    m_nameChrome->setInvalid(error.has_value());
    m_error->setVisible(error.has_value());
    m_error->setText(error.value_or(QString()));

    m_typeChoice->setChoice(row.type);

    m_active = active;
    setFill({active ? activeFill : QColor(Qt::white)});
    setStroke(active ? activeBorder : Palette::slate200);
}

// Returns nullptr for a type that matches neither title, so callers have to test the result.
TypeOptionButton* RequestRowEditor::typeOption(const QString& type) const
{
    if (type == m_transactional->title())
        return m_transactional;
    if (type == m_promotional->title())
        return m_promotional;
    return nullptr;
}

QString RequestRowEditor::counterText() const
{
    return m_counter->text();
}

std::optional<QString> RequestRowEditor::shownError() const
{
    // isHidden() reads the widget's own flag, so an error also counts while the card or its window
    // is not on screen yet; isVisible() would be false then.
    if (m_error->isHidden())
        return std::nullopt;
    return m_error->text();
}

// Presses that a child accepts, such as those in a line edit, do not arrive here; this handles the
// ones that reach the card itself.
void RequestRowEditor::mousePressEvent(QMouseEvent* event)
{
    emit activated(m_id);
    RoundedPanel::mousePressEvent(event);
}
