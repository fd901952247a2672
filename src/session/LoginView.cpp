/*
 * Puts the brand panel and the scrolling login card side by side and carries out the sign-in.
 * Return in the password field and a click on the button both lead to submit(), which checks the
 * input, asks the session store to log in and turns a failure into the card's error line.
 * m_loading guards the time in between. On success nothing is done here beyond ending the loading
 * state.
 */
#include "session/LoginView.h"

#include "session/LoginBrandPanel.h"
#include "session/LoginCard.h"
#include "session/LoginSubmitButton.h"
#include "session/SessionStore.h"
#include "session/SignInStyle.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>

LoginView::LoginView(SessionStore* session, QWidget* parent)
    : QWidget(parent)
    , m_session(session)
    , m_brandPanel(new LoginBrandPanel)
    , m_column(new QScrollArea)
    , m_card(new LoginCard)
{
    setObjectName(QStringLiteral("loginView"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xF0, 0xF4, 0xFA));
    setPalette(p);

    // The card centred in the column, 24 points from every edge; the column
    // scrolls when the card is taller.
    auto* holder = new QWidget;
    holder->setAutoFillBackground(false);
    // The margin of 24 is kept by the holder, which the scroll area resizes with the column.
    m_card->centreIn(holder, 24);

    m_column->setObjectName(QStringLiteral("loginColumn"));
    m_column->setWidget(holder);
    m_column->setWidgetResizable(true);
    m_column->setFrameShape(QFrame::NoFrame);
    // A scroller, not a control: Tab goes to the fields it holds.
    m_column->setFocusPolicy(Qt::NoFocus);
    m_column->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_column->viewport()->setAutoFillBackground(false);
    m_column->setMinimumWidth(380);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_brandPanel);
    layout->addWidget(m_column, 1);

    QLineEdit* username = m_card->usernameEdit();
    QLineEdit* password = m_card->passwordEdit();
    // Return in the user name moves on to the password; in the password it signs in.
    connect(username, &QLineEdit::returnPressed, password, [password] { password->setFocus(Qt::TabFocusReason); });
    connect(password, &QLineEdit::returnPressed, this, &LoginView::submit);
    connect(m_card->submitButton(), &QAbstractButton::clicked, this, &LoginView::submit);
    chooseArrangement();
}

std::optional<QString> LoginView::errorMessage() const
{
    return m_card->error();
}

bool LoginView::showsBrandPanel() const
{
    // Tells the arrangement chosen, even before the view itself is on screen.
    return !m_brandPanel->isHidden();
}

QString LoginView::messageFor(const APIError& error)
{
    // Nothing on screen depends on a sign-in whose answer was lost.
    if (const std::optional<QString> unconfirmed = lostReply(error, unconfirmedSignIn, {}))
        return *unconfirmed;
    // A rejected login looks the same however it was reported: Unauthorized, Validation, or Server
    // with status 422. A Server error with status 500 keeps its own text.
    switch (error.kind()) {
    case APIError::Kind::Unauthorized:
    case APIError::Kind::Validation:
        return invalidCredentialsMessage;
    case APIError::Kind::Server:
        if (error.status() == 422)
            return invalidCredentialsMessage;
        break;
    default:
        break;
    }
    return error.text();
}

void LoginView::submit()
{
    // Return in the password field still arrives while the button is disabled, so the guard is
    // needed here too.
    if (m_loading)
        return;
    m_card->setError(std::nullopt);
    const QString username = SignInStyle::trimmedSpacesAndTabs(m_card->usernameEdit()->text());
    // Not trimmed, as spaces may belong to a password. A user name of two spaces counts as blank;
    // a password of two spaces is sent.
    const QString password = m_card->passwordEdit()->text();
    if (username.isEmpty() || password.isEmpty()) {
        m_card->setError(blankFieldsMessage);
        return;
    }
    setLoading(true);
    // Tied to this view, so the callback does not run if the view is destroyed before the answer
    // comes.
    QCoro::connect(m_session->login(username, password), this, [this](const APIResult<void>& result) {
        // A session that ended meanwhile is no failure of these credentials.
        if (!result && !result.error().isCancelled())
            m_card->setError(messageFor(result.error()));
        // Runs after success, failure and cancellation alike; otherwise the form would stay
        // locked.
        setLoading(false);
    });
}

void LoginView::setLoading(bool loading)
{
    m_loading = loading;
    m_card->submitButton()->setLoading(loading);
}

void LoginView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    chooseArrangement();
}

void LoginView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show takes the focus, so coming back to the view leaves the cursor where the
    // user put it.
    if (!m_focused) {
        m_focused = true;
        m_card->usernameEdit()->setFocus(Qt::OtherFocusReason);
    }
}

void LoginView::chooseArrangement()
{
    // Exactly twoColumnWidth still shows the panel; one point less hides it and the card's column
    // takes the full width.
    m_brandPanel->setVisible(width() >= twoColumnWidth);
}
