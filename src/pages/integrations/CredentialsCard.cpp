/*
 * Paints a dark gradient card and arranges a header, two credential fields and a warning note on
 * it. Data flows down through setCredentials(), setKeyShown() and setRegenerating(), which hand
 * their argument to a child widget. User actions flow up as signals: the eye button and the
 * regenerate button are merely passed on. The card therefore decides nothing itself, and the key
 * stays hidden until its owner answers keyVisibilityToggled() with setKeyShown(true).
 */
#include "pages/integrations/CredentialsCard.h"

#include "pages/integrations/CredentialField.h"
#include "pages/integrations/NoteLabel.h"
#include "pages/integrations/RegenerateKeyButton.h"
#include "ui/kit/AccessibilityHidden.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SurfaceShadow.h"
#include "ui/kit/Symbols.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
constexpr qreal cornerRadius = 22;
constexpr int userIdWidth = 220;

// The key symbol on its translucent tile.
class KeyTile : public QWidget
{
public:
    // The fixed size keeps the tile square, whatever height the header row takes.
    explicit KeyTile(QWidget* parent) : QWidget(parent) { setFixedSize(46, 46); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath tile;
        tile.addRoundedRect(QRectF(rect()), 14, 14);
        painter.fillPath(tile, Palette::withAlpha(Qt::white, 0.16));
        drawSymbol(painter, QRectF(rect()), u"key.horizontal.fill", Qt::white, 18, QFont::DemiBold);
    }
};
} // namespace

CredentialsCard::CredentialsCard(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("credentialsCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(20);
    // buildHeader() also creates m_regenerate, so it has to run before setRegenerating() can be
    // used.
    column->addWidget(buildHeader());

    auto* fields = new QHBoxLayout;
    fields->setSpacing(16);
    m_userId = new CredentialField(QStringLiteral("User ID"), QStringLiteral("userId"), CredentialField::Kind::Plain, this);
    // The user ID keeps this width at every card size, and the key field, with stretch 1 below,
    // takes all the remaining room for its longer value.
    m_userId->setFixedWidth(userIdWidth);
    m_apiKey = new CredentialField(QStringLiteral("API Key"), QStringLiteral("apiKey"), CredentialField::Kind::Secret, this);
    // Signal to signal: the click is forwarded and the field is not revealed here.
    connect(m_apiKey, &CredentialField::visibilityToggled, this, &CredentialsCard::keyVisibilityToggled);
    // Aligned at the top so the two captions stay on one line even if the fields differ in height.
    fields->addWidget(m_userId, 0, Qt::AlignTop);
    fields->addWidget(m_apiKey, 1, Qt::AlignTop);
    column->addLayout(fields);

    auto* note = new NoteLabel(QStringLiteral("lock.shield.fill"), Palette::withAlpha(Qt::white, 0.75),
                               QStringLiteral("Keep your API key secret \u2014 anyone with it can send SMS from your balance."),
                               uiFont(11, QFont::Medium), Palette::withAlpha(Qt::white, 0.75),
                               NoteLabel::Format::Plain, this);
    note->setObjectName(QStringLiteral("credentialsNote"));
    column->addWidget(note);

    // Uses the same corner radius as paintEvent(), so the shadow follows the painted shape. The
    // colour is the gradient's end colour with alpha 77 of 255, about 30 percent.
    m_shadow = new SurfaceShadow(this, cornerRadius, {{QColor(0x4F, 0x46, 0xE5, 77), 16, QPointF(0, 8)}});
}

// This body runs before the QWidget base destructor, so the shadow is deleted while its card still
// exists as a widget.
CredentialsCard::~CredentialsCard()
{
    delete m_shadow;
}

// Returns the header parented to the card; the caller only has to place it in the layout.
QWidget* CredentialsCard::buildHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    auto* tile = new KeyTile(header);
    // The symbol is decoration beside a title that says the same, so screen readers skip it.
    hideFromAccessibility(tile);
    row->addWidget(tile, 0, Qt::AlignVCenter);

    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto* title = new PlainLabel(QStringLiteral("API Credentials"), uiFont(18, QFont::Bold), Qt::white, header);
    title->setObjectName(QStringLiteral("credentialsTitle"));
    auto* subtitle = new PlainLabel(QStringLiteral("Use these to authenticate every request to the PellixSMS gateway"),
                                    uiFont(12), Palette::withAlpha(Qt::white, 0.75), header);
    subtitle->setWordWrap(true);
    titles->addWidget(title);
    titles->addWidget(subtitle);
    // The titles take the spare width, which pushes the regenerate button to the right edge and
    // gives the subtitle room before it wraps.
    row->addLayout(titles, 1);

    m_regenerate = new RegenerateKeyButton(header);
    connect(m_regenerate, &QAbstractButton::clicked, this, &CredentialsCard::regenerateRequested);
    row->addWidget(m_regenerate, 0, Qt::AlignVCenter);
    return header;
}

// Both fields are refreshed, but whether the key is revealed stays as it was, so a new key appears
// in clear if the old one was showing.
void CredentialsCard::setCredentials(const IntegrationCredentials& credentials)
{
    m_userId->setValue(credentials.userId);
    m_apiKey->setValue(credentials.apiKey);
}

void CredentialsCard::setKeyShown(bool shown)
{
    m_apiKey->setRevealed(shown);
}

void CredentialsCard::setRegenerating(bool regenerating)
{
    m_regenerate->setBusy(regenerating);
}

void CredentialsCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    // Set before any filling, because the gradient is drawn as a plain rectangle and the mark
    // reaches past the edge; the clip gives both the rounded corners.
    painter.setClipPath(shape);

    // Runs from the top left to the bottom right corner and is rebuilt on each paint, so it always
    // spans the current size.
    QLinearGradient ground(QPointF(0, 0), QPointF(width(), height()));
    ground.setColorAt(0, QColor(0x0F, 0x17, 0x2A));
    ground.setColorAt(0.5, QColor(0x31, 0x2E, 0x81));
    ground.setColorAt(1, QColor(0x4F, 0x46, 0xE5));
    painter.fillRect(rect(), ground);

    // The faint code mark, cut off by the bottom right corner.
    const qreal mark = symbolBoxSize(140);
    // The offsets push the mark 20 pixels past the right edge and 30 past the bottom. On a card
    // 800 wide and 260 high, a mark of 150 would start at x 670, y 140 and end at 820, 290.
    const QRectF markRect(width() - mark + 20, height() - mark + 30, mark, mark);
    drawSymbol(painter, markRect, u"chevron.left.forwardslash.chevron.right", Palette::withAlpha(Qt::white, 0.05),
               140, QFont::Bold);
}
