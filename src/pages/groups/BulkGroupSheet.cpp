/*
 * Collects a group name and a file of numbers, and asks the model to create the group from them.
 * Edits to either field lead to refresh, which sets the error line and the create button from the
 * current state. Creating runs asynchronously: m_saving is set for its duration, and the outcome
 * either closes the sheet or leaves it open with the model's message.
 */
#include "pages/groups/BulkGroupSheet.h"

#include "pages/groups/GroupFigures.h"
#include "pages/groups/GroupNameField.h"
#include "pages/groups/GroupsModel.h"
#include "ui/kit/BorderedButton.h"
#include "ui/kit/FieldError.h"
#include "ui/kit/FormFieldLabel.h"
#include "ui/kit/NumbersInput.h"
#include "ui/kit/PrimaryActionButton.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// Used for both the sheet's header and its create button, so the two match.
const QList<QColor> sheetColors{QColor(0x8B, 0x5C, 0xF6), QColor(0xD9, 0x46, 0xEF)};
} // namespace

BulkGroupSheet::BulkGroupSheet(GroupsModel* model, QWidget* parent)
    : SheetDialog(QStringLiteral("Group from CSV"), QStringLiteral("Create a group straight from a list of numbers"),
                  QStringLiteral("doc.badge.plus"), sheetColors, parent),
      m_model(model)
{
    setObjectName(QStringLiteral("bulkGroupSheet"));
    setDesignedSize(fixedSize, Growth::withContent);

    body()->setContentsMargins(24, 24, 24, 24);
    body()->setSpacing(16);
    m_name = new GroupNameField(this);
    body()->addWidget(m_name);
    auto* numbers = new QVBoxLayout;
    numbers->setSpacing(8);
    numbers->addWidget(new FormFieldLabel(QStringLiteral("Numbers"), QStringLiteral("phone.fill"), std::nullopt, this));
    m_input = new NumbersInput(this);
    numbers->addWidget(m_input);
    body()->addLayout(numbers);
    m_error = new FieldError(QString(), FieldError::defaultTint, this);
    m_error->setObjectName(QStringLiteral("bulkGroupError"));
    body()->addWidget(m_error);
    body()->addStretch(1);

    m_cancel = new BorderedButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("bulkGroupCancel"));
    connect(m_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    m_create = new PrimaryActionButton(QStringLiteral("Create Group"), QStringLiteral("Creating…"),
                                       QStringLiteral("checkmark"), sheetColors, this);
    m_create->setObjectName(QStringLiteral("bulkGroupCreate"));
    connect(m_create, &QAbstractButton::clicked, this, &BulkGroupSheet::create);
    footer()->addStretch(1);
    footer()->addWidget(m_cancel, 0, Qt::AlignVCenter);
    footer()->addWidget(m_create, 0, Qt::AlignVCenter);

    connect(m_input, &NumbersInput::fileChanged, this, &BulkGroupSheet::refresh);
    connect(m_name, &GroupNameField::nameChanged, this, &BulkGroupSheet::refresh);
    m_name->edit()->setFocus();
    // Hides the still empty error line and sets the button's first state, as no change signal has
    // arrived yet.
    refresh();
}

const std::optional<PickedFile>& BulkGroupSheet::file() const
{
    return m_input->file();
}

bool BulkGroupSheet::canCreate() const
{
    // A name made up only of spaces and tabs counts as empty.
    return !GroupFigures::trimSpacesAndTabs(m_name->name()).isEmpty() && file().has_value();
}

// Derives everything from the members, so it can be called at any time. An edit during saving
// keeps the button busy, and an earlier error stays until the next attempt clears it.
void BulkGroupSheet::refresh()
{
    m_error->setText(m_errorMessage.value_or(QString()));
    m_error->setVisible(m_errorMessage.has_value());
    m_create->setBusy(m_saving);
    m_create->setActionEnabled(canCreate());
}

void BulkGroupSheet::create()
{
    // canCreate does not look at m_saving, so this test is what stops a second request while one
    // is running.
    if (m_saving)
        return;
    const QString name = GroupFigures::trimSpacesAndTabs(m_name->name());
    // Repeats the button's conditions, which also ensures that the file dereferenced below exists.
    if (name.isEmpty() || !file())
        return;
    // Clears the last failure before refresh, so that the old message is gone while the new
    // attempt runs.
    m_errorMessage.reset();
    m_saving = true;
    refresh();
    // Passing the sheet as context ties the callback to its lifetime: if the sheet is destroyed
    // first, the callback does not run on a dead object.
    QCoro::connect(m_model->createFromFile(name, *file()), this, [this](const GroupsModel::Outcome& outcome) {
        // Reset before the outcome is examined, so after a failure refresh ends the busy state and
        // the user can try again.
        m_saving = false;
        if (outcome.saved) {
            accept();
            return;
        }
        m_errorMessage = outcome.text;
        // Has to run before the scrolling, because it is what makes the error line visible.
        refresh();
        // The sheet grows for the line as far as the window allows; past
        // that the line is scrolled to.
        scrollIntoView(m_error);
    });
}
