/*
 * Builds the whole sheet once, in the constructor, from one message record; nothing is refreshed
 * afterwards. The status text goes through look(), whose result colours the header tile and the
 * network block, words the status fact and decides on the pending note. An absent fact or balance
 * becomes a dash, while an absent error text leaves its block out. The builders of the network
 * block and the charges read the stored copy m_log, so they can run only once that member exists.
 */
#include "pages/messaging/MessageDetailSheet.h"

#include "model/DateStyles.h"
#include "pages/messaging/TintedPanel.h"
#include "ui/blocks/DeliveryStatus.h"
#include "ui/blocks/DeliveryStatusPill.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SheetHeader.h"
#include "ui/kit/SymbolLabel.h"
#include "ui/kit/TabularNumberLabel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Stands for a value that is absent, not for one that is empty: value_or() puts it in for nullopt,
// while an empty string stays empty.
const QString dash = QStringLiteral("—");
// Darker than Sent's own colour, readable on its tint.
const QColor neutral(0x47, 0x55, 0x69);

QString dateOrDash(const std::optional<QDateTime>& moment)
{
    return moment ? abbreviatedDateTimeWithSecondsText(*moment) : dash;
}

QWidget* divider(QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    // A plain QWidget paints no background until this is on; it then fills itself with the
    // palette's Window colour, which is why that role is set below.
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, Palette::slate200);
    line->setPalette(p);
    return line;
}

// Selectable text for copying, in one colour, wrapping within its width.
PlainLabel* selectableText(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
{
    auto* label = new PlainLabel(text, font, color, parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

// The status symbol on its tint, 46 points square.
QWidget* statusTile(const MessageDetailSheet::Look& look)
{
    // No parent yet: the tile is made as an argument for the base class, before there is a sheet
    // to own it.
    auto* tile = new TintedPanel(look.tint, 14);
    tile->setObjectName(QStringLiteral("statusTile"));
    tile->setFixedSize(46, 46);
    auto* centre = new QVBoxLayout(tile);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(new SymbolLabel(look.symbol, look.symbolColor, 20, QFont::DemiBold, tile), 0, Qt::AlignCenter);
    return tile;
}

// The stretch pushes the value to the right edge, so the figures line up down the box. The layout
// has no owner until the caller adds it to a column.
QHBoxLayout* chargeRow(QWidget* box, const QString& label, QWidget* value)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new PlainLabel(label, uiFont(13), Palette::slate500, box));
    row->addStretch(1);
    row->addWidget(value, 0, Qt::AlignVCenter);
    return row;
}

TabularNumberLabel* figure(const QString& text, QFont::Weight weight, const QColor& color, const QString& name,
                           QWidget* parent)
{
    auto* label = new TabularNumberLabel(parent);
    label->setObjectName(name);
    label->setTextFont(uiFont(13, weight));
    label->setColor(color);
    label->setText(text);
    return label;
}

} // namespace

// Static, so it can run before the sheet exists. Wording and colours are decided separately: a
// text that is no known status is still shown word for word, only in neutral colours.
MessageDetailSheet::Look MessageDetailSheet::look(const std::optional<QString>& status)
{
    const DeliveryStatus sent = DeliveryStatus::Sent;
    const std::optional<DeliveryStatus> known = status ? DeliveryStatus::fromRawValue(*status) : std::nullopt;
    Look l;
    // The match is exact: "Sent" reads "Sent (awaiting)" and sets pendingReport, while "sent"
    // would be shown unchanged and without the note. The absent case is tested first because the
    // others dereference status.
    l.statusText = !status ? dash : *status == QLatin1String("Sent") ? QStringLiteral("Sent (awaiting)") : *status;
    l.pendingReport = status && *status == QLatin1String("Sent");
    if (!known || *known == sent) {
        l.symbol = sent.symbolName();
        l.symbolColor = neutral;
        l.tint = sent.softColor();
        l.textColor = Palette::slate800;
        l.barColor = Palette::slate400;
    } else {
        l.symbol = known->symbolName();
        l.symbolColor = known->color();
        l.tint = known->softColor();
        l.textColor = known->color();
        l.barColor = known->color();
    }
    return l;
}

// The base class is built before m_log, so the header's arguments must read the parameter log. For
// the same reason the look is worked out twice, here for the tile and again in the body.
MessageDetailSheet::MessageDetailSheet(const MessageLog& log, QWidget* parent)
    : SheetDialog(new SheetHeader(statusTile(look(log.status)), QStringLiteral("Message Details"),
                                  new DeliveryStatusPill(log.status)),
                  parent),
      m_log(log)
{
    setObjectName(QStringLiteral("messageDetailSheet"));
    const Look l = look(log.status);

    QVBoxLayout* body = this->body();
    // No margins here, so that the divider runs the full width; the inset of 24 belongs to the
    // inner column.
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    QWidget* host = body->parentWidget();
    body->addWidget(divider(host));

    auto* inner = new QWidget(host);
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(18);

    auto* facts = new QGridLayout;
    facts->setHorizontalSpacing(24);
    facts->setVerticalSpacing(16);
    // Equal stretches share what the margins and the gap leave: a body 520 wide has 520 - 48 - 24
    // = 448, so 224 for each column.
    facts->setColumnStretch(0, 1);
    facts->setColumnStretch(1, 1);
    addFact(facts, 0, 0, QStringLiteral("Ref ID"), log.refId.value_or(dash));
    addFact(facts, 0, 1, QStringLiteral("Phone Number"), log.phoneNumber.value_or(dash));
    addFact(facts, 1, 0, QStringLiteral("Sender ID"), log.senderId.value_or(dash));
    addFact(facts, 1, 1, QStringLiteral("Sent At"), dateOrDash(log.createdAt));
    addFact(facts, 2, 0, QStringLiteral("Delivery Report"), dateOrDash(log.finalStatusTime));
    addFact(facts, 2, 1, QStringLiteral("Status"), l.statusText);
    // The cells were made without a parent; adding the grid to a layout installed on inner makes
    // inner their owner.
    column->addLayout(facts);

    // An empty error text counts as none. The check also guards buildNetworkResponse(), which
    // dereferences lastError without testing it.
    if (log.lastError && !log.lastError->isEmpty())
        column->addWidget(buildNetworkResponse(l, inner));
    // Independent of the error block: a message that is still "Sent" and carries an error text
    // shows both.
    if (l.pendingReport)
        column->addWidget(buildPendingNote(inner));
    column->addWidget(buildCharges(inner));
    body->addWidget(inner);
    body->addStretch(1);

    setDesignedSize(QSize(sheetWidth, 0), Growth::withContent);
}

// The label also forms the object name, so rewording a caption renames the widget that is looked
// up by it. The height limit follows the value's own font: a line spacing of 17 gives 2 * 17 + 1 =
// 35.
void MessageDetailSheet::addFact(QGridLayout* grid, int row, int column, const QString& label, const QString& value)
{
    auto* cell = new QWidget;
    // The two columns share the width whatever their texts.
    cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* stack = new QVBoxLayout(cell);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(3);
    auto* caption = new PlainLabel(label, uiFont(11, QFont::Medium), Palette::slate500, cell);
    stack->addWidget(caption);
    PlainLabel* text = selectableText(value, uiFont(14, QFont::DemiBold), Palette::slate900, cell);
    text->setObjectName(QStringLiteral("fact:") + label);
    // Read as its value, labelled by the caption (not the caption twice).
    caption->setBuddy(text);
    // At most two lines.
    text->setMaximumHeight(2 * text->fontMetrics().lineSpacing() + 1);
    stack->addWidget(text);
    grid->addWidget(cell, row, column, Qt::AlignTop);
}

QWidget* MessageDetailSheet::buildNetworkResponse(const Look& l, QWidget* parent)
{
    auto* box = new TintedPanel(l.tint, 12, parent);
    box->setObjectName(QStringLiteral("networkResponse"));
    box->setLeadingBar(l.barColor, 4);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(10);
    row->addWidget(new SymbolLabel(QStringLiteral("info.circle.fill"), l.textColor, 13, QFont::Normal, box), 0,
                   Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new PlainLabel(QStringLiteral("Network response"), uiFont(11, QFont::DemiBold),
                                    Palette::withAlpha(l.textColor, 0.8), box));
    PlainLabel* error = selectableText(*m_log.lastError, uiFont(13, QFont::DemiBold), l.textColor, box);
    error->setObjectName(QStringLiteral("networkResponseText"));
    error->setAccessibleName(QStringLiteral("Network response"));
    texts->addWidget(error);
    row->addLayout(texts, 1);
    return box;
}

QWidget* MessageDetailSheet::buildPendingNote(QWidget* parent)
{
    const QColor ink(0x1E, 0x40, 0xAF);
    auto* box = new TintedPanel(Palette::blue50, 12, parent);
    box->setObjectName(QStringLiteral("pendingReportNote"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(6);
    row->addWidget(new SymbolLabel(QStringLiteral("clock"), ink, 12, QFont::Normal, box), 0, Qt::AlignTop);
    auto* text = new PlainLabel(QStringLiteral("The delivery report for this message hasn't come in yet. "
                                               "Its status will update when it arrives."),
                                uiFont(12), ink, box);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    return box;
}

// Cost and tax are rounded separately for their rows, the total only after adding, so the rows
// need not add up: 0.504 and 0.504 read as 0.50 each, but their sum 1.008 as 1.01.
QWidget* MessageDetailSheet::buildCharges(QWidget* parent)
{
    auto* box = new TintedPanel(QColor(0xF8, 0xFA, 0xFC), 14, parent);
    box->setObjectName(QStringLiteral("chargesBox"));
    box->setBorder(Palette::slate100);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);

    column->addLayout(chargeRow(box, QStringLiteral("Cost"),
                                figure(formatLKR(m_log.cost, 2), QFont::Medium, Palette::slate900,
                                       QStringLiteral("charge:Cost"), box)));
    column->addLayout(chargeRow(box, QStringLiteral("Tax"),
                                figure(formatLKR(m_log.levyAmount, 2), QFont::Medium, Palette::slate900,
                                       QStringLiteral("charge:Tax"), box)));
    column->addWidget(divider(box));
    // The sum of the stored amounts, formatted once: not the sum of the two
    // rounded figures above.
    column->addLayout(chargeRow(box, QStringLiteral("Total charged"),
                                figure(formatLKR(m_log.cost + m_log.levyAmount, 2), QFont::Bold, Palette::slate900,
                                       QStringLiteral("charge:Total charged"), box)));

    // The currency stays when the amount is absent, giving "LKR —", so both sides of the arrow
    // keep the same form.
    auto balance = [](const std::optional<double>& amount) {
        return QStringLiteral("LKR ") + (amount ? formatAmount(*amount) : dash);
    };
    auto* movement = new QWidget(box);
    // Describes both figures and the arrow in one phrase. Giving both texts to a single arg() call
    // fills the two places in one pass, so the first text cannot be mistaken for a placeholder.
    movement->setAccessibleName(QStringLiteral("Balance from %1 to %2")
                                    .arg(balance(m_log.prevBalance), balance(m_log.afterBalance)));
    auto* arrow = new QHBoxLayout(movement);
    arrow->setContentsMargins(0, 0, 0, 0);
    arrow->setSpacing(6);
    arrow->addWidget(figure(balance(m_log.prevBalance), QFont::Normal, Palette::slate500,
                            QStringLiteral("balanceBefore"), movement));
    arrow->addWidget(new SymbolLabel(QStringLiteral("arrow.right"), Palette::slate400, 10, QFont::Bold, movement));
    arrow->addWidget(figure(balance(m_log.afterBalance), QFont::DemiBold, Palette::slate900,
                            QStringLiteral("balanceAfter"), movement));
    column->addLayout(chargeRow(box, QStringLiteral("Balance"), movement));
    return box;
}
