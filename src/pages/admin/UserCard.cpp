/*
 * Shows one sub-user as a card and reports presses on its two buttons. The constructor builds the
 * widgets, including the optional ones its first user needs, and fill() writes everything that
 * varies between users. showUser() goes through the same fill(), so a reused card matches a new
 * one, but it refuses a user who needs different optional parts. The buttons emit the stored
 * m_item, which therefore has to change together with the visible texts.
 */
#include "pages/admin/UserCard.h"

#include "model/DateStyles.h"
#include "pages/admin/AdminButtonStyles.h"
#include "pages/admin/SystemUserFigures.h"
#include "ui/kit/AccessibilityHidden.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/CapsuleBadge.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/GradientIconBadge.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SharedFrame.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
const QColor hoverBorder(0xC7, 0xD2, 0xFE);

StyledButton::Style editStyle()
{
    // Font and padding equal those in permissionsStyle(), because the two buttons sit side by side
    // in one row; change them together.
    StyledButton::Style style = AdminButtonStyles::bordered();
    style.font = uiFont(12, QFont::DemiBold);
    style.padding = QMargins(12, 7, 12, 7);
    return style;
}

StyledButton::Style permissionsStyle()
{
    StyledButton::Style style = AdminButtonStyles::base();
    style.fill = {Palette::indigo600};
    style.font = uiFont(12, QFont::DemiBold);
    style.padding = QMargins(12, 7, 12, 7);
    style.radius = 8;
    return style;
}
} // namespace

// The initials on a round gradient with the status dot at its lower right.
class UserAvatar : public QWidget
{
public:
    // The painting below uses the same 52 as a literal, so a new size has to be changed in both
    // places.
    explicit UserAvatar(QWidget* parent) : QWidget(parent) { setFixedSize(52, 52); }

    void setPerson(const QString& initials, bool active)
    {
        m_initials = initials;
        m_active = active;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF circle(0, 0, 52, 52);
        // Being deactivated changes two things, this gradient and the dot further down, and both
        // turn grey.
        const QList<QColor> colors = m_active ? QList<QColor>{QColor(0x63, 0x66, 0xF1), QColor(0x8B, 0x5C, 0xF6)}
                                              : QList<QColor>{Palette::slate400, QColor(0x64, 0x74, 0x8B)};
        painter.setPen(Qt::NoPen);
        painter.setBrush(makeGradient(colors, circle.topLeft(), circle.bottomRight()));
        painter.drawEllipse(circle);
        // The pen was switched off so the circle has no outline; without a new one the initials
        // would not be drawn.
        painter.setPen(Qt::white);
        painter.setFont(uiFont(18, QFont::Bold));
        painter.drawText(circle, Qt::AlignCenter, m_initials);
        // 52 - 13 = 39, so the dot's square runs from 39 to 52 on both axes and touches the lower
        // right corner of the widget.
        const QRectF dot(52 - 13, 52 - 13, 13, 13);
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(m_active ? QColor(0x22, 0xC5, 0x5E) : Palette::slate400);
        // A pen 2 wide paints 1 on each side of the outline. Shrinking the square from 13 to 11
        // leaves room for that, so the white ring ends exactly at the widget's edge instead of
        // being cut off.
        painter.drawEllipse(dot.adjusted(1, 1, -1, -1));
    }

private:
    QString m_initials;
    bool m_active = false;
};

// Only a truly empty text gets the dash; one made of spaces is shown as it is.
QString UserCard::lineText(const QString& text)
{
    return text.isEmpty() ? u"\u2014"_s : text;
}

// A missing time and an invalid one look the same to the reader. The time is converted to local
// before its date is taken, since the day can differ: 20:00 UTC on 31 January is already 1
// February at UTC+5:30.
QString UserCard::createdText(const std::optional<QDateTime>& createdAt)
{
    if (!createdAt || !createdAt->isValid())
        return u"\u2014"_s;
    return u"Added "_s + QLocale().toString(createdAt->toLocalTime().date(), abbreviatedDateFormat());
}

UserCard::UserCard(const SystemUser& item, bool isCurrentUser, QWidget* parent)
    : QWidget(parent), m_currentUser(isCurrentUser)
{
    setAttribute(Qt::WA_Hover);
    // The card grows in width with its column but keeps the height its content asks for, so spare
    // height in the grid does not stretch it.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);

    auto* header = new QHBoxLayout;
    header->setSpacing(14);
    m_avatar = new UserAvatar(this);
    // The name and the status badge already say in text what the avatar shows, so a screen reader
    // would only hear it twice.
    hideFromAccessibility(m_avatar);
    header->addWidget(m_avatar, 0, Qt::AlignTop);
    auto* names = new QVBoxLayout;
    names->setSpacing(4);
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(8);
    m_name = new ElidedLabel(QString(), uiFont(17, QFont::Bold), Palette::slate900, Qt::ElideRight, this);
    m_name->setObjectName(u"userName"_s);
    // No stretch here and a stretch at the end of the row, so the "You" badge follows directly
    // after the name instead of moving to the far edge.
    nameRow->addWidget(m_name, 0);
    if (isCurrentUser) {
        auto* you = new CapsuleBadge(u"You"_s, uiFont(10, QFont::Bold), Palette::indigo600, QColor(0xEE, 0xF2, 0xFF),
                                     QMargins(7, 2, 7, 2), std::nullopt, this);
        you->setObjectName(u"youBadge"_s);
        nameRow->addWidget(you, 0, Qt::AlignVCenter);
    }
    nameRow->addStretch(1);
    names->addLayout(nameRow);
    m_handle = new ElidedLabel(QString(), uiFont(13), Palette::slate500, Qt::ElideRight, this);
    m_handle->setObjectName(u"userHandle"_s);
    names->addWidget(m_handle);
    header->addLayout(names, 1);
    // The empty text and the invalid colours are placeholders until fill() sets them from the
    // user's status.
    m_status = new CapsuleBadge(QString(), uiFont(11, QFont::Bold), QColor(), QColor(), QMargins(10, 4, 10, 4),
                                std::nullopt, this);
    m_status->setObjectName(u"statusBadge"_s);
    header->addWidget(m_status, 0, Qt::AlignTop);
    column->addLayout(header);

    auto* contacts = new QVBoxLayout;
    contacts->setSpacing(8);
    // Each call also stores the new label in the member passed last, which is how fill() reaches
    // it later.
    contacts->addWidget(contactLine(u"emailLine"_s, u"envelope.fill"_s, m_email));
    contacts->addWidget(contactLine(u"phoneLine"_s, u"phone.fill"_s, m_phone));
    contacts->addWidget(contactLine(u"createdLine"_s, u"calendar"_s, m_created));
    column->addLayout(contacts);

    // Built only for a user who needs it, and not added or removed afterwards. That is why
    // showUser() compares this flag before reusing a card.
    if (item.passwordResetRequired) {
        auto* notice = new CapsuleBadge(u"Must set a new password at next sign-in"_s, uiFont(11, QFont::DemiBold),
                                        QColor(0xB4, 0x53, 0x09), QColor(0xFE, 0xF3, 0xC7), QMargins(10, 5, 10, 5),
                                        u"key.fill"_s, this);
        notice->setObjectName(u"resetNotice"_s);
        notice->setAccessibleName(notice->text());
        column->addWidget(notice, 0, Qt::AlignLeft);
    }

    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    m_edit = new StyledButton(u"Edit"_s, u"pencil"_s, editStyle(), this);
    m_edit->setObjectName(u"editUserButton"_s);
    m_edit->setStretched(true);
    m_permissions = new StyledButton(u"Permissions"_s, u"lock.shield"_s, permissionsStyle(), this);
    m_permissions->setObjectName(u"permissionsButton"_s);
    m_permissions->setStretched(true);
    // Reads m_item at the moment of the press, so a reused card reports the user it shows now and
    // not the one it was built for.
    connect(m_edit, &QAbstractButton::clicked, this, [this] { emit editRequested(m_item); });
    connect(m_permissions, &QAbstractButton::clicked, this, [this] { emit permissionsRequested(m_item); });
    actions->addWidget(m_edit, 1);
    actions->addWidget(m_permissions, 1);
    column->addLayout(actions);
    // Has to come last, because it writes to the labels, badge, avatar and buttons created above.
    fill(item);
}

// Both conditions are checked before anything is written, so a false result leaves the card
// showing its old user. For example, a card built without the reset notice refuses a user who must
// set a new password.
bool UserCard::showUser(const SystemUser& item, bool isCurrentUser)
{
    // The parts a card has are those of its first user.
    if (isCurrentUser != m_currentUser || item.passwordResetRequired != m_item.passwordResetRequired)
        return false;
    fill(item);
    return true;
}

void UserCard::fill(const SystemUser& item)
{
    m_item = item;
    setObjectName(u"userCard:"_s + QString::number(item.id));
    // Removes a highlight left over from the previous user when the card is reused. On a new card
    // the flag is already false and nothing happens.
    setHovering(false);
    const bool active = isActiveStatus(item.status);
    m_avatar->setPerson(item.initials(), active);
    m_name->setText(item.name);
    // The visible name may be elided to fit, so the full one is given to assistive technology
    // separately.
    m_name->setAccessibleName(item.name);
    m_handle->setText(u"@"_s + item.username);
    if (active) {
        m_status->setText(u"Active"_s);
        m_status->setColors(QColor(0x15, 0x80, 0x3D), QColor(0xDC, 0xFC, 0xE7));
        m_status->setSymbol(u"checkmark.circle.fill"_s);
    } else {
        m_status->setText(u"Deactivated"_s);
        m_status->setColors(QColor(0xB9, 0x1C, 0x1C), QColor(0xFE, 0xE2, 0xE2));
        m_status->setSymbol(u"minus.circle.fill"_s);
    }
    m_email->setText(lineText(item.email));
    m_phone->setText(lineText(item.phone));
    m_created->setText(createdText(item.createdAt));
    // Every card has both buttons: each names whom it acts on.
    m_edit->setAccessibleName(u"Edit, "_s + item.name);
    m_permissions->setAccessibleName(u"Permissions, "_s + item.name);
    // A record without an id addresses nobody: "system-users/0" is never asked.
    const bool actionable = isActionable(item);
    // Set in both directions, so a card that showed a record without an id becomes usable again
    // when it is reused for a normal one.
    m_edit->setEnabled(actionable);
    m_permissions->setEnabled(actionable);
}

// Returns the row with icon and text for the layout, and hands the text label back through the
// reference. The label starts empty.
QWidget* UserCard::contactLine(const QString& objectName, const QString& symbol, PlainLabel*& label)
{
    auto* line = new QWidget(this);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* icon = new SymbolLabel(symbol, Palette::slate400, 11, QFont::Normal, line);
    icon->setFrameSize(QSizeF(16, 16));
    hideFromAccessibility(icon);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    label = new PlainLabel(QString(), uiFont(13), QColor(0x37, 0x41, 0x51), line);
    label->setObjectName(objectName);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // One line: a long address is cut at the card's edge.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The Ignored policy drops the text's own width from the layout's calculation, so this minimum
    // is what stops the label from shrinking to nothing.
    label->setMinimumWidth(40);
    row->addWidget(label, 1);
    return line;
}

void UserCard::setHovering(bool hovering)
{
    // Ends early when nothing changes, so repeated calls cause no repaint.
    if (hovering == m_hovering)
        return;
    m_hovering = hovering;
    update();
}

void UserCard::enterEvent(QEnterEvent* event)
{
    setHovering(true);
    QWidget::enterEvent(event);
}

void UserCard::leaveEvent(QEvent* event)
{
    setHovering(false);
    QWidget::leaveEvent(event);
}

void UserCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Every card of one size and hover state has the same frame.
    paintSharedFrame(painter, size(), "userCard", m_hovering, [this](QPainter& on) {
        // Only the size and m_hovering may influence this drawing, as they are what the shared
        // frame is looked up by. A detail depending on the user could turn up on another card.
        on.setRenderHint(QPainter::Antialiasing);
        // The border is 1 wide and centred on the path. Moving the path in by 0.5 makes the stroke
        // cover 0 to 1, so it is neither cut off at the edge nor smeared over two pixels.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath card;
        card.addRoundedRect(box, 18, 18);
        on.fillPath(card, Qt::white);
        on.strokePath(card, QPen(m_hovering ? hoverBorder : Palette::slate200, 1));
    });
}
