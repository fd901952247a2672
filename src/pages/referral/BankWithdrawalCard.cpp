/*
 * Lays out a fixed form that is connected to nothing: a heading with a badge, a note, four
 * placeholder fields in two columns and two disabled buttons. The constructor builds it all once
 * from its own texts and keeps no pointers, so the widgets belong to their Qt parents and can be
 * found later by object name. The two local classes add only the painting of a field-like box and
 * of an outlined badge.
 */
#include "pages/referral/BankWithdrawalCard.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/BorderedButton.h"
#include "ui/kit/CapsuleBadge.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"

#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// A placeholder drawn like a field: it takes no focus and no input.
class PlaceholderBox : public QWidget
{
public:
    PlaceholderBox(const QString& text, QWidget* parent) : QWidget(parent)
    {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(12, 9, 12, 9);
        auto* label = new PlainLabel(text, uiFont(13), Palette::slate400, this);
        // Replaces the label's own minimum width, so that a long placeholder does not stop the
        // card from getting narrower.
        label->setMinimumWidth(1);
        layout->addWidget(label);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // One path serves fill and outline, so their edges agree; the half-point inset keeps the
        // outline from being cut off at the widget's edge.
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        painter.fillPath(shape, QColor(0xF8, 0xFA, 0xFC));
        painter.setPen(QPen(Palette::slate200, 1));
        painter.drawPath(shape);
    }
};

// A capsule badge with its 1-point amber outline.
class ComingSoonBadge : public CapsuleBadge
{
public:
    explicit ComingSoonBadge(QWidget* parent)
        : CapsuleBadge(QStringLiteral("Coming soon"), uiFont(11, QFont::DemiBold), QColor(0xB4, 0x53, 0x09),
                       QColor(0xFF, 0xFB, 0xEB), QMargins(10, 4, 10, 4), QStringLiteral("clock"), parent)
    {
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The base class goes first, so that the outline lies on top of its capsule. The painter
        // below is opened only afterwards, since a widget can have just one active painter at a
        // time.
        CapsuleBadge::paintEvent(event);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(QColor(0xFD, 0xE6, 0x8A), 1));
        // Half the inset height gives round ends: a badge 24 high has a box of 23 and a radius of
        // 11.5.
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }
};

} // namespace

BankWithdrawalCard::BankWithdrawalCard(QWidget* parent) : ReferralCard(parent)
{
    setObjectName(QStringLiteral("bankWithdrawalCard"));
    QVBoxLayout* column = contentColumn(14);
    auto* head = new QHBoxLayout;
    // The stretch of 1 gives the header the spare width and pushes the badge to the trailing edge.
    head->addWidget(header(QStringLiteral("building.columns"), QStringLiteral("Withdraw to your bank account"), this), 1);
    auto* badge = new ComingSoonBadge(this);
    badge->setObjectName(QStringLiteral("comingSoonBadge"));
    head->addWidget(badge);
    column->addLayout(head);

    auto* note = new PlainLabel(QStringLiteral("Soon you\u2019ll be able to withdraw your available commissions straight "
                                               "to your bank account. Until then, you can transfer them into your SMS "
                                               "balance."),
                                uiFont(12.5), Palette::slate500, this);
    note->setWordWrap(true);
    column->addWidget(note);

    auto* fields = new QWidget(this);
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(14);
    const std::pair<const char*, const char*> texts[] = {
        {"Account holder name", "As shown on your bank account"},
        {"Bank", "Select your bank"},
        {"Branch", "e.g. Colombo 03"},
        {"Account number", "Your account number"},
    };
    QFont captionFont = uiFont(10.5, QFont::DemiBold);
    captionFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    // The 4 has to match the number of entries in `texts`.
    for (int i = 0; i < 4; ++i) {
        auto* field = new QWidget(fields);
        field->setObjectName(QStringLiteral("bankField:") + QString::number(i + 1));
        auto* stack = new QVBoxLayout(field);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(6);
        // Stays in its written case for the accessible name; only the visible caption is put in
        // capitals.
        const QString label = QLatin1String(texts[i].first);
        stack->addWidget(new PlainLabel(label.toUpper(), captionFont, Palette::slate500, field));
        stack->addWidget(new PlaceholderBox(QLatin1String(texts[i].second), field));
        // One element for screen readers: the field and why it is inert.
        field->setAccessibleName(label);
        field->setAccessibleDescription(QStringLiteral("Coming soon"));
        // Fills the grid row by row: index 2, "Branch", goes to row 1, column 0.
        grid->addWidget(field, i / 2, i % 2);
    }
    // Set on the common parent, the effect fades captions and boxes as one; the widget takes
    // ownership of it.
    auto* faded = new QGraphicsOpacityEffect(fields);
    faded->setOpacity(0.6);
    fields->setGraphicsEffect(faded);
    column->addWidget(fields);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    auto* save = new BorderedButton(QStringLiteral("Save bank details"), this);
    save->setObjectName(QStringLiteral("saveBankDetailsButton"));
    auto* withdraw = new BorderedButton(QStringLiteral("Withdraw to bank"), this);
    withdraw->setObjectName(QStringLiteral("withdrawButton"));
    // Disabled here and connected to nothing, so neither button reacts to a click.
    for (BorderedButton* button : {save, withdraw}) {
        button->setAccessibleName(button->text());
        button->setEnabled(false);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);
}
