/*
 * Shows a sender picker with either a note that there is nothing to choose or an error that
 * nothing was chosen. The setters store one piece of state each and call refresh(), which applies
 * all of it to the child widgets. A pick travels outwards as chosen() with the sender's id and is
 * not stored here; the owner has to hand it back through setSelection().
 */
#include "pages/messaging/SenderField.h"

#include "ui/kit/DiscardWidget.h"
#include "ui/kit/FieldError.h"
#include "ui/kit/FormFieldLabel.h"
#include "ui/kit/OptionPicker.h"

#include <QVBoxLayout>

namespace {
const QColor noteAmber(0xD9, 0x77, 0x06);
} // namespace

SenderField::SenderField(const QString& kindName, QWidget* parent) : QWidget(parent), m_kindName(kindName)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(8);
    m_column->addWidget(new FormFieldLabel(QStringLiteral("Sender ID"), QStringLiteral("person.text.rectangle"),
                                           std::nullopt, this));
    m_note = new FieldError(noSendersNote(kindName), noteAmber, this);
    m_note->setObjectName(QStringLiteral("senderNote"));
    m_error = new FieldError(QStringLiteral("Select a sender ID."), FieldError::defaultTint, this);
    m_error->setObjectName(QStringLiteral("senderError"));
    // Called between the label and the messages so that the picker lands between them in the
    // column. It must also precede refresh(), which uses m_picker.
    rebuildPicker();
    m_column->addWidget(m_note);
    m_column->addWidget(m_error);
    refresh();
}

QString SenderField::noSendersNote(const QString& kindName)
{
    return QStringLiteral("No active ") + kindName + QStringLiteral(" sender ID on this account yet.");
}

// The placeholder is given when the picker is constructed, so the picker is replaced when the list
// turns from empty to filled or back; other changes just refresh the options.
void SenderField::setSenders(const QList<SenderOption>& senders)
{
    const bool wasEmpty = m_senders.isEmpty();
    m_senders = senders;
    if (wasEmpty != m_senders.isEmpty())
        rebuildPicker();
    refresh();
}

void SenderField::setSelection(std::optional<qint64> senderId)
{
    m_selection = senderId;
    refresh();
}

void SenderField::setShowsError(bool shows)
{
    m_showsError = shows;
    refresh();
}

void SenderField::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    refresh();
}

void SenderField::rebuildPicker()
{
    // The placeholder says whether there is anything to choose.
    auto* picker = new OptionPicker(m_senders.isEmpty() ? QStringLiteral("No sender IDs available")
                                                        : QStringLiteral("Select sender ID\u2026"),
                                    this);
    picker->setObjectName(QStringLiteral("senderPicker"));
    picker->setAccessibleName(QStringLiteral("Sender ID"));
    // Options are identified by their place in the list, so any sender id fits.
    connect(picker, &OptionPicker::activated, this, [this](int index) {
        // The index is looked up in the current list, so one outside its range is ignored.
        if (index >= 0 && index < m_senders.size())
            emit chosen(m_senders[index].id);
    });
    if (m_picker) {
        // replaceWidget() keeps the position in the column and returns the old layout item, which
        // the caller owns and must delete. The old widget is not deleted by it and is discarded
        // separately.
        delete m_column->replaceWidget(m_picker, picker);
        discardWidget(m_picker);
    } else {
        m_column->addWidget(picker);
    }
    m_picker = picker;
}

void SenderField::refresh()
{
    // Translates the selected id into a list position. If an id occurs twice, the first entry is
    // marked; an id not in the list marks none, though m_selection keeps it.
    QList<OptionPicker::Option> options;
    std::optional<int> index;
    for (qsizetype i = 0; i < m_senders.size(); ++i) {
        options.append({int(i), m_senders[i].senderId});
        if (!index && m_selection == m_senders[i].id)
            index = int(i);
    }
    // This runs after every setter, so the options are replaced only if they differ.
    if (options != m_picker->options())
        m_picker->setOptions(options);
    m_picker->setSelection(index);
    m_picker->setEnabled(!m_readOnly && !m_senders.isEmpty());
    m_picker->setInvalid(m_showsError && !m_selection);
    // Note and error depend on opposite states of the list, so they are not shown together.
    m_note->setVisible(m_senders.isEmpty());
    m_error->setVisible(!m_senders.isEmpty() && m_showsError && !m_selection);
}
