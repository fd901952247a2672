/*
 * Builds the page shown for a path without its own content. The constructor picks a look from the
 * path, puts the top bar first and gives the remaining height to either buildPlain() or
 * buildHero(). The plain body is a centred column; the hero lays its texts over an animated scene
 * in the same grid cell. The look is fixed at construction, so another path needs a new page.
 */
#include "shell/ComingSoonPage.h"

#include "shell/TopBarView.h"
#include "ui/kit/AppFont.h"
#include "ui/scenes/BackdropCompositions.h"
#include "ui/kit/CapsuleBadge.h"
#include "ui/scenes/CoreScene.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SurfaceShadow.h"
#include "ui/kit/SymbolLabel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr qreal heroRadius = 24;
constexpr int heroMargin = 24;

PlainLabel* centred(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
{
    auto* label = new PlainLabel(text, font, color, parent);
    label->setAlignment(Qt::AlignHCenter);
    // Wrapping makes the label's height depend on its width, so a long page title takes more lines
    // instead of widening the page.
    label->setWordWrap(true);
    return label;
}

// A text over the hero's animation, repainted with every frame of it.
PlainLabel* overAnimation(PlainLabel* label)
{
    label->setKeepsLayout(true);
    return label;
}

} // namespace

// Paths are compared whole: "/settings/whatsapp-api/" with a slash at its end, or a path below it,
// gets the plain look.
ComingSoonPage::Look ComingSoonPage::lookFor(const QString& path)
{
    if (path == u"/settings/whatsapp-api")
        return Look::WhatsAppHero;
    if (path == u"/finance/subscriptions")
        return Look::TechHero;
    return Look::Plain;
}

ComingSoonPage::ComingSoonPage(const PageContext& context, const QString& title, const QString& path,
                               QWidget* parent)
    : QWidget(parent), m_title(title), m_path(path), m_look(lookFor(path))
{
    setObjectName(QStringLiteral("comingSoonPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TopBarView(context, title, std::nullopt, {}, this));
    // Stretch 1 against the top bar's 0: extra height goes to the body, and the bar stays at the
    // height it asks for.
    column->addWidget(m_look == Look::Plain ? buildPlain() : buildHero(), 1);
}

QWidget* ComingSoonPage::buildPlain()
{
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("comingSoonNotice"));
    auto* column = new QVBoxLayout(body);
    column->setSpacing(8);
    // This stretch and its equal at the end share the spare height, which keeps the notice in the
    // middle.
    column->addStretch(1);
    auto* symbol = new SymbolLabel(QStringLiteral("hammer"), Palette::slate400, 44, QFont::Normal, body);
    column->addWidget(symbol, 0, Qt::AlignHCenter);
    // Sets the symbol a little further from the title than the title is from the text.
    column->addSpacing(4);
    auto* title = centred(m_title, uiFont(22, QFont::Bold), Palette::slate800, body);
    title->setObjectName(QStringLiteral("comingSoonTitle"));
    column->addWidget(title);
    auto* text = centred(QStringLiteral("This page is coming soon to the PellixSMS app."), uiFont(13),
                         Palette::slate500, body);
    text->setObjectName(QStringLiteral("comingSoonText"));
    column->addWidget(text);
    column->addStretch(1);
    return body;
}

QWidget* ComingSoonPage::buildHero()
{
    // Reached for the two hero looks alone, so whatever is not WhatsApp here is the tech look. A
    // third hero would need its own branch for the style, the accent and the object name.
    const CoreStyle style = m_look == Look::WhatsAppHero ? CoreStyle::whatsapp : CoreStyle::tech;
    const QColor accent = m_look == Look::WhatsAppHero ? QColor(0x6EE7B7) : QColor(0xA5B4FC);

    // The frame leaves room around the card for its shadow.
    auto* frame = new QWidget(this);
    frame->setObjectName(m_look == Look::WhatsAppHero ? QStringLiteral("comingSoonHero:whatsapp")
                                                      : QStringLiteral("comingSoonHero:tech"));
    auto* grid = new QGridLayout(frame);
    // The shadow below blurs by 12 and sits 6 lower. Keep this margin in step with those numbers,
    // since a widget cannot draw outside its parent.
    grid->setContentsMargins(heroMargin, heroMargin, heroMargin, heroMargin);

    auto* scene = new CoreScene(style, frame);
    composeHeroBackdrop(*scene, heroRadius);
    grid->addWidget(scene, 0, 0);
    // Blurred once and reused: the scene repaints what lies under it every
    // frame. Its opaque background hides the shadow inside its corners.
    auto* shadow = new SurfaceShadow(scene, heroRadius, {{QColor(0, 0, 0, 38), 12, QPointF(0, 6)}});
    shadow->setOpaqueInside(true);

    auto* content = new QWidget(frame);
    // Limits the line length of the texts; the scene behind them still fills the cell.
    content->setMaximumWidth(420);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(14);
    QFont badgeFont = uiFont(11, QFont::DemiBold);
    badgeFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    // The fill is white at 13 of 255, about 5 percent, so the scene shows through the badge. The
    // colour given as a single number is opaque.
    auto* badge = new CapsuleBadge(QStringLiteral("UNDER CONSTRUCTION"), badgeFont, QColor(0xFCD34D),
                                   QColor(255, 255, 255, 13), QMargins(16, 6, 16, 6), QStringLiteral("hammer"),
                                   content);
    column->addWidget(badge, 0, Qt::AlignHCenter);
    auto* headline =
        overAnimation(centred(m_title + QStringLiteral(" is coming soon"), uiFont(28, QFont::Bold), Qt::white, content));
    headline->setObjectName(QStringLiteral("comingSoonHeadline"));
    column->addWidget(headline);
    column->addWidget(overAnimation(centred(QStringLiteral("We're building this for the PellixSMS app. Check back soon."),
                                            uiFont(13), Palette::slate400, content)));
    // Symbol and text sit in a widget of their own, so the column centres them as a pair. The top
    // margin of 6 adds to the column's spacing of 14 and sets the pair 20 below the text.
    auto* sparkle = new QWidget(content);
    auto* sparkleRow = new QHBoxLayout(sparkle);
    sparkleRow->setContentsMargins(0, 6, 0, 0);
    sparkleRow->setSpacing(6);
    sparkleRow->addWidget(new SymbolLabel(QStringLiteral("sparkles"), accent, 13, QFont::Medium, sparkle));
    sparkleRow->addWidget(overAnimation(
        new PlainLabel(QStringLiteral("Something new is on its way"), uiFont(13, QFont::Medium), accent, sparkle)));
    column->addWidget(sparkle, 0, Qt::AlignHCenter);
    content->setAttribute(Qt::WA_TranslucentBackground);
    // Same cell as the scene. The content was created after it and so lies above it; the alignment
    // keeps it at its own size instead of stretching it over the card.
    grid->addWidget(content, 0, 0, Qt::AlignCenter);
    return frame;
}
