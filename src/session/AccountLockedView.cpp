/*
 * Builds one card over the backdrop and fills its symbol, title and message from a status and a
 * message. The constructor lays out empty labels and ends by calling setLockedPhase, the method
 * that later updates use as well, so the first display and an update follow the same path.
 * checkStatus and signOut start coroutines of the session store and return at once. setChecking
 * keeps the busy flag and the look of the check button in step.
 */
#include "session/AccountLockedView.h"

#include "session/ProminentButton.h"
#include "session/SessionStore.h"
#include "session/SignInCard.h"
#include "session/SignInStyle.h"
#include "ui/kit/BrandMark.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The card of the code screen: the system's background, a soft navy shadow.
SignInCardLook lockedLook()
{
    SignInCardLook look;
    look.radius = 18;
    look.padding = 32;
    look.spacing = 16;
    look.maxWidth = 440;
    look.fill = std::nullopt;
    look.shadow = Palette::withAlpha(Palette::navy, 0.08);
    look.shadowBlur = 24;
    look.shadowOffset = QPointF(0, 4);
    return look;
}

// Returns its argument so that it can wrap a constructor call in one expression. Ownership does
// not change: the label still gets its parent from the layout it is added to.
PlainLabel* centred(PlainLabel* label)
{
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

AccountLockedView::AccountLockedView(SessionStore* session, const QString& status, const QString& message,
                                     QWidget* parent)
    : AuthBackdrop(parent)
    , m_session(session)
    , m_card(new SignInCard(lockedLook()))
    , m_check(new ProminentButton(QStringLiteral("Check status"), Palette::navy))
    , m_signOut(new QPushButton(QStringLiteral("Sign out")))
{
    setObjectName(QStringLiteral("accountLockedView"));
    m_card->setObjectName(QStringLiteral("lockedCard"));
    // Taken from the card's own palette because the card has no fixed fill that a fixed grey could
    // be matched to.
    const QColor secondary = SignInStyle::secondaryColor(m_card->palette());
    m_symbol = new SymbolLabel(QString(), Palette::brandBlue, 44, QFont::Light);
    m_title = centred(new PlainLabel(QString(), SignInStyle::title2(QFont::Bold), Palette::navy));
    m_message = centred(new PlainLabel(QString(), SignInStyle::body(), secondary));
    m_title->setObjectName(QStringLiteral("lockedTitle"));
    m_message->setObjectName(QStringLiteral("lockedMessage"));

    m_check->setObjectName(QStringLiteral("checkStatusButton"));
    m_check->setFont(SignInStyle::body(QFont::DemiBold));
    m_check->setVerticalPadding(6);
    m_signOut->setObjectName(QStringLiteral("lockedSignOutButton"));
    m_signOut->setAccessibleName(QStringLiteral("Sign out"));
    // Keeps Return from pressing Sign out when the view stands in a dialog, where push buttons are
    // auto-default.
    m_signOut->setAutoDefault(false);
    m_signOut->setCursor(Qt::PointingHandCursor);
    m_signOut->setFont(SignInStyle::body(QFont::Medium));
    // Bordered, in the card's own colours, as high as the prominent button.
    m_signOut->setStyleSheet(QStringLiteral(
        "QPushButton { background: palette(base); color: palette(text); border: 1px solid #DDE3EE;"
        " border-radius: 8px; padding: 6px 16px; }"
        "QPushButton:hover { border-color: #A9B6CC; }"
        "QPushButton:pressed { background: palette(alternate-base); }"));
    // Read after the font and padding of m_check are set, since its size hint depends on them;
    // moved further up, the two buttons could differ in height.
    m_signOut->setMinimumHeight(m_check->sizeHint().height());

    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    actions->addStretch(1);
    actions->addWidget(m_check, 0, Qt::AlignVCenter);
    actions->addWidget(m_signOut, 0, Qt::AlignVCenter);
    actions->addStretch(1);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    texts->addWidget(m_title);
    texts->addWidget(m_message);

    QVBoxLayout* card = m_card->contentLayout();
    card->addWidget(new BrandMark(44), 0, Qt::AlignHCenter);
    card->addWidget(m_symbol, 0, Qt::AlignHCenter);
    card->addLayout(texts);
    card->addSpacing(4);
    card->addLayout(actions);

    m_card->centreIn(this, 24);
    // The card widget includes the shadow's margin on both sides, so the margin is added twice to
    // keep the visible card at least 340 wide. A margin of 28, for example, gives a minimum of
    // 396.
    m_card->setMinimumWidth(340 + 2 * m_card->shadowMargin());

    connect(m_check, &QPushButton::clicked, this, &AccountLockedView::checkStatus);
    connect(m_signOut, &QPushButton::clicked, this, &AccountLockedView::signOut);
    // Comes last because it writes to the symbol and labels made above.
    setLockedPhase(status, message);
}

QString AccountLockedView::titleFor(const QString& status)
{
    // The comparison is exact and case-sensitive: "Rejected" or an empty status gives the waiting
    // title.
    return status == u"rejected" ? QStringLiteral("Registration Rejected") : QStringLiteral("Awaiting Approval");
}

QString AccountLockedView::symbolFor(const QString& status)
{
    // Uses the same test as titleFor and the colour in setLockedPhase; a new status has to be
    // handled in all three, or symbol, title and colour disagree.
    return status == u"rejected" ? QStringLiteral("xmark.shield") : QStringLiteral("hourglass");
}

void AccountLockedView::setLockedPhase(const QString& status, const QString& message)
{
    m_symbol->setSymbol(symbolFor(status));
    // A QColor made from a plain number ignores the alpha byte, so this red is opaque although the
    // top byte is zero.
    m_symbol->setColor(status == u"rejected" ? QColor(0xE11D48) : Palette::brandBlue);
    m_title->setText(titleFor(status));
    m_title->setAccessibleName(m_title->text());
    // An empty message leaves a blank label in place; the line is not hidden.
    m_message->setText(message);
    m_message->setAccessibleName(message);
}

void AccountLockedView::checkStatus()
{
    // The disabled button already stops clicks, but this is a public slot, so the flag also keeps
    // direct calls from starting a second load.
    if (m_checking)
        return;
    // Set before the load starts: if the load finished at once, the callback's setChecking(false)
    // would run first and the button would stay disabled.
    setChecking(true);
    // The load goes on when the screen goes; only what follows here needs it.
    QCoro::connect(m_session->loadCurrentUser(true), this, [this] { setChecking(false); });
}

void AccountLockedView::signOut()
{
    // Nothing is left for the view to do afterwards, so the callback is empty. Sign out stays
    // enabled during a status check, so both can run at once.
    QCoro::connect(m_session->logout(), this, [] {});
}

void AccountLockedView::setChecking(bool checking)
{
    m_checking = checking;
    m_check->setText(checking ? QStringLiteral("Checking…") : QStringLiteral("Check status"));
    m_check->setAccessibleName(m_check->text());
    m_check->setEnabled(!checking);
}
