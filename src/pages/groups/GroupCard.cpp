/*
 * Draws one contact group as a card and reports clicks on its two buttons with the group it shows
 * at that moment. The constructor lays out empty labels and leaves the content to fill(), which
 * showGroup() calls again when the card is reused for another group; the share bar is set apart
 * from it. Hovering changes only the layout margins and the frame. The frame and the monogram's
 * square are painted through paintSharedFrame(), so their drawing code may depend only on the size
 * and state passed to it.
 */
#include "pages/groups/GroupCard.h"

#include "pages/groups/GroupFigures.h"
#include "session/ProminentButton.h"
#include "ui/blocks/ProgressTrack.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/CapsuleBadge.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SharedFrame.h"
#include "ui/kit/SoftShadow.h"
#include "ui/kit/ToolTips.h"

#include <QBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
// Used for the card's outline and for its shadow: with two different values the shadow would not
// follow the corners.
constexpr qreal radius = 18;
const QColor violet(0x8B, 0x5C, 0xF6);
const QColor fuchsia(0xD9, 0x46, 0xEF);
const QColor red(0xEF, 0x44, 0x44);

QBrush shareFill()
{
    // In object mode the coordinates 0 to 1 span the bounding box of whatever is painted, so the
    // brush needs no width and still fits when the bar is resized. Equal y values make it run
    // straight from left to right.
    QLinearGradient gradient(0, 0, 1, 0);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, violet);
    gradient.setColorAt(1, fuchsia);
    return gradient;
}
} // namespace

// The first character of the name, upper-cased, on the gradient square.
class GroupMonogram : public QWidget
{
public:
    explicit GroupMonogram(QWidget* parent) : QWidget(parent) { setFixedSize(46, 46); }

    void setName(const QString& name)
    {
        // A character outside the basic plane, such as an emoji, takes two QChars, and left(1)
        // would cut it in half. "sales" gives "S", a name starting with an emoji gives its first
        // two units, and an empty name gives no letter; it is tested first because at(0) needs a
        // character.
        m_letter = name.isEmpty() ? QString() : name.left(name.at(0).isHighSurrogate() ? 2 : 1).toUpper();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The same square under every letter.
        paintSharedFrame(p, size(), "groupMonogram", 0, [this](QPainter& on) {
            // This may be another painter than p, so it gets its own render hint; p gets its own
            // below, for the letter.
            on.setRenderHint(QPainter::Antialiasing);
            QLinearGradient fill(rect().topLeft(), rect().bottomRight());
            fill.setColorAt(0, violet);
            fill.setColorAt(1, fuchsia);
            on.setPen(Qt::NoPen);
            on.setBrush(fill);
            on.drawRoundedRect(QRectF(rect()), 14, 14);
        });
        p.setRenderHint(QPainter::Antialiasing);
        // The letter differs from card to card and so is drawn on top, outside the shared square.
        p.setPen(Qt::white);
        p.setFont(uiFont(18, QFont::Bold));
        p.drawText(rect(), Qt::AlignCenter, m_letter);
    }

private:
    QString m_letter;
};

GroupCard::GroupCard(const ContactGroup& group, double share, QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_Hover);

    auto* column = new QVBoxLayout(this);
    const QMargins m = margins();
    // The room for the shadow plus 20 of padding: 30 left and right, 28 above, 38 below.
    // setHovering() rebuilds these margins with the same 20, so a change here must be made there
    // too.
    column->setContentsMargins(m.left() + 20, m.top() + 20, m.right() + 20, m.bottom() + 20);
    column->setSpacing(14);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    m_monogram = new GroupMonogram(this);
    header->addWidget(m_monogram, 0, Qt::AlignTop);
    auto* names = new QVBoxLayout;
    names->setSpacing(4);
    m_name = new ElidedLabel(QString(), uiFont(16, QFont::Bold), Palette::slate900, Qt::ElideRight, this);
    m_name->setObjectName(QStringLiteral("groupName"));
    names->addWidget(m_name);
    m_created = new PlainLabel(QString(), uiFont(11), Palette::slate400, this);
    m_created->setObjectName(QStringLiteral("groupCreated"));
    names->addWidget(m_created);
    names->addStretch(1);
    // The names take the spare width and the badge keeps its own, so a long name is elided instead
    // of pushing the status out.
    header->addLayout(names, 1);
    m_status = new CapsuleBadge(QString(), uiFont(10, QFont::Bold), QColor(), QColor(), QMargins(8, 3, 8, 3),
                                std::nullopt, this);
    m_status->setObjectName(QStringLiteral("groupStatus"));
    header->addWidget(m_status, 0, Qt::AlignTop);
    column->addLayout(header);

    auto* size = new QVBoxLayout;
    size->setSpacing(6);
    auto* countRow = new QHBoxLayout;
    countRow->setSpacing(4);
    m_count = new PlainLabel(QString(), uiFont(26, QFont::Bold), Palette::slate900, this);
    m_count->setObjectName(QStringLiteral("groupCount"));
    // Baseline alignment lets the 26-point number and its 12-point unit stand on one line of text.
    countRow->addWidget(m_count, 0, Qt::AlignBaseline);
    m_unit = new PlainLabel(QString(), uiFont(12, QFont::Medium), Palette::slate500, this);
    m_unit->setObjectName(QStringLiteral("groupCountUnit"));
    countRow->addWidget(m_unit, 0, Qt::AlignBaseline);
    countRow->addStretch(1);
    size->addLayout(countRow);
    m_track = new ProgressTrack(share, shareFill(), this);
    m_track->setObjectName(QStringLiteral("groupShare"));
    size->addWidget(m_track);
    column->addLayout(size);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    // The setup calls need the concrete button type, while m_view is kept as a plain
    // QAbstractButton; the delete button below is handled the same way.
    auto* view = new ProminentButton(QStringLiteral("View members"), violet, this);
    view->setObjectName(QStringLiteral("viewMembers"));
    view->setSymbol(QStringLiteral("list.bullet"));
    view->setFont(uiFont(12, QFont::DemiBold));
    view->setVerticalPadding(5);
    m_view = view;
    actions->addWidget(view, 1);
    auto* remove = new IconButton(QStringLiteral("trash"), QString(), this);
    remove->setObjectName(QStringLiteral("deleteGroup"));
    remove->setSymbol(QStringLiteral("trash"), red, 12, QFont::Normal);
    remove->setTile(QSizeF(34, 30), 8, QColor(0xFE, 0xF2, 0xF2), QColor(0xFE, 0xE2, 0xE2));
    setPlainToolTip(remove, QStringLiteral("Delete group"));
    m_delete = remove;
    actions->addWidget(remove, 0, Qt::AlignVCenter);
    column->addLayout(actions);

    // m_group is read at the click, not when the connection is made, so a reused card reports the
    // group it shows now.
    connect(m_view, &QAbstractButton::clicked, this, [this] { emit viewRequested(m_group); });
    connect(m_delete, &QAbstractButton::clicked, this, [this] { emit deleteRequested(m_group); });
    // Last, because fill() writes to nearly every widget made above.
    fill(group);
}

void GroupCard::showGroup(const ContactGroup& group, double share)
{
    fill(group);
    // The bar is not part of fill(): a new card hands its share to the track's constructor, and a
    // reused one has to set it here.
    m_track->growAnew(share);
}

// Must reset everything a former group may have left on the card, since a reused card gets no
// other cleanup.
void GroupCard::fill(const ContactGroup& group)
{
    m_group = group;
    setObjectName(QStringLiteral("groupCard:") + QString::number(group.id));
    setAccessibleName(group.name);
    // A card reused under the pointer would otherwise stay lifted for a group that was never
    // hovered. On a new card this returns at once.
    setHovering(false);
    m_monogram->setName(group.name);
    m_name->setText(group.name);
    m_created->setText(GroupFigures::createdText(group.createdAt));
    const QString status = GroupFigures::statusText(group);
    // The colours follow the text actually shown, not the group's raw status, so the two cannot
    // disagree.
    const bool active = GroupFigures::isActiveStatus(status);
    m_status->setText(status);
    m_status->setColors(active ? QColor(0x15, 0x80, 0x3D) : QColor(0x4B, 0x55, 0x63),
                        active ? QColor(0xDC, 0xFC, 0xE7) : QColor(0xF3, 0xF4, 0xF6));
    m_count->setText(formatInteger(group.count));
    m_unit->setText(group.count == 1 ? QStringLiteral("number") : QStringLiteral("numbers"));
    m_view->setAccessibleName(QStringLiteral("View members of ") + group.name);
    m_delete->setAccessibleName(QStringLiteral("Delete ") + group.name);
    // The former group may have been in deletion. Whoever refills the card must call setDeleting()
    // afterwards if the new one is too.
    m_delete->setEnabled(true);
}

double GroupCard::share() const
{
    // The card keeps no copy of the share; the track is the one place that holds it.
    return m_track->fraction();
}

void GroupCard::setDeleting(bool deleting)
{
    m_delete->setEnabled(!deleting);
}

void GroupCard::enterEvent(QEnterEvent* event)
{
    setHovering(true);
    QWidget::enterEvent(event);
}

void GroupCard::leaveEvent(QEvent* event)
{
    setHovering(false);
    QWidget::leaveEvent(event);
}

// An unchanged state returns early, which spares a new layout and a repaint.
void GroupCard::setHovering(bool hovering)
{
    if (hovering == m_hovering)
        return;
    m_hovering = hovering;
    // The lift moves the content with the shape.
    const QMargins m = margins();
    const int lift = hovering ? 2 : 0;
    // What the top margin loses the bottom one gains: 28 and 38 become 26 and 40, 66 in both
    // cases. The card's height stays the same, so the lift does not disturb the grid.
    layout()->setContentsMargins(m.left() + 20, m.top() + 20 - lift, m.right() + 20, m.bottom() + 20 + lift);
    update();
}

QRectF GroupCard::shapeRect() const
{
    // The half-unit inset puts the middle of the 1-wide border on pixel centres, so it stays
    // sharp. A widget of 300 by 226 gives a shape of 279 by 199 at (10.5, 8.5), and at (10.5, 6.5)
    // when hovered, in step with the lifted content.
    return QRectF(rect().marginsRemoved(margins())).translated(0, m_hovering ? -2 : 0).adjusted(0.5, 0.5, -0.5, -0.5);
}

void GroupCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Every card of one size and hover state has the same frame.
    paintSharedFrame(p, size(), "groupCard", m_hovering, [this](QPainter& p) { paintFrame(p); });
}

// Must not read the group or anything else that differs between cards of one size and hover state,
// or one card's look could appear on another.
void GroupCard::paintFrame(QPainter& p) const
{
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(shapeRect(), radius, radius);
    QColor shadow = Palette::slate900;
    shadow.setAlphaF(m_hovering ? 0.10f : 0.04f);
    const qreal blur = m_hovering ? 16 : 6;
    const QPointF offset(0, m_hovering ? 10 : 3);
    // One image for each hover state, shared by all cards: alpha, blur and offset differ between
    // the two, so a single patch could not serve both.
    static QImage patches[2];
    // When the patch cannot be used, the shadow is painted from the full path instead.
    if (!paintRoundedShadow(p, shapeRect(), radius, shadow, blur, offset, patches[m_hovering ? 1 : 0]))
        paintSoftShadow(p, shape, shadow, blur, offset);
    // The order matters: the white shape covers the part of the shadow beneath it, and the border
    // goes over the edge of both.
    p.fillPath(shape, Qt::white);
    p.setPen(QPen(m_hovering ? QColor(0xDD, 0xD6, 0xFE) : Palette::slate200, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}
