/*
 * Runs the dialog that creates or edits a sub-user. The constructor builds header, fields and
 * footer from the starting form, and fieldColumn() registers each input, its frame and its error
 * label under one key. Pressing Save collects the fields into a UserForm, checks it locally and
 * waits for the model's reply in a coroutine. The errors, the general message and the saving flag
 * are the state, and refresh() copies them to the widgets. Success closes the sheet, while a
 * failure keeps the input and scrolls to the topmost message.
 */
#include "pages/admin/UserFormSheet.h"

#include "pages/admin/AdminButtonStyles.h"
#include "pages/admin/PasswordStrength.h"
#include "pages/admin/SheetParts.h"
#include "pages/admin/SystemUsersModel.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/FieldChrome.h"
#include "ui/kit/FieldError.h"
#include "ui/kit/FormFieldLabel.h"
#include "ui/kit/GradientIconBadge.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/ReturnShortcut.h"
#include "ui/kit/SegmentedPills.h"
#include "ui/kit/SheetFit.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
const QString showPasswordLabel = u"Show password"_s;
const QString hidePasswordLabel = u"Hide password"_s;

// The two fields that start masked and get stricter input method hints.
bool isPasswordKey(const QString& key)
{
    return key == UserForm::passwordKey || key == UserForm::confirmPasswordKey;
}
} // namespace

// m_form is set before the body runs, because the build methods read its editing flag for their
// titles and its status for the pills.
UserFormSheet::UserFormSheet(const std::optional<SystemUser>& editing, SystemUsersModel* model, QWidget* parent)
    : QDialog(parent), m_model(model), m_form(UserForm::startingWith(editing))
{
    SheetParts::prepareSheet(this, u"userFormSheet"_s, m_form.editing ? u"Edit User"_s : u"Add User"_s,
                             QSize(640, 600));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    column->addWidget(SheetParts::divider(this));
    // The only stretched part, so header and footer keep their height and the fields scroll
    // between them.
    column->addWidget(buildFields(), 1);
    column->addWidget(SheetParts::divider(this));
    column->addWidget(buildFooter());

    // Edit mode starts from the user's details as the server sent them.
    m_fields.value(UserForm::nameKey)->setText(m_form.name);
    m_fields.value(UserForm::emailKey)->setText(m_form.email);
    m_fields.value(UserForm::usernameKey)->setText(m_form.username);
    m_fields.value(UserForm::phoneKey)->setText(m_form.phone);
    // Needs the error labels and the save button, so it follows all the build methods. The
    // setText() calls above already trigger textChanged, but with no errors recorded clearError()
    // does nothing.
    refresh();
}

QWidget* UserFormSheet::buildHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    const QMargins shadow = GradientIconBadge::shadowMargins();
    // The badge includes room for its shadow, so that room is taken off the margins to keep the
    // visible tile 24 from the edge. With a shadow of 6 on the left, the margin is 18 and the tile
    // still starts at 24.
    row->setContentsMargins(24 - shadow.left(), 24 - shadow.top(), 24, 24 - shadow.bottom());
    row->setSpacing(0);
    row->addWidget(new GradientIconBadge(m_form.editing ? u"person.crop.circle.badge.checkmark"_s
                                                        : u"person.crop.circle.badge.plus"_s,
                                         {QColor(0x63, 0x66, 0xF1), QColor(0x3B, 0x82, 0xF6)}, 44, header),
                   0, Qt::AlignVCenter);
    // The same correction on the right, so the visible gap between tile and title is 14.
    row->addSpacing(14 - shadow.right());
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new PlainLabel(m_form.editing ? u"Edit User"_s : u"Add User"_s, uiFont(18, QFont::Bold),
                                    Palette::slate900, header));
    texts->addWidget(new PlainLabel(m_form.editing ? u"Update this person's details"_s
                                                   : u"Give someone their own login to this account"_s,
                                    uiFont(12), Palette::slate500, header));
    row->addLayout(texts);
    row->addStretch(1);
    row->addWidget(SheetParts::closeButton(this, header), 0, Qt::AlignVCenter);
    return header;
}

// Builds label, input and hidden error line as one column and registers the parts in three maps
// under the same key. refresh() and revealFirstError() rely on that: a key found in one map must
// be in the others, and the error label must stay a direct child of the column.
QWidget* UserFormSheet::fieldColumn(const QString& key, const QString& title, const QString& symbol,
                                    const QString& placeholder, QWidget* parent)
{
    auto* column = new QWidget(parent);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(new FormFieldLabel(title, symbol, std::nullopt, column));
    auto* edit = new QLineEdit(column);
    edit->setObjectName(key + u"Field"_s);
    edit->setAccessibleName(title);
    edit->setPlaceholderText(placeholder);
    edit->setFrame(false);
    if (isPasswordKey(key)) {
        edit->setEchoMode(QLineEdit::Password);
        // Tells input methods not to predict the text or keep it in their storage, which masking
        // the characters alone does not do.
        edit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    } else {
        // Usernames and addresses suffer from automatic capitals and word suggestions, so both are
        // turned off for the plain fields.
        edit->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    }
    auto* chrome = new FieldChrome(edit, column);
    layout->addWidget(chrome);
    auto* error = new FieldError(QString(), FieldError::defaultTint, column);
    error->setObjectName(key + u"Error"_s);
    error->hide();
    layout->addWidget(error);
    layout->addStretch(1);
    // Typing removes the message of this field only; the others stay until they are edited or Save
    // is pressed again. The key is captured by value because the handler outlives this call.
    // m_strength is created after the password field, which works because nothing sets that
    // field's text while the sheet is being built.
    connect(edit, &QLineEdit::textChanged, this, [this, key] {
        clearError(key);
        if (key == UserForm::passwordKey) {
            const QString password = m_fields.value(UserForm::passwordKey)->text();
            m_strength->setPassword(password);
            m_strength->setVisible(!password.isEmpty());
        }
    });
    m_fields.insert(key, edit);
    m_chromes.insert(key, chrome);
    m_fieldErrors.insert(key, error);
    return column;
}

QWidget* UserFormSheet::buildFields()
{
    auto* scroll = new QScrollArea(this);
    m_scroll = scroll;
    scroll->setObjectName(u"userFormScroll"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    // A scroller, not a control (see makePageScroll()).
    scroll->setFocusPolicy(Qt::NoFocus);
    // Lets the content follow the width of the viewport, which it has to do because the horizontal
    // scroll bar is switched off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);

    // Puts two columns side by side with equal width. Top alignment keeps the inputs level when
    // only one of them shows an error below it.
    auto pair = [&](QWidget* left, QWidget* right) {
        auto* row = new QHBoxLayout;
        row->setSpacing(16);
        row->addWidget(left, 1, Qt::AlignTop);
        row->addWidget(right, 1, Qt::AlignTop);
        column->addLayout(row);
    };
    pair(fieldColumn(UserForm::nameKey, u"Full Name"_s, u"person.fill"_s, u"e.g. Kasun Perera"_s, content),
         fieldColumn(UserForm::usernameKey, u"Username"_s, u"at"_s, u"e.g. kasun.perera"_s, content));
    pair(fieldColumn(UserForm::emailKey, u"Email"_s, u"envelope.fill"_s, u"name@company.lk"_s, content),
         fieldColumn(UserForm::phoneKey, u"Phone Number"_s, u"phone.fill"_s, u"07XXXXXXXX"_s, content));

    auto* status = new QVBoxLayout;
    status->setSpacing(8);
    status->addWidget(new FormFieldLabel(u"Status"_s, u"power"_s, std::nullopt, content));
    m_status = new SegmentedPills({{u"Active"_s, u"Active"_s}, {u"Deactivated"_s, u"Deactivated"_s}},
                                  QVariant(m_form.status), content);
    m_status->setObjectName(u"statusPills"_s);
    m_status->setAccessibleName(u"Status"_s);
    // The status is written to m_form as soon as it is chosen, unlike the text fields, which
    // currentForm() reads when it is called.
    connect(m_status, &SegmentedPills::activated, this, [this](const QVariant& value) { m_form.status = value.toString(); });
    status->addWidget(m_status, 0, Qt::AlignLeft);
    column->addLayout(status);

    column->addSpacing(4);
    column->addWidget(SheetParts::divider(content));
    column->addSpacing(4);

    auto* passwordHeader = new QHBoxLayout;
    passwordHeader->addWidget(new PlainLabel(m_form.editing ? u"Change password"_s : u"Password"_s,
                                             uiFont(14, QFont::Bold), Palette::slate800, content));
    passwordHeader->addStretch(1);
    if (m_form.editing)
        passwordHeader->addWidget(new PlainLabel(u"Leave blank to keep the current password"_s, uiFont(11),
                                                 Palette::slate400, content));
    m_eye = new IconButton(u"eye"_s, showPasswordLabel, content);
    m_eye->setObjectName(u"showPasswordButton"_s);
    m_eye->setTile(QSizeF(26, 26), 6, Qt::transparent, Palette::slate100);
    // One button controls both password fields, so they are always shown or masked together.
    connect(m_eye, &QAbstractButton::clicked, this, [this] { setShowPassword(!m_showPassword); });
    passwordHeader->addWidget(m_eye);
    column->addLayout(passwordHeader);

    pair(fieldColumn(UserForm::passwordKey, u"Password"_s, u"lock.fill"_s, u"At least 6 characters"_s, content),
         fieldColumn(UserForm::confirmPasswordKey, u"Confirm Password"_s, u"lock.fill"_s, u"At least 6 characters"_s,
                     content));

    m_strength = new PasswordStrength(content);
    // Stays hidden until something is typed, so an edit that keeps the current password shows no
    // rating.
    m_strength->hide();
    column->addWidget(m_strength, 0, Qt::AlignLeft);

    m_errorLine = new FieldError(QString(), FieldError::defaultTint, content);
    m_errorLine->setObjectName(u"formErrorLine"_s);
    m_errorLine->hide();
    column->addWidget(m_errorLine);
    column->addStretch(1);
    scroll->setWidget(content);
    // Gives the eye button its symbol, tooltip and accessible name. It uses m_eye and both
    // password fields, so it can run only after they exist.
    setShowPassword(false);
    return scroll;
}

QWidget* UserFormSheet::buildFooter()
{
    auto* footer = new QWidget(this);
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(24, 16, 24, 16);
    row->setSpacing(12);
    row->addStretch(1);
    auto* cancel = new StyledButton(u"Cancel"_s, QString(), AdminButtonStyles::bordered(), footer);
    cancel->setObjectName(u"cancelButton"_s);
    // Cancel stays enabled during a save. save() is prepared for that and checks after the reply
    // whether the sheet still exists.
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    row->addWidget(cancel);
    m_save = new StyledButton(m_form.editing ? u"Save Changes"_s : u"Create User"_s, QString(), AdminButtonStyles::save(),
                             footer);
    m_save->setObjectName(u"saveUserButton"_s);
    clickOnReturn(m_save);
    connect(m_save, &QAbstractButton::clicked, this, &UserFormSheet::startSave);
    row->addWidget(m_save);
    return footer;
}

void UserFormSheet::setShowPassword(bool show)
{
    m_showPassword = show;
    for (const QString& key : {UserForm::passwordKey, UserForm::confirmPasswordKey})
        m_fields.value(key)->setEchoMode(show ? QLineEdit::Normal : QLineEdit::Password);
    m_eye->setSymbol(show ? u"eye.slash"_s : u"eye"_s, Palette::slate500, 13, QFont::Normal);
    // The label names what the next press will do, not the current state: while the passwords are
    // readable it says "Hide password".
    const QString label = show ? hidePasswordLabel : showPasswordLabel;
    m_eye->setAccessibleName(label);
    m_eye->setToolTip(label);
}

void UserFormSheet::clearError(const QString& key)
{
    // remove() returns how many entries it deleted, so the widgets are refreshed only when this
    // field had an error and not on every keystroke.
    if (m_errors.remove(key))
        refresh();
}

// Copies m_errors, m_errorMessage and m_saving to the widgets and decides nothing itself. Call it
// after changing any of the three, or the sheet keeps showing the old state.
void UserFormSheet::refresh()
{
    for (auto it = m_fieldErrors.begin(); it != m_fieldErrors.end(); ++it) {
        const bool invalid = m_errors.contains(it.key());
        // value() gives an empty text for a key without an error, so an old message is wiped as
        // well as hidden.
        it.value()->setText(m_errors.value(it.key()));
        it.value()->setVisible(invalid);
        m_chromes.value(it.key())->setInvalid(invalid);
    }
    m_errorLine->setText(m_errorMessage.value_or(QString()));
    m_errorLine->setVisible(m_errorMessage.has_value());
    m_save->setBusy(m_saving, u"Saving\u2026"_s);
    m_save->setEnabled(!m_saving);
}

void UserFormSheet::present()
{
    // open() makes the dialog window-modal and returns at once, so the caller carries on without a
    // nested event loop.
    open();
}

UserForm UserFormSheet::currentForm() const
{
    // The copy carries over the editing flag, the user id and the chosen status. The texts in
    // m_form itself remain the starting values, so the fields have to be read here.
    UserForm form = m_form;
    form.name = m_fields.value(UserForm::nameKey)->text();
    form.email = m_fields.value(UserForm::emailKey)->text();
    form.username = m_fields.value(UserForm::usernameKey)->text();
    form.phone = m_fields.value(UserForm::phoneKey)->text();
    form.password = m_fields.value(UserForm::passwordKey)->text();
    form.confirmPassword = m_fields.value(UserForm::confirmPasswordKey)->text();
    return form;
}

void UserFormSheet::startSave()
{
    // The coroutine starts right away and runs to its first wait. The callback is empty because
    // save() handles its own result, and passing the sheet as context ties the callback to its
    // lifetime.
    QCoro::connect(save(), this, [] {});
}

QCoro::Task<> UserFormSheet::save()
{
    // One request per press: the button is busy until its reply.
    if (m_saving || !m_model)
        co_return;
    // The message of an earlier attempt goes first, so it cannot stand next to new field errors
    // that have nothing to do with it.
    m_errorMessage.reset();
    UserForm form = currentForm();
    // Replaces the whole map, so errors that no longer apply disappear without being removed one
    // by one.
    m_errors = form.validate();
    if (!m_errors.isEmpty()) {
        refresh();
        revealFirstError();
        co_return;
    }
    // Lives in the coroutine's frame, not in the sheet, so it can still be read after the sheet is
    // destroyed. Checking a member instead would already touch freed memory.
    QPointer self(this);
    // Set before the wait, so a second press during the request stops at the check at the top.
    m_saving = true;
    refresh();
    const SystemUsersModel::SaveOutcome outcome = co_await m_model->saveUser(std::move(form), QPointer<QObject>(this));
    // Closed meanwhile: the page has shown the outcome.
    if (!self)
        co_return;
    // Members may be used again from here on, as the sheet is known to exist. On success no
    // refresh is needed because accept() closes it.
    m_saving = false;
    const APIResult<MessageResponse>& reply = outcome.reply;
    if (reply) {
        accept();
        co_return;
    }
    // Comes before the error is examined: an unconfirmed outcome has its own text for the general
    // line and marks no field.
    if (outcome.unconfirmed) {
        m_errorMessage = outcome.unconfirmed;
    } else if (!reply.error().isCancelled()) {
        // Field messages and the general line are both replaced from the failure. A cancelled
        // request skips this step, so the sheet just becomes usable again without a message.
        UserForm::Failure failure = UserForm::failureOf(reply.error());
        m_errors = std::move(failure.errors);
        m_errorMessage = std::move(failure.errorMessage);
    }
    refresh();
    revealFirstError();
}

void UserFormSheet::revealFirstError()
{
    // The field with its label and error, or the form's line; the topmost,
    // then the leftmost, in the order the form reads.
    QWidget* first = m_errorLine->isHidden() ? nullptr : m_errorLine;
    // The general line is the first candidate, at x = 0 so that it wins a tie in height. While it
    // is hidden this position is not compared, because the test for a missing candidate comes
    // first.
    QPoint firstAt(0, m_errorLine->mapTo(m_scroll->widget(), QPoint()).y());
    // The keys need not come in the order of the form, so positions decide. With an e-mail error
    // at (24, 120) and a username error at (320, 24), the username wins because 24 is less than
    // 120; a name error at (24, 24) would beat it by being further left.
    for (auto it = m_fieldErrors.cbegin(); it != m_fieldErrors.cend(); ++it) {
        if (!m_errors.contains(it.key()))
            continue;
        // The whole column is revealed, not just the message, so the label and the input come into
        // view with it.
        QWidget* column = it.value()->parentWidget();
        const QPoint at = column->mapTo(m_scroll->widget(), QPoint());
        if (!first || at.y() < firstAt.y() || (at.y() == firstAt.y() && at.x() < firstAt.x())) {
            first = column;
            firstAt = at;
        }
    }
    // Nothing is found after a cancelled request without messages, and the scroll position then
    // stays where it was.
    if (first)
        SheetFit::reveal(m_scroll, first);
}
