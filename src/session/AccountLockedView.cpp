#include "session/AccountLockedView.h"

#include "session/ProminentButton.h"
#include "session/SessionStore.h"
#include "session/SignInStyle.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

AccountLockedView::AccountLockedView(SessionStore* session, const QString& status, const QString& message,
                                     QWidget* parent)
    : QWidget(parent)
    , m_session(session)
    , m_symbol(new SymbolLabel(QString(), SignInStyle::secondaryColor(palette()), 44))
    , m_title(new PlainLabel(QString(), SignInStyle::title2(QFont::Bold), palette().color(QPalette::WindowText)))
    , m_message(new PlainLabel(QString(), SignInStyle::body(), SignInStyle::secondaryColor(palette())))
    , m_check(new ProminentButton(QStringLiteral("Check status"), Palette::navy))
    , m_signOut(new QPushButton(QStringLiteral("Sign out")))
{
    setObjectName(QStringLiteral("accountLockedView"));
    setAutoFillBackground(true);
    m_title->setObjectName(QStringLiteral("lockedTitle"));
    m_title->setAlignment(Qt::AlignHCenter);
    m_message->setObjectName(QStringLiteral("lockedMessage"));
    m_message->setAlignment(Qt::AlignHCenter);
    m_message->setWordWrap(true);
    m_message->setMaximumWidth(460);
    m_message->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_check->setObjectName(QStringLiteral("checkStatusButton"));
    m_check->setVerticalPadding(3);
    m_signOut->setObjectName(QStringLiteral("lockedSignOutButton"));
    m_signOut->setAccessibleName(QStringLiteral("Sign out"));
    m_signOut->setAutoDefault(false);
    m_signOut->setCursor(Qt::PointingHandCursor);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch(1);
    actions->addWidget(m_check, 0, Qt::AlignVCenter);
    actions->addWidget(m_signOut, 0, Qt::AlignVCenter);
    actions->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(8);
    layout->addStretch(1);
    layout->addWidget(m_symbol, 0, Qt::AlignHCenter);
    layout->addSpacing(4);
    layout->addWidget(m_title, 0, Qt::AlignHCenter);
    // A wrapped line takes the width it is given, up to its maximum.
    auto* messageRow = new QHBoxLayout;
    messageRow->addStretch(1);
    messageRow->addWidget(m_message, 100);
    messageRow->addStretch(1);
    layout->addLayout(messageRow);
    layout->addSpacing(12);
    layout->addLayout(actions);
    layout->addStretch(1);

    connect(m_check, &QPushButton::clicked, this, &AccountLockedView::checkStatus);
    connect(m_signOut, &QPushButton::clicked, this, &AccountLockedView::signOut);
    setLockedPhase(status, message);
}

QString AccountLockedView::titleFor(const QString& status)
{
    return status == u"rejected" ? QStringLiteral("Registration Rejected") : QStringLiteral("Awaiting Approval");
}

QString AccountLockedView::symbolFor(const QString& status)
{
    return status == u"rejected" ? QStringLiteral("xmark.shield") : QStringLiteral("hourglass");
}

void AccountLockedView::setLockedPhase(const QString& status, const QString& message)
{
    m_symbol->setSymbol(symbolFor(status));
    m_title->setText(titleFor(status));
    m_title->setAccessibleName(m_title->text());
    m_message->setText(message);
    m_message->setAccessibleName(message);
}

void AccountLockedView::checkStatus()
{
    if (m_checking)
        return;
    setChecking(true);
    // The load goes on when the screen goes; only what follows here needs it.
    QCoro::connect(m_session->loadCurrentUser(true), this, [this] { setChecking(false); });
}

void AccountLockedView::signOut()
{
    QCoro::connect(m_session->logout(), this, [] {});
}

void AccountLockedView::setChecking(bool checking)
{
    m_checking = checking;
    m_check->setText(checking ? QStringLiteral("Checking…") : QStringLiteral("Check status"));
    m_check->setAccessibleName(m_check->text());
    m_check->setEnabled(!checking);
}
