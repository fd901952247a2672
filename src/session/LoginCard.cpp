/*
 * Builds the sign-in form as one vertical column and gives its owner access to the two edits, the
 * button and the error line. It does no signing in itself: the owner connects to the controls and
 * reports a failure through setError(). The error banner and the gap below it are shown and hidden
 * together, and the banner's hidden state is also what error() reads, so there is no separate flag
 * to keep in step.
 */
#include "session/LoginCard.h"

#include "session/LoginErrorBanner.h"
#include "session/LoginField.h"
#include "session/LoginSubmitButton.h"
#include "session/SignInStyle.h"
#include "ui/kit/BrandMark.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/RoundedPanel.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QColor labelColor(0x4A, 0x5A, 0x7C);

SignInCardLook loginLook()
{
    SignInCardLook look;
    look.radius = 18;
    look.padding = 32;
    look.maxWidth = 420;
    look.fill = QColor(Qt::white);
    look.border = QColor(0xDD, 0xE3, 0xEE);
    look.shadow = Palette::withAlpha(Palette::navy, 0.08);
    look.shadowBlur = 24;
    look.shadowOffset = QPointF(0, 4);
    return look;
}

// The field title in capitals: USERNAME, PASSWORD.
PlainLabel* fieldLabel(const QString& title)
{
    auto* label = new PlainLabel(title.toUpper(), SignInStyle::tracked(SignInStyle::caption2(QFont::DemiBold), 1.2),
                                 labelColor);
    // The capitals are for the eye; assistive tools get the title as written, "Username" instead
    // of "USERNAME".
    label->setAccessibleName(title);
    return label;
}

// A gap made as a widget, not as layout spacing, so that it can be hidden like m_errorGap. The
// caller has to place it in a layout, which gives it a parent.
QWidget* space(int height)
{
    auto* gap = new QWidget;
    gap->setFixedHeight(height);
    return gap;
}

} // namespace

LoginCard::LoginCard(QWidget* parent)
    : SignInCard(loginLook(), parent)
    , m_error(new LoginErrorBanner)
    , m_errorGap(space(18))
    , m_username(new LoginField(QStringLiteral("Enter your username"), false))
    , m_password(new LoginField(QStringLiteral("Enter your password"), true))
    , m_submit(new LoginSubmitButton)
    , m_footer(new PlainLabel(SignInStyle::copyrightLine(), SignInStyle::caption(), SignInStyle::tertiaryText))
{
    setObjectName(QStringLiteral("loginCard"));
    // The card keeps the light look whatever the system's.
    QPalette light = palette();
    // Child widgets inherit these roles unless they set their own, so text and fields stay
    // readable on white under a dark system theme.
    light.setColor(QPalette::Window, Qt::white);
    light.setColor(QPalette::WindowText, Palette::slate900);
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Text, Palette::slate900);
    setPalette(light);

    m_error->setObjectName(QStringLiteral("loginError"));
    usernameEdit()->setObjectName(QStringLiteral("usernameField"));
    usernameEdit()->setAccessibleName(QStringLiteral("Username"));
    passwordEdit()->setObjectName(QStringLiteral("passwordField"));
    passwordEdit()->setAccessibleName(QStringLiteral("Password"));
    m_footer->setObjectName(QStringLiteral("loginCardFooter"));
    m_footer->setAlignment(Qt::AlignHCenter);

    auto* title = new PlainLabel(QStringLiteral("Welcome back"), SignInStyle::title2(QFont::Bold), Palette::navy);
    auto* subtitle = new PlainLabel(QStringLiteral("Sign in to your account to continue"),
                                    SignInStyle::subheadline(), SignInStyle::secondaryText);
    subtitle->setWordWrap(true);
    // Painted panels, not styled frames: a style sheet's style cost the first
    // frame about a millisecond.
    auto* accent = new RoundedPanel(1, {QColor(0x1A56DB)});
    accent->setFixedSize(36, 3);
    auto* divider = new RoundedPanel(0, {QColor(0xE5E7EB)});
    divider->setFixedHeight(1);

    // The column from top to bottom. The gaps are spelled out between the rows, so a row that can
    // disappear needs its gap hidden with it.
    QVBoxLayout* layout = contentLayout();
    layout->addWidget(new BrandMark(44), 0, Qt::AlignLeft);
    layout->addWidget(space(18));
    layout->addWidget(title);
    layout->addWidget(space(4));
    layout->addWidget(subtitle);
    layout->addWidget(space(4 + 8));
    layout->addWidget(accent, 0, Qt::AlignLeft);
    layout->addWidget(space(24));
    // With an error shown, the banner and its gap of 18 push the fields down; without one, the 24
    // above is the whole distance from the accent line to the first field title.
    layout->addWidget(m_error);
    layout->addWidget(m_errorGap);
    layout->addWidget(fieldLabel(QStringLiteral("Username")));
    layout->addWidget(space(6));
    layout->addWidget(m_username);
    layout->addWidget(space(16));
    layout->addWidget(fieldLabel(QStringLiteral("Password")));
    layout->addWidget(space(6));
    layout->addWidget(m_password);
    layout->addWidget(space(24));
    layout->addWidget(m_submit);
    layout->addWidget(space(24));
    layout->addWidget(divider);
    layout->addWidget(space(14));
    layout->addWidget(m_footer);

    // Starts without an error: the banner and its gap take no room until the first failure.
    setError(std::nullopt);
    // Set after the layout has taken the widgets, since Qt orders Tab only between widgets of the
    // same window.
    setTabOrder(usernameEdit(), passwordEdit());
    setTabOrder(passwordEdit(), m_submit);
}

QLineEdit* LoginCard::usernameEdit() const
{
    return m_username->edit();
}

QLineEdit* LoginCard::passwordEdit() const
{
    return m_password->edit();
}

void LoginCard::setError(const std::optional<QString>& message)
{
    if (message)
        m_error->setText(*message);
    // An empty string still counts as a message and shows the banner; only nullopt hides it. The
    // old text stays in the hidden banner, which is why error() must not read the text alone.
    m_error->setVisible(message.has_value());
    m_errorGap->setVisible(message.has_value());
}

std::optional<QString> LoginCard::error() const
{
    // isHidden() and not !isVisible(): a child of a card that is not on screen yet is not visible
    // either, though its error is set.
    if (m_error->isHidden())
        return std::nullopt;
    return m_error->text();
}

void LoginCard::showEvent(QShowEvent* event)
{
    // The year as of now.
    m_footer->setText(SignInStyle::copyrightLine());
    SignInCard::showEvent(event);
}
