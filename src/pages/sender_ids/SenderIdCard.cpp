/*
 * Shows one sender ID as a card with its name, type, status, dates, fee and optional buttons.
 * SenderIdCardFacts::of derives what to display, the constructor builds just the parts those facts
 * ask for, and fill() puts in the texts and colours. showItem() reuses the card for another item
 * as long as the same parts are needed. Painting goes through a frame shared between cards that
 * look alike, so the frame may depend on nothing but size, status colour and hover.
 */
#include "pages/sender_ids/SenderIdCard.h"

#include "model/DateStyles.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/CapsuleBadge.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/GradientIconBadge.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SharedFrame.h"
#include "ui/kit/StyledButton.h"
#include "ui/kit/SurfaceShadow.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
constexpr qreal cornerRadius = 18;
const QColor gray700(0x37, 0x41, 0x51);
} // namespace

SenderIdCard::SenderIdCard(const SenderIdItem& item, QWidget* parent)
    : QWidget(parent), m_facts(SenderIdCardFacts::of(item))
{
    setMinimumHeight(minimumHeight);
    // The grid shares its width out evenly, whatever a card's content.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);

    // Header: name and type on the left, status on the right.
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    auto* nameColumn = new QVBoxLayout;
    nameColumn->setSpacing(6);
    m_name = new ElidedLabel(QString(), uiFont(22, QFont::Bold), Palette::slate900, Qt::ElideRight, this);
    m_name->setObjectName(QStringLiteral("senderIdName"));
    // With its width ignored, a long name is elided instead of pushing the status badge out.
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    nameColumn->addWidget(m_name);
    m_type = new CapsuleBadge(QString(), uiFont(11, QFont::DemiBold), QColor(), QColor(), QMargins(8, 3, 8, 3),
                              std::nullopt, this);
    m_type->setObjectName(QStringLiteral("typeBadge"));
    nameColumn->addWidget(m_type, 0, Qt::AlignLeft);
    header->addLayout(nameColumn, 1);
    m_status = new CapsuleBadge(QString(), uiFont(11, QFont::Bold), QColor(), QColor(), QMargins(10, 4, 10, 4),
                                std::nullopt, this);
    m_status->setObjectName(QStringLiteral("statusBadge"));
    header->addWidget(m_status, 0, Qt::AlignTop);
    column->addLayout(header);
    column->addSpacing(14);

    if (m_facts.showsDescription) {
        m_description = new PlainLabel(QString(), uiFont(12), Palette::slate500, this);
        m_description->setObjectName(QStringLiteral("senderIdDescription"));
        m_description->setWordWrap(true);
        // Room for two lines and 2 pixels to spare: a line spacing of 15 gives at most 32. Longer
        // descriptions are cut off there.
        m_description->setMaximumHeight(m_description->fontMetrics().lineSpacing() * 2 + 2);
        m_description->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        column->addWidget(m_description);
        column->addSpacing(12);
    }

    auto* facts = new QVBoxLayout;
    facts->setSpacing(8);
    facts->addWidget(factRow(QStringLiteral("Submitted"), QStringLiteral("submittedValue"), m_submitted));
    facts->addWidget(factRow(QStringLiteral("Approved"), QStringLiteral("approvedValue"), m_approved));
    facts->addWidget(factRow(QStringLiteral("Registration fee"), QStringLiteral("feeValue"), m_fee));
    column->addLayout(facts);
    column->addSpacing(14);
    // The stretch takes up the spare height, which keeps the buttons at the bottom edge when the
    // card is taller than its content.
    column->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    if (m_facts.showsNoc) {
        StyledButton::Style style;
        style.textColor = Palette::slate800;
        style.border = Palette::slate200;
        style.font = uiFont(12, QFont::DemiBold);
        style.radius = 8;
        style.padding = QMargins(10, 7, 10, 7);
        style.symbolPoints = 12;
        style.gap = 6;
        m_noc = new StyledButton(QStringLiteral("View NOC"), QStringLiteral("doc.text"), style, this);
        m_noc->setObjectName(QStringLiteral("viewNocButton"));
        m_noc->setStretched(true);
        buttons->addWidget(m_noc, 1);
        // m_item is read at the moment of the click, so after showItem() the signal carries the
        // item now on the card.
        connect(m_noc, &QAbstractButton::clicked, this, [this] { emit nocRequested(m_item); });
    }
    if (m_facts.payTitle) {
        StyledButton::Style style;
        style.fill = {QColor(0xF5, 0x9E, 0x0B)};
        style.font = uiFont(12, QFont::Bold);
        style.radius = 8;
        style.padding = QMargins(10, 7, 10, 7);
        style.symbolPoints = 12;
        style.gap = 6;
        m_pay = new StyledButton(*m_facts.payTitle, QStringLiteral("creditcard.fill"), style, this);
        m_pay->setObjectName(QStringLiteral("cardPayButton"));
        m_pay->setStretched(true);
        buttons->addWidget(m_pay, 1);
        connect(m_pay, &QAbstractButton::clicked, this, [this] { emit payRequested(m_item); });
    }
    column->addLayout(buttons);

    m_shadow = new SurfaceShadow(this, cornerRadius, {{Palette::withAlpha(Palette::slate900, 0.04), 6, QPointF(0, 3)}});
    // The card covers its inside with white: no shadow is painted under it.
    m_shadow->setOpaqueInside(true);
    fill(item);
}

SenderIdCard::~SenderIdCard()
{
    // Deleted in the destructor body, while the card's members and its QWidget base still exist.
    delete m_shadow;
}

// Returns false and leaves the card as it was when the item needs other parts, for example one
// without a NOC on a card that has the NOC button; the caller then needs a new card. For the pay
// button just the presence of a title is compared, since fill() can replace its text.
bool SenderIdCard::showItem(const SenderIdItem& item)
{
    const SenderIdCardFacts facts = SenderIdCardFacts::of(item);
    // The parts a card has are those of its first item.
    if (facts.showsDescription != m_facts.showsDescription || facts.showsNoc != m_facts.showsNoc
        || facts.payTitle.has_value() != m_facts.payTitle.has_value())
        return false;
    // Set before fill(), which takes the status, type and fee from m_facts.
    m_facts = facts;
    fill(item);
    return true;
}

void SenderIdCard::fill(const SenderIdItem& item)
{
    m_item = item;
    // A reused card starts without the hover look; the next enter event brings it back.
    m_hovered = false;
    setObjectName(QStringLiteral("senderIdCard:") + QString::number(item.id));
    setAccessibleName(item.senderId);
    setAccessibleDescription(m_facts.status.label() + QStringLiteral(", ") + m_facts.typeText);
    m_name->setText(item.senderId);
    m_type->setText(m_facts.typeText);
    m_type->setColors(m_facts.typeAccent, Palette::withAlpha(m_facts.typeAccent, 0.10));
    m_type->setSymbol(m_facts.typeSymbol);
    m_status->setText(m_facts.status.label());
    m_status->setColors(m_facts.status.color(), m_facts.status.softColor());
    m_status->setSymbol(m_facts.status.systemImage());
    // Reading the optional without a test relies on showsDescription being true only for items
    // that have a description.
    if (m_description)
        m_description->setText(*item.description);
    m_submitted->setText(dateText(item.createdAt));
    m_approved->setText(dateText(item.approvedAt));
    m_fee->setText(m_facts.feeText);
    m_fee->setColor(m_facts.feeColor);
    if (m_noc)
        m_noc->setAccessibleDescription(QStringLiteral("NOC document of ") + item.senderId);
    if (m_pay) {
        m_pay->setTitle(*m_facts.payTitle);
        m_pay->setAccessibleDescription(m_facts.feeText);
    }
    update();
}

// Builds one "label … value" row and hands the value label back through the reference, so that
// fill() can set its text later. The row starts out empty on the right.
QWidget* SenderIdCard::factRow(const QString& label, const QString& name, PlainLabel*& value)
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(new PlainLabel(label, uiFont(13), Palette::slate500, row));
    layout->addStretch(1);
    value = new PlainLabel(QString(), uiFont(13, QFont::DemiBold), gray700, row);
    value->setObjectName(name);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(value);
    return row;
}

// A missing or invalid date becomes a dash. The conversion to local time comes before the date is
// taken, because the day can differ: 23:30 UTC is already the next day at UTC+2.
QString SenderIdCard::dateText(const std::optional<QDateTime>& date)
{
    if (!date || !date->isValid())
        return QStringLiteral("\u2014");
    return QLocale().toString(date->toLocalTime().date(), abbreviatedDateFormat());
}

void SenderIdCard::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void SenderIdCard::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

void SenderIdCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Cards of one size, status colour and hover state have the same frame.
    const quint64 look = (quint64(m_facts.status.color().rgba()) << 1) | quint64(m_hovered);
    // The key holds the 32-bit colour shifted up by one, with the hover state in the lowest bit:
    // 0xFFEF4444 gives 0x1FFDE8888, or 0x1FFDE8889 when hovered. Anything else that paintFrame
    // comes to depend on has to join the key, or cards that differ would share one frame.
    paintSharedFrame(painter, size(), "senderIdCard", look, [this](QPainter& on) { paintFrame(on); });
}

void SenderIdCard::paintFrame(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel on each side keeps the 1-wide outline inside: at a width of 300 the path runs
    // from 0.5 to 299.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, cornerRadius, cornerRadius);
    painter.fillPath(shape, Qt::white);

    // The status strip along the top edge, inside the rounded outline.
    painter.save();
    painter.setClipPath(shape);
    const QColor accent = m_facts.status.color();
    painter.fillRect(QRectF(0, 0, width(), 3), makeGradient({accent, Palette::withAlpha(accent, 0.3)},
                                                          QPointF(0, 0), QPointF(width(), 0)));
    // The clip has to go before the outline is drawn, or the outer half of the stroke would be cut
    // away. Drawn last, the outline also lies over the ends of the strip.
    painter.restore();

    painter.strokePath(shape, QPen(m_hovered ? Palette::withAlpha(accent, 0.35) : Palette::slate200, 1));
}
