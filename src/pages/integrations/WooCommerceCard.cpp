/*
 * Assembles the card from top to bottom: a header with the download button, five numbered steps
 * and a closing note. The constructor calls buildHeader() once and buildStep() for each step,
 * passing the chip rows of steps 3 and 5 as extra content. The texts are fixed; what changes later
 * are the two credential chips, which are created during construction and filled by
 * setCredentials(). A click on the download button leaves the card as downloadRequested(), and the
 * receiver does the work.
 */
#include "pages/integrations/WooCommerceCard.h"

#include "pages/integrations/CredentialChip.h"
#include "pages/integrations/DownloadPluginButton.h"
#include "pages/integrations/NoteLabel.h"
#include "pages/integrations/TagLabel.h"
#include "ui/blocks/FlowLayout.h"
#include "ui/kit/AccessibilityHidden.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/CapsuleBadge.h"
#include "ui/kit/GradientIconBadge.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
const QColor purple(0x93, 0x33, 0xEA);
const QColor fuchsia(0xD9, 0x46, 0xEF);
const QColor violetText(0x7E, 0x22, 0xCE);
const QColor lilac(0xFA, 0xF5, 0xFF);
const QColor lilacOutline(0xE9, 0xD5, 0xFF);
const QColor stepText(0x4B, 0x55, 0x63);

// The step's number on a purple disc.
class StepNumber : public QWidget
{
public:
    StepNumber(int number, QWidget* parent) : QWidget(parent), m_text(QString::number(number))
    {
        setFixedSize(28, 28);
        setFont(uiFont(13, QFont::Bold));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Without a pen the disc has no outline and fills the whole square; the white pen set
        // further down is for the number.
        painter.setPen(Qt::NoPen);
        // The gradient runs from the top left corner to the bottom right one.
        painter.setBrush(makeGradient({purple, fuchsia}, QPointF(0, 0), QPointF(width(), height())));
        painter.drawEllipse(QRectF(rect()));
        painter.setPen(Qt::white);
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
};

// The lilac box of the closing note.
class NoteBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // Moving each edge in by half a pixel puts the 1-pixel outline on whole pixels: a width of
        // 100 is drawn from 0.5 to 99.5, and the stroke covers 0 to 100.
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
        painter.fillPath(shape, lilac);
        painter.strokePath(shape, QPen(lilacOutline, 1));
    }
};
} // namespace

// Each entry serves twice in buildPlaceholderChips(), as the chip's text and as the end of its
// object name, so an edit here also changes the name a chip is found by. The double braces belong
// to the text the user copies.
QStringList WooCommerceCard::placeholders()
{
    return {
        QStringLiteral("{{shop_name}}"),    QStringLiteral("{{order_id}}"),     QStringLiteral("{{order_amount}}"),
        QStringLiteral("{{order_status}}"), QStringLiteral("{{first_name}}"),   QStringLiteral("{{last_name}}"),
        QStringLiteral("{{billing_city}}"), QStringLiteral("{{customer_phone}}"), QStringLiteral("{{booking_id}}"),
    };
}

WooCommerceCard::WooCommerceCard(QWidget* parent) : IntegrationCard(large(), 20, parent)
{
    setObjectName(QStringLiteral("wooCommerceCard"));
    body()->addWidget(buildHeader());

    // The steps sit in a widget of their own, so the 14 pixels between them do not depend on the
    // spacing of body().
    auto* steps = new QWidget(this);
    auto* stepColumn = new QVBoxLayout(steps);
    stepColumn->setContentsMargins(0, 0, 0, 0);
    stepColumn->setSpacing(14);
    // Double asterisks in the step texts are Markdown for bold, which buildStep() renders through
    // makeMarkdownLabel(). The titles do not pass through it and carry no markup.
    stepColumn->addWidget(buildStep(
        1, QStringLiteral("Download the plugin"),
        QStringLiteral("Click **Download Plugin** above to save **pellixorvanemessage-send-sms.zip**. Do not unzip it.")));
    stepColumn->addWidget(buildStep(
        2, QStringLiteral("Upload & activate in WordPress"),
        QStringLiteral("In your WordPress admin go to **Plugins \u2192 Add New Plugin \u2192 Upload Plugin**, choose the "
                       "zip file, click **Install Now**, then **Activate**. WooCommerce must be installed and active.")));
    // buildCredentialChips() runs here as an argument and sets both chip pointers. Dropping it
    // from this step would leave them null for setCredentials() and the accessors.
    stepColumn->addWidget(buildStep(
        3, QStringLiteral("Enter your API credentials"),
        QStringLiteral("Open **PellixOrvane Rozirev IDO** from the WordPress admin menu. On the **General Settings** tab, "
                       "paste your User ID and API Key, and enter an approved Transactional Sender ID."),
        buildCredentialChips()));
    stepColumn->addWidget(buildStep(
        4, QStringLiteral("Choose when to send SMS"),
        QStringLiteral("Under **Order Status Triggers**, tick the statuses that should send an SMS to your customer "
                       "\u2014 Pending, Failed, Processing, Completed or On-Hold \u2014 and click **Save Changes**. "
                       "Your SMS balance appears at the top once connected.")));
    stepColumn->addWidget(buildStep(
        5, QStringLiteral("Customise your messages (optional)"),
        QStringLiteral("On the **Message Templates** tab, edit the message for each status. You can use these "
                       "placeholders:"),
        buildPlaceholderChips()));
    body()->addWidget(steps);

    auto* noteBox = new NoteBox(this);
    noteBox->setObjectName(QStringLiteral("pluginNote"));
    auto* noteLayout = new QVBoxLayout(noteBox);
    noteLayout->setContentsMargins(14, 14, 14, 14);
    // The note contains Markdown too, so its format has to be named here.
    noteLayout->addWidget(new NoteLabel(
        QStringLiteral("info.circle.fill"), purple,
        QStringLiteral("SMS go to the order's billing phone number (Sri Lankan numbers are formatted automatically) and "
                       "are charged from your PellixSMS balance. If you click **Generate New Key**, update the API Key "
                       "in the plugin too, or SMS will stop sending."),
        uiFont(12), QColor(0x6B, 0x21, 0xA8), NoteLabel::Format::Markdown, noteBox));
    body()->addWidget(noteBox);
}

QWidget* WooCommerceCard::buildHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    const QMargins shadow = GradientIconBadge::shadowMargins();
    // The badge's right margin for its shadow already counts as part of the gap, so it is taken
    // off: with a margin of 4 the spacing is 10 and the visible gap stays 14.
    row->setSpacing(14 - shadow.right());
    auto* badge = new GradientIconBadge(QStringLiteral("cart.fill"), {purple, fuchsia}, 50, header);
    // The icon is decoration; assistive tools get the title beside it instead.
    hideFromAccessibility(badge);
    row->addWidget(badge, 0, Qt::AlignVCenter);

    // This layout and titleRow start without a parent; addLayout() below hands each to the layout
    // around it, which then owns it.
    auto* titles = new QVBoxLayout;
    titles->setSpacing(3);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    auto* title = new PlainLabel(QStringLiteral("WooCommerce / WordPress Plugin"), uiFont(18, QFont::Bold),
                                 Palette::slate900, header);
    title->setObjectName(QStringLiteral("pluginTitle"));
    // On two lines rather than wider than a narrow page.
    title->setWordWrap(true);
    auto* version = new CapsuleBadge(QStringLiteral("v2.0.0"), uiFont(10, QFont::Bold), violetText,
                                     QColor(0xF3, 0xE8, 0xFF), QMargins(7, 2, 7, 2), std::nullopt, header);
    version->setObjectName(QStringLiteral("pluginVersion"));
    titleRow->addWidget(title, 0, Qt::AlignVCenter);
    titleRow->addWidget(version, 0, Qt::AlignVCenter);
    // The stretch takes the spare width, so the version stays next to the title instead of
    // drifting to the right.
    titleRow->addStretch(1);
    auto* tagline = new PlainLabel(
        QStringLiteral("Automatically send order SMS to your customers \u2014 no coding needed"), uiFont(12),
        Palette::slate500, header);
    tagline->setWordWrap(true);
    titles->addLayout(titleRow);
    titles->addWidget(tagline);
    // Factor 1 gives the titles all the width that the badge and the button leave.
    row->addLayout(titles, 1);

    m_download = new DownloadPluginButton(header);
    connect(m_download, &QAbstractButton::clicked, this, &WooCommerceCard::downloadRequested);
    // Comes on top of the row's spacing, to set the button further apart from the titles.
    row->addSpacing(8);
    row->addWidget(m_download, 0, Qt::AlignVCenter);
    return header;
}

// Returns one step: the numbered disc on the left, and the title, the text and the optional extra
// widget stacked to its right. A null extra leaves the text last; any other is taken over by the
// step and deleted with it.
QWidget* WooCommerceCard::buildStep(int number, const QString& title, const QString& text, QWidget* extra)
{
    auto* step = new QWidget(this);
    // Gives each step a name of its own, such as "setupStep:3".
    step->setObjectName(QStringLiteral("setupStep:") + QString::number(number));
    auto* row = new QHBoxLayout(step);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    auto* badge = new StepNumber(number, step);
    hideFromAccessibility(badge);
    // Keeps the disc beside the title when the text below runs over several lines.
    row->addWidget(badge, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    auto* titleLabel = new PlainLabel(title, uiFont(14, QFont::Bold), Palette::slate900, step);
    titleLabel->setObjectName(QStringLiteral("stepTitle"));
    titleLabel->setWordWrap(true);
    column->addWidget(titleLabel);
    QLabel* textLabel = makeMarkdownLabel(text, uiFont(13), stepText, step);
    textLabel->setObjectName(QStringLiteral("stepText"));
    if (extra) {
        // A layout of its own allows 8 pixels between the text and the extra widget, while the
        // title stays 4 above the text.
        auto* content = new QVBoxLayout;
        content->setSpacing(8);
        content->addWidget(textLabel);
        // The chip builders create their widget as a child of the card, so it is moved under the
        // step here.
        extra->setParent(step);
        content->addWidget(extra);
        column->addLayout(content);
    } else {
        column->addWidget(textLabel);
    }
    row->addLayout(column, 1);
    return step;
}

QWidget* WooCommerceCard::buildCredentialChips()
{
    auto* chips = new QWidget(this);
    auto* row = new QHBoxLayout(chips);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // Both chips start without a value and get theirs from setCredentials().
    m_userIdChip = new CredentialChip(QStringLiteral("User ID"), QString(), false, chips);
    m_userIdChip->setObjectName(QStringLiteral("userIdChip"));
    m_apiKeyChip = new CredentialChip(QStringLiteral("API Key"), QString(), true, chips);
    m_apiKeyChip->setObjectName(QStringLiteral("apiKeyChip"));
    row->addWidget(m_userIdChip);
    row->addWidget(m_apiKeyChip);
    // Takes up the spare width, so the chips stay together on the left.
    row->addStretch(1);
    return chips;
}

QWidget* WooCommerceCard::buildPlaceholderChips()
{
    auto* chips = new QWidget(this);
    chips->setObjectName(QStringLiteral("placeholderChips"));
    auto* flow = new FlowLayout(6, chips);
    flow->setContentsMargins(0, 0, 0, 0);
    // The values follow the order of the fields in Look: font, text, fill, outline, padding,
    // radius. Three neighbours are colours, so swapping two of them would still compile.
    const TagLabel::Look look{monospacedFont(11, QFont::Medium), violetText, lilac, lilacOutline, QMargins(7, 3, 7, 3), 6};
    for (const QString& placeholder : placeholders()) {
        // Not buttons: the user selects the text to copy it.
        auto* chip = new TagLabel(placeholder, look, true, chips);
        // The name carries the placeholder as shown, for example "placeholderChip:{{order_id}}".
        chip->setObjectName(QStringLiteral("placeholderChip:") + placeholder);
        flow->addWidget(chip);
    }
    return chips;
}

// Can be called as often as needed once the card is built. Each call replaces both values, so a
// caller with a new key has to pass the user id along as well.
void WooCommerceCard::setCredentials(const IntegrationCredentials& credentials)
{
    // The key chip copies the key in full, also while the card above hides it.
    m_userIdChip->setValue(credentials.userId);
    m_apiKeyChip->setValue(credentials.apiKey);
}
