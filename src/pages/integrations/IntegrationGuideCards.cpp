/*
 * Stacks the closing part of the guide: a card on responses and errors, then the OTP steps and the
 * production checklist side by side, then a note. makeCard() gives each card the same frame and
 * heading, and the constructor appends the content below it. The texts of the two lists come from
 * otpSteps() and checklist(), and one row is built for each entry, so adding an entry needs no
 * change to the layout code. All of it is built once, in the constructor.
 */
#include "pages/integrations/IntegrationGuideCards.h"

#include "pages/integrations/IntegrationCard.h"
#include "pages/integrations/NoteLabel.h"
#include "pages/integrations/ResponseTable.h"
#include "ui/kit/AccessibilityHidden.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/GradientIconBadge.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
const QColor bodyText(0x4B, 0x55, 0x63);

// The step's number on a pale indigo disc.
class StepDisc : public QWidget
{
public:
    // The number is turned into text once here, as it doesn't change during the disc's life.
    StepDisc(int number, QWidget* parent) : QWidget(parent), m_text(QString::number(number))
    {
        setFixedSize(22, 22);
        setFont(uiFont(11, QFont::Bold));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Keeps an outline off the disc. The pen has to be set again before the number is drawn,
        // because text is drawn with the pen and would not appear without one.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xE0, 0xE7, 0xFF));
        painter.drawEllipse(QRectF(rect()));
        painter.setPen(QColor(0x43, 0x38, 0xCA));
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
};

// Returns a card whose heading is already the first row of its body, so whatever the caller adds
// comes below it. The card belongs to the parent, but the caller still has to place it in a
// layout.
IntegrationCard* makeCard(const QString& name, const QString& symbol, const QList<QColor>& colors,
                          const QString& title, QWidget* parent)
{
    auto* card = new IntegrationCard(IntegrationCard::large(), 14, parent);
    card->setObjectName(name);
    auto* header = new QHBoxLayout;
    // The badge's right shadow margin counts towards the gap of 12: with a margin of 8 the spacing
    // is 4.
    header->setSpacing(12 - GradientIconBadge::shadowMargins().right());
    auto* badge = new GradientIconBadge(symbol, colors, 40, card);
    hideFromAccessibility(badge);
    header->addWidget(badge, 0, Qt::AlignVCenter);
    auto* titleLabel = new PlainLabel(title, uiFont(15, QFont::Bold), Palette::gray800, card);
    // The two cards of the pair share the width, so a long title must be able to break.
    titleLabel->setWordWrap(true);
    header->addWidget(titleLabel, 1, Qt::AlignVCenter);
    card->body()->addLayout(header);
    return card;
}

// Makes the text of one step or checklist entry. It is plain text, unlike the introductions, so
// Markdown signs in those lists would appear as typed.
PlainLabel* wrappingText(const QString& text, QWidget* parent)
{
    auto* label = new PlainLabel(text, uiFont(12.5), bodyText, parent);
    label->setWordWrap(true);
    // Lines up with the number or symbol beside it.
    label->setContentsMargins(0, 2, 0, 0);
    return label;
}
} // namespace

// The order matters: an entry's position gives the number on its disc. The second and third steps
// both speak of the expiry, so the 5 minutes in the sample message have to stay within the 5 to 10
// named before it.
QStringList IntegrationGuideCards::otpSteps()
{
    return {
        QStringLiteral("Generate a random 6-digit code on your server with a cryptographically secure random function."),
        QStringLiteral("Store a hash of the code with the user ID and an expiry 5\u201310 minutes ahead."),
        QStringLiteral("Send it with the Transactional endpoint: \u201CYour YourBrand verification code is 570246. It "
                       "expires in 5 minutes.\u201D"),
        QStringLiteral("When the user submits a code, compare it with the stored hash and check it hasn\u2019t expired."),
        QStringLiteral("Delete the code after a successful check, and limit attempts and resends per number."),
    };
}

// These entries get a tick instead of a number, so they can be reordered freely.
QStringList IntegrationGuideCards::checklist()
{
    return {
        QStringLiteral("API key in an environment variable or secrets manager \u2014 never in front-end or mobile app "
                       "code, or a public Git repo."),
        QStringLiteral("All SMS sent from your server, never directly from a browser or mobile app."),
        QStringLiteral("Timeouts on every HTTP call, and failures logged with the API's error message."),
        QStringLiteral("Transactional and promotional traffic sent through the correct endpoint and Sender ID."),
        QStringLiteral("Promotional sends scheduled inside 8:00 AM\u20138:00 PM Sri Lanka time."),
        QStringLiteral("OTP attempts and resends rate-limited per user and per phone number."),
        QStringLiteral("Balance checked by a scheduled job, with an alert before it runs out."),
    };
}

IntegrationGuideCards::IntegrationGuideCards(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("integrationGuideCards"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(24);

    IntegrationCard* responses =
        makeCard(QStringLiteral("responsesCard"), QStringLiteral("exclamationmark.triangle.fill"),
                 {QColor(0xF5, 0x9E, 0x0B), QColor(0xF9, 0x73, 0x16)}, QStringLiteral("Responses & error handling"), this);
    // This text is read as Markdown: the backticks mark code, and other Markdown signs added to it
    // could be taken as markup too.
    responses->body()->addWidget(makeMarkdownLabel(
        QStringLiteral("Every response is JSON. When something goes wrong, `status` is `\"error\"` and `message` "
                       "explains why. Always send `Accept: application/json` so errors come back as JSON."),
        uiFont(12.5), Palette::slate500, responses));
    responses->body()->addWidget(new ResponseTable(responses));
    column->addWidget(responses);

    auto* pair = new QHBoxLayout;
    pair->setSpacing(24);
    IntegrationCard* otp = makeCard(QStringLiteral("otpCard"), QStringLiteral("checkmark.shield.fill"),
                                    {QColor(0x63, 0x66, 0xF1), QColor(0x8B, 0x5C, 0xF6)},
                                    QStringLiteral("Building an OTP flow"), this);
    otp->body()->addWidget(makeMarkdownLabel(
        QStringLiteral("PellixSMS delivers the message \u2014 your application owns the code."), uiFont(12.5),
        Palette::slate500, otp));
    auto* steps = new QVBoxLayout;
    steps->setSpacing(10);
    // Fetched once, because the loop needs both the size and the index, and each call of
    // otpSteps() builds a new list.
    const QStringList otpTexts = otpSteps();
    for (int i = 0; i < otpTexts.size(); ++i) {
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        // Counts from 1 for the reader: index 0 shows as step 1. The disc is hidden from screen
        // readers, which therefore meet the steps in order but without numbers.
        auto* disc = new StepDisc(i + 1, otp);
        hideFromAccessibility(disc);
        // Top alignment keeps the disc beside the first line when the text wraps over several.
        row->addWidget(disc, 0, Qt::AlignTop);
        row->addWidget(wrappingText(otpTexts[i], otp), 1);
        steps->addLayout(row);
    }
    otp->body()->addLayout(steps);
    // Both cards have a stretch of 1 and so share the width evenly: 1000 points less the spacing
    // of 24 give 488 each. Aligned to the top, the shorter card ends where its content does and
    // isn't stretched to its neighbour's height.
    pair->addWidget(otp, 1, Qt::AlignTop);

    IntegrationCard* live = makeCard(QStringLiteral("checklistCard"), QStringLiteral("checklist"),
                                     {QColor(0x10, 0xB9, 0x81), QColor(0x14, 0xB8, 0xA6)},
                                     QStringLiteral("Production checklist"), this);
    auto* items = new QVBoxLayout;
    items->setSpacing(10);
    for (const QString& item : checklist()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        auto* check = new SymbolLabel(QStringLiteral("checkmark"), QColor(0x10, 0xB9, 0x81), 12, QFont::Bold, live);
        // Keeps the symbol's own width and makes its frame 4 points taller than its hint: 14 by 14
        // becomes 14 by 18.
        check->setFrameSize(QSizeF(check->sizeHint().width(), check->sizeHint().height() + 4));
        hideFromAccessibility(check);
        row->addWidget(check, 0, Qt::AlignTop);
        // The stretch gives the text the width left by the tick, which it needs in order to wrap
        // within the card.
        row->addWidget(wrappingText(item, live), 1);
        items->addLayout(row);
    }
    live->body()->addLayout(items);
    pair->addWidget(live, 1, Qt::AlignTop);
    column->addLayout(pair);

    // Sits straight in the outer column and not in a card, so it runs below both cards of the
    // pair.
    auto* note = new NoteLabel(QStringLiteral("info.circle"), Palette::slate500,
                               QStringLiteral("Each request sends to one number \u2014 loop over your recipients in code. "
                                              "For one-off campaigns to contact groups, use Send SMS in this portal instead."),
                               uiFont(11), Palette::slate500, NoteLabel::Format::Markdown, this);
    note->setObjectName(QStringLiteral("guideClosingNote"));
    column->addWidget(note);
}
